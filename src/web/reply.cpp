/*
 * Pure helpers shared by every web call. BuildBody turns a key list into a POST body, HasMarker
 * and RegisterResult read the status letters in a reply's head, and SingleRecord, ListRecords,
 * ProfileRecord, Counter and StatusOk cut fields out of the text after "$". LenientReal, IntField
 * and RealText convert numbers between field text and values. Nothing keeps state, so calls may
 * come in any order.
 */
#include "web/reply.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rovan::web {

namespace {

// The RFC 3986 unreserved set, ASCII letters, digits and "-._~"; every other byte, including every
// byte above 127, gets escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Form encoding, appended to out: a blank becomes "+" and any other reserved byte becomes "%" and
// two upper-case hex digits, so "a b&c" becomes "a+b%26c".
void PercentEncode(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
}

// Always yields at least one field: empty text gives one empty field, "a  b" gives "a", "", "b",
// and a trailing separator adds an empty last field.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        fields.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

// The record's text between `open` ("$") and the next of `closers` or the end.
std::string_view Span(std::string_view reply, std::size_t open, std::string_view closers) {
    // The span starts just after the "$" at open; with no closer it takes the rest of the reply.
    const std::size_t from = open + 1;
    const std::size_t end = reply.find_first_of(closers, from);
    return reply.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

// Blank-separated fields. The service writes single blanks; a reader that
// pads the record with a blank at each end and counts from the first blank
// sees a leading blank as an empty first field, and so do we.
std::vector<std::string> BlankFields(std::string_view record) { return Split(record, ' '); }

}  // namespace

// Pairs are joined in their given order with "&" between them; Plain copies key and value byte for
// byte, and List escapes both.
std::string BuildBody(BodyStyle style, const KeyValues& pairs) {
    std::string body;
    for (const auto& [key, value] : pairs) {
        if (!body.empty()) body += '&';
        if (style == BodyStyle::Plain) {
            body += key;
            body += '=';
            body += value;
        } else {
            PercentEncode(body, key);
            body += '=';
            PercentEncode(body, value);
        }
    }
    return body;
}

bool HasMarker(std::string_view reply, std::string_view marker) {
    const std::size_t head = reply.find('$');
    // Without a "$" the head is the whole reply, since substr(0, npos) takes everything.
    return reply.substr(0, head).find(marker) != std::string_view::npos;
}

int RegisterResult(std::string_view reply) {
    // "is" is checked first, so a head holding both letter pairs reads as nick taken; neither pair
    // gives 2.
    if (HasMarker(reply, "is")) return 1;
    if (HasMarker(reply, "ok")) return 0;
    return 2;
}

std::optional<std::vector<std::string>> SingleRecord(std::string_view reply) {
    const std::size_t open = reply.find('$');
    if (open == std::string_view::npos) return std::nullopt;
    return BlankFields(Span(reply, open, "$"));
}

std::vector<std::vector<std::string>> ListRecords(std::string_view reply, std::size_t limit) {
    std::vector<std::vector<std::string>> records;
    std::size_t open = reply.find('$');
    // The loop stops at the limit, at the end of the text, or when no further "$" follows a
    // record's closer.
    while (open != std::string_view::npos && records.size() < limit) {
        const std::string_view record = Span(reply, open, "*");
        records.push_back(BlankFields(record));
        // end is the index of the "*" that closed this record, or the reply size when none did;
        // the next record is searched from there.
        const std::size_t end = open + 1 + record.size();
        if (end >= reply.size()) break;
        open = reply.find('$', end);
    }
    return records;
}

std::optional<std::vector<std::string>> ProfileRecord(std::string_view reply) {
    const std::size_t open = reply.find('$');
    if (open == std::string_view::npos) return std::nullopt;
    return Split(Span(reply, open, "$"), '~');
}

std::optional<int> Counter(std::string_view reply) {
    // The last "$" is used, so earlier records do not hide the counter: "$a b$17" gives 17, "$17x"
    // gives 17 and "$x" gives none. from_chars reports a number too large for int as an error.
    const std::size_t open = reply.rfind('$');
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t end = open + 1;
    while (end < reply.size() && reply[end] >= '0' && reply[end] <= '9') ++end;
    if (end == open + 1) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(reply.data() + open + 1, reply.data() + end, value);
    if (ec != std::errc() || ptr != reply.data() + end) return std::nullopt;
    return value;
}

bool StatusOk(std::string_view reply) {
    // Example: a reply ending in "$1ok#" gives the status "1ok", which is accepted; its first
    // character is not looked at.
    const std::size_t open = reply.rfind('$');
    if (open == std::string_view::npos) return false;
    std::string_view status = reply.substr(open + 1);
    status = status.substr(0, status.find('#'));
    return status.size() >= 3 && status.substr(1, 2) == "ok";
}

double LenientReal(std::string_view field) {
    std::string text;
    bool separator = false;
    // Blanks are skipped and digits and "-" are copied. The first other character becomes ".", and
    // a second one ends the scan: "1 234,5" becomes "1234.5" and "1.2.3" becomes "1.2".
    for (const char c : field) {
        if (c == ' ') continue;
        if (c == '-' || (c >= '0' && c <= '9')) {
            text += c;
        } else if (!separator) {
            separator = true;
            text += '.';
        } else {
            break;
        }
    }
    if (text.empty()) return 0.0;
    // A "-" anywhere but in front makes the text no number; so does a bare
    // sign or separator: such a field reads as 0, like an empty one.
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // A from_chars error, as for a lone ".", or an infinite or NaN value reads as 0.
    if (ec != std::errc() || !std::isfinite(value)) return 0.0;
    (void)ptr;
    return value;
}

int IntField(std::string_view field, int fallback) {
    // from_chars takes an optional "-" but no "+" or blank, and the whole field must be consumed:
    // "12" is 12, while " 12", "+12" and "12a" give the fallback.
    if (field.empty()) return fallback;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || ptr != field.data() + field.size()) return fallback;
    return value;
}

std::string RealText(double value) {
    // Values near zero or not finite go out as "0". Otherwise to_chars writes the shortest form
    // that reads back the same, which may use exponent notation when that is shorter, for example
    // 1e+20.
    if (!std::isfinite(value) || std::fabs(value) < 0.00001) return "0";
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

std::optional<std::string> DirectoryValue(std::string_view text, std::string_view key) {
    // An empty key would match at position 0, so it is refused.
    if (key.empty()) return std::nullopt;
    // The first match anywhere in the text is used, even one inside a longer word.
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + key.size() + 1;  // one separator character, normally "="
    // A key at the very end of the text, with no separator after it, yields an empty value rather
    // than none.
    if (from > text.size()) return std::string();
    const std::string_view rest = text.substr(from);
    return std::string(rest.substr(0, rest.find('#')));
}

}  // namespace rovan::web
