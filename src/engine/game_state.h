#pragma once

// The one record of a game in progress: deck, hands, trick, turn and phase,
// contract, points, the human's career values, and the mode of the table.
// Every list is 1-based; card lists are cleared to "##", never to nothing.

#include <bitset>
#include <cstdint>
#include <string>

#include "engine/cards.h"

namespace rovan {

// Turn and phase of a round: 1..4 is the seat to play (see `IsSeatToPlay`).
enum TurnStates : std::uint8_t {
    TurnTrickComplete = 5,  // the trick waits for the collect command
    TurnRoundOver = 6,      // all tricks played, an early end, or a lost move clock
    TurnNextRound = 7,      // the next round may be dealt
    TurnGameOver = 8,
};
constexpr bool IsSeatToPlay(int turnState) { return turnState >= 1 && turnState <= 4; }
enum RoundStates : std::uint8_t {
    RoundWaitsToBegin = 1,  // waits for "To Begin of Round"
    RoundInPlay = 2,
};

// The local human sits at the bottom seat on every machine.
inline constexpr int HumanSeat = 4;

// The web account and its game.
enum AccountStates : std::uint8_t {
    NotLoggedIn = 1,
    LoggedIn = 2,       // a web account is logged in
    AccountGameOn = 3,  // a game that counts for the web account is on
};

// Where the human's career values come from.
enum ProfileSlots : std::uint8_t {
    GuestSlot = 6,    // a guest without a profile
    AccountSlot = 7,  // the web account
    ServerSlot = 8,   // the game server's player record
};

// The two buttons of the table. Button 7 is the continue command, button 8
// leaves a finished game. Captions are the English words of the catalogue.
struct TableButton {
    std::string_view Caption;
    bool Enabled = false;
    bool Visible = false;
    friend bool operator==(const TableButton&, const TableButton&) = default;
};

using HandCards = Array1<CardCode, 36>;
using HandBytes = Array1<std::uint8_t, 36>;
using CardList32 = Array1<CardCode, 32>;
using SeatInts = Array1<std::int32_t, 4>;

// The human's career as it stands before the game: read by the caller from
// the club line, the web account or the server record.
struct CareerValues {
    std::string Name;              // up to 20 characters, padded with blanks where the source pads
    std::int32_t GamesBefore = 0;  // games played before this one (`Kon`)
    std::int32_t Score = 0;
    double Rating = 0.0;
};

// The one record of a game. It is written by the engine's commands only;
// everyone else reads it (the computer players from a copy, the tools and
// tests through the session). Its fields fall in four groups by who needs
// them: the rules, the human's career, the table the game is played at, and
// the controls the rules drive.
struct GameState {
    // ======== The rules: cards, trick, turn, contract, points ========

    // Deck (places 33..36 hold "##").
    Array1<CardCode, 36> Deck;
    Array1<std::uint8_t, 36> DeckRank{};
    Array1<std::uint8_t, 36> DeckMark{};

    // Hands: places 1..HandSize hold cards, the rest "##" (rank 99 once freed).
    Array1<HandCards, 4> Hand;
    Array1<HandBytes, 4> HandRank{};
    Array1<HandBytes, 4> HandMark{};
    Array1<std::uint8_t, 4> HandSize{};

    // The trick on the table, in trick-position order.
    Array1<CardCode, 4> TableCard;
    Array1<std::uint8_t, 4> TableRank{};
    Array1<std::uint8_t, 4> AiTableMark{};
    char LedSuit = NoSuit;
    int TrickLeader = 0;
    int TableTrickLeader = 0;
    int TrickPos = 0;
    int TrickNo = 0;
    Array1<CardCode, 36> TrickHistory;
    Array1<CardCode, 4> LastTrick;
    char TrumpSuit = 0;  // never a suit: the game has no trump

    // What the computer players may know: for each seat, the cards it
    // cannot hold (every card played, every card of a suit it failed to follow).
    Array1<CardList32, 4> KnownOut;
    Array1<CardList32, 4> AiSeatList;

    // Turn and phase.
    std::uint8_t TurnState = 0;  // `TurnStates`: 1..4 the seat to play, 5..8 the phase
    int FirstLeader = 0;
    std::uint8_t RoundState = 0;  // `RoundStates`
    bool GameActive = false;
    bool FirstTurnPending = false;

    // Round and game.
    int RoundNo = 0;
    bool KeepRoundNo = false;
    int Contract = 0;
    Array1<std::bitset<256>, 4> OrderedSet;
    SeatInts RoundPoints{};
    SeatInts GameTotal{};
    bool GameOver = false;

    // The game's shape, fixed when it starts.
    bool EralashOn = false;
    bool OrderedMode = false;
    bool LongMatch = false;

    // ======== The local human's career ========

    std::int32_t GamesPlayed = 0;
    std::int32_t ScoreBefore = 0;
    double RatingBefore = 0.0;
    std::string ProfileName;
    std::string KonText = "      0";  // games before this one, right-aligned in 7
    int ProfileSlot = GuestSlot;      // `ProfileSlots`, or 1..5 a club member
    int AccountState = NotLoggedIn;   // `AccountStates`

    // ======== The table the game is played at: local, LAN or game server ========

    bool LanMode = false;
    int NetPlayerNo = 0;  // this machine's player number 1..4 (1 the host); 0 locally
    int LanGuests = 0;
    bool ServerMode = false;
    int ServerSeat = 0;
    bool AwaitingFirstDeal = false;
    Array1<std::string, 4> SeatName;  // the names shown at the seats
    std::string ShownName;            // the human's name at a local table when renamed; empty: the profile's

    // ======== The controls the rules drive, and what they show ========

    TableButton Button7;
    TableButton Button8;
    bool TurnTimerRunning = false;
    int TurnTimerInterval = 0;  // ms
    bool OrderPending = false;  // the human's order dialog is open
    int OrderChoice = 0;
    int OrderPicked = 0;
    bool RevealHands = false;  // the other hands are shown open after the round
    // What the seat panels show for seat 4 (its game total and its career score).
    std::int32_t ShownGameTotal = 0;
    std::int32_t ShownCareerScore = 0;
};

}  // namespace rovan
