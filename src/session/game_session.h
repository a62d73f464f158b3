#pragma once

// The game on the table and everything that moves it.
//
// A GameSession owns the engine, the seat policies and the computer's worker
// thread. Every command reaches the engine through it: the table's mouse and
// buttons, the turn timer, the computer's finished choice, and later the LAN
// peers and the game server. The engine's events go to one display (the
// table, which plays them one after another) and to any observers (a log, the
// arena's checks). Nothing outside writes the game state.
//
// While the display plays its events or a computer thinks, input is held:
// the turn timer does not move a seat and the table's clicks are ignored. To
// a person this is the "caller waits" of the rules, without blocking the
// window. A generation number, raised whenever a game starts or is left,
// drops a computer's answer that arrives for a game no longer on the table.
//
// The window runs the computer on a worker thread; the arena and tools that
// play without looking turn that off, and then a tick chooses and plays at
// once.

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "net/lan/lan_apply.h"

namespace rovan::ai {
class PimcPlayer;
enum class PlayLevel : std::uint8_t;
}  // namespace rovan::ai

namespace rovan::session {

// How an outside computer player says how far it got, in percent.
// Thread-safe: it may be called from the worker thread.
using ProgressReporter = std::function<void(int percent)>;

// What the session needs of the screen that plays its events.
class SessionDisplay : public EngineListener {
public:
    // Events are still playing (a flight, a pause, a waited sound, a dialog).
    virtual bool Busy() const = 0;
    // Plays what arrived since the last call, until something holds.
    virtual void Flush() = 0;
    // Drops every event not yet played: the game is replaced or left.
    virtual void Reset() = 0;
};

class GameSession : public QObject, private EngineListener {
    Q_OBJECT

public:
    explicit GameSession(std::uint64_t seed = std::random_device{}(), QObject* parent = nullptr);
    ~GameSession() override;

    // ---- Who plays and who watches ----
    void SetDisplay(SessionDisplay* display) { Display = display; }
    void AddObserver(EngineListener* observer);
    void RemoveObserver(EngineListener* observer);
    // The player of the computer seats 1..3 (not owned); nullptr gives the
    // program's own computer player back.
    void SetComputerPolicy(SeatPolicy* policy);
    // One seat's player, for the arena and the tools (seat 4 included: a
    // policy there plays the human's cards through the human's commands).
    void SetSeatPolicy(int seat, SeatPolicy* policy);
    // The level of the program's own computer player; taken at its next
    // card (a decision already running keeps its level).
    void SetPlayLevel(ai::PlayLevel level);
    // On the worker thread (the window) or at once in the tick (tools).
    void SetThinkOnWorker(bool on) { ThinkOnWorker = on; }
    // Timers fire at once: the session runs as fast as the display plays.
    void SetInstant(bool on) { Instant = on; }
    // Off: nothing runs the turn timer, the caller ticks (a program without
    // an event loop, such as the arena).
    void SetDrivenByTimer(bool on) { DrivenByTimer = on; }
    void SetSoundOn(bool on) { GameEngine.SetSoundOn(on); }
    void SetFlyCards(bool on) { GameEngine.SetFlyCards(on); }
    // Restarts the deal's generator and the program's own computer player
    // from `seed`: the same games again (shots and tests).
    void Reseed(std::uint64_t seed);

    // ---- Commands ----
    void StartGame(const NewGame& game);
    // A kept local game taken up where it stood; false when `kept` is none.
    bool ResumeGame(const GameState& kept);
    void AbandonGame();
    // The name the table shows for the human of a local game.
    void RenameHuman(const std::string& name);
    // Button7 and Button8; ignored while input is held.
    void Continue();
    void Exit();
    // A click on hand place `place` of the human's hand: MoveLegal when the
    // card was played, a refusal, or MoveIgnored (not the human's turn, or
    // input held).
    int HandClick(int place);
    // The human's answer to the order dialog.
    void ChooseOrder(int k);
    // One tick of the turn driver: the due computer seat chooses (on the
    // worker, or at once) and plays.
    void TurnTick();
    // The display has played everything it had.
    void DisplayIdle();

