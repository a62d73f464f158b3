// rovan-arena: plays whole games without a window and checks the rules.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <QCoreApplication>

#include "arena.h"
#include "club_games.h"
#include "kill_test.h"
#include "lan_arena.h"
#include "policies.h"
#include "search_command.h"
#include "server_arena.h"

namespace {

// The text printed by --help and written to the standard output. It documents the per-game lines
// and the JSON that the runs below print. Nothing parses it, so it must be kept in step with those
// outputs by hand.
constexpr const char* Help = R"(Usage: rovan-arena [options]

Plays whole games without a window, one policy per seat, through the same
commands the table uses, and checks the game's invariants after every round
and every game. Prints one line per game and, last, one JSON object:
  {"games", "rounds", "seats": [{"seat", "policy", "total", "mean"} x4],
   "rating" (seat 4's rating after the last game), "invariant_failures",
   "policies": {NAME: {"mean" (points per game), "ci95": [low, high]}},
   "margin" (only when two policies play: {"of", "over", "mean", "ci95"},
             the first policy's points per game minus the second's, paired
             per game, or per deal with --duplicate),
   "decisions": {"count", "median_ms", "p99_ms", "max_ms", "nodes",
                 "cpu_median_ms", "cpu_max_ms", "total_ms"}
             (the card choices of the computer-player seats (pimc,
             expert and the like), wall time; nodes is the
             number of search nodes, the same for a seed whatever the thread
             count; cpu_* the deciding thread's processor time, which is the
             whole decision with --threads 1 on a busy machine;
             total_ms the wall time of all the choices together)}
Exits non-zero when an invariant fails. The same seed gives the same output.

Options:
  --games N        games to play (default 1)
  --seed S         seed of the deals and the policies (default 1)
  --mode M         fixed | eralash | ordered | ordered-long (default fixed)
                   fixed: 12 rounds without the all-in-one contracts;
                   eralash: all 14 contracts; ordered: 16 ordered rounds;
                   ordered-long: 32 ordered rounds
  --seats P1,P2,P3,P4
                   the policy of seats 1 (left), 2 (top), 3 (right), 4 (bottom)
                   (default random,random,random,random); policies:
                   random     a uniformly random legal card
                   heuristic  lowest/highest card by the contract's sign
                   pimc       the computer player (sampling and search), the
                              standard level: the reference
                   expert     the computer player's expert level: four times
                              the samples, deals that follow what the
                              others' plays suggest, the search to the end
                              of the round from six cards in hand in the
                              contracts of the last two tricks
                   pimc+samples, pimc+clues, pimc+depth
                              the reference with one of the expert's
                              additions, to measure what each is worth
  --threads T      search threads of each computer-player seat (default 1); the
                   choices are the same for any T
  --duplicate      plays every deal four times, the policies one seat on
                   each time, so that each policy holds every hand; the
                   seat that leads each round (and in the fixed sequence
                   its contract) stays the same in all four; --games
                   counts deals, so 4 x N games are played
  --search POSITION
                   prints the root's slot results (SlotResult 1..8, "-" for
                   a slot not tried), the node count and the chosen line for
                   one fully known position, searched as one sample of the
                   pimc card choice is (empty cache), and exits. POSITION:
                     HAND0 / HAND1 / HAND2 / HAND3 / trick C.. / tak T1 T2 T3 T4
                     / pos P / no N / contract C / ordered 0|1
                   the four hands in play order from the deciding seat, each
                   up to 8 cards in the slot order the search starts with
                   ("--" an empty slot); trick: the cards on the table in
                   trick order; tak: the round's points of the four seats,
                   same order; pos: the deciding seat's trick position (1..4,
                   default one more than the trick's cards); no: the trick
                   number 1..8; contract 1..14; ordered: the ordered mode.
                   The hand of more than 4 cards turns on pruning and cache.
                   Example: rovan-arena --search "7c 9c Jd Kh / 8c Tc Qd 7h /
                     Jc Ad 9h Ah / Kc Ac 8d Qh / tak 0 0 0 0 / no 5 / contract 4"
  --kill-test N    with --data: the crash check of the player's files. N
                   times, a child process records games into DIR as
                   --data does and is killed (SIGKILL) at a random moment
                   within --max-life MS (default 60); then the next start's
                   recovery runs and the club and the history must agree
                   (the member's games equal the history's records, every
                   file valid). Prints one line per kill and, last,
                   {"kills", "left_apart", "journals_found", "games"};
                   exits non-zero when any kill left them apart
  --two-writers G  with --data: two processes record G games each into DIR
                   at the same time (the second waits for the folder with
                   --wait, else it gives up at once); prints
                   {"first_exit", "second_exit", "club_games",
                   "history_records", "files_valid"}; exits non-zero when a
                   game is lost or counted twice
  --log FILE       writes the whole course of every game to FILE
  --data DIR       seat 4 plays as a member of the club in the data folder DIR
                   (installed on a first start), logged in through the member
                   login with an empty password, and each finished game is
                   written into the club, the local records and the history;
                   a completed series prints "series G place P score S"
  --player NAME    the member's name with --data (default Arena; a new player
                   when the club has no member of that name)
  --wait           with --data: when another process holds the data folder
                   (the program or another arena), wait until it ends;
                   without it the arena stops at once with exit status 3
  --lan-host PORT  plays at a LAN table as its host, listening on PORT of
                   127.0.0.1 (0: a free port, written to the standard error
                   as "listening on 127.0.0.1:PORT"); each game starts when
                   --guests guests have
                   joined; the host moves the computer seats (--seats 1..3)
  --guests N       the guests the host waits for, 1..3 (default 1)
  --lan-join HOST:PORT
                   plays at a LAN table as a guest of HOST (dotted address)
                   and PORT, joining again for every game; its own seat plays
                   by the 4th policy of --seats
  --name NAME      the name at the LAN table (the first four characters
                   travel; default Arena)
  --timeout S      seconds a LAN game may take, from sitting down (default 120)
  --server HOST:PORT
                   plays at a game-server table: HOST (an IP address) and
                   PORT are the table's own; every game takes the seats
                   again; each own seat plays by the 4th policy of --seats
  --table T        the server table 1..10 (its options: 1-3 fixed with the
                   Eralash rounds, 4-5 without them, 6-10 short ordered)
  --seat S[,S..]   the seats 1..4 this process takes at the table, each a
                   client of its own (default 1)
  --drop-after N   each own client leaves the table after N of its own cards
  --table-service URL
                   registers each own seat at this table service before
                   connecting (http://127.0.0.1:8680/tables for a local
                   rovan-services), as the tournament window does
  --help           this text

