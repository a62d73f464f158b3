/*
 * Runs the session: each command calls the engine and then flushes, so the display plays the
 * events that command caused. Engine events come back through OnEvent, which starts and stops the
 * turn and clock timers and passes each event to the observers and then the display. Each seat's
 * player is resolved in a fixed order: the seat's own, then the shared computer policy, then the
 * program's own player, made on first need. A turn tick either chooses on the spot or runs the
 * choice on a QtConcurrent worker over a copy of the state. The answer returns through a
 * QFutureWatcher on the session's thread, where a changed generation drops it.
 */
#include "session/game_session.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "ai/pimc_player.h"

namespace rovan::session {

namespace {

// The computer player's clock for its time limit.
class SteadyClock : public ai::Clock {
public:
    SteadyClock() { Started.start(); }
    // Milliseconds since this clock, and so the own computer, was made.
    std::int64_t NowMs() const override { return Started.elapsed(); }

private:
    QElapsedTimer Started;
};

}  // namespace

// The program's own computer player with its clock, and the progress it
// reports from the worker thread, passed to the session's thread.
struct GameSession::OwnComputer : ai::DecisionListener {
    OwnComputer(GameSession* session, std::uint64_t seed)
        : Report(session->Progress()), Player(seed, std::max(1, QThread::idealThreadCount())) {
        Player.SetClock(&Time);
        // Progress reaches the session only through Report, which queues it to the session's
        // thread.
        Player.SetListener(this);
    }

    void ShowProgress(int percent) override { Report(percent); }

    ProgressReporter Report;
    SteadyClock Time;
    ai::PimcPlayer Player;
};

GameSession::GameSession(std::uint64_t seed, QObject* parent) : QObject(parent), GameEngine(seed) {
    GameEngine.SetListener(this);
    connect(&TurnTimer, &QTimer::timeout, this, &GameSession::TurnTick);
    ClockTimer.setInterval(1000);
    connect(&ClockTimer, &QTimer::timeout, this, &GameSession::ClockTick);
}

GameSession::~GameSession() {
    // What was made on the session (its LAN link) watches its events: it
    // goes first, while the session is whole.
    const QObjectList made = children();
    for (QObject* child : made) delete child;
    // Raises the generation and resets the display while the display is still set.
    NewGeneration();
    Worker.disconnect();
    // Blocks until a running choice returns, because the worker's task holds a raw policy pointer,
    // possibly into Own, which is destroyed after this body.
    Worker.waitForFinished();
    // Nothing the engine sends while it is torn down reaches this half-destroyed session.
    GameEngine.SetListener(nullptr);
}

ProgressReporter GameSession::Progress() {
    QPointer<GameSession> self(this);
    return [self](int percent) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, percent] {
                // Runs on the session's thread. It drops progress that arrives after the thinking
                // ended or the session is gone, and it clamps the value, so 130 shows as 100.
                if (self && self->Thinking) emit self->ThinkingProgress(std::clamp(percent, 0, 100));
            },
            Qt::QueuedConnection);
    };
}

void GameSession::AddObserver(EngineListener* observer) { Observers.push_back(observer); }

void GameSession::RemoveObserver(EngineListener* observer) {
    // Removes every copy of the observer if it was added more than once.
    Observers.erase(std::remove(Observers.begin(), Observers.end(), observer), Observers.end());
}

void GameSession::Reseed(std::uint64_t seed) {
    GameEngine.Random().seed(seed);
    // Not while it thinks: the worker holds the old player.
    if (Thinking) return;
    // Replacing Own destroys the old player, so the engine's seats are pointed again right after.
    Own = std::make_unique<OwnComputer>(this, seed);
    ApplyPolicies();
}

void GameSession::SetComputerPolicy(SeatPolicy* policy) {
    ComputerPolicy = policy;
    ApplyPolicies();
}

void GameSession::SetSeatPolicy(int seat, SeatPolicy* policy) {
    SeatPolicies[seat] = policy;
    ApplyPolicies();
}

// The engine asks its seats' players for the contract orders; a seat without
// a player of its own gets the program's, made here when a game starts.
void GameSession::ApplyPolicies() {
    for (int s = 1; s <= 3; ++s) {
        SeatPolicy* own = Own ? &Own->Player : nullptr;
        // For example, with SeatPolicies[2] = A and ComputerPolicy = B, seats 1 and 3 get B and
        // seat 2 gets A. Without either and before Own is made, a seat gets nullptr. Seat 4's
        // policy is never given to the engine here.
        GameEngine.SetPolicy(s, SeatPolicies[s] ? SeatPolicies[s] : ComputerPolicy ? ComputerPolicy : own);
    }
}

