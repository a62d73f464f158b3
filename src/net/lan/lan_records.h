#pragma once

// The records of a LAN table, their bytes on the wire and the cutting of a
// byte stream into whole records.
//
// Every record has a length fixed by its first bytes, so a receiver takes a
// record whole however the stream was split into reads: "v" hello 19, "c"
// seat grant 26 or table update / refusal 25, "b" deal 112, "h" play record
// 9, "s" chat line 17, "a" abort 5, "k" keep-alive 2. Bytes are Windows-1251.
// A receiver never trusts what it reads: a record that does not match its
// form exactly is malformed, and the stream is not read any further.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cards.h"

namespace rovan::lan {

inline constexpr int GameIdNumber = 29;
inline constexpr std::string_view ProtocolNumber = "25";
inline constexpr int DefaultPort = 25666;
inline constexpr std::size_t ChatTextMax = 15;  // bytes of typed text in a chat line
inline constexpr std::size_t NameLength = 4;    // names travel as exactly four bytes
inline constexpr std::size_t DealLength = 112;
inline constexpr std::size_t PlayLength = 9;
inline constexpr std::size_t ChatLength = 2 + ChatTextMax;

// Deal flag letters: "И" on, "Л" off.
inline constexpr char FlagOn = '\xC8';
inline constexpr char FlagOff = '\xCB';

enum class RecordKind : std::uint8_t {
    Hello,        // guest -> host: game and protocol numbers, the guest's name
    SeatGrant,    // host -> newcomer: its player number and the four names
    TableUpdate,  // host -> earlier guests: player 3 or 4 joined, the four names
    Refusal,      // host -> a guest it does not seat (table full or game started)
    Deal,         // host -> guests: the shuffled deck and the three options
    Play,         // "h" records: a move or a step of the table
    Chat,
    Abort,      // host -> guests: a guest left a running game
    KeepAlive,  // either way, once a second while nothing else was sent
};

// Kinds of play record, by the letter after "h".
enum PlayKind : char {
    PlayBegin = '8',     // "To Begin of Round" pressed by the machine that opens
    PlayOrder = 'z',     // the opener ordered contract Arg (1..8, 7 stays 7)
    PlayCardAt = '9',    // the card at hand place Arg (1..8) of the seat to play
    PlayCollect = 'a',   // the complete trick is collected
    PlayRoundEnd = 'b',  // the finished round is closed
    PlayLeader = 'f',    // the next deal's first leader is player Arg (1..4)
};

struct LanRecord {
    RecordKind Kind = RecordKind::KeepAlive;
    int Sender = 0;                // player number in play, chat and keep-alive records
    char Play = 0;                 // PlayKind of a play record
    int Arg = 0;                   // the play record's argument digit
    int Player = 0;                // grant: the newcomer's number; update: 3 or 4
    int GameId = 0;                // hello
    std::string Protocol;          // hello, two digits
    std::string Name;              // hello: the guest's four bytes
    Array1<std::string, 4> Names;  // grant, update, refusal: players 1..4, four bytes each
    Array1<CardCode, 36> Deck;     // deal
    Array1<std::uint8_t, 36> Ranks{};
    bool EralashOn = false, OrderedMode = false, LongMatch = false;
    std::string Text;  // chat, without its trailing blanks
};

// A name as it travels: the first four bytes, padded with blanks.
std::string WireName(std::string_view name);

std::string EncodeHello(std::string_view name, int gameId = GameIdNumber, std::string_view protocol = ProtocolNumber);
std::string EncodeSeatGrant(int player, const Array1<std::string, 4>& names);
std::string EncodeTableUpdate(int joined, const Array1<std::string, 4>& names);
std::string EncodeRefusal(const Array1<std::string, 4>& names);
std::string EncodeDeal(const Array1<CardCode, 36>& deck, bool eralash, bool ordered, bool longMatch);
std::string EncodePlay(char kind, int arg, int sender);
// Text longer than a chat line is cut; control bytes become blanks.
std::string EncodeChat(int sender, std::string_view text);
std::string EncodeAbort();
std::string EncodeKeepAlive(int sender);
std::string Encode(const LanRecord& record);

enum class DecodeStatus { Record, NeedMore, Malformed };

struct DecodeResult {
    DecodeStatus Status = DecodeStatus::NeedMore;
    std::size_t Length = 0;  // bytes the record takes (Record)
    std::string Why;         // what is wrong (Malformed)
};

// Decodes the record at the beginning of `bytes`: a whole record, more bytes
// needed, or a malformed beginning (found as early as the bytes show it).
DecodeResult Decode(std::string_view bytes, LanRecord& out);

// The bytes of one connection, cut into records. Feed every read; take
// records until it says NeedMore. After a malformed record it stays
// malformed: nothing after it can be framed with any confidence.
class RecordReader {
public:
    void Append(std::string_view bytes);
    DecodeResult Next(LanRecord& out);
    std::size_t Pending() const { return Buffer.size() - Start; }
    bool Broken() const { return IsBroken; }

private:
    std::string Buffer;
    std::size_t Start = 0;
    bool IsBroken = false;
    std::string BrokenWhy;
};

}  // namespace rovan::lan
