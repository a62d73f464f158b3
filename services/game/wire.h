#pragma once

// The records of a game-server table and their bytes on the wire.
//
// Every record a player sends is exactly 50 bytes of Windows-1251 text: the
// body, "#" up to byte 49, and the sender's player number (1..4) as byte 50.
// The server answers with records of the same 50 bytes, except the deal,
// which is 100: "b", 32 card codes (bytes 2..65), their 32 rank digits
// (66..97), the round's first leader as a player number (98) and "##".
// Nothing else frames a record: a reader counts bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cards.h"

namespace rovan::game {

inline constexpr std::size_t RecordLength = 50;
inline constexpr std::size_t DealLength = 100;
inline constexpr std::size_t ChatTextMax = 15;
// Totals of the "o" report travel right-aligned in five bytes each.
inline constexpr int ReportWidth = 5;

enum class ClientKind : std::uint8_t {
    Connect,   // "connect": the player announces its seat
    Begin,     // "h80#": "To Begin of Round"
    Order,     // "hz" c: the opener's contract order 1..8
    Play,      // "h9" i: the card at hand place i
    Collect,   // "ha0#": player 1 collects the trick
    RoundEnd,  // "hb0#": player 1 closes the round
    Next,      // "bnext": player 1 asks for the next deal
    Report,    // "o" + four totals: player 1 sums up the game
    Chat,      // "s" + text
    TimeOut,   // "TOut": the sender's own move clock ran out
    Leave,     // "disA": the player leaves the seat before the game
};

struct ClientRecord {
    ClientKind Kind = ClientKind::Connect;
    int Sender = 0;     // byte 50
    int Arg = 0;        // order, hand place
    std::string Text;   // chat text; the report's body after "o"
    std::string Bytes;  // the 50 bytes as received, relayed unchanged
};

// Reads one record of exactly 50 bytes. Returns false (with a reason) when
// the bytes are not a record of the protocol: an unknown body, a fill byte
// other than "#", a sender outside 1..4, an argument out of range, a chat
// line too long or holding control bytes.
bool ParseClientRecord(std::string_view bytes, ClientRecord& out, std::string* why = nullptr);

// A player's record: the body, "#" fill, the sender digit at byte 50.
std::string EncodeClientRecord(std::string_view body, int sender);

// The server's records. Deck places 1..32 in wire order: slice k (places
// 8k-7..8k) is the hand of player 5 - k.
std::string EncodeDeal(const Array1<CardCode, 32>& deck, int firstLeaderPlayer);
// "e": the game is summed up; the last byte names player 1, who did it.
std::string EncodeSummedUp();
// "abort" + the leaving player's number (byte 6), "#" fill, the number again at 50.
std::string EncodeLeft(int player);
// "TOut", "#" fill, the player whose time ran out at byte 50 (the form a
// player's own "TOut" has when the server passes it on).
std::string EncodeTimedOut(int player);
// The body of player 1's report for these totals of players 1..4.
std::string ReportBody(const Array1<std::int32_t, 4>& totals);

// A deal as a player reads it (for peers and tests): the wire deck, its
// ranks and the first leader; false when the bytes are no deal.
struct ServerDeal {
    Array1<CardCode, 32> Deck;
    Array1<std::uint8_t, 32> Ranks{};
    int FirstLeader = 0;
};
bool ParseDeal(std::string_view bytes, ServerDeal& out);

// Cuts a byte stream into records: 50 bytes each, and on the server's side
// of the stream (what a player reads) 100 for a record that begins with "b".
// The buffer holds at most one partial record between reads: whole records
// are taken out as soon as they are complete, so a reader that feeds it
// bounded chunks and takes records after each keeps it bounded.
class RecordCutter {
public:
    explicit RecordCutter(bool fromServer = false) : FromServer(fromServer) {}
    void Append(std::string_view bytes) { Buffer.append(bytes); }
    // The next complete record, or an empty view when none is complete. The
    // view stays valid until the next Append or Next.
    std::string_view Next();
    std::size_t Pending() const { return Buffer.size() - Start; }

private:
    bool FromServer;
    std::string Buffer;
    std::size_t Start = 0;
};

}  // namespace rovan::game
