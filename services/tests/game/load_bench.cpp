// rovan-server-load: the game server under load, run by hand. Starts a
// rovan-server process on loopback with its own SQLite database, seats four
// test players at each of N tables (all in this process) and lets every table
// play one whole game at once. Reports the games completed, the records
// relayed per second, the relay latency (from a player's write to another
// player's read), the server's CPU time and memory, and checks that no record
// was lost or reordered and that every game's totals are the same on its four
// players and in the database.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <signal.h>
#include <sys/resource.h>
#include <vector>

#include "bot_client.h"
#include "common/database.h"
#include "game/table_model.h"

using namespace rovan::game;
using rovan::game::testing::BotClient;
using rovan::game::testing::EndSeen;

namespace {

using Clock = std::chrono::steady_clock;

// What one table's players sent, in order, so that each receiver can check
// it reads exactly the others' records in the order they were written.
struct TableLog {
    // One record as its sender wrote it, with the sender's seat and the moment of writing; a
    // receiver's latency is measured from `At`.
    struct Sent {
        std::string Bytes;
        int Sender;
        Clock::time_point At;
    };
    std::vector<Sent> Records;
    // Indexed by seat 1 to 4, so slot 0 stays unused; each seat walks the shared `Records` list on
    // its own.
    std::array<std::size_t, 5> Next{};  // per receiving player: the next record it must read
};

// Shared by every table. `LatencyUs` gets one sample in microseconds per record read in its
// expected place, and `OutOfOrder` counts each read that did not match the next expected record.
struct Figures {
    std::vector<double> LatencyUs;
    std::uint64_t Relayed = 0;
    std::uint64_t OutOfOrder = 0;
};

// utime + stime of a process in seconds, and its peak resident memory in kB.
bool ProcessUsage(qint64 pid, double& cpuSeconds, long& peakKb, long& nowKb) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The command name in /proc/<pid>/stat sits in parentheses and may hold spaces, so the fields
    // are taken after the last ')' and the space after it. That slice starts at the third field,
    // so fields[11] and fields[12] are the fourteenth and fifteenth fields, utime and stime.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15) return false;
    // The times are in clock ticks: 250 ticks at 100 ticks per second give 2.5 s.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    cpuSeconds = (fields[11].toDouble() + fields[12].toDouble()) / ticks;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& l : status.readAll().split('\n')) {
        // A line reads like "VmHWM:   12345 kB". Dropping the six-character label and trimming
        // leaves the number as the first word. An output is left as it was when its line is
        // absent, and true is still returned.
        if (l.startsWith("VmHWM:")) peakKb = l.mid(6).trimmed().split(' ').first().toLong();
        if (l.startsWith("VmRSS:")) nowKb = l.mid(6).trimmed().split(' ').first().toLong();
    }
    return true;
}

