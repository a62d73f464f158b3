/*
 * Plays games at a game-server table with one client per own seat, all in this process. Each
 * client is a headless GameSession with a ServerLink. For every game it builds fresh seats and
 * policies, optionally registers and logs each seat in at a table service, and connects. It then
 * steps each seat with StepOnce while pumping the Qt event loop, until all seats are done or the
 * deadline passes. Seat observes the session's events to record how its game ended, and that text
 * decides finished versus interrupted. A refused seat, a stuck seat or a timeout ends the run with
 * one invariant failure.
 */
#include "server_arena.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "net/server/server_link.h"
#include "net/server/table_service.h"
#include "policies.h"
#include "session/game_session.h"
#include "web/services.h"

namespace rovan::arena {

namespace {

// One seat of the table: its session, its link and how its game ended.
struct Seat : EngineListener {
    // All four local seats of the session get the same policy. The destructor removes the
    // observer, so the session never calls a destroyed Seat. The connection-error signal only sets
    // a flag, which the polling loop turns into the seat's ending.
    Seat(int seat, SeatPolicy* policy, std::uint64_t seed) : Number(seat), Session(seed) {
        MakeHeadless(Session);
        Link = new server::ServerLink(Session);  // owned by the session
        for (int s = 1; s <= 4; ++s) Policies[s] = policy;
        Session.AddObserver(this);
        QObject::connect(Link, &server::ServerLink::ConnectionError, Link, [this] { Error = true; });
    }
    ~Seat() override { Session.RemoveObserver(this); }

    void OnEvent(const EngineEvent& e) override {
        // A later event overwrites an earlier one. "summed" is set only if no such event came
        // before the game finished.
        if (const auto* gone = std::get_if<ServerPeerGone>(&e)) How = gone->TimeOut ? "time-out" : "peer-left";
        if (const auto* notice = std::get_if<AttentionShown>(&e))
            How = notice->Text == "Your time is up!" ? "own-time-out" : "lost";
    }

