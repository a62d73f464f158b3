#pragma once

// The rules of the game and its turn driver, as commands on one `GameState`.
//
// Commands come from the table (clicks, timer ticks), from the network
// receivers (moves of peers) or from a tool. Each command changes the state at
// once and reports what should be seen and heard to the listener, in order.
// A command that comes at the wrong time changes nothing.

#include <cstdint>
#include <random>

#include "engine/contracts.h"
#include "engine/events.h"
#include "engine/game_end.h"
#include "engine/game_state.h"

namespace rovan {

// How a seat that no human holds plays: the card choice and, in the ordered
// mode, the contract order. Implementations read the state, never write it.
class SeatPolicy {
public:
    virtual ~SeatPolicy() = default;
    // A hand place 1..HandSize of `seat` whose card is legal to play.
    virtual int ChooseCard(const GameState& g, int seat) = 0;
    // A contract 1..8 that is not in the seat's `OrderedSet`.
    virtual int OrderContract(const GameState& g, int seat) = 0;
};

// Refusals of the human's card.
enum MoveCheck { MoveIgnored = -1, MoveLegal = 0, HeartLeadRefused = 1, SuitNotFollowed = 2, RovanNotPut = 3 };

// The legal-move rules for the card at hand place `place` of `seat`: leading
// (a heart in a heart-ban contract while another suit is held) and following
// (the led suit if held, else the king of hearts if held).
int CheckLead(const GameState& g, int seat, int place);
int CheckFollow(const GameState& g, int seat, int place);
int CheckMove(const GameState& g, int seat, int place);
// The hand places (bit p for place p) whose cards `seat` may play now.
unsigned LegalPlaceMask(const GameState& g, int seat);

// Seat map of network games: where the seat `hostSeat` of the host's
// numbering sits on the machine of player `ownPlayer` (1 = the host).
int MapHostSeat(int ownPlayer, int hostSeat);
// The local seat of network player `player` on the machine of `ownPlayer`.
int LocalSeatOfPlayer(int ownPlayer, int player);

// Packs a seat's hand into places 1..n in suit order clubs, diamonds, spades,
// hearts and rising rank; freed places become "##" with rank and mark 99.
void SortHand(GameState& g, int seat);

// A new local game: its mode, who the human is and the human's career
// before it. Network games add their table mode when they come.
struct NewGame {
    bool OrderedMode = false;
    bool EralashOn = false;
    bool LongMatch = false;
    int AccountState = NotLoggedIn;  // `AccountStates`
    int ProfileSlot = GuestSlot;     // 1..5 club member, 6 guest, 7 web account
    CareerValues Career;             // a guest's name travels here too
    AccountFigures Account;          // an account game: the account's series count and rating
};

// A LAN table as the host arranged it: the own player number (1 the host),
// the guests joined, and the four-character names of players 1..4 ("PC  "
// for a seat no human holds).
struct LanTable {
    int NetPlayerNo = 1;
    int LanGuests = 0;
    Array1<std::string, 4> NamesByPlayer;
};

// A deal received from the LAN host, already checked: 32 distinct cards,
// places 33..36 free, the options, and the first leader's player number.
struct ReceivedDeal {
    Array1<CardCode, 36> Deck;
    Array1<std::uint8_t, 36> Ranks{};
    bool EralashOn = false;
    bool OrderedMode = false;
    bool LongMatch = false;
    int FirstLeaderPlayer = 0;
};

// A deal from the game server, already checked: 32 distinct cards with their
// rank indices, and the round's first leader as a player number 1..4.
struct ServerDeal {
    Array1<CardCode, 32> Cards;
    Array1<std::uint8_t, 32> Ranks{};
    int FirstLeaderPlayer = 1;
};

// A game-server table: the own player number at it (the seat taken), the
// table number (it fixes the options of its games) and the names of the
// players 1..4 as the table list shows them.
struct ServerTableSeat {
    int ServerSeat = 1;
    int ServerTable = 1;
    Array1<std::string, 4> NamesByPlayer;
};

// The options a server table's games are played with: tables 1-3 the fixed
// sequence with the Eralash rounds, 4-5 without them, 6-10 the short ordered game.
NewGame ServerTableOptions(int table);
// Player 1's report at the end of a server game: "o" and the game totals of
// players 1..4, each right-aligned in 5 characters (a longer one is not cut).
std::string FinalReportText(const SeatInts& totalsByPlayer);

class Engine {
public:
    explicit Engine(std::uint64_t seed = std::random_device{}());