At a server table each client prints per game
  game G player P totals T1 T2 T3 T4 end HOW
the totals by player number and how the game ended there (summed,
peer-left, time-out, own-time-out, lost, dropped, connection-error), then
  server finished F interrupted I rejected X seconds S

At a LAN table each game prints instead
  game G player P totals T1 T2 T3 T4 course HASH
the totals by player number (1 the host, 2..4 the guests in join order) and
a digest of the game's whole course in player numbers: the four machines of
an honest table print the same totals and course. Then, before the JSON,
  lan relayed R rejected X interrupted I seconds S
the records the host passed on between guests, the records refused, the
games broken off, and the wall time.

The log is line-oriented. Cards are rank 7 8 9 T J Q K A and suit
c d s h ("Th" the ten of hearts, "Kh" the king of hearts, "--" none):
  game G                          a game begins
  round R leader L contract C     a deal: round, first leader, contract
                                  (0 in the ordered mode until ordered)
  hand S C1 .. C8                 the hand dealt to seat S, sorted
  order S K contract C            seat S ordered K, played as contract C
  play S C                        seat S plays card C
  trick T winner S points P       trick T went to seat S for P points
  round-end R points P1..P4 totals T1..T4
                                  the round's points and the game totals
  game-end G totals T1..T4        the game's final totals
  invariant-failure TEXT          a broken rule
Seats are 1 left, 2 top, 3 right, 4 bottom; play passes 1, 2, 3, 4, 1.
)";

// Splits the comma-separated text into exactly four policy names. Each name is checked by building
// a policy with seed 0 and throwing it away. An empty text gives i == 0 and fails.
// "pimc,random,random" stops at i == 3 and fails. An empty item, as in "random,,random,random",
// fails because MakePolicy knows no empty name. On failure `seats` may already hold the first
// names, but main exits at once then.
bool ParseSeats(const std::string& text, std::array<std::string, 4>& seats) {
    std::istringstream in(text);
    std::string name;
    std::size_t i = 0;
    while (std::getline(in, name, ',')) {
        // The i >= 4 test comes first, so a fifth name is refused before it could be written past
        // the four-element array.
        if (i >= 4 || !rovan::arena::MakePolicy(name, 0)) return false;
        seats[i++] = name;
    }
    return i == 4;
}

