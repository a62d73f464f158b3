/*
 * Plays arena games at a LAN table where this process is either the host or a guest. Seats 1–3 are
 * set on the session as computer players that think on the worker thread, and seat 4 acts through
 * StepOnce. A Qt event loop pumped between steps keeps the link's traffic moving. CourseWatcher
 * reduces each game to a hash and a log written in player numbers, so the lines of every machine
 * at the table can be compared. RunLanArena loops over the games: it sits down by listening or
 * joining, plays under a per-game deadline, checks the totals and carries the career forward. The
 * first failure ends the run.
 */
#include "lan_arena.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

#include "net/lan/lan_link.h"
#include "net/lan/lan_referee.h"
#include "policies.h"
#include "session/game_session.h"

namespace rovan::arena {

namespace {

// Digests the course of a game in player numbers, so that the machines of
// one table, each with its own seats, can be compared; and writes the log.
class CourseWatcher : public EngineListener {
public:
    // The session must outlive the watcher. NetPlayerNo is read again at every event.
    CourseWatcher(const session::GameSession& session, std::ostream* log) : S(session), Log(log) {}

    // Starts from a fixed value. The same course gives the same hash on every machine because all
    // values are mixed in player order, not in local seats.
    std::uint64_t Hash = 1469598103934665603ull;
    int Rounds = 0;