SeatPolicy* GameSession::ComputerOf(int seat) {
    if (SeatPolicies[seat]) return SeatPolicies[seat];
    if (ComputerPolicy) return ComputerPolicy;
    // Made when first needed: the arena and tools bring their own players.
    if (!Own) Own = std::make_unique<OwnComputer>(this, std::random_device{}());
    // Never while the worker thinks with it: the level waits for the next card.
    if (!Thinking) Own->Player.SetTraits(ai::TraitsOf(static_cast<ai::PlayLevel>(Level)));
    return &Own->Player;
}

void GameSession::SetPlayLevel(ai::PlayLevel level) {
    // Always stored, so an own player made later picks the level up in ComputerOf.
    Level = static_cast<std::uint8_t>(level);
    if (Own && !Thinking) Own->Player.SetTraits(ai::TraitsOf(level));
}

// ---------------------------------------------------------------- events

void GameSession::OnEvent(const EngineEvent& event) {
    if (const auto* timer = std::get_if<TurnTimerChanged>(&event)) {
        if (!timer->Running) TurnTimer.stop();
        else if (DrivenByTimer) TurnTimer.start(Instant ? 0 : timer->IntervalMs);
    }
    if (std::holds_alternative<MoveClockGiven>(event)) {
        // A running clock is not restarted, so repeated clock events keep its one-second beat.
        if (ClockByTimer && !ClockTimer.isActive()) ClockTimer.start();
    } else if (std::holds_alternative<MoveClocksStopped>(event) || std::holds_alternative<ReturnedToMenu>(event)) {
        ClockTimer.stop();
    }
    // Observers see each event before the display does.
    for (EngineListener* observer : Observers) observer->OnEvent(event);
    if (Display) Display->OnEvent(event);
}

void GameSession::Flush() {
    if (Display) Display->Flush();
}

void GameSession::DisplayIdle() {
    // Restarts a waiting turn timer at 0, so the next computer move follows as soon as the display
    // is done.
    if (Instant && TurnTimer.isActive()) TurnTimer.start(0);
}

void GameSession::NewGeneration() {
    ++CurrentGeneration;
    if (Display) Display->Reset();
}

// ---------------------------------------------------------------- commands

void GameSession::StartGame(const NewGame& game) {
    // The new generation comes first: an answer still thinking for the old game is dropped, and
    // the old game's unplayed events are cleared before the new ones arrive.
    NewGeneration();
    // The results are unused; the calls make the own player if needed and give it the current
    // level, so ApplyPolicies has a player for every computer seat before the engine asks.
    for (int s = 1; s <= 3; ++s) ComputerOf(s);
    ApplyPolicies();
    GameEngine.StartGame(game);
    Flush();
}

bool GameSession::ResumeGame(const GameState& kept) {
    NewGeneration();
    for (int s = 1; s <= 3; ++s) ComputerOf(s);
    ApplyPolicies();
    const bool resumed = GameEngine.ResumeGame(kept);
    Flush();
    return resumed;
}

void GameSession::RenameHuman(const std::string& name) {
    GameEngine.RenameHuman(name);
    Flush();
}

void GameSession::AbandonGame() {
    NewGeneration();
    TurnTimer.stop();
    GameEngine.AbandonGame();
    Flush();
}

void GameSession::Continue() {
    if (InputHeld()) return;
    GameEngine.ContinueCommand();
    Flush();
}

void GameSession::Exit() {
    if (InputHeld()) return;
    GameEngine.ExitCommand();
    Flush();
}

int GameSession::HandClick(int place) {
    // A held input returns MoveIgnored without calling the engine.
    if (InputHeld()) return MoveIgnored;
    const int result = GameEngine.HandClick(place);
    Flush();
    return result;
}

void GameSession::ChooseOrder(int k) {
    GameEngine.ChooseOrder(k);
    Flush();
}

void GameSession::TurnTick() {
    if (InputHeld()) return;
    // 0 means no computer seat is due now.
    const int seat = GameEngine.ComputerSeatDue();
    if (seat == 0) return;
    if (!ThinkOnWorker) {
        // The tools' path: the choice runs on this thread and blocks until the policy answers.
        GameEngine.PlayComputerCard(ComputerOf(seat)->ChooseCard(GameEngine.State(), seat));
        Flush();
        return;
    }
    BeginThinking(seat);
}

