#pragma once

// What every web call has in common, as pure functions from bytes to values
// and back: the request bodies, the two-letter status markers and the field
// framing of the replies. Replies and bodies are Windows-1251 bytes held in
// std::string; nothing here touches the network.
//
// A reply is short plain text. Markers: "ok" accepted, "is" the nick is
// taken, "no" nothing found or wrong password. Fields: a record starts at
// "$"; a single record ends at the next "$", a record of a list at the next
// "*"; fields are separated by blanks, or by "~" in the profile record so
// that they may hold blanks. A counter is the digits after the last "$"; a
// statistics status is the text after the last "$" up to "#".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rovan::web {

// The longest reply the client reads; anything longer is a failed call. The
// longest honest reply (ten world-list records) is well under 2 KB.
inline constexpr std::size_t MaxReplyBytes = 64 * 1024;

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// How a POST body is written.
enum class BodyStyle {
    Plain,  // key=value joined by "&" as they are, unescaped (saves and counters)
    List,   // each name and value percent-encoded, then joined by "&" (reads)
};

std::string BuildBody(BodyStyle style, const KeyValues& pairs);

// ---- Markers ----

// Where the marker may stand: in the reply's head, the text before its first
// "$" (the whole reply when it has none). A letter pair inside a field is
// data, not a marker: the country "Unknown" holds "no", a city may hold "ok"
// or "is". Markers are case-sensitive.
bool HasMarker(std::string_view reply, std::string_view marker);

// Registration: "ok" then "is", the later found wins. 0 created, 1 nick taken, 2 failure.
int RegisterResult(std::string_view reply);

// ---- Framing ----

// The single record: from the first "$" to the next "$" or the end, split at
// single blanks (an empty text between two blanks is an empty field). Fields
// count from 1 (index 0 of the vector is field 1). No "$": no record.
std::optional<std::vector<std::string>> SingleRecord(std::string_view reply);

// The records of a list: each from a "$" to the next "*" (or the end), split
// as a single record, in order, at most `limit` of them.
std::vector<std::vector<std::string>> ListRecords(std::string_view reply, std::size_t limit);

// The profile record: from the first "$" to the next "$", split at "~".
std::optional<std::vector<std::string>> ProfileRecord(std::string_view reply);

// The counter: the digits right after the last "$" up to the first
// non-digit. No "$" or no digit: none. A counter too large for an int is
// none as well.
std::optional<int> Counter(std::string_view reply);

// The statistics status: the text after the last "$" up to the next "#"
// whose second and third characters are "ok".
bool StatusOk(std::string_view reply);

// A real number read leniently: blanks, "-" and digits are kept, the first
// other character is the decimal separator (so "12.5" and "12,5" are both
// 12.5), everything after a second separator is dropped. Empty: 0.
double LenientReal(std::string_view field);

// An integer field: an optional "-" and digits; anything else (or too large)
// gives `fallback`.
int IntField(std::string_view field, int fallback = 0);

// A real number as the services expect it: the shortest text that reads back
// to the same value, with a point; a magnitude below 0.00001 is "0".
std::string RealText(double value);

// ---- The service directory ----

// The value of `key` in the directory text: one separator character after
// the key's first occurrence, up to the next "#" (or the end). Absent: none.
std::optional<std::string> DirectoryValue(std::string_view text, std::string_view key);

}  // namespace rovan::web