    GameState& State() { return G; }
    const GameState& State() const { return G; }

    void SetListener(EngineListener* listener) { Listener = listener; }
    void SetPolicy(int seat, SeatPolicy* policy) { Policies[seat] = policy; }
    // The human's career before the next new game (slots 1..5, 7 and 8).
    void SetCareer(const CareerValues& career) { Career = career; }
    void SetFlyCards(bool on) { FlyCards = on; }
    void SetSoundOn(bool on) { SoundOn = on; }
    // The animated-picture recorder follows the game.
    void SetRecordGames(bool on) { RecordGames = on; }
    std::mt19937_64& Random() { return Rng; }

    // ---- A game ----
    // Sets up a new game and deals its first round.
    void StartGame(const NewGame& game);
    // Leaves the game on the table unfinished: nothing is recorded, the
    // table is hidden and the menu returns.
    void AbandonGame();
    // Takes up a kept local game where it stood: the state as it was, the
    // table drawn from it, the turn driver running when a round is played.
    // False (and nothing changes) for a state that is no local game on.
    bool ResumeGame(const GameState& kept);
    // "To change a name": the name the table shows for the human, from now
    // on and in the later rounds (at most 20 characters, Windows-1251). The
    // career records keep the profile's name. Local games only.
    void RenameHuman(const std::string& name);

    // ---- A LAN game ----
    // The host deals the first round and sends it; a guest shows its table
    // and waits for the host's first deal.
    void StartLanGame(const NewGame& game, const LanTable& table);
    // Another guest joined: the guest count and the names at the seats.
    void UpdateLanTable(int lanGuests, const Array1<std::string, 4>& namesByPlayer);
    // A guest takes the host's deal (checked by the receiver) and deals from it.
    void ReceiveDeal(const ReceivedDeal& deal);
    // Records of the peers, applied to the seat whose turn it is; each is
    // ignored when its step is not due.
    void ReceivePlay(int place);
    void ReceiveCollect();
    void ReceiveRoundEnd();
    // The connection was lost, a guest left, or a peer broke the rules: the
    // error box, then the menu. Nothing is recorded.
    void InterruptLanGame(int player);
    // ---- A game-server table ----
    // The seat is taken and the connection made: the game starts with the
    // server's first deal. `game` carries the human's career (ProfileSlot 8).
    void PrepareServerGame(const NewGame& game, const ServerTableSeat& table);
    // The names at the seats, read again at each deal.
    void UpdateServerNames(const Array1<std::string, 4>& namesByPlayer);
    // A deal of the server; the first one puts the game on the table.
    // Ignored when no deal is due.
    void ReceiveServerDeal(const ServerDeal& deal);
    // A move of another player ("h" + kind + argument), applied to the seat
    // whose turn it is, with the hand-over of the move clock. False when the
    // step is not due (nothing changed).
    bool ReceiveServerMove(char kind, int arg);
    // "e": player 1 has summed up the game; the others may press on.
    void ServerGameSummed();
    // "a" or "T": player `player` left the table or ran out of time.
    void ServerPeerEnded(int player, bool timeOut);
    // The connection closed while the server game was on.
    void ServerConnectionLost();
    // Whether a step of `kind` ("8", "z", "9", "a", "b") from `player` is due.
    bool ServerMoveDue(char kind, int arg, int player) const;
    bool ServerDealDue() const;
    // The move clock: the local seat whose clock runs and its seconds.
    int ClockSeatNow() const { return ClockSeat; }
    int ClockSecondsLeft() const { return ClockSeconds; }
    bool ClockOn() const { return ClockRunning; }
    // The reveal keys: the other three hands are drawn face up, or hidden
    // again, for the rest of the game on this machine.
    void ToggleRevealHands();