    int Number;
    session::GameSession Session;
    server::ServerLink* Link = nullptr;
    Array1<SeatPolicy*, 4> Policies{};
    std::string How;
    bool Error = false;
    bool Done = false;
    bool Dropped = false;
    int Cards = 0;
    web::WebServices Web;  // its account's session for the table service
};

}  // namespace

ArenaSummary RunServerArena(const ArenaOptions& options, const ServerOptions& server, std::ostream* lines,
                            ServerFigures* figures) {
    ArenaSummary summary;
    summary.PolicyOrder.push_back(options.Seats[3]);
    PolicySettings settings;
    settings.Threads = options.Threads;
    QTimer wake;  // bounds every wait of the event loop
    // The repeating timer keeps a blocking processEvents from waiting indefinitely. The polling
    // loop then gets back to StepOnce even when the network is quiet.
    wake.start(50);
    QElapsedTimer total;
    total.start();
    const ServerTableSeat base{1, server.Table, {}};
    // The service's account calls beside its table calls.
    QString accounts = QString::fromStdString(server.TableService);
    // A service URL ending in "/tables" loses those seven characters and gets "/acc". Any other
    // URL gets "/acc" appended whole.
    if (accounts.endsWith(QStringLiteral("/tables"))) accounts.chop(7);
    accounts += QStringLiteral("/acc");
    // Waits for an answer of the services, at most 10 seconds.
    const auto await = [](const bool& done) {
        // The flag is set by callbacks that run inside processEvents. The result tells whether it
        // came in time.
        QDeadlineTimer wait(10'000);
        while (!done && !wait.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return done;
    };
    for (int game = 1; game <= options.Games; ++game) {
        std::vector<std::unique_ptr<SeatPolicy>> owned;
        std::vector<std::unique_ptr<Seat>> seats;
        for (int s : server.Seats) {
            // Policy seeds differ per game and seat: seed 1, game 2, seat 3 gives 16 + 8 + 3 = 27.
            // Session seeds depend only on the seat.
            owned.push_back(MakePolicy(options.Seats[3], options.Seed * 16 + static_cast<std::uint64_t>(game * 4 + s)));
            seats.push_back(
                std::make_unique<Seat>(s, owned.back().get(), options.Seed + static_cast<std::uint64_t>(s)));
            ServerTableSeat at = base;
            at.ServerSeat = s;
            if (!server.TableService.empty()) {
                // The seat is taken at the table service first, as the tournament
                // window does, by an account logged in on a client of its own.
                auto& web = seats.back()->Web;
                web.Addresses().Acc = accounts;
                web::TVokUser user;
                // One seat per player in the whole tournament: a nick per table and seat.
                user.Nick = "Arena" + std::to_string(server.Table) + "s" + std::to_string(s);
                user.Pw = "arena" + std::to_string(s) + "pw";
                user.City = "Loop";
                user.Country1 = "Europe";
                user.Country2 = "1-001";
                user.Sex = "M";
                user.EMail = "arena" + std::to_string(s) + "@example.org";
                user.DateR = "2000";
                user.R01 = user.R02 = user.R03 = "X";
                QObject context;
                bool registered = false, loggedIn = false, seated = false;
                int result = -1;
                web.Register(user, &context, [&](int) { registered = true; });
                await(registered);
                web.LogIn(user.Nick, user.Pw, &context, [&](const std::optional<web::TVokUser>& u) {
                    loggedIn = u.has_value();
                    seated = !loggedIn;  // nothing more to wait for
                });
                // The login callback sets exactly one flag. A failed login sets seated, so the
                // second wait ends at once; the retry loop then does not run and the seat is
                // reported as "no login".
                await(loggedIn) || await(seated);
                server::TableService tables(web.Client(), QString::fromStdString(server.TableService));
                server::TVokClient record;
                record.Nick = user.Nick;
                record.Country = "1-001";
                record.City = "Loop";
                record.IP = "127.0.0.1";
                // The seats before it may still be on their way: a refusal is tried
                // again for a few seconds.
                for (int attempt = 0; loggedIn && attempt < 40 && result != 0; ++attempt) {
                    if (attempt > 0) {
                        QDeadlineTimer pause(250);
                        while (!pause.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                    }
                    seated = false;
                    tables.RegisterSeat(4, s, server.Table, 1, record, &context, [&](int r) {
                        result = r;
                        seated = true;
                    });
                    await(seated);
                }
                if (result != 0) {
                    if (lines)
                        *lines << "game " << game << " player " << s << " seat refused ("
                               << (loggedIn ? std::to_string(result) : std::string("no login")) << ")\n";
                    ++summary.InvariantFailures;
                    return summary;
                }
            }
            for (int p = 1; p <= 4; ++p) at.NamesByPlayer[p] = "Arena" + std::to_string(p);
            NewGame newGame;
            newGame.Career.Name = "Arena" + std::to_string(s);
            if (!seats.back()->Link->Connect(QString::fromStdString(server.Address), static_cast<quint16>(server.Port),
                                             at, newGame)) {
                if (lines) *lines << "bad address " << server.Address << "\n";
                ++summary.InvariantFailures;
                return summary;
            }
        }
        // The deadline counts from the last connection of this game.
        QDeadlineTimer deadline(static_cast<qint64>(server.TimeoutSeconds) * 1000);
        bool failed = false;
        for (;;) {
            bool allDone = true, acted = false;
            for (auto& seat : seats) {
                if (seat->Done) continue;
                const GameState& g = seat->Session.State();
                if (seat->Error) {
                    seat->How = "connection-error";
                    seat->Done = true;
                    continue;
                }
                // Own cards are counted by the shrinking hand at local seat 4, only while a server
                // game is active.
                const int hand = g.HandSize[4];
                const bool onTable = g.ServerMode && g.GameActive;
                const StepResult r = StepOnce(seat->Session, seat->Policies);
                if (onTable && seat->Session.State().HandSize[4] < hand) ++seat->Cards;
                if (r == StepResult::Stuck) {
                    seat->How = "stuck";
                    seat->Done = true;
                    failed = true;
                }
                if (r == StepResult::Finished) {
                    if (seat->How.empty()) seat->How = "summed";
                    seat->Done = true;
                }
                // Dropping closes the link and abandons the session's game. The seat then counts
                // as done, and later as interrupted.
                if (server.DropAfterCards > 0 && !seat->Dropped && seat->Cards >= server.DropAfterCards) {
                    seat->Link->Close();
                    seat->Session.AbandonGame();
                    seat->Dropped = true;
                    seat->How = "dropped";
                    seat->Done = true;
                }
                acted = acted || r == StepResult::Acted;
                allDone = allDone && seat->Done;
            }
            if (allDone) break;
            if (deadline.hasExpired()) {
                failed = true;
                break;
            }
            // After a move, pending events are handled without blocking. Otherwise it waits for
            // the next event, at most the timer's 50 ms.
            if (acted) QCoreApplication::processEvents();
            else QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        for (auto& seat : seats) {
            const GameState& g = seat->Session.State();
            const int own = seat->Number;
            // A seat still not done when the deadline passed is reported as "timed-out".
            const std::string how = seat->Done ? seat->How : "timed-out";
            if (how == "summed") {
                if (figures) ++figures->Finished;
            } else if (figures) {
                ++figures->Interrupted;
            }
            if (figures) figures->Rejected += seat->Link->RecordsRejected();
            if (lines) {
                char text[200];
                // Totals are printed by player number through LocalSeatOfPlayer, so every client
                // of the table prints them in the same order.
                std::snprintf(text, sizeof text, "game %d player %d totals %d %d %d %d end %s", game, own,
                              g.GameTotal[LocalSeatOfPlayer(own, 1)], g.GameTotal[LocalSeatOfPlayer(own, 2)],
                              g.GameTotal[LocalSeatOfPlayer(own, 3)], g.GameTotal[LocalSeatOfPlayer(own, 4)],
                              how.c_str());
                *lines << text << std::endl;
            }
            seat->Link->Close();
        }
        // The last records go out before the next game's seats are taken.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // A failed game stops the run before summary.Games is raised. Games therefore counts only
        // the games played through without failure.
        if (failed) {
            ++summary.InvariantFailures;
            break;
        }
        summary.Games = game;
    }
    if (figures) figures->Seconds = static_cast<double>(total.elapsed()) / 1000.0;
    return summary;
}

}  // namespace rovan::arena
