// rovan-server: the game server of the online tournament. One process serves
// a range of tables, table t on the base port + t, and keeps their games,
// seats and standings in the services' database.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/game_server.h"

namespace {

int SignalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(SignalPipe[1], &byte, 1);
}

// Many tables hold many sockets: take the whole allowance of open files.
void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

bool ParseTables(const QString& text, int& first, int& last) {
    bool ok1 = false, ok2 = false;
    const auto dash = text.indexOf('-');
    if (dash < 0) {
        first = 1;
        last = text.toInt(&ok1);
        return ok1;
    }
    first = text.left(dash).toInt(&ok1);
    last = text.mid(dash + 1).toInt(&ok2);
    return ok1 && ok2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("rovan-server");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The game server of the online tournament: table t listens on BASE + t and plays its games with the\n"
        "players seated there by the web service. Both share one database: the SQLite file in the data folder\n"
        "(the default) or PostgreSQL.");
    parser.addHelpOption();
    const QCommandLineOption port({"p", "port"}, "Base port: table t listens on BASE + t (default 25700).", "BASE",
                                  "25700");
    const QCommandLineOption db("db", "PostgreSQL address postgresql://user:password@host:port/name.", "URL");
    const QCommandLineOption data("data", "Data folder of the SQLite database (default: the services' folder).", "DIR");
    const QCommandLineOption tables("tables", "The tables this process serves: N for 1..N, or A-B (default 10).",
                                    "N|A-B", "10");
    const QCommandLineOption address("address", "The address players reach this process at (default 127.0.0.1).", "IP",
                                     "127.0.0.1");
    const QCommandLineOption listen("listen", "The local address to listen on (default: every address).", "IP");
    const QCommandLineOption move("move-seconds", "The move clock in seconds (default 26).", "S", "26");
    const QCommandLineOption grace("grace-seconds", "Seconds added to the clock for the network (default 10).", "S",
                                   "10");
    const QCommandLineOption quiet("quiet", "Log nothing but failures and the figures at exit.");
    parser.addOptions({port, db, data, tables, address, listen, move, grace, quiet});
    parser.process(app);

    rovan::game::ServerConfig config;
    bool ok = false;
    config.BasePort = parser.value(port).toInt(&ok);
    if (!ok || !ParseTables(parser.value(tables), config.FirstTable, config.LastTable)) {
        std::fprintf(stderr, "rovan-server: --port and --tables take numbers\n");
        return 2;
    }
    config.PublicAddress = parser.value(address);
    if (parser.isSet(listen) && !config.Listen.setAddress(parser.value(listen))) {
        std::fprintf(stderr, "rovan-server: --listen takes an IP address\n");
        return 2;
    }
    config.Limits.MoveMs = parser.value(move).toInt() * 1000;
    config.Limits.GraceMs = parser.value(grace).toInt() * 1000;
    if (config.Limits.MoveMs <= 0 || config.Limits.GraceMs < 0) {
        std::fprintf(stderr, "rovan-server: the clock takes whole seconds above 0\n");
        return 2;
    }
    config.Verbose = !parser.isSet(quiet);

    QString dataDir = parser.value(data);
    if (dataDir.isEmpty() && !parser.isSet(db))
        dataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/rovan-services";
    QString error;
    auto database = rovan::services::Database::Open(parser.value(db), dataDir, &error);
    if (!database) {
        std::fprintf(stderr, "rovan-server: %s\n", qPrintable(error));
        return 1;
    }

    RaiseFileLimit();
    rovan::game::GameServer server(*database);
    if (!server.Start(config, &error)) {
        std::fprintf(stderr, "rovan-server: %s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stderr, "rovan-server: tables %d-%d on ports %d-%d\n", config.FirstTable, config.LastTable,
                 config.BasePort + config.FirstTable, config.BasePort + config.LastTable);

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) == 0) {
        auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    std::signal(SIGPIPE, SIG_IGN);
    const int rc = app.exec();
    const rovan::game::ServerStats& s = server.Stats();
    std::fprintf(stderr,
                 "rovan-server: records in %llu, relayed %llu, games started %llu, completed %llu, ended early "
                 "%llu, dropped players %llu\n",
                 static_cast<unsigned long long>(s.RecordsIn), static_cast<unsigned long long>(s.RecordsRelayed),
                 static_cast<unsigned long long>(s.GamesStarted), static_cast<unsigned long long>(s.GamesCompleted),
                 static_cast<unsigned long long>(s.GamesEnded), static_cast<unsigned long long>(s.Violations));
    return rc;
}
