/*
 * Turns LanRecord values into their fixed-length wire text and back. The encoders pad names and
 * chat text to fixed widths and turn control bytes into blanks. Decode dispatches on the first
 * byte to a per-kind decoder, which checks each byte it can as soon as it has arrived and answers
 * NeedMore, Malformed, or a whole record with its length. RecordReader holds one connection's
 * bytes and an offset past the records already taken: Append compacts and grows the buffer, Next
 * decodes at the offset and, after a malformed record, stays broken.
 */
#include "net/lan/lan_records.h"

#include <algorithm>

namespace rovan::lan {

namespace {

// Eight bytes, at places 7..14 of a hello, after "vok" and four digits.
constexpr std::string_view HelloWord = "connect1";
constexpr std::string_view ConnectWord = "connect";
constexpr std::string_view AbortWord = "abort";

// Only meaningful for 0..9: Digit(3) is '3'.
char Digit(int value) { return static_cast<char>('0' + value); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Blanks and the printable bytes of the code page; no control bytes.
bool IsTextByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes 0x80 and above pass, so the upper half of the code page counts as text; only
    // 0x00..0x1F and 0x7F are refused.
    return u >= 0x20 && u != 0x7F;
}
bool AllText(std::string_view s) { return std::all_of(s.begin(), s.end(), IsTextByte); }

DecodeResult Bad(std::string why) { return {DecodeStatus::Malformed, 0, std::move(why)}; }
DecodeResult More() { return {DecodeStatus::NeedMore, 0, {}}; }
DecodeResult Whole(std::size_t length) { return {DecodeStatus::Record, length, {}}; }

// The bytes so far must agree with `word` as far as they go.
bool PrefixAgrees(std::string_view bytes, std::string_view word) {
    // Compares only the overlap: "vo" agrees with "vok", "vx" does not. This lets a decoder refuse
    // a wrong beginning before the whole record has arrived.
    const std::size_t n = std::min(bytes.size(), word.size());
    return bytes.substr(0, n) == word.substr(0, n);
}

// Expects 16 bytes; player p's name is at offset (p-1)*4, so player 3 is at 8..11, padding blanks
// kept. Returns false before touching `names` if any byte is a control byte.
bool DecodeNames(std::string_view bytes, Array1<std::string, 4>& names) {
    if (!AllText(bytes)) return false;
    for (int p = 1; p <= 4; ++p) names[p] = std::string(bytes.substr((p - 1) * NameLength, NameLength));
    return true;
}

// WireName cuts or pads each name to four bytes, so the field's width does not depend on the
// names' lengths.
std::string Names16(const Array1<std::string, 4>& names) {
    std::string text;
    for (const std::string& name : names) text += WireName(name);
    return text;
}

// Places: 0..2 "vok", 3..6 digits, 7..14 "connect1", 15..18 name, 19 bytes in all. Game id and
// protocol are only parsed here, not compared.
DecodeResult DecodeHello(std::string_view b, LanRecord& out) {
    // "vok" GG PP "connect1" NNNN
    if (!PrefixAgrees(b, "vok")) return Bad("hello without \"vok\"");
    for (std::size_t i = 3; i < 7 && i < b.size(); ++i)
        if (!IsDigit(b[i])) return Bad("hello numbers");
    if (b.size() < 19) {
        // A partial "connect1" is compared as far as it goes; the name bytes wait until all 19
        // have arrived.
        if (b.size() > 7 && !PrefixAgrees(b.substr(7), HelloWord)) return Bad("hello without \"connect1\"");
        return More();
    }
    if (!IsDigit(b[3]) || !IsDigit(b[4]) || !IsDigit(b[5]) || !IsDigit(b[6])) return Bad("hello numbers");
    if (b.substr(7, 8) != HelloWord) return Bad("hello without \"connect1\"");
    if (!AllText(b.substr(15, 4))) return Bad("hello name");
    out = {};
    out.Kind = RecordKind::Hello;
    // "vok2925connect1" plus a name gives GameId 29 and Protocol "25".
    out.GameId = (b[3] - '0') * 10 + (b[4] - '0');
    out.Protocol = std::string(b.substr(5, 2));
    out.Name = std::string(b.substr(15, 4));
    return Whole(19);
}

// Byte 7 selects the kind: '2' is a 26-byte grant ("connect2+", player digit, 16 name bytes); '0'
// (refusal) and '3'/'4' (update) are 25 bytes ("connect", digit, "+", 16 name bytes).
DecodeResult DecodeConnect(std::string_view b, LanRecord& out) {
    // "connect" D "+" then (grant only) the player number, then 16 name bytes.
    if (!PrefixAgrees(b, ConnectWord)) return Bad("unknown record beginning with \"c\"");
    if (b.size() < 9) {
        // With exactly eight bytes, the kind digit is checked at once; longer input is checked
        // below.
        if (b.size() == 8 && b[7] != '0' && b[7] != '2' && b[7] != '3' && b[7] != '4')
            return Bad("connect of an unknown kind");
        return More();
    }
    const char what = b[7];
    if (b[8] != '+') return Bad("connect without \"+\"");
    if (what == '2') {
        if (b.size() < 26) {
            // The grant's player digit at place 9 must be 2..4 and is refused as soon as it
            // arrives.
            if (b.size() >= 10 && (b[9] < '2' || b[9] > '4')) return Bad("seat grant for no guest number");
            return More();
        }
        if (b[9] < '2' || b[9] > '4') return Bad("seat grant for no guest number");
        out = {};
        out.Kind = RecordKind::SeatGrant;
        out.Player = b[9] - '0';
        if (!DecodeNames(b.substr(10, 16), out.Names)) return Bad("seat grant names");
        return Whole(26);
    }
    if (what != '0' && what != '3' && what != '4') return Bad("connect of an unknown kind");
    if (b.size() < 25) return More();
    out = {};
    // A refusal gets Player 0; an update gets 3 or 4, the number of the player who joined.
    out.Kind = what == '0' ? RecordKind::Refusal : RecordKind::TableUpdate;
    out.Player = what - '0';
    if (!DecodeNames(b.substr(9, 16), out.Names)) return Bad("table names");
    return Whole(25);
}

// Layout: "b", card p's two bytes at 2p-1 and 2p (p=36: 71, 72), its rank digit at 73+p-1 (p=36:
// 108), flags at 109..111. Nothing is checked until all 112 bytes are present.
DecodeResult DecodeDeal(std::string_view b, LanRecord& out) {
    if (b.size() < DealLength) return More();
    out = {};
    out.Kind = RecordKind::Deal;
    bool seen[33] = {};
    for (int p = 1; p <= 36; ++p) {
        const CardCode card{b[static_cast<std::size_t>(2 * p - 1)], b[static_cast<std::size_t>(2 * p)]};
        const char rank = b[static_cast<std::size_t>(73 + p - 1)];
        // Places 1..32 must hold distinct cards with a nonzero deck number, each with a rank digit
        // equal to RankIndexOf of that card; places 33..36 must be empty with rank '0'.
        if (p <= 32) {
            const int v = DeckNumberOf(card);
            if (v == 0) return Bad("deal: no card at place " + std::to_string(p));
            if (seen[v]) return Bad("deal: a card twice");
            seen[v] = true;
            if (rank != Digit(RankIndexOf(card))) return Bad("deal: a rank that is not its card's");
            out.Ranks[p] = RankIndexOf(card);
        } else {
            if (!IsEmptyCard(card) || rank != '0') return Bad("deal: places 33 to 36 not free");
            out.Ranks[p] = 0;
        }
        out.Deck[p] = card;
    }
    // A host writes only the two letters; anything else is not a deal.
    for (std::size_t i = 109; i < DealLength; ++i)
        if (b[i] != FlagOn && b[i] != FlagOff) return Bad("deal flag");
    // By place: 109 eralash, 110 ordered mode, 111 long match.
    out.EralashOn = b[109] == FlagOn;
    out.OrderedMode = b[110] == FlagOn;
    out.LongMatch = b[111] == FlagOn;
    return Whole(DealLength);
}

// Layout "h", kind, argument digit, "#", sender 1..4, "0000". The kind letter is refused as soon
// as it arrives; the rest waits for all nine bytes. "h93#20000" is the card at hand place 3, sent
// by player 2.
DecodeResult DecodePlay(std::string_view b, LanRecord& out) {
    if (b.size() >= 2) {
        const char k = b[1];
        if (k != PlayBegin && k != PlayOrder && k != PlayCardAt && k != PlayCollect && k != PlayRoundEnd &&
            k != PlayLeader)
            return Bad("play record of an unknown kind");
    }
    if (b.size() < PlayLength) return More();
    const char kind = b[1], arg = b[2];
    if (!IsDigit(arg) || b[3] != '#' || b[4] < '1' || b[4] > '4' || b.substr(5, 4) != "0000")
        return Bad("play record form");
    const int a = arg - '0';
    bool argOk = false;
    // Begin, collect and round end take 0; card place and contract take 1..8; leader takes 1..4.
    switch (kind) {
        case PlayBegin:
        case PlayCollect:
        case PlayRoundEnd: argOk = a == 0; break;
        case PlayCardAt:
        case PlayOrder: argOk = a >= 1 && a <= 8; break;
        case PlayLeader: argOk = a >= 1 && a <= 4; break;
        default: break;
    }
    if (!argOk) return Bad("play record argument");
    out = {};
    out.Kind = RecordKind::Play;
    out.Play = kind;
    out.Arg = a;
    out.Sender = b[4] - '0';
    return Whole(PlayLength);
}

// "s", sender 1..4, then 15 text bytes. Each text byte is checked for control bytes as soon as it
// arrives.
DecodeResult DecodeChat(std::string_view b, LanRecord& out) {
    if (b.size() >= 2 && (b[1] < '1' || b[1] > '4')) return Bad("chat line sender");
    if (!AllText(b.substr(std::min<std::size_t>(2, b.size())))) return Bad("chat line with a control byte");
    if (b.size() < ChatLength) return More();
    out = {};
    out.Kind = RecordKind::Chat;
    out.Sender = b[1] - '0';
    // Trailing blanks are stripped, inner ones kept: "s1hi" followed by 13 blanks gives Text "hi".
    out.Text = std::string(b.substr(2, ChatTextMax));
    while (!out.Text.empty() && out.Text.back() == ' ') out.Text.pop_back();
    return Whole(ChatLength);
}

}  // namespace

// "abcdef" becomes "abcd", "ab" becomes "ab  ".
std::string WireName(std::string_view name) {
    std::string wire(name.substr(0, NameLength));
    for (char& c : wire)
        if (!IsTextByte(c)) c = ' ';
    wire.resize(NameLength, ' ');
    return wire;
}

std::string EncodeHello(std::string_view name, int gameId, std::string_view protocol) {
    std::string text = "vok";
    // Keeps the last two decimal digits: 29 and 129 both give "29". Protocol is cut to two bytes
    // but not padded.
    text += Digit(gameId / 10 % 10);
    text += Digit(gameId % 10);
    text += protocol.substr(0, 2);
    text += HelloWord;
    text += WireName(name);
    return text;
}

std::string EncodeSeatGrant(int player, const Array1<std::string, 4>& names) {
    return std::string("connect2+") + Digit(player) + Names16(names);
}

// `joined` becomes the digit after "connect"; Decode reads '3' or '4' as an update, '0' as a
// refusal and '2' as a grant.
std::string EncodeTableUpdate(int joined, const Array1<std::string, 4>& names) {
    return std::string("connect") + Digit(joined) + "+" + Names16(names);
}

std::string EncodeRefusal(const Array1<std::string, 4>& names) { return "connect0+" + Names16(names); }

std::string EncodeDeal(const Array1<CardCode, 36>& deck, bool eralash, bool ordered, bool longMatch) {
    std::string text = "b";
    text.reserve(DealLength);
    // With 36 cards: 1 + 72 + 36 + 3 = 112 bytes, DealLength.
    for (const CardCode& c : deck) {
        text += c.Rank;
        text += c.Suit;
    }
    for (const CardCode& c : deck) text += Digit(RankIndexOf(c));
    text += eralash ? FlagOn : FlagOff;
    text += ordered ? FlagOn : FlagOff;
    text += longMatch ? FlagOn : FlagOff;
    return text;
}

// EncodePlay(PlayLeader, 2, 1) gives "hf2#10000".
std::string EncodePlay(char kind, int arg, int sender) {
    std::string text = "h";
    text += kind;
    text += Digit(arg);
    text += '#';
    text += Digit(sender);
    text += "0000";
    return text;
}

// Padded to 15 bytes so the receiver can frame the line by length; trailing blanks typed by the
// user do not survive decoding.
std::string EncodeChat(int sender, std::string_view text) {
    std::string line = "s";
    line += Digit(sender);
    std::string body(text.substr(0, ChatTextMax));
    for (char& c : body)
        if (!IsTextByte(c)) c = ' ';
    body.resize(ChatTextMax, ' ');
    return line + body;
}

std::string EncodeAbort() { return std::string(AbortWord); }

std::string EncodeKeepAlive(int sender) { return std::string("k") + Digit(sender); }

std::string Encode(const LanRecord& r) {
    switch (r.Kind) {
        case RecordKind::Hello: return EncodeHello(r.Name, r.GameId, r.Protocol);
        case RecordKind::SeatGrant: return EncodeSeatGrant(r.Player, r.Names);
        case RecordKind::TableUpdate: return EncodeTableUpdate(r.Player, r.Names);
        // A refusal always carries digit 0; r.Player is not used.
        case RecordKind::Refusal: return EncodeRefusal(r.Names);
        case RecordKind::Deal: return EncodeDeal(r.Deck, r.EralashOn, r.OrderedMode, r.LongMatch);
        case RecordKind::Play: return EncodePlay(r.Play, r.Arg, r.Sender);
        case RecordKind::Chat: return EncodeChat(r.Sender, r.Text);
        case RecordKind::Abort: return EncodeAbort();
        case RecordKind::KeepAlive: return EncodeKeepAlive(r.Sender);
    }
    return {};
}

// An empty view needs more bytes. For abort, "abo" needs more and "abx" is malformed.
DecodeResult Decode(std::string_view b, LanRecord& out) {
    if (b.empty()) return More();
    switch (b[0]) {
        case 'v': return DecodeHello(b, out);
        case 'c': return DecodeConnect(b, out);
        case 'b': return DecodeDeal(b, out);
        case 'h': return DecodePlay(b, out);
        case 's': return DecodeChat(b, out);
        case 'a':
            if (!PrefixAgrees(b, AbortWord)) return Bad("unknown record beginning with \"a\"");
            if (b.size() < AbortWord.size()) return More();
            out = {};
            out.Kind = RecordKind::Abort;
            return Whole(AbortWord.size());
        case 'k':
            if (b.size() < 2) return More();
            if (b[1] < '1' || b[1] > '4') return Bad("keep-alive sender");
            out = {};
            out.Kind = RecordKind::KeepAlive;
            out.Sender = b[1] - '0';
            return Whole(2);
        default: return Bad("unknown record");
    }
}

// Once broken, new bytes are dropped. Consumed bytes are erased here, so Next only has to advance
// Start.
void RecordReader::Append(std::string_view bytes) {
    if (IsBroken) return;
    // Drop what was taken before growing: the buffer holds at most one
    // partial record plus the latest read.
    if (Start > 0) {
        Buffer.erase(0, Start);
        Start = 0;
    }
    Buffer.append(bytes);
}

// A whole record moves Start past it for the next call; NeedMore leaves the bytes for the next
// Append. A malformed record clears the buffer and keeps its reason, which every later call
// returns.
DecodeResult RecordReader::Next(LanRecord& out) {
    if (IsBroken) return Bad(BrokenWhy);
    const DecodeResult r = Decode(std::string_view(Buffer).substr(Start), out);
    if (r.Status == DecodeStatus::Record) Start += r.Length;
    if (r.Status == DecodeStatus::Malformed) {
        IsBroken = true;
        BrokenWhy = r.Why;
        Buffer.clear();
        Start = 0;
    }
    return r;
}

}  // namespace rovan::lan
