// A game at a table of the game server. The server deals and passes every
// player's moves on; this machine runs the whole game on its own state, as a
// LAN guest does, and keeps the move clock: the clock runs for the player who
// must act next (the player to move, or player 1 while a trick waits to be
// collected or a round to be closed). The receiver has checked each record
// before it gets here; every step is still ignored when it is not due.

#include "engine/engine.h"

namespace rovan {

namespace {

// Removes trailing spaces only, so "Ann  " becomes "Ann". Leading spaces stay, and a name of
// spaces alone comes back empty.
std::string Trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace

// The table number alone sets the options. Tables above 5 play the ordered mode. Tables 4 and 5
// play without Eralash and every other table with it. Long matches are always off. For example,
// table 5 gives the fixed sequence without Eralash, and table 7 gives the ordered mode with
// Eralash.
NewGame ServerTableOptions(int table) {
    NewGame game;
    game.OrderedMode = table > 5;
    game.LongMatch = false;
    game.EralashOn = table != 4 && table != 5;
    return game;
}

// The letter "o" comes first, then one RightAligned field of width 5 for each player's total, with
// player 1 first.
std::string FinalReportText(const SeatInts& totalsByPlayer) {
    std::string text = "o";
    for (int player = 1; player <= 4; ++player) text += RightAligned(totalsByPlayer[player], 5);
    return text;
}

// Out-of-range values are dropped silently. The game stays inactive and ServerMode stays false, as
// TakeNewGame left it, until ReceiveServerDeal accepts the first deal.
void Engine::PrepareServerGame(const NewGame& game, const ServerTableSeat& table) {
    if (table.ServerSeat < 1 || table.ServerSeat > 4 || table.ServerTable < 1 || table.ServerTable > 10) return;
    TakeNewGame(game);
    G.GameActive = false;
    G.NetPlayerNo = 0;
    G.LanGuests = 0;
    G.AwaitingFirstDeal = false;
    G.ServerSeat = table.ServerSeat;
    G.ProfileSlot = ServerSlot;
    ServerTableNo = table.ServerTable;
    ServerNames = table.NamesByPlayer;
    ServerFirstDealDue = true;
    ClockRunning = false;
}

void Engine::UpdateServerNames(const Array1<std::string, 4>& namesByPlayer) {
    ServerNames = namesByPlayer;
    if (!G.ServerMode) return;
    for (int p = 1; p <= 4; ++p) G.SeatName[LocalSeatOfPlayer(G.ServerSeat, p)] = Trimmed(ServerNames[p]);
    G.SeatName[4] = Trimmed(G.ProfileName);
}

// The first deal is accepted whenever a seat has been prepared. Each later deal is accepted only
// in a running server game that has not ended and is waiting for the next round.
bool Engine::ServerDealDue() const {
    if (ServerFirstDealDue) return G.ServerSeat >= 1 && G.ServerSeat <= 4;
    return G.ServerMode && G.GameActive && !G.GameOver && G.TurnState == TurnNextRound;
}

void Engine::ReceiveServerDeal(const ServerDeal& deal) {
    if (!ServerDealDue()) return;
    // This is captured before the flag is cleared, because it picks the options, the source of the
    // own seat's name and the argument of DealRound.
    const bool first = ServerFirstDealDue;
    ServerFirstDealDue = false;
    G.ServerMode = true;
    for (int s = 1; s <= 4; ++s) {
        G.Hand[s].fill(EmptyCard);
        G.HandRank[s].fill(0);
        G.HandMark[s].fill(0);
    }
    // The server sends 32 cards. Deck places 33 to 36 are emptied with rank 0.
    for (int p = 1; p <= 36; ++p) {
        G.Deck[p] = p <= 32 ? deal.Cards[p] : EmptyCard;
        G.DeckRank[p] = p <= 32 ? deal.Ranks[p] : 0;
        G.DeckMark[p] = 0;
    }
    // Later deals keep the options set here.
    if (first) {
        // The table's number fixes the options of its games.
        const NewGame options = ServerTableOptions(ServerTableNo);
        G.OrderedMode = options.OrderedMode;
        G.EralashOn = options.EralashOn;
        G.LongMatch = options.LongMatch;
    }
    // Slice k is the hand of player 5 - k, at that player's local seat.
    for (int k = 1; k <= 4; ++k) {
        const int seat = LocalSeatOfPlayer(G.ServerSeat, 5 - k);
        for (int i = 1; i <= 8; ++i) {
            // For example, k = 1 takes deck places 1..8 for player 4, and k = 4 takes places
            // 25..32 for player 1.
            const int p = 8 * k - 8 + i;
            G.Hand[seat][i] = G.Deck[p];
            G.HandRank[seat][i] = G.DeckRank[p];
            G.HandMark[seat][i] = 0;
        }
    }
    G.TrumpSuit = NoSuit;
    G.ProfileSlot = ServerSlot;
    for (int p = 1; p <= 4; ++p) G.SeatName[LocalSeatOfPlayer(G.ServerSeat, p)] = Trimmed(ServerNames[p]);
    // The first deal takes the career name. Later deals keep ProfileName.
    G.SeatName[4] = Trimmed(first ? Career.Name : G.ProfileName);
    ReceivedLeaderPlayer = deal.FirstLeaderPlayer;
    SetTurnTimer(false, 200);
    DealRound(!first);
    // ServerMode is already set, so the clock really goes to whatever TurnState DealRound left.
    GiveClock(G.TurnState);
}

bool Engine::ServerMoveDue(char kind, int arg, int player) const {
    // The own player's moves are made locally and are never accepted from the server. The sender
    // is mapped to its local seat before any state is compared.
    if (!G.ServerMode || !G.GameActive || player < 1 || player > 4 || player == G.ServerSeat) return false;
    const int seatOfSender = LocalSeatOfPlayer(G.ServerSeat, player);
    switch (kind) {
        case '8': return G.RoundState == RoundWaitsToBegin && G.TurnState == seatOfSender;
        case 'z':
            return G.OrderedMode && G.Contract == 0 && G.RoundState == RoundInPlay && G.TurnState == seatOfSender &&
                   arg >= 1 && arg <= 8 && !G.OrderedSet[seatOfSender].test(static_cast<std::size_t>(arg));
        case '9':
            if (G.RoundState != RoundInPlay || G.TurnState != seatOfSender) return false;
            if (G.OrderedMode && G.Contract == 0) return false;
            // The argument is a place in the sender's hand, from 1 to its current size.
            if (arg < 1 || arg > G.HandSize[seatOfSender]) return false;
            return CheckMove(arg, seatOfSender) == MoveLegal;
        case 'a': return G.TurnState == TurnTrickComplete && player == 1;
        case 'b': return G.TurnState == TurnRoundOver && player == 1;
        default: return false;
    }
}

// The return value tells whether the move changed the game. Whether the move was due has already
// been settled by ServerMoveDue.
bool Engine::ReceiveServerMove(char kind, int arg) {
    if (!G.ServerMode || !G.GameActive) return false;
    switch (kind) {
        case '8':
            if (G.RoundState != RoundWaitsToBegin) return false;
            StartPlay();
            return true;
        case 'z': {
            // ReceiveOrder returns nothing, so success shows as a change of Contract. Contract was
            // 0 before, because ApplyOrder stores 8 for a seventh order.
            const int before = G.Contract;
            ReceiveOrder(arg);
            return G.Contract != before;
        }
        case '9': {
            const int seat = G.TurnState;
            if (!IsSeatToPlay(seat)) return false;
            const int size = G.HandSize[seat];
            // The clock is cleared first. If the hand size is unchanged, PlayCard dropped the move
            // and no clock is given back. After a fourth card the first player's seat gets the
            // clock to collect.
            ClearClock(seat);
            ReceivePlay(arg);
            if (G.HandSize[seat] == size) return false;
            GiveClock(IsSeatToPlay(G.TurnState) ? G.TurnState : FirstPlayerSeat());
            return true;
        }
        case 'a':
            if (G.TurnState != TurnTrickComplete) return false;
            ReceiveCollect();
            // Every clock is cleared. Then the winner gets one if a seat is to play.
            for (int s = 1; s <= 4; ++s) ClearClock(s);
            if (IsSeatToPlay(G.TurnState)) GiveClock(G.TurnState);
            return true;
        case 'b':
            if (G.TurnState != TurnRoundOver) return false;
            ReceiveRoundEnd();
            ClearClock(4);
            // This covers the case where EndRound moved past TurnRoundOver, to the next round or
            // the end of the game. The first player continues.
            if (G.TurnState > TurnRoundOver) GiveClock(FirstPlayerSeat());
            return true;
        default: return false;
    }
}

// ClockTick never counts below 0, so -1 marks a cleared clock apart from any running value.
void Engine::ClearClock(int seat) { Emit(MoveClockDrawn{seat, -1}); }

void Engine::StopClocks() {
    ClockRunning = false;
    Emit(MoveClocksStopped{});
}

// The game cannot go on here: only "Exit to menu" is left.
void Engine::EndServerGameHere() {
    G.GameOver = true;
    G.OrderPending = false;
    G.Button7.Enabled = false;
    G.Button8 = {"Exit to menu", true, true};
    EmitButtons();
    // GameActive stays true, so ExitCommand, which also needs GameOver and an enabled Button8, can
    // leave the game.
    G.TurnState = TurnRoundOver;
}

void Engine::ServerGameSummed() {
    // This is only for the players after the first. Player 1 sums up in SumUpGame and sends the
    // record. The others get back Button7, which EndRound disabled for them.
    if (!G.ServerMode || !G.GameActive || G.TurnState != TurnGameOver || G.ServerSeat == 1) return;
    StopClocks();
    G.Button7.Enabled = true;
    EmitButtons();
}

void Engine::ServerPeerEnded(int player, bool timeOut) {
    if (!G.ServerMode || !G.GameActive || player < 1 || player > 4) return;
    Sound(timeOut ? "WKoGutX" : "WWrongs", false);
    G.GameOver = true;
    StopClocks();
    // The name is looked up by the leaving player's local seat.
    Emit(ServerPeerGone{player, timeOut, G.SeatName[LocalSeatOfPlayer(G.ServerSeat, player)]});
    Emit(ServerConnectionClosed{});
    EndServerGameHere();
}

void Engine::ServerConnectionLost() {
    if (!G.ServerMode || !G.GameActive) return;
    StopClocks();
    Emit(AttentionShown{"Lost connection with the server!", ""});
    EndServerGameHere();
}

}  // namespace rovan
