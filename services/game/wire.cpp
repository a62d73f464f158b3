/*
 * Parses and builds the fixed-length records of a table's wire protocol, and cuts a byte stream
 * into them. ParseClientRecord checks the sender digit first. It then reads the two free-text
 * forms ("s" chat, "o" report) by hand and matches every other body against the Forms table, with
 * "#" fill required after each. The encoders pad a body with "#" and set the last byte; EncodeDeal
 * builds the 100-byte deal, which ParseDeal reads back card by card. RecordCutter's Append and
 * Next share one buffer and a start offset.
 */
#include "game/wire.h"

#include <array>

namespace rovan::game {

namespace {

// A fixed record form is a body prefix plus, for Order and Play, one digit bounded by
// ArgMin..ArgMax.
struct Form {
    std::string_view Body;  // the bytes before the fill; the argument excluded
    ClientKind Kind;
    bool HasArg;  // one digit right after the body, "#" after it
    int ArgMin, ArgMax;
};

// Fixed bodies first; "s" and "o" carry free text and are read apart.
constexpr std::array<Form, 9> Forms = {{
    {"connect", ClientKind::Connect, false, 0, 0},
    {"h80", ClientKind::Begin, false, 0, 0},
    {"hz", ClientKind::Order, true, 1, 8},
    {"h9", ClientKind::Play, true, 1, 8},
    {"ha0", ClientKind::Collect, false, 0, 0},
    {"hb0", ClientKind::RoundEnd, false, 0, 0},
    {"bnext", ClientKind::Next, false, 0, 0},
    {"TOut", ClientKind::TimeOut, false, 0, 0},
    {"disA", ClientKind::Leave, false, 0, 0},
}};

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

// An empty view also counts as all fill, since find_first_not_of then returns npos; a body that
// fills its 49 bytes exactly passes.
bool AllFill(std::string_view bytes) { return bytes.find_first_not_of('#') == std::string_view::npos; }

// Bytes 0x80..0xFF pass, so Windows-1251 letters are allowed; only C0 control bytes and DEL are
// refused.
bool PrintableByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b != 0x7F;
}

// resize pads with "#" but also cuts a body longer than length.
std::string Padded(std::string body, std::size_t length) {
    body.resize(length, '#');
    return body;
}

}  // namespace

bool ParseClientRecord(std::string_view bytes, ClientRecord& out, std::string* why) {
    if (bytes.size() != RecordLength) return Fail(why, "not 50 bytes");
    const char last = bytes[RecordLength - 1];
    if (last < '1' || last > '4') return Fail(why, "sender digit is not 1..4");
    // out is reset only after the length and sender checks, so those two failures leave it
    // untouched.
    out = ClientRecord{};
    out.Sender = last - '0';
    out.Bytes = std::string(bytes);
    const std::string_view body = bytes.substr(0, RecordLength - 1);

    if (body[0] == 's') {
        const std::size_t end = body.find('#');
        // The text runs from the byte after "s" up to the first "#", so "shi###…" gives "hi". With
        // no "#" it is all 48 bytes, which always fails the 15-byte limit.
        const std::string_view text = body.substr(1, end == std::string_view::npos ? body.size() - 1 : end - 1);
        if (text.size() > ChatTextMax) return Fail(why, "chat line longer than 15 bytes");
        for (char c : text)
            if (!PrintableByte(c)) return Fail(why, "control byte in a chat line");
        if (!AllFill(body.substr(1 + text.size()))) return Fail(why, "bytes after the chat fill");
        out.Kind = ClientKind::Chat;
        out.Text = std::string(text);
        return true;
    }
    if (body[0] == 'o') {
        const std::size_t end = body.find('#');
        // body[0] is 'o', so end is at least 1; end == 1 means a "#" right after "o" and no
        // figures.
        if (end == std::string_view::npos || end < 2) return Fail(why, "report without totals");
        // Figures keep ReportBody's padding and signs: totals 12, -3, 0, 100 travel as "   12   -3
        // 0  100".
        const std::string_view figures = body.substr(1, end - 1);
        for (char c : figures)
            if (c != ' ' && c != '-' && (c < '0' || c > '9'))
                return Fail(why, "report holds a byte other than a figure");
        if (!AllFill(body.substr(end))) return Fail(why, "bytes after the report fill");
        out.Kind = ClientKind::Report;
        out.Text = std::string(figures);
        return true;
    }
    // No form body is a prefix of another, so at most one form can match. A failure inside a
    // matching form returns at once rather than trying later forms.
    for (const Form& f : Forms) {
        if (!body.starts_with(f.Body)) continue;
        std::size_t pos = f.Body.size();
        if (f.HasArg) {
            const char d = body[pos];
            // For example, "h95" gives Arg 5, while "h90" and "h99" fail.
            if (d < '0' + f.ArgMin || d > '0' + f.ArgMax) return Fail(why, "argument digit out of range");
            out.Arg = d - '0';
            ++pos;
        }
        if (!AllFill(body.substr(pos))) return Fail(why, "bytes other than \"#\" after the body");
        out.Kind = f.Kind;
        return true;
    }
    return Fail(why, "unknown record");
}