    // ---- A LAN game (the LAN link calls these) ----
    // The host deals and sends the first round; a guest waits for it.
    void StartLanGame(const NewGame& game, const LanTable& table);
    void UpdateLanTable(int lanGuests, const Array1<std::string, 4>& namesByPlayer);
    // A play record or a deal from the player at the other end of a
    // connection: checked against the state and applied only when accepted.
    // Not held by the display or the computer: the peers do not wait.
    lan::Verdict ReceiveLanRecord(int fromPlayer, const lan::LanRecord& record);
    // The game ends with the error box (a connection lost, a guest left, a
    // record refused); `player` is the one to blame, 0 when unknown.
    void InterruptLanGame(int player);
    void ToggleRevealHands();

    // ---- A game-server table (the server link calls these) ----
    // The seat is taken: the game starts with the server's first deal.
    void PrepareServerGame(const NewGame& game, const ServerTableSeat& table);
    void UpdateServerNames(const Array1<std::string, 4>& namesByPlayer);
    bool ServerDealDue() const { return GameEngine.ServerDealDue(); }
    void ReceiveServerDeal(const ServerDeal& deal);
    // A move of `player`: applied only when it is due and legal here.
    bool ReceiveServerMove(char kind, int arg, int player);
    void ServerGameSummed();
    void ServerPeerEnded(int player, bool timeOut);
    void ServerConnectionLost();
    // One second of the move clock. The session runs it once a second while
    // a clock is given, unless the caller ticks (tests).
    void ClockTick();
    void SetClockByTimer(bool on);
    bool ClockTimerRunning() const { return ClockTimer.isActive(); }
    int ClockSeat() const { return GameEngine.ClockSeatNow(); }
    int ClockSeconds() const { return GameEngine.ClockSecondsLeft(); }
    bool ClockOn() const { return GameEngine.ClockOn(); }

    // ---- What the rules say now (read only) ----
    const GameState& State() const { return GameEngine.State(); }
    bool GameActive() const { return State().GameActive; }
    bool InputHeld() const { return Thinking || (Display && Display->Busy()); }
    bool IsThinking() const { return Thinking; }
    // The computer seat the next tick moves, or 0.
    int ComputerSeatDue() const { return GameEngine.ComputerSeatDue(); }
    bool HandHoverPlays(int place) const { return GameEngine.HandHoverPlays(place); }
    int CheckMove(int place) const { return GameEngine.CheckMove(place); }
    TCount GameInfo() const { return GameEngine.ShowGameInfo(); }
    const GameEndValues& EndValues() const { return GameEngine.EndValues(); }
    int Generation() const { return CurrentGeneration; }
    // The reporter a computer player calls while it thinks; shown while the
    // session waits for its choice.
    ProgressReporter Progress();

signals:
    // A computer seat started or stopped thinking; a long thought (three
    // cards or more in its hand) shows the wait pointer.
    void ThinkingChanged(int seat, bool thinking, bool longThought);
    // The computer's progress in percent, on the window's thread.
    void ThinkingProgress(int percent);

private:
    void OnEvent(const EngineEvent& event) override;
    void Flush();
    // The policy a computer seat plays with now.
    SeatPolicy* ComputerOf(int seat);
    void BeginThinking(int seat);
    void FinishThinking(int generation, int place);
    void NewGeneration();
    void ApplyPolicies();

    Engine GameEngine;
    SessionDisplay* Display = nullptr;
    std::vector<EngineListener*> Observers;

    // The program's own computer player and what it is told.
    struct OwnComputer;
    std::unique_ptr<OwnComputer> Own;
    SeatPolicy* ComputerPolicy = nullptr;  // seats 1..3 unless a seat has its own; none: our own
    Array1<SeatPolicy*, 4> SeatPolicies{};

    QTimer TurnTimer;
    QTimer ClockTimer;
    bool ClockByTimer = true;
    QFutureWatcher<int> Worker;
    bool ThinkOnWorker = true;
    bool Instant = false;
    bool DrivenByTimer = true;
    bool Thinking = false;
    std::uint8_t Level = 0;  // `ai::PlayLevel` of the own computer player
    int ThinkingSeat = 0;
    int CurrentGeneration = 0;
    lan::ReceiveState LanReceive;
};

}  // namespace rovan::session