// Every command-line error goes through here. It writes the reason to the standard error and gives
// exit status 2, which main returns directly. This keeps 2 apart from the 1 of a failed run and
// the 3 of a busy data folder.
int Usage(const std::string& what) {
    std::cerr << "rovan-arena: " << what << "\nTry 'rovan-arena --help'.\n";
    return 2;
}

}  // namespace

// Reads all options in one pass; a repeated option overrides the earlier one. Then exactly one run
// is chosen in fixed precedence: kill test, two writers, server table, LAN table, else the local
// arena. --help and --search end the program as soon as they are met, so options after them are
// never examined.
int main(int argc, char** argv) {
    rovan::arena::ArenaOptions options;
    rovan::arena::LanOptions lan;
    bool lanMode = false;
    rovan::arena::ServerOptions server;
    bool serverMode = false;
    std::string logPath;
    bool wait = false;
    int killTest = 0, maxLife = 60, twoWriters = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the option's argument and moves i past it, so the loop does not read it as an
        // option. It returns false when the option is the last word, and each caller turns that
        // into a usage error.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << Help;
            return 0;
        } else if (arg == "--games") {
            if (!value(v)) return Usage("--games needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // Checking *end refuses trailing text: "12x" leaves end on 'x'. Values too large for
            // long come back as LONG_MAX and fall outside the range as well.
            if (*end != '\0' || n < 0 || n > 100'000'000) return Usage("bad --games " + v);
            options.Games = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return Usage("--seed needs a number");
            char* end = nullptr;
            // Any value that converts fully is taken. The seed feeds the deals, the policies and,
            // in the server mode, the sessions.
            options.Seed = std::strtoull(v.c_str(), &end, 10);
            if (*end != '\0') return Usage("bad --seed " + v);
        } else if (arg == "--mode") {
            if (!value(v) || !rovan::arena::ParseMode(v, options.Mode)) return Usage("bad --mode");
        } else if (arg == "--seats") {
            if (!value(v) || !ParseSeats(v, options.Seats)) return Usage("bad --seats");
        } else if (arg == "--threads") {
            if (!value(v)) return Usage("--threads needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // At least one search thread. The help promises the same choices for every count, so
            // this only changes speed.
            if (*end != '\0' || n < 1 || n > 256) return Usage("bad --threads " + v);
            options.Threads = static_cast<int>(n);
        } else if (arg == "--duplicate") {
            options.Duplicate = true;
        } else if (arg == "--search") {
            if (!value(v)) return Usage("--search needs a position");
            return rovan::arena::RunSearchCommand(v, std::cout, std::cerr);
        } else if (arg == "--data") {
            if (!value(options.DataFolder)) return Usage("--data needs a folder");
        } else if (arg == "--player") {
            if (!value(options.Player) || options.Player.empty()) return Usage("--player needs a name");
        } else if (arg == "--kill-test" || arg == "--max-life" || arg == "--two-writers") {
            if (!value(v)) return Usage(arg + " needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > 1'000'000) return Usage("bad " + arg + " " + v);
            (arg == "--kill-test" ? killTest : arg == "--max-life" ? maxLife : twoWriters) = static_cast<int>(n);
        } else if (arg == "--wait") {
            wait = true;
        } else if (arg == "--lan-host") {
            if (!value(v)) return Usage("--lan-host needs a port");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // Port 0 is allowed only for the host; it asks for a free port, as the help describes.
            // --lan-join requires 1..65535.
            if (*end != '\0' || n < 0 || n > 65535) return Usage("bad --lan-host " + v);
            // --lan-host and --lan-join both set lanMode, Host and Port. Whichever of them comes
            // last decides the role and the port.
            lan.Host = true;
            lan.Port = static_cast<int>(n);
            lanMode = true;
        } else if (arg == "--guests") {
            if (!value(v)) return Usage("--guests needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > 3) return Usage("bad --guests " + v);
            lan.Guests = static_cast<int>(n);
        } else if (arg == "--lan-join") {
            if (!value(v)) return Usage("--lan-join needs HOST:PORT");
            // The port is taken after the last colon. "HOST:7000" gives address "HOST" and port
            // 7000; a text without a colon is refused.
            const auto colon = v.rfind(':');
            if (colon == std::string::npos) return Usage("bad --lan-join " + v);
            char* end = nullptr;
            const long n = std::strtol(v.c_str() + colon + 1, &end, 10);
            if (*end != '\0' || n < 1 || n > 65535) return Usage("bad --lan-join " + v);
            lan.Address = v.substr(0, colon);
            lan.Port = static_cast<int>(n);
            lan.Host = false;
            lanMode = true;
        } else if (arg == "--server") {
            if (!value(v)) return Usage("--server needs HOST:PORT");
            const auto colon = v.rfind(':');
            if (colon == std::string::npos) return Usage("bad --server " + v);
            char* end = nullptr;
            const long n = std::strtol(v.c_str() + colon + 1, &end, 10);
            if (*end != '\0' || n < 1 || n > 65535) return Usage("bad --server " + v);
            // A --server anywhere on the line makes the server run win over any LAN options,
            // because serverMode is tested first below.
            server.Address = v.substr(0, colon);
            server.Port = static_cast<int>(n);
            serverMode = true;
        } else if (arg == "--table") {
            if (!value(v)) return Usage("--table needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (*end != '\0' || n < 1 || n > 10) return Usage("bad --table " + v);
            server.Table = static_cast<int>(n);
        } else if (arg == "--seat") {
            if (!value(v)) return Usage("--seat needs a seat");
            // A later --seat replaces the earlier list instead of adding to it. Each item must be
            // a single digit 1..4. A repeated seat such as "2,2" passes this check.
            server.Seats.clear();
            std::istringstream in(v);
            std::string one;
            while (std::getline(in, one, ',')) {
                if (one.size() != 1 || one[0] < '1' || one[0] > '4') return Usage("bad --seat " + v);
                server.Seats.push_back(one[0] - '0');
            }
            // An empty value yields no items, and so does a list of only commas; both are refused
            // here. More than four items are refused too.
            if (server.Seats.empty() || server.Seats.size() > 4) return Usage("bad --seat " + v);
        } else if (arg == "--table-service") {
            if (!value(server.TableService) || server.TableService.empty()) return Usage("--table-service needs a URL");
        } else if (arg == "--drop-after") {
            if (!value(v)) return Usage("--drop-after needs a number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // 8 * 32 is eight cards in each of the ordered-long mode's 32 rounds. 0 is allowed,
            // and the server run treats it as never dropping.
            if (*end != '\0' || n < 0 || n > 8 * 32) return Usage("bad --drop-after " + v);
            server.DropAfterCards = static_cast<int>(n);
        } else if (arg == "--name") {
            if (!value(lan.Name) || lan.Name.empty()) return Usage("--name needs a name");
        } else if (arg == "--timeout") {
            if (!value(v)) return Usage("--timeout needs seconds");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // One to 86400 seconds. The same value also bounds each game at a server table (see
            // the server branch below).
            if (*end != '\0' || n < 1 || n > 86400) return Usage("bad --timeout " + v);
            lan.TimeoutSeconds = static_cast<int>(n);
        } else if (arg == "--log") {
            if (!value(logPath)) return Usage("--log needs a file");
        } else {
            return Usage("unknown option " + arg);
        }
    }

    // The crash and two-writer checks run and return before the data-folder lock below is taken.
    // That lets the processes they start hold the folder themselves.
    if (killTest > 0 || twoWriters > 0) {
        if (options.DataFolder.empty()) return Usage("--kill-test and --two-writers need --data");
        if (killTest > 0) {
            rovan::arena::KillRunOptions kill;
            kill.DataFolder = options.DataFolder;
            kill.Kills = killTest;
            kill.Seed = options.Seed;
            kill.MaxLifeMs = maxLife;
            kill.Player = options.Player;
            const auto result = rovan::arena::RunKillRun(kill, &std::cout);
            if (!result.Failure.empty()) std::cerr << "rovan-arena: " << result.Failure << "\n";
            std::cout << "{\"kills\":" << result.Kills << ",\"left_apart\":" << result.LeftApart
                      << ",\"journals_found\":" << result.JournalsFound << ",\"games\":" << result.GamesRecorded << "}"
                      << std::endl;
            // Success needs both an empty failure text and no kill that left the club and the
            // history apart.
            return result.Failure.empty() && result.LeftApart == 0 ? 0 : 1;
        }
        // The folder is counted before the writers start, so records already in it are not taken
        // for theirs.
        const auto before = rovan::arena::CountFolder(options.DataFolder, options.Player);
        const auto result = rovan::arena::RunTwoWriters(options.DataFolder, twoWriters, wait, options.Player);
        // Each writer that exited with status 0 must have added exactly twoWriters records. With
        // 10 records before, G = 5, the first exiting 0 and the second giving up, expected is 15.
        const int expected = before.HistoryRecords + twoWriters * ((result.FirstExit == 0) + (result.SecondExit == 0));
        std::cout << "{\"first_exit\":" << result.FirstExit << ",\"second_exit\":" << result.SecondExit
                  << ",\"club_games\":" << result.Count.ClubGames
                  << ",\"history_records\":" << result.Count.HistoryRecords
                  << ",\"files_valid\":" << (result.Count.FilesValid ? "true" : "false") << "}" << std::endl;
        // Success needs the count's own agreement check and exactly the expected history records.
        // A lost game and a game counted twice both fail.
        return result.Count.Agree() && result.Count.HistoryRecords == expected ? 0 : 1;
    }

    // The data folder is held from here to the end of the run.
    rovan::DataFolderLock lock;
    // PrepareClubFolder returns an empty text when the folder is ready and locked. Otherwise it
    // returns the refusal and sets busy when another process holds the folder. That gives status
    // 3, as the help promises for a run without --wait.
    if (!options.DataFolder.empty()) {
        bool busy = false;
        const std::string refused = rovan::arena::PrepareClubFolder(options.DataFolder, lock, wait, &busy);
        if (!refused.empty()) {
            std::cerr << "rovan-arena: " << refused << "\n";
            return busy ? 3 : 1;
        }
    }
    std::ofstream log;
    if (!logPath.empty()) {
        // Binary mode writes each line end as a bare '\n' on every platform. trunc replaces an
        // earlier log of the same name.
        log.open(logPath, std::ios::binary | std::ios::trunc);
        if (!log) return Usage("cannot write " + logPath);
    }
    // The server and LAN runs construct a QCoreApplication first and keep it alive for the whole
    // run, since both pump its event loop.
    if (serverMode) {
        QCoreApplication app(argc, argv);
        // Server tables have no timeout option of their own and reuse --timeout.
        server.TimeoutSeconds = lan.TimeoutSeconds;
        rovan::arena::ServerFigures figures;
        const auto summary = rovan::arena::RunServerArena(options, server, &std::cout, &figures);
        std::printf("server finished %d interrupted %d rejected %lld seconds %.3f\n", figures.Finished,
                    figures.Interrupted, figures.Rejected, figures.Seconds);
        std::fflush(stdout);
        // Games interrupted on purpose by --drop-after do not fail the run. Rejected records,
        // missing games or invariant failures always do. The server run prints no JSON summary.
        const bool dropping = server.DropAfterCards > 0;
        return summary.InvariantFailures == 0 && summary.Games == options.Games && figures.Rejected == 0 &&
                       (dropping || figures.Interrupted == 0)
                   ? 0
                   : 1;
    }
    if (lanMode) {
        QCoreApplication app(argc, argv);
        rovan::arena::LanFigures figures;
        const auto summary =
            rovan::arena::RunLanArena(options, lan, &std::cout, logPath.empty() ? nullptr : &log, &figures);
        // The figures line comes before the JSON summary, which is always the last line of a LAN
        // run.
        std::printf("lan relayed %lld rejected %lld interrupted %d seconds %.3f\n", figures.Relayed, figures.Rejected,
                    figures.Interrupted, figures.Seconds);
        std::fflush(stdout);
        std::cout << rovan::arena::SummaryJson(summary) << std::endl;
        if (log) log.flush();
        // Interrupted LAN games fail the run only through summary.Games falling short of --games.
        return summary.InvariantFailures == 0 && summary.Games == options.Games && figures.Rejected == 0 ? 0 : 1;
    }
    const auto summary = rovan::arena::RunArena(options, &std::cout, logPath.empty() ? nullptr : &log);
    std::cout << rovan::arena::SummaryJson(summary) << std::endl;
    if (log) log.flush();
    // The local arena also fails when the log was opened and a write to it went bad.
    return summary.InvariantFailures == 0 && (!log.is_open() || log.good()) ? 0 : 1;
}
