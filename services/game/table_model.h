#pragma once

// One game at a server table as the server sees it, and as a player's
// program can follow it: the engine runs the whole game, every record is
// checked against it before it is applied, and it says who must act next.
//
// The engine is driven the way a LAN guest drives it: it takes a deal with
// its first leader and applies the players' records to the seat whose turn
// it is. The model's own player number only fixes how players map to the
// engine's seats; it plays no part in the game.

#include <cstdint>
#include <random>

#include "engine/engine.h"
#include "game/wire.h"

namespace rovan::game {

enum class Verdict : std::uint8_t {
    Accept,
    Malformed,    // not a record of the protocol
    WrongSender,  // the digit at byte 50 is not the connection's seat
    OutOfTurn,    // the step is not due, or is another player's
    IllegalCard,  // the card or the order breaks the rules
    Flood,        // more chat lines than a person types
};
const char* VerdictText(Verdict v);

// The game options fixed by the table number: tables 1..3 the fixed sequence
// with the Eralash rounds, 4..5 without them, 6..10 the short ordered game;
// table 10k + t plays as table t.
struct TableOptions {
    bool EralashOn = false;
    bool OrderedMode = false;
    bool LongMatch = false;
};
TableOptions OptionsOfTable(int table);

// Play goes round players 1, 3, 2, 4. The first deal of a game is led by
// player 1 and every later round by the next player in that order.
int FirstLeaderOfRound(int roundNo);

// What the table waits for.
enum class Step : std::uint8_t {
    None,      // no game
    Begin,     // the first leader's "h80#"
    Order,     // the first leader's "hz" (ordered mode)
    Play,      // a card from the player to move
    Collect,   // player 1's "ha0#"
    RoundEnd,  // player 1's "hb0#"
    Next,      // player 1's "bnext"
    Report,    // player 1's "o" (the game is complete)
};

class TableModel {
public:
    explicit TableModel(int table);

    // A new game (the first deal) or the next round's deal, both from the
    // deck in wire order (slice k is player 5 - k's hand).
    // `leader` 0 takes the table's rule (`FirstLeaderOfRound`).
    void StartGame(const Array1<CardCode, 32>& wireDeck, int leader = 0);
    void DealNext(const Array1<CardCode, 32>& wireDeck);
    // The same from a received deal record (a player's program).
    bool TakeDeal(const ServerDeal& deal);
    // The wire deck and leader of the last deal.
    const Array1<CardCode, 32>& LastDeck() const { return WireDeck; }
    int LastLeader() const { return Leader; }

    Step Due() const;
    // The player who must send the step that is due; 0 with no game.
    int Actor() const;

    // Checks a move record (h…, "bnext", "o") from `sender` against the game.
    Verdict Check(const ClientRecord& r) const;
    // Applies a record that `Check` accepted.
    void Apply(const ClientRecord& r);

    bool Active() const { return Started; }
    bool Complete() const;  // the last round is closed
    int RoundNo() const { return E.State().RoundNo; }
    int GameLength() const;
    // Game totals by player 1..4.
    Array1<std::int32_t, 4> Totals() const;
    // The legal hand places (bit p) of `player` now; the seat's cards.
    unsigned LegalPlaces(int player) const;
    // A contract 1..8 the player has not ordered yet (first open one).
    int OpenContract(int player) const;
    int SeatOf(int player) const;
    int PlayerAt(int seat) const;
    const GameState& State() const { return E.State(); }
    int Table() const { return TableNo; }

    // A shuffled deck from the given generator (a uniform permutation).
    static Array1<CardCode, 32> Shuffle(std::mt19937_64& rng);

private:
    void Deal(const Array1<CardCode, 32>& wireDeck, int leader);

    int TableNo;
    TableOptions Options;
    Engine E;
    bool Started = false;
    Array1<CardCode, 32> WireDeck;
    int Leader = 0;
};

}  // namespace rovan::game
