#pragma once

// The records of a game-server table and the cutting of the server's byte
// stream into them.
//
// Every record is 50 single-byte characters (Windows-1251): the text, "#" up
// to 50, and in position 50 the number (1..4) of the player who sent it. The
// deal is the one longer record: "b", 32 cards of two characters, 32 rank
// digits, the round's first leader as a player number in position 98 and
// "##": 100 characters. A reader never trusts the server: a record that does
// not match its form exactly is dropped, and the stream's buffer is bounded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace rovan::server {

inline constexpr std::size_t RecordLength = 50;
inline constexpr std::size_t DealLength = 100;
inline constexpr std::size_t TextMax = 49;      // what fits before the sender's digit
inline constexpr std::size_t ChatTextMax = 15;  // bytes of typed text in a chat line
// What one connection may hold unread: a few hundred records. A server that
// sends more without a whole record in it is not talking this protocol.
inline constexpr std::size_t PendingMax = 64 * 1024;

// A record as the client sends it: `text` (cut to 49 bytes), "#" up to 50,
// the own player number in position 50.
std::string ServerRecord(std::string_view text, int ownSeat);
// "connect" + n: the announcement after connecting; the own seat n follows
// the word and stands in position 50, as in every record.
std::string Announcement(int ownSeat);
// A chat line's text: at most 15 bytes, no "#", control bytes as blanks.
std::string ChatText(std::string_view typed);

enum class MessageKind : std::uint8_t {
    Deal,      // "b": a round's cards and its first leader
    Move,      // "h": a move of another player
    Chat,      // "s": a chat line of another player
    Summed,    // "e": player 1 summed up the game
    Left,      // "a": a player left the table (number in position 6)
    TimedOut,  // "T": a player's move clock ran out (number in position 50)
};

struct ServerMessage {
    MessageKind Kind = MessageKind::Chat;
    int Sender = 0;    // position 50 of a move or a chat line
    char Move = 0;     // "8", "z", "9", "a", "b"
    int Arg = 0;       // the move's digit
    int Player = 0;    // who left or ran out of time
    std::string Text;  // a chat line's text, up to the first "#"
    ServerDeal Deal;
};

// Decodes one whole record (50 bytes, or 100 for a deal). False, with the
// reason, when it is not a record of the protocol.
bool DecodeServerRecord(std::string_view record, ServerMessage& out, std::string* why = nullptr);
// The deal record the server sends (tests and test servers).
std::string EncodeServerDeal(const ServerDeal& deal);
// A record as the server passes it on: `text`, "#" up to 50, and `sender`
// in position 50 (tests and test servers).
std::string ServerFill(std::string_view text, char sender = '#');

// The bytes of the connection cut into records at a stride of 50 (100 for a
// record that begins with "b"). Feed every read; take records until it says
// NeedMore.
class ServerReceiver {
public:
    enum class Status { Record, NeedMore };
    // False when the unread bytes would pass `PendingMax`: the connection
    // must go.
    bool Append(std::string_view bytes);
    Status Next(std::string& record);
    std::size_t Pending() const { return Buffer.size() - Start; }

private:
    std::string Buffer;
    std::size_t Start = 0;
};

}  // namespace rovan::server