    // For a deal, hands are mixed in player order 1–4 and cards as deck numbers. This makes the
    // hash independent of which seat is local.
    void OnEvent(const EngineEvent& event) override {
        const int own = S.State().NetPlayerNo;
        const auto player = [own](int seat) { return lan::PlayerAtSeat(own, seat); };
        if (const auto* d = std::get_if<RoundDealt>(&event)) {
            Mix('D');
            Mix(d->RoundNo);
            Mix(player(d->FirstLeader));
            Mix(d->Contract);
            for (int p = 1; p <= 4; ++p)
                for (int i = 1; i <= 8; ++i) Mix(DeckNumberOf(d->Hands[LocalSeatOfPlayer(own, p)][i]));
            if (Log)
                *Log << "round " << d->RoundNo << " leader-player " << player(d->FirstLeader) << " contract "
                     << d->Contract << "\n";
        } else if (const auto* c = std::get_if<CardPlayed>(&event)) {
            Mix('P');
            Mix(player(c->Seat));
            Mix(DeckNumberOf(c->Card));
            if (Log) *Log << "play player " << player(c->Seat) << ' ' << AsciiCard(c->Card) << "\n";
        } else if (const auto* o = std::get_if<ContractOrdered>(&event)) {
            Mix('O');
            Mix(player(o->Seat));
            Mix(o->Ordered);
            if (Log) *Log << "order player " << player(o->Seat) << ' ' << o->Ordered << "\n";
        } else if (const auto* e = std::get_if<RoundEnded>(&event)) {
            // Counted so the caller can check it against the game's length.
            ++Rounds;
            Mix('E');
            for (int p = 1; p <= 4; ++p) Mix(e->GameTotal[LocalSeatOfPlayer(own, p)]);
        }
    }

private:
    // Mixes the 8 bytes of `v`, low byte first: each byte is XORed into the hash, which is then
    // multiplied. The 'D', 'P', 'O' and 'E' tags keep the kinds of events apart.
    void Mix(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            Hash ^= static_cast<std::uint64_t>((v >> (8 * i)) & 0xFF);
            Hash *= 1099511628211ull;
        }
    }
    const session::GameSession& S;
    std::ostream* Log;
};

// Waits for the peers: one pass of the event loop, waiting for something to
// happen (the caller keeps a timer running, so it wakes up at least that often).
void Pump(int) { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

}  // namespace

ArenaSummary RunLanArena(const ArenaOptions& options, const LanOptions& lan, std::ostream* lines, std::ostream* log,
                         LanFigures* figures) {
    // Keeps each distinct policy once, in the order of its first seat.
    ArenaSummary summary;
    for (const std::string& name : options.Seats)
        if (std::find(summary.PolicyOrder.begin(), summary.PolicyOrder.end(), name) == summary.PolicyOrder.end())
            summary.PolicyOrder.push_back(name);
    PolicySettings settings;
    settings.Threads = options.Threads;
    std::array<std::unique_ptr<SeatPolicy>, 4> owned;
    Array1<SeatPolicy*, 4> policies{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Example: seed 1 gives the policy seeds 5, 6, 7 and 8.
        owned[i] = MakePolicy(options.Seats[i], options.Seed * 4 + i + 1, settings);
        policies[i + 1] = owned[i].get();
        summary.Seats[i].Policy = options.Seats[i];
        // operator[] creates an empty list for each policy.
        summary.Scores.Samples[options.Seats[i]];  // present even when no game ends
    }

    session::GameSession table(options.Seed);
    MakeHeadless(table);
    // The computer seats think on the worker: the event loop keeps the
    // keep-alives going while a slow player chooses.
    table.SetThinkOnWorker(true);
    // Only seats 1–3 get a policy on the session. Seat 4's policy is used by StepOnce through the
    // human's commands.
    for (int s = 1; s <= 3; ++s) table.SetSeatPolicy(s, policies[s]);
    auto* link = new lan::LanLink(table);  // owned by the session
    // These flags are set by the link's signals during event processing and read by the loops
    // below.
    bool seated = false, waitError = false, interrupted = false;
    QObject::connect(link, &lan::LanLink::Seated, link, [&] { seated = true; });
    QObject::connect(link, &lan::LanLink::WaitError, link, [&] { waitError = true; });
    QObject::connect(link, &lan::LanLink::Interrupted, link, [&](int player, const QString& why) {
        interrupted = true;
        if (log) *log << "interrupted player " << player << ' ' << why.toStdString() << "\n";
    });

    // Port 0: the system chooses one at the first game, kept for the others
    // and told on the standard error, where the guests' starter reads it.
    int port = lan.Port;
    // The timer ensures that Pump, which waits for events, returns at least every 50 ms.
    QTimer wake;  // bounds every wait of the event loop
    wake.start(50);

    CareerValues career;
    career.Name = lan.Name;
    QElapsedTimer total;
    total.start();
    for (int game = 1; game <= options.Games; ++game) {
        NewGame newGame;
        ApplyMode(newGame, options.Mode);
        newGame.ProfileSlot = 1;
        newGame.Career = career;
        // Each game has a fresh watcher, which is removed once the game is over, and a deadline of
        // TimeoutSeconds.
        CourseWatcher watcher(table, log);
        table.AddObserver(&watcher);
        if (log) *log << "game " << game << "\n";
        QDeadlineTimer deadline(static_cast<qint64>(lan.TimeoutSeconds) * 1000);
        std::string failure;
        interrupted = false;

        // Sitting down.
        if (lan.Host) {
            QString error;
            // Listens only on the loopback address. A failed attempt is retried every 100 ms until
            // 51 attempts have failed or the deadline passes.
            for (int attempt = 0; !link->Listen(static_cast<quint16>(port), lan.Name, &error, QHostAddress::LocalHost);
                 ++attempt) {
                if (attempt > 50 || deadline.hasExpired()) {
                    failure = "cannot listen: " + error.toStdString();
                    break;
                }
                QThread::msleep(100);
            }
            // Port 0 is resolved once, and the chosen port is reused for the later games.
            if (failure.empty() && port == 0) {
                port = link->ListeningPort();
                std::fprintf(stderr, "rovan-arena: listening on 127.0.0.1:%d\n", port);
                std::fflush(stderr);
            }
            // Waits until the expected number of guests has joined.
            while (failure.empty() && link->Guests() < lan.Guests) {
                if (deadline.hasExpired()) failure = "the guests did not come";
                Pump(50);
            }
            if (failure.empty() && !link->StartHostGame(newGame)) failure = "the game could not start";
        } else {
            // A guest joins and pumps until it is seated, gets a wait error or runs out of time.
            // After a wait error it closes the link, pauses about 100 ms while still pumping, and
            // joins again.
            seated = false;
            while (failure.empty() && !seated) {
                waitError = false;
                if (!link->Join(lan.Address, static_cast<quint16>(lan.Port), lan.Name)) {
                    failure = "bad address " + lan.Address;
                    break;
                }
                while (!seated && !waitError && !deadline.hasExpired()) Pump(50);
                if (deadline.hasExpired()) failure = "no seat at the host";
                if (waitError) {
                    link->Close();
                    QElapsedTimer pause;
                    pause.start();
                    while (pause.elapsed() < 100) Pump(20);
                }
            }
            if (failure.empty()) link->StartGuestGame(newGame);
        }

        // Playing.
        int acted = 0;
        // Each pass checks for an interruption and the deadline, then takes one step. A Waiting
        // step pumps for peers. Otherwise events are processed every 32 actions, so that traffic
        // keeps flowing during long runs of local moves.
        while (failure.empty()) {
            if (interrupted) {
                failure = "interrupted";
                break;
            }
            if (deadline.hasExpired()) {
                failure = "timed out";
                break;
            }
            const StepResult r = StepOnce(table, policies);
            if (r == StepResult::Finished) break;
            if (r == StepResult::Stuck) failure = "stuck";
            if (r == StepResult::Waiting) Pump(20);
            else if (++acted % 32 == 0) QCoreApplication::processEvents();
        }
        // The host's last records go out before the next game begins.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();

        const GameState& g = table.State();
        const int own = g.NetPlayerNo;
        table.RemoveObserver(&watcher);
        // Any failure counts as an invariant failure, closes the link and stops the remaining
        // games.
        if (!failure.empty()) {
            ++summary.InvariantFailures;
            if (figures && failure == "interrupted") ++figures->Interrupted;
            if (lines) *lines << "game " << game << " failed: " << failure << "\n";
            link->Close();
            break;
        }
        // Checks that the totals sum to zero and that the state's round number and the watcher's
        // count both equal the game's length.
        const int rounds = GameLength(g.OrderedMode, g.EralashOn, g.LongMatch);
        std::int64_t sum = 0;
        std::map<std::string, std::pair<double, int>> byPolicy;
        for (int s = 1; s <= 4; ++s) {
            sum += g.GameTotal[s];
            summary.Seats[s - 1].Total += g.GameTotal[s];
            // Seats of the same policy are averaged. Example: two "random" seats with 30 and −10
            // give one sample of 10.
            auto& [points, seats] = byPolicy[options.Seats[static_cast<std::size_t>(s - 1)]];
            points += g.GameTotal[s];
            ++seats;
        }
        for (const auto& [name, value] : byPolicy) summary.Scores.Samples[name].push_back(value.first / value.second);
        if (sum != 0 || g.RoundNo != rounds || watcher.Rounds != rounds) ++summary.InvariantFailures;
        const GameEndValues& end = table.EndValues();
        // The recorded game must be marked as a LAN game.
        if (end.History.Ac != LanGame) ++summary.InvariantFailures;
        // The next game starts from this game's score and rating.
        career.GamesBefore = g.GamesPlayed;
        career.Score = end.ScoreAfter;
        career.Rating = end.RatingAfter;
        summary.Rating = end.RatingAfter;
        summary.Rounds += watcher.Rounds;
        summary.Games = game;
        if (lines) {
            // Totals are printed in player order 1–4, with the hash in 16 hex digits, so that
            // every machine's line for a game can be compared.
            char text[200];
            std::snprintf(text, sizeof text, "game %d player %d totals %d %d %d %d course %016llx", game, own,
                          g.GameTotal[LocalSeatOfPlayer(own, 1)], g.GameTotal[LocalSeatOfPlayer(own, 2)],
                          g.GameTotal[LocalSeatOfPlayer(own, 3)], g.GameTotal[LocalSeatOfPlayer(own, 4)],
                          static_cast<unsigned long long>(watcher.Hash));
            *lines << text << std::endl;
        }
    }
    // Filled in even when a game failed, from the link's counters and the run's elapsed time.
    if (figures) {
        figures->Relayed = link->RecordsRelayed();
        figures->Rejected = link->RecordsRejected();
        figures->Seconds = static_cast<double>(total.elapsed()) / 1000.0;
    }
    link->Close();
    return summary;
}

}  // namespace rovan::arena