// ---------------------------------------------------------------- a LAN game

void GameSession::StartLanGame(const NewGame& game, const LanTable& table) {
    NewGeneration();
    // Clears what the previous LAN game's receiving kept.
    LanReceive = {};
    for (int s = 1; s <= 3; ++s) ComputerOf(s);
    ApplyPolicies();
    GameEngine.StartLanGame(game, table);
    Flush();
}

void GameSession::UpdateLanTable(int lanGuests, const Array1<std::string, 4>& namesByPlayer) {
    GameEngine.UpdateLanTable(lanGuests, namesByPlayer);
}

lan::Verdict GameSession::ReceiveLanRecord(int fromPlayer, const lan::LanRecord& record) {
    const lan::Verdict verdict = lan::ReceiveGameRecord(GameEngine, LanReceive, fromPlayer, record);
    // Only an accepted record is flushed to the display.
    if (verdict == lan::Verdict::Accept) Flush();
    return verdict;
}

void GameSession::InterruptLanGame(int player) {
    NewGeneration();
    TurnTimer.stop();
    GameEngine.InterruptLanGame(player);
    Flush();
}

void GameSession::ToggleRevealHands() {
    GameEngine.ToggleRevealHands();
    Flush();
}

// ---------------------------------------------------------------- a server table

void GameSession::PrepareServerGame(const NewGame& game, const ServerTableSeat& table) {
    NewGeneration();
    // Both timers stop; the move clock starts again with the next clock event from the engine.
    TurnTimer.stop();
    ClockTimer.stop();
    GameEngine.PrepareServerGame(game, table);
    Flush();
}

void GameSession::UpdateServerNames(const Array1<std::string, 4>& namesByPlayer) {
    GameEngine.UpdateServerNames(namesByPlayer);
}

void GameSession::ReceiveServerDeal(const ServerDeal& deal) {
    GameEngine.ReceiveServerDeal(deal);
    Flush();
}

bool GameSession::ReceiveServerMove(char kind, int arg, int player) {
    // A move that is not due returns false without a flush.
    if (!GameEngine.ServerMoveDue(kind, arg, player)) return false;
    const bool applied = GameEngine.ReceiveServerMove(kind, arg);
    Flush();
    return applied;
}

void GameSession::ServerGameSummed() {
    GameEngine.ServerGameSummed();
    Flush();
}

void GameSession::ServerPeerEnded(int player, bool timeOut) {
    GameEngine.ServerPeerEnded(player, timeOut);
    Flush();
}

void GameSession::ServerConnectionLost() {
    GameEngine.ServerConnectionLost();
    Flush();
}

void GameSession::ClockTick() {
    GameEngine.ClockTick();
    Flush();
}

void GameSession::SetClockByTimer(bool on) {
    ClockByTimer = on;
    // Turning it on starts nothing; the next clock event from the engine does.
    if (!on) ClockTimer.stop();
}

// ---------------------------------------------------------------- the computer's worker

void GameSession::BeginThinking(int seat) {
    // Resolved while Thinking is still false, so ComputerOf still gives the own player the current
    // level.
    SeatPolicy* policy = ComputerOf(seat);
    // The worker reads its own copy: the state may move on (a game left)
    // while it thinks.
    const GameState copy = GameEngine.State();
    Thinking = true;
    ThinkingSeat = seat;
    // For example, a hand of 3 cards shows the wait pointer and a hand of 2 does not.
    emit ThinkingChanged(seat, true, copy.HandSize[seat] >= 3);
    const int generation = CurrentGeneration;
    // Drops the handler of the previous thought, so only this thought's generation reaches
    // FinishThinking.
    Worker.disconnect();
    connect(&Worker, &QFutureWatcher<int>::finished, this,
            [this, generation] { FinishThinking(generation, Worker.isCanceled() ? 0 : Worker.result()); });
    // The task captures a copy of the state by value and the policy by pointer; the destructor
    // waits for it before the policies go.
    Worker.setFuture(QtConcurrent::run([policy, copy, seat] { return policy->ChooseCard(copy, seat); }));
}

void GameSession::FinishThinking(int generation, int place) {
    // Thinking ends even for a dropped answer, so input is no longer held.
    Thinking = false;
    emit ThinkingChanged(ThinkingSeat, false, false);
    if (generation != CurrentGeneration || place == 0) return;
    // The answer is played only when it belongs to the game still on the table.
    GameEngine.PlayComputerCard(place);
    Flush();
}

}  // namespace rovan::session
