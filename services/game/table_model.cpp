/*
 * Runs one table's game on an engine driven as a LAN guest with player number 2, translating the
 * wire's player numbers and deck order into the engine's seats and deck slices. StartGame or
 * TakeDeal builds a fresh engine and feeds it a deal. Due reads the engine state to name the
 * awaited step, Actor names who owes it, Check tests a record against both, and Apply passes
 * accepted moves to the engine. Callers must Check before Apply; DealNext and TakeDeal deal
 * mid-game only while the Next step is due.
 */
#include "game/table_model.h"

#include <algorithm>
#include <array>

namespace rovan::game {

namespace {

// The engine's own player number: any guest number; 2 is used.
constexpr int Observer = 2;

// Index r holds the leader of rounds r+1, r+5, …: rounds 1..4 are led by players 1, 3, 2, 4, and
// round 5 by player 1 again.
constexpr std::array<int, 4> PlayOrder = {1, 3, 2, 4};

}  // namespace

const char* VerdictText(Verdict v) {
    switch (v) {
        case Verdict::Accept: return "accepted";
        case Verdict::Malformed: return "malformed record";
        case Verdict::WrongSender: return "wrong sender number";
        case Verdict::OutOfTurn: return "record out of turn";
        case Verdict::IllegalCard: return "illegal card or order";
        case Verdict::Flood: return "chat flood";
    }
    // Reached only for a value outside the enumerators, which the switch does not cover.
    return "?";
}

// Example: table 13 plays as (12 % 10) + 1 = 3, and table 20 plays as 10.
TableOptions OptionsOfTable(int table) {
    // Tables past the tournament's ten (load tests) repeat the ten kinds.
    if (table > 10) table = (table - 1) % 10 + 1;
    TableOptions o;
    o.OrderedMode = table > 5;
    o.EralashOn = table != 4 && table != 5;
    // No table plays the long match.
    o.LongMatch = false;
    return o;
}

// The outer modulo keeps the index in 0..3 for round numbers below 1: round 0 gives ((-1 % 4) + 4)
// % 4 = 3, which is player 4. Round 6 gives 1, which is player 3.
int FirstLeaderOfRound(int roundNo) { return PlayOrder[static_cast<std::size_t>((roundNo - 1) % 4 + 4) % 4]; }

// Started stays false until StartGame builds a new engine, so Due reports None for this one.
TableModel::TableModel(int table) : TableNo(table), Options(OptionsOfTable(table)), E(1) {
    E.SetSoundOn(false);
    E.SetFlyCards(false);
    WireDeck.fill(EmptyCard);
}

// The mapping goes through the fixed observer number, so it is the same in every game.
int TableModel::SeatOf(int player) const { return LocalSeatOfPlayer(Observer, player); }

int TableModel::PlayerAt(int seat) const {
    for (int p = 1; p <= 4; ++p)
        if (SeatOf(p) == seat) return p;
    // Reached when no player maps to the seat.
    return 0;
}

int TableModel::GameLength() const {
    return rovan::GameLength(Options.OrderedMode, Options.EralashOn, Options.LongMatch);
}

Array1<CardCode, 32> TableModel::Shuffle(std::mt19937_64& rng) {
    std::array<int, 32> numbers{};
    // Deck numbers 1..32 are permuted and then turned into card codes, so each deck number is used
    // exactly once.
    for (int i = 0; i < 32; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    Array1<CardCode, 32> deck;
    for (int p = 1; p <= 32; ++p) deck[p] = CardOfDeckNumber(numbers[static_cast<std::size_t>(p - 1)]);
    return deck;
}

void TableModel::StartGame(const Array1<CardCode, 32>& wireDeck, int leader) {
    NewGame game;
    game.OrderedMode = Options.OrderedMode;
    game.EralashOn = Options.EralashOn;
    game.LongMatch = Options.LongMatch;
    LanTable table;
    table.NetPlayerNo = Observer;
    table.LanGuests = 3;
    for (int p = 1; p <= 4; ++p) table.NamesByPlayer[p] = "P" + std::to_string(p) + "  ";
    // A fresh engine per game drops all state of the previous one, so the constructor's two
    // settings are made again.
    E = Engine(1);
    E.SetSoundOn(false);
    E.SetFlyCards(false);
    E.StartLanGame(game, table);
    Started = true;
    // A leader outside 1..4, including the default 0, falls back to player 1, the leader of round
    // 1.
    Deal(wireDeck, leader >= 1 && leader <= 4 ? leader : FirstLeaderOfRound(1));
}

void TableModel::DealNext(const Array1<CardCode, 32>& wireDeck) {
    // Outside the Next step this does nothing, so a deal cannot overwrite a round in progress.
    if (Due() != Step::Next) return;
    // The leader is that of the round about to begin. After round 1, RoundNo + 1 = 2 gives player
    // 3.
    Deal(wireDeck, FirstLeaderOfRound(E.State().RoundNo + 1));
}

bool TableModel::TakeDeal(const ServerDeal& deal) {
    // A deal when no game runs, or after the last round, starts a new game with the deal's leader.
    if (!Started || Complete()) {
        StartGame(deal.Deck, deal.FirstLeader);
        return true;
    }
    // False tells the caller that a mid-game deal came when no next round was due.
    if (Due() != Step::Next) return false;
    Deal(deal.Deck, deal.FirstLeader);
    return true;
}

void TableModel::Deal(const Array1<CardCode, 32>& wireDeck, int leader) {
    WireDeck = wireDeck;
    Leader = leader;
    // The engine gives deck slice k to player k; the wire gives slice k to
    // player 5 - k.
    ReceivedDeal d;
    for (int k = 1; k <= 4; ++k)
        for (int i = 1; i <= 8; ++i) {
            // Example: engine slice 1 (places 1..8) takes wire places 25..32, the wire's slice 4.
            // Engine slice 4 takes wire places 1..8.
            const CardCode c = wireDeck[8 * (4 - k) + i];
            d.Deck[8 * (k - 1) + i] = c;
            d.Ranks[8 * (k - 1) + i] = RankIndexOf(c);
        }
    // The engine's deck has four places past 32, and they are left empty.
    for (int p = 33; p <= 36; ++p) d.Deck[p] = EmptyCard;
    d.EralashOn = Options.EralashOn;
    d.OrderedMode = Options.OrderedMode;
    d.LongMatch = Options.LongMatch;
    d.FirstLeaderPlayer = leader;
    E.ReceiveDeal(d);
}

bool TableModel::Complete() const {
    const GameState& g = E.State();
    // GameActive is required too, so a model with no game is never complete.
    return Started && g.GameActive && g.TurnState == TurnGameOver;
}

Step TableModel::Due() const {
    const GameState& g = E.State();
    if (!Started || !g.GameActive) return Step::None;
    // The begin check comes first and wins over whatever the turn state holds.
    if (g.RoundState == RoundWaitsToBegin) return Step::Begin;
    switch (g.TurnState) {
        case TurnTrickComplete: return Step::Collect;
        case TurnRoundOver: return Step::RoundEnd;
        case TurnNextRound: return Step::Next;
        case TurnGameOver: return Step::Report;
        default: break;
    }
    // TurnState doubles as the seat to move, as Actor reads it. A state naming no seat awaits
    // nothing.
    if (!IsSeatToPlay(g.TurnState)) return Step::None;
    // In ordered mode, a round with no contract yet awaits the leader's order before any card.
    if (g.OrderedMode && g.Contract == 0) return Step::Order;
    return Step::Play;
}

int TableModel::Actor() const {
    // The first leader begins and orders, and the seat to move plays. Player 1 owes every
    // bookkeeping step: collect, round end, next and report.
    switch (Due()) {
        case Step::None: return 0;
        case Step::Begin:
        case Step::Order: return PlayerAt(E.State().FirstLeader);
        case Step::Play: return PlayerAt(E.State().TurnState);
        default: return 1;
    }
}

Verdict TableModel::Check(const ClientRecord& r) const {
    Step wanted = Step::None;
    switch (r.Kind) {
        case ClientKind::Begin: wanted = Step::Begin; break;
        case ClientKind::Order: wanted = Step::Order; break;
        case ClientKind::Play: wanted = Step::Play; break;
        case ClientKind::Collect: wanted = Step::Collect; break;
        case ClientKind::RoundEnd: wanted = Step::RoundEnd; break;
        case ClientKind::Next: wanted = Step::Next; break;
        case ClientKind::Report: wanted = Step::Report; break;
        // Records of any other kind are never moves here.
        default: return Verdict::Malformed;
    }
    // The right kind at the wrong time, or from anyone but the Actor, is OutOfTurn.
    if (Due() != wanted || r.Sender != Actor()) return Verdict::OutOfTurn;
    const GameState& g = E.State();
    if (r.Kind == ClientKind::Order)
        return g.OrderedSet[g.TurnState].test(static_cast<std::size_t>(r.Arg)) ? Verdict::IllegalCard : Verdict::Accept;
    if (r.Kind == ClientKind::Play)
        return (LegalPlaceMask(g, g.TurnState) >> r.Arg) & 1u ? Verdict::Accept : Verdict::IllegalCard;
    return Verdict::Accept;
}

void TableModel::Apply(const ClientRecord& r) {
    switch (r.Kind) {
        case ClientKind::Begin: E.StartPlay(); break;
        case ClientKind::Order: E.ReceiveOrder(r.Arg); break;
        case ClientKind::Play: E.ReceivePlay(r.Arg); break;
        case ClientKind::Collect: E.ReceiveCollect(); break;
        case ClientKind::RoundEnd: E.ReceiveRoundEnd(); break;
        default: break;  // "bnext" and "o" are the table's to act on
    }
}

Array1<std::int32_t, 4> TableModel::Totals() const {
    Array1<std::int32_t, 4> t{};
    // GameTotal is indexed by engine seat, so each player's total is read through SeatOf.
    for (int p = 1; p <= 4; ++p) t[p] = E.State().GameTotal[SeatOf(p)];
    return t;
}

unsigned TableModel::LegalPlaces(int player) const {
    const GameState& g = E.State();
    if (Due() != Step::Play || PlayerAt(g.TurnState) != player) return 0;
    return LegalPlaceMask(g, g.TurnState);
}

int TableModel::OpenContract(int player) const {
    const int seat = SeatOf(player);
    // Returns 0 once all eight contracts are ordered.
    for (int c = 1; c <= 8; ++c)
        if (!E.State().OrderedSet[seat].test(static_cast<std::size_t>(c))) return c;
    return 0;
}

}  // namespace rovan::game
