/*
 * Builds the fixed-width records a client sends to the game server, parses those the server
 * relays, and cuts the incoming stream into them. Outgoing text is padded with '#' to 50 bytes and
 * ends in the sender's seat digit; the deal is the one 100-byte record. DecodeServerRecord checks
 * each field's form, and ServerReceiver picks the stride from a record's first byte.
 */
#include "net/server/server_records.h"

namespace rovan::server {

namespace {

bool Digit(char c, int low, int high, int& value) {
    if (c < '0' || c > '9') return false;
    value = c - '0';
    return value >= low && value <= high;
}

bool Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

}  // namespace

std::string ServerRecord(std::string_view text, int ownSeat) {
    std::string record(text.substr(0, TextMax));
    record.resize(RecordLength, '#');
    // A seat outside 1..4 is written as '0'; for example, ServerRecord("x", 3) is "x", 48 '#' and
    // '3'.
    record[RecordLength - 1] = static_cast<char>('0' + (ownSeat >= 1 && ownSeat <= 4 ? ownSeat : 0));
    return record;
}

std::string Announcement(int ownSeat) {
    return ServerRecord("connect" + std::string(1, static_cast<char>('0' + ownSeat)), ownSeat);
}

std::string ChatText(std::string_view typed) {
    std::string text;
    for (char c : typed.substr(0, ChatTextMax)) {
        const auto u = static_cast<unsigned char>(c);
        // '#' and control bytes become blanks, since a '#' would cut the line where the reader
        // looks for padding.
        text += u < 0x20 || u == 0x7F || c == '#' ? ' ' : c;
    }
    return text;
}

std::string ServerFill(std::string_view text, char sender) {
    std::string record(text.substr(0, TextMax));
    record.resize(RecordLength, '#');
    record[RecordLength - 1] = sender;
    return record;
}

// 'b', card characters at 1..64, rank digits at 65..96, the leader at 97 and "##": 100 bytes.
// Numbers above 9 keep only their last digit.
std::string EncodeServerDeal(const ServerDeal& deal) {
    std::string record = "b";
    for (int p = 1; p <= 32; ++p) {
        record += deal.Cards[p].Rank;
        record += deal.Cards[p].Suit;
    }
    for (int p = 1; p <= 32; ++p) record += static_cast<char>('0' + deal.Ranks[p] % 10);
    record += static_cast<char>('0' + deal.FirstLeaderPlayer % 10);
    record += "##";
    return record;
}

bool DecodeServerRecord(std::string_view r, ServerMessage& out, std::string* why) {
    out = {};
    if (r.empty()) return Fail(why, "empty");
    if (r[0] == 'b') {
        if (r.size() != DealLength) return Fail(why, "deal of a wrong length");
        out.Kind = MessageKind::Deal;
        // 32 distinct cards, each with its own rank index.
        std::uint32_t seen = 0;
        for (int p = 1; p <= 32; ++p) {
            const CardCode card{r[static_cast<std::size_t>(2 * p - 1)], r[static_cast<std::size_t>(2 * p)]};
            const int number = DeckNumberOf(card);
            if (number == 0) return Fail(why, "not a card in the deal");
            const std::uint32_t bit = 1u << (number - 1);
            if (seen & bit) return Fail(why, "a card twice in the deal");
            seen |= bit;
            int rank = 0;
            // The rank digit for card p sits at 64 + p and must equal that card's RankIndexOf.
            if (!Digit(r[static_cast<std::size_t>(64 + p)], 1, 8, rank) || rank != RankIndexOf(card))
                return Fail(why, "a rank digit that does not fit its card");
            out.Deal.Cards[p] = card;
            out.Deal.Ranks[p] = static_cast<std::uint8_t>(rank);
        }
        if (!Digit(r[97], 1, 4, out.Deal.FirstLeaderPlayer)) return Fail(why, "no first leader in the deal");
        if (r[98] != '#' || r[99] != '#') return Fail(why, "deal not closed by ##");
        return true;
    }
    if (r.size() != RecordLength) return Fail(why, "record of a wrong length");
    const char last = r[RecordLength - 1];
    switch (r[0]) {
        case 'h': {
            out.Kind = MessageKind::Move;
            out.Move = r[1];
            if (std::string_view("8z9ab").find(out.Move) == std::string_view::npos) return Fail(why, "unknown move");
            if (!Digit(r[2], 0, 9, out.Arg)) return Fail(why, "move without its digit");
            if (!Digit(last, 1, 4, out.Sender)) return Fail(why, "move without its sender");
            return true;
        }
        case 's': {
            out.Kind = MessageKind::Chat;
            if (!Digit(last, 1, 4, out.Sender)) return Fail(why, "chat line without its sender");
            // The body is the 48 bytes between the kind letter and the sender; it ends at the
            // first '#' and is cut to 15 bytes. For example, "shi", 46 '#' and '1' gives "hi" from
            // player 1.
            const std::string_view body = r.substr(1, TextMax - 1);
            out.Text = ChatText(body.substr(0, std::min(body.find('#'), ChatTextMax)));
            return true;
        }
        case 'e': out.Kind = MessageKind::Summed; return true;
        case 'a':
            out.Kind = MessageKind::Left;
            // The leaving player stands at index 5; a time-out carries its player in the sender
            // position.
            if (!Digit(r[5], 1, 4, out.Player)) return Fail(why, "leaving player without a number");
            return true;
        case 'T':
            out.Kind = MessageKind::TimedOut;
            if (!Digit(last, 1, 4, out.Player)) return Fail(why, "time-out without a number");
            return true;
        default: return Fail(why, "unknown record");
    }
}

bool ServerReceiver::Append(std::string_view bytes) {
    // Consumed bytes are erased only when they fill at least half the buffer, so the copy is not
    // paid on every read.
    if (Start > 0 && Start >= Buffer.size() / 2) {
        Buffer.erase(0, Start);
        Start = 0;
    }
    if (Pending() + bytes.size() > PendingMax) return false;
    Buffer.append(bytes);
    return true;
}

ServerReceiver::Status ServerReceiver::Next(std::string& record) {
    if (Pending() == 0) return Status::NeedMore;
    // A record is taken only when all its bytes are there; an emptied buffer is reset.
    const std::size_t length = Buffer[Start] == 'b' ? DealLength : RecordLength;
    if (Pending() < length) return Status::NeedMore;
    record.assign(Buffer, Start, length);
    Start += length;
    if (Start == Buffer.size()) {
        Buffer.clear();
        Start = 0;
    }
    return Status::Record;
}

}  // namespace rovan::server