    // ---- The deal ----
    void ShuffleDeck();
    void DealRound(bool continuing);
    void ForceLastOrders();

    // ---- Contracts ----
    void OrderRound(int seat);
    // The human's choice in the order dialog (1..8); ignored unless asked.
    void ChooseOrder(int k);
    // An order received from a peer for the seat whose turn it is.
    void ReceiveOrder(int contract);

    // ---- Trick play ----
    void PlayCard(int seat, int place, bool send);
    void CollectTrick();
    int CheckLead(int place, int seat = 4) const;
    int CheckFollow(int place, int seat = 4) const;
    // CheckLead or CheckFollow, as the trick position asks.
    int CheckMove(int place, int seat = 4) const;

    // ---- Round and game ----
    void EndRound(bool send);
    void SumUpGame();
    // The values `EndGame` records; valid once `ExitCommand` ran.
    const GameEndValues& EndValues() const { return EndGameValues; }
    TCount ShowGameInfo() const { return GameInfo(G, Account); }

    // ---- Turn driver and input ----
    // The computer seat the next tick would move, or 0.
    int ComputerSeatDue() const;
    // One tick of the turn driver: the due computer seat chooses and plays.
    void TurnTick();
    // Plays `place` for the due computer seat (its choice made elsewhere,
    // for example on a worker thread); ignored when no computer is due.
    void PlayComputerCard(int place);
    void ContinueCommand();
    void ExitCommand();
    // A release of the left button over hand place `place` (0: no card).
    // Returns MoveLegal when the card was played, a refusal, or MoveIgnored
    // when it is not the human's turn.
    int HandClick(int place);
    // Whether a click on `place` now would play it (the "play" pointer).
    bool HandHoverPlays(int place) const;
    void StartPlay();
    void ClockTick();

    // Whether this machine moves seat `seat` by the computer.
    bool IsComputerSeatHere(int seat) const;
    bool IsLocalGame() const { return !G.LanMode && !G.ServerMode; }

private:
    // The new game's shape, player and career, on a local table.
    void TakeNewGame(const NewGame& game);
    void Emit(EngineEvent event);
    void EmitButtons();
    void EmitHand(int seat, bool faceUp);
    void EmitSeatPanels(PanelValues shows, const Array1<bool, 4>& marked, int startSeat);
    void EmitSeatNames();
    void EmitRoundPanel();
    // The round's hands as they lie now, for a listener that keeps the deal.
    void EmitRoundDealt();
    void Sound(std::string_view name, bool wait);
    void Send(std::string_view lanPrefix, std::string_view serverText);
    void SetTurnTimer(bool running, int intervalMs);
    void LoadCareer();
    void CompleteTrick();
    void UpdateKnownOut(int k);
    void ApplyOrder(int seat, int ordered);
    void GiveClock(int seat);
    void ClearClock(int seat);
    void StopClocks();
    void EndServerGameHere();
    int FirstPlayerSeat() const;
    bool DrivesTable() const;

    GameState G;
    EngineListener* Listener = nullptr;
    Array1<SeatPolicy*, 4> Policies{};
    CareerValues Career;
    AccountFigures Account;  // the account's figures when an account game began
    GameEndValues EndGameValues;
    std::mt19937_64 Rng;
    bool FlyCards = true;
    bool SoundOn = true;
    bool RecordGames = false;
    int ReceivedLeaderPlayer = 0;  // a guest's next deal: the host's first leader
    int ServerTableNo = 0;         // the server table of the game being prepared or played
    bool ServerFirstDealDue = false;
    Array1<std::string, 4> ServerNames;  // by player number
    int ClockSeat = 0;
    int ClockSeconds = 0;
    bool ClockRunning = false;
};

}  // namespace rovan