std::string EncodeClientRecord(std::string_view body, int sender) {
    // The body is cut to 49 bytes before padding, so the sender digit always lands at byte 50.
    std::string r = Padded(std::string(body.substr(0, RecordLength - 1)), RecordLength);
    r[RecordLength - 1] = static_cast<char>('0' + sender);
    return r;
}

// The length is 1 + 64 card bytes + 32 rank digits + 1 leader + "##" = 100.
std::string EncodeDeal(const Array1<CardCode, 32>& deck, int firstLeaderPlayer) {
    std::string r = "b";
    r.reserve(DealLength);
    for (const CardCode& c : deck) {
        r += c.Rank;
        r += c.Suit;
    }
    // Rank digits follow in the same deck order, so place p's digit sits at index 64 + p.
    for (const CardCode& c : deck) r += static_cast<char>('0' + RankIndexOf(c));
    r += static_cast<char>('0' + firstLeaderPlayer);
    r += "##";
    return r;
}

std::string EncodeSummedUp() { return EncodeClientRecord("e", 1); }

std::string EncodeLeft(int player) {
    // For player 3 this gives "abort3", fill, and "3" at byte 50.
    return EncodeClientRecord("abort" + std::string(1, static_cast<char>('0' + player)), player);
}

std::string EncodeTimedOut(int player) { return EncodeClientRecord("TOut", player); }

std::string ReportBody(const Array1<std::int32_t, 4>& totals) {
    std::string body = "o";
    for (std::int32_t t : totals) {
        std::string n = std::to_string(t);
        // Numbers are padded to five bytes but never cut, so a longer number widens the body.
        if (n.size() < ReportWidth) n.insert(0, ReportWidth - n.size(), ' ');
        body += n;
    }
    return body;
}

bool ParseDeal(std::string_view bytes, ServerDeal& out) {
    // Layout by index: 0 is "b", 1..64 are cards, 65..96 are ranks, 97 is the leader and 98..99
    // are "##".
    if (bytes.size() != DealLength || bytes[0] != 'b' || bytes.substr(98) != "##") return false;
    // This is indexed by deck number 1..32, with slot 0 unused; it rejects a card seen twice.
    std::array<bool, 33> seen{};
    for (int p = 1; p <= 32; ++p) {
        // Place p's card sits at indexes 2p-1 and 2p: p = 1 uses 1 and 2, and p = 32 uses 63 and
        // 64.
        const CardCode c{bytes[2 * p - 1], bytes[2 * p]};
        const int n = DeckNumberOf(c);
        if (n < 1 || n > 32 || seen[n]) return false;
        seen[n] = true;
        const char r = bytes[64 + p];
        if (r != '0' + RankIndexOf(c)) return false;
        // out is filled while reading, so after a false return it may hold part of a deal.
        out.Deck[p] = c;
        out.Ranks[p] = RankIndexOf(c);
    }
    const char leader = bytes[97];
    if (leader < '1' || leader > '4') return false;
    out.FirstLeader = leader - '0';
    return true;
}

std::string_view RecordCutter::Next() {
    // Once every byte has been taken, the buffer is emptied instead of keeping consumed bytes.
    // Views returned earlier point into it.
    if (Start > 0 && Start == Buffer.size()) {
        Buffer.clear();
        Start = 0;
    }
    const std::size_t pending = Buffer.size() - Start;
    if (pending == 0) return {};
    // Only on the server's side does a leading "b" mean a 100-byte deal; a player's "bnext" is
    // read as 50 bytes.
    const std::size_t need = FromServer && Buffer[Start] == 'b' ? DealLength : RecordLength;
    if (pending < need) {
        // Keep only the partial record: the buffer never grows past one
        // record plus the last chunk fed.
        if (Start > 0) {
            Buffer.erase(0, Start);
            Start = 0;
        }
        return {};
    }
    // The view points into Buffer rather than holding a copy.
    const std::string_view r(Buffer.data() + Start, need);
    Start += need;
    return r;
}

}  // namespace rovan::game