// Nearest-rank by index: k = q*(size-1) rounded down, so 101 samples at q = 0.99 give index 99.
// `nth_element` reorders `v` in place, and an empty vector gives 0.
double Percentile(std::vector<double>& v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Load benchmark of rovan-server: N tables of four test players on loopback.");
    parser.addHelpOption();
    const QCommandLineOption server("server", "The rovan-server program.", "PATH");
    const QCommandLineOption tables("tables", "Tables playing at once (default 250).", "N", "250");
    const QCommandLineOption port("port", "Base port (default 31000).", "BASE", "31000");
    const QCommandLineOption limit("seconds", "Give up after this long (default 300).", "S", "300");
    parser.addOptions({server, tables, port, limit});
    parser.process(app);
    const int n = parser.value(tables).toInt();
    const int base = parser.value(port).toInt();
    const int seconds = parser.value(limit).toInt();
    // Table t listens on base + t, so base + n must still be a valid port.
    if (!parser.isSet(server) || n < 1 || base < 1 || base + n > 65535 || seconds < 1) {
        std::fprintf(stderr, "rovan-server-load: give --server PATH and sensible numbers (see --help)\n");
        return 2;
    }
    // All 4*n players' sockets live in this process, which means 1000 descriptors at the default
    // 250 tables. The soft limit is raised to the hard one, and a failure here is ignored.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    QTemporaryDir folder;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(parser.value(server), {"--data", folder.path(), "--tables", QString::number(n), "--port",
                                         QString::number(base), "--listen", "127.0.0.1", "--quiet"});
    if (!process.waitForStarted(5000)) {
        std::fprintf(stderr, "rovan-server-load: the server does not start\n");
        return 1;
    }
    // Ready when the last table answers.
    QElapsedTimer wait;
    wait.start();
    // Polls table n's port, the highest one started, with up to 200 ms per connect and 100 ms
    // between tries. It gives up after 20 s.
    for (bool up = false; !up;) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(base + n));
        up = probe.waitForConnected(200);
        probe.abort();
        if (!up && wait.elapsed() > 20'000) {
            std::fprintf(stderr, "rovan-server-load: the server does not listen\n");
            return 1;
        }
        if (!up) QThread::msleep(100);
    }

    QString error;
    // Opens the database in the same folder the server was given, so the seats written here and
    // the games read back later are the server's own.
    auto db = rovan::services::Database::Open({}, folder.path(), &error);
    if (!db) {
        std::fprintf(stderr, "rovan-server-load: %s\n", qPrintable(error));
        return 1;
    }
    {
        // Every seat is registered in one transaction before any player connects. Table 12 seat 3
        // gets "p12_3".
        rovan::services::Database::Transaction tx(*db);
        for (int t = 1; t <= n; ++t)
            for (int s = 1; s <= 4; ++s)
                db->Run("INSERT INTO game_seats (table_no, seat, nick) VALUES (?, ?, ?)",
                        {t, s, QStringLiteral("p%1_%2").arg(t).arg(s)});
        tx.Commit();
    }

    // Indexed by table number, so slot 0 is unused. The callbacks below keep references into
    // `logs` and `fig`, so neither may be resized or moved while the players run.
    std::vector<TableLog> logs(static_cast<std::size_t>(n + 1));
    Figures fig;
    std::vector<std::unique_ptr<BotClient>> bots;
    for (int t = 1; t <= n; ++t) {
        for (int s = 1; s <= 4; ++s) {
            BotClient::Options o;
            o.Table = t;
            o.Seat = s;
            o.Port = static_cast<quint16>(base + t);
            // A distinct seed per seat: table 2 seat 3 gets 2*7919+3 = 15841.
            o.Seed = static_cast<std::uint64_t>(t * 7919 + s);
            auto bot = std::make_unique<BotClient>(o);
            TableLog& log = logs[static_cast<std::size_t>(t)];
            // Only records whose first byte is 'h' or 's' are logged and checked; other kinds pass
            // unchecked.
            bot->OnSent = [&log, s](const std::string& r) {
                if (r[0] == 'h' || r[0] == 's') log.Records.push_back({r, s, Clock::now()});
            };
            // A receiver first skips its own records, then expects the next record to match byte
            // for byte. On a mismatch, or when nothing is logged yet, it counts one out-of-order
            // read and does not advance. Take the log [A by 1, B by 2, C by 1]: seat 1 skips A,
            // reads B, and later skips C.
            bot->OnReceived = [&log, &fig, s](const std::string& r) {
                if (r[0] != 'h' && r[0] != 's') return;
                std::size_t& next = log.Next[static_cast<std::size_t>(s)];
                while (next < log.Records.size() && log.Records[next].Sender == s) ++next;
                if (next >= log.Records.size() || log.Records[next].Bytes != r) {
                    ++fig.OutOfOrder;
                    return;
                }
                // Sender and receiver run in this one process, so both times come from the same
                // steady clock.
                const auto us = std::chrono::duration<double, std::micro>(Clock::now() - log.Records[next].At);
                fig.LatencyUs.push_back(us.count());
                ++fig.Relayed;
                ++next;
            };
            bots.push_back(std::move(bot));
        }
    }

    double cpuBefore = 0;
    long peakKb = 0, rssKb = 0;
    ProcessUsage(process.processId(), cpuBefore, peakKb, rssKb);
    QElapsedTimer play;
    play.start();
    for (auto& b : bots) b->Connect();
    long rssPlaying = 0;
    // Events are pumped in 50 ms slices until every player has finished or the time limit runs
    // out.
    while (play.elapsed() < seconds * 1000LL) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (std::all_of(bots.begin(), bots.end(), [](const auto& b) { return b->Finished(); })) break;
        long peak = 0, now = 0;
        double cpu = 0;
        // The server's resident memory is sampled only when the elapsed time falls in the first 60
        // ms of a second, so about once a second. The largest sample is kept.
        if (play.elapsed() % 1000 < 60 && ProcessUsage(process.processId(), cpu, peak, now))
            rssPlaying = std::max(rssPlaying, now);
    }
    // Wall time counts from the first connect, and all the rates below use it.
    const double wall = static_cast<double>(play.elapsed()) / 1000.0;
    double cpuAfter = 0;
    // The after-run sample replaces `peakKb` and `rssKb`. VmHWM is the peak over the server's
    // whole life.
    ProcessUsage(process.processId(), cpuAfter, peakKb, rssKb);

    // The checks: every game complete, its totals equal on its four players
    // and in the database.
    int complete = 0, disagree = 0, missing = 0, problems = 0;
    for (int t = 1; t <= n; ++t) {
        // The players were stored table by table, four each, so table t seat s sits at
        // 4*(t-1)+s-1. Table 3 seat 2 is index 9.
        const auto& first = *bots[static_cast<std::size_t>(4 * (t - 1))];
        bool all = true;
        for (int s = 1; s <= 4; ++s) {
            const auto& b = *bots[static_cast<std::size_t>(4 * (t - 1) + s - 1)];
            if (!b.Error().isEmpty()) ++problems;
            if (!b.Model().Complete()) all = false;
            // Each seat whose totals differ from seat 1's counts once; seat 1 compares with
            // itself.
            if (b.Model().Totals() != first.Model().Totals()) ++disagree;
        }
        // A table with any incomplete player is not looked up in the database.
        if (!all) continue;
        ++complete;
        auto g = db->Run("SELECT total1, total2, total3, total4 FROM game_games WHERE table_no = ?", {t});
        if (!g.Next()) {
            ++missing;
            continue;
        }
        for (int p = 1; p <= 4; ++p)
            if (g.Value(p - 1).toInt() != first.Model().Totals()[p]) ++disagree;
    }

    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    process.waitForFinished(10'000);

    std::vector<double>& lat = fig.LatencyUs;
    // Each call partitions the whole vector again, so the order left by the first call does not
    // affect the second.
    const double p50 = Percentile(lat, 0.50), p99 = Percentile(lat, 0.99);
    const double cpu = cpuAfter - cpuBefore;
    std::printf("tables %d, players %d, wall %.1f s\n", n, 4 * n, wall);
    std::printf(
        "games completed %d of %d; totals disagreeing %d; games missing in the database %d; "
        "player errors %d\n",
        complete, n, disagree, missing, problems);
    std::printf("records relayed %llu (%.0f/s); lost or out of order %llu\n",
                static_cast<unsigned long long>(fig.Relayed), static_cast<double>(fig.Relayed) / wall,
                static_cast<unsigned long long>(fig.OutOfOrder));
    std::printf("relay latency p50 %.0f us, p99 %.0f us\n", p50, p99);
    // As a share of one core, 6 s of CPU over 20 s of wall time shows as 30%.
    std::printf("server CPU %.2f s (%.0f%% of one core over the run), memory peak %ld kB, while playing %ld kB\n", cpu,
                100.0 * cpu / wall, peakKb, rssPlaying);
    // Exit 0 only when every check passes and 1 otherwise; bad arguments gave 2 earlier.
    const bool ok = complete == n && disagree == 0 && missing == 0 && problems == 0 && fig.OutOfOrder == 0;
    return ok ? 0 : 1;
}
