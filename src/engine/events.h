#pragma once

// What the engine tells the outside world. The rules change `GameState` at
// once and, in the order of their steps, describe here what a person should
// see or hear and what a peer should receive. Every event carries the values
// it shows, so a table can play the events one after another while the state
// has already moved on; tests record them; the arena writes its log from them.
//
// Texts are the English words of the catalogue, looked up for display.

#include <string>
#include <string_view>
#include <variant>

#include "engine/game_end.h"
#include "engine/game_state.h"

namespace rovan {

using HandView = Array1<CardCode, 8>;

// The pop-up menu's game commands.
struct MenuCommandsChanged {
    bool ExitToMenu = false;
    bool GeneralScore = false;
    bool ChangeName = false;
};
struct ButtonsChanged {
    TableButton Button7;
    TableButton Button8;
};
// The hand areas, seat panels, speech plates, table and round panel are shown;
// the deck picture and the help picture are hidden.
struct TableShown {
    bool MoveClocks = false;  // a server game places the four move clocks
};
struct TableHidden {};
struct SendRecord {
    bool ToServer = false;  // false: to the LAN peers
    std::string Text;
};
struct HandDrawn {
    int Seat = 0;
    HandView Cards;
    int Size = 0;
    bool FaceUp = false;
    bool RevealHands = false;  // the other seats' hands are shown open after the round
};
struct SeatNamesDrawn {
    Array1<std::string, 4> Names;
};
enum class PanelValues { RoundPoints, GameTotal };
struct SeatPanelsDrawn {
    PanelValues Shows = PanelValues::RoundPoints;
    SeatInts Values{};
    Array1<bool, 4> Marked{};
    int StartSeat = 1;  // drawn from this seat round the table
    std::int32_t OwnGameTotal = 0;
    std::int32_t OwnCareerScore = 0;
};
struct RoundPanelDrawn {
    int RoundNo = 0;
    int Contract = 0;  // 0 while an ordered round waits for its order
    bool OrderedMode = false;
};
// The round panel's tooltip: "Game", ": ", games played, " / ", series length.
struct RoundPanelTooltip {
    int GamesPlayed = 0;
    int SeriesLength = 20;
};
struct SoundCue {
    std::string_view Name;
    bool Wait = false;
};
struct Pause {
    int Milliseconds = 0;
};
// A card leaves a hand for the seat's place on the table.
struct CardPlayed {
    int Seat = 0;
    int Place = 0;           // the hand place it left (before the sorter closed the gap)
    int HandSizeBefore = 0;  // how many cards the hand held as the card left it
    int Position = 0;        // its trick position
    CardCode Card;
    bool Fly = false;
};
// A trick is complete and scored; the panels show the round points with the
// winner marked.
struct TrickWon {
    int TrickNo = 0;
    Array1<CardCode, 4> Cards;  // in trick-position order
    int Leader = 0;
    int Winner = 0;
    int Points = 0;
};
// The trick on the table goes to its winner (flying off the table towards
// the winner's side when `Fly` is set, else the table is simply redrawn empty).
struct TrickCollected {
    Array1<CardCode, 4> Cards;
    int Leader = 0;
    int Winner = 0;
    bool Fly = false;
};
struct MessageShown {
    std::string_view Word;
};
// The human's order dialog opens; button k is enabled when contract k is open.
struct OrderAsked {
    Array1<bool, 8> Enabled{};
};
// A contract was ordered: its name goes on the orderer's speech plate.
struct ContractOrdered {
    int Seat = 0;
    int Ordered = 0;   // as chosen (7 is the second "Take tricks")
    int Contract = 0;  // as played
    std::string_view Name;
};
struct ChatShown {
    bool ClearLines = false;
};
// A LAN guest waiting for its first deal writes "Expectation of the server..."
// across the host's hand area.
struct GuestWaiting {
    int HostSeat = 0;
};
struct TurnTimerChanged {
    bool Running = false;
    int IntervalMs = 0;
};
// The deal is done: the round's number, its first leader, its contract and
// the four hands as dealt, by seat.
struct RoundDealt {
    int RoundNo = 0;
    int FirstLeader = 0;
    int Contract = 0;
    Array1<HandView, 4> Hands;
};
struct RoundEnded {
    int RoundNo = 0;
    int Contract = 0;
    SeatInts RoundPoints{};
    SeatInts GameTotal{};
    bool GameFinished = false;
};
struct MoveClockGiven {
    int Seat = 0;
    int Seconds = 0;
};
struct MoveClockDrawn {
    int Seat = 0;
    int Seconds = 0;
};
struct MoveClocksStopped {};
struct AttentionShown {
    std::string_view Text;
    std::string_view SecondText;
};
// The game is over and recorded: what the club file, the history and the
// end-of-series window need.
struct GameEnded {
    GameEndValues Values;
};
// The deal message for the LAN guests: the deck as dealt, the options of
// the game and the round's first leader as a player number, so that every
// machine agrees on who leads whatever its own count of games.
struct DealMessageDue {
    Array1<CardCode, 36> Deck;
    int FirstLeaderPlayer = 0;
    bool EralashOn = false;
    bool OrderedMode = false;
    bool LongMatch = false;
};
// A LAN game ended because a connection was lost, a guest left or a peer sent
// something invalid: the error box names the player when it is known (0: not).
struct LanInterrupted {
    int Player = 0;
};
// A server game ended by another player: `player` left the table or, with
// `TimeOut`, ran out of time. `Name` is the name at that player's seat.
struct ServerPeerGone {
    int Player = 0;
    bool TimeOut = false;
    std::string Name;
};
struct RecorderStarted {};
struct RoundPictureSaved {};
struct ServerConnectionClosed {};
struct ReturnedToMenu {};

using EngineEvent =
    std::variant<MenuCommandsChanged, ButtonsChanged, TableShown, TableHidden, SendRecord, HandDrawn, SeatNamesDrawn,
                 SeatPanelsDrawn, RoundPanelDrawn, RoundPanelTooltip, SoundCue, Pause, CardPlayed, TrickWon,
                 TrickCollected, MessageShown, OrderAsked, ContractOrdered, ChatShown, GuestWaiting, TurnTimerChanged,
                 RoundDealt, RoundEnded, MoveClockGiven, MoveClockDrawn, MoveClocksStopped, AttentionShown, GameEnded,
                 DealMessageDue, LanInterrupted, ServerPeerGone, RecorderStarted, RoundPictureSaved,
                 ServerConnectionClosed, ReturnedToMenu>;

class EngineListener {
public:
    virtual ~EngineListener() = default;
    virtual void OnEvent(const EngineEvent& event) = 0;
};

}  // namespace rovan
