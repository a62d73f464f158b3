// rovan-services: the accounts, ratings, world lists and statistics service of
// the game, over HTTP (or HTTPS), on SQLite or PostgreSQL.

#include "web/service.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace rovan::services;

// Parses the command line into ServiceOptions and refuses bad values or combinations with exit
// status 2, then starts password hashing and the database (failures exit 1), registers every call
// and runs the Qt event loop.
int main(int argc, char** argv) {
    // The application object comes first: parser.process reads its arguments, and the servers
    // built later need its event loop.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rovan-services"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Accounts, ratings, world lists and statistics for Rovan-Tessel."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (default 8680)."),
                                  QStringLiteral("port"), QStringLiteral("8680"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on (default: all)."),
                                    QStringLiteral("address"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Data folder (the SQLite file)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("PostgreSQL instead of SQLite: postgresql://user@host:port/name."),
                                QStringLiteral("url"));
    const QCommandLineOption cert(QStringLiteral("tls-cert"), QStringLiteral("PEM certificate chain: serve HTTPS."),
                                  QStringLiteral("file"));
    const QCommandLineOption key(QStringLiteral("tls-key"), QStringLiteral("PEM private key of the certificate."),
                                 QStringLiteral("file"));
    const QCommandLineOption directory(QStringLiteral("directory"),
                                       QStringLiteral("Serve this file as /directory.txt instead of the built one."),
                                       QStringLiteral("file"));
    const QCommandLineOption proxy(QStringLiteral("trust-proxy"),
                                   QStringLiteral("Take the client's address from X-Forwarded-For (behind a proxy)."));
    const QCommandLineOption cost(QStringLiteral("hash-cost"),
                                  QStringLiteral("Password hashing cost: interactive (default), moderate, minimal."),
                                  QStringLiteral("cost"), QStringLiteral("interactive"));
    const QCommandLineOption noLimits(QStringLiteral("no-rate-limits"),
                                      QStringLiteral("Turn the rate limits off (load tests on loopback only)."));
    parser.addOptions({port, listen, data, db, cert, key, directory, proxy, cost, noLimits});
    // Prints help and exits for --help, and exits with an error message for an unknown option or a
    // missing value.
    parser.process(app);

    ServiceOptions options;
    bool portOk = false;
    const uint portNumber = parser.value(port).toUInt(&portOk);
    // toUInt fails on text such as "abc", and "70000" parses but is refused here; 0 passes and
    // lets the system pick a free port, which is why the start-up message prints service.Port()
    // rather than this number.
    if (!portOk || portNumber > 65535) {
        std::fprintf(stderr, "rovan-services: --port must be a number from 0 to 65535\n");
        return 2;
    }
    options.Port = static_cast<quint16>(portNumber);
    if (parser.isSet(listen)) options.Address = QHostAddress(parser.value(listen));
    // This check also runs when --listen is absent, so the default Address in ServiceOptions has
    // to be non-null; a name such as "localhost" gives a null QHostAddress and is refused.
    if (options.Address.isNull()) {
        std::fprintf(stderr, "rovan-services: --listen needs an IP address\n");
        return 2;
    }
    options.DataDir = parser.value(data);
    options.DatabaseUrl = parser.value(db);
    if (options.DataDir.isEmpty() && options.DatabaseUrl.isEmpty()) {
        std::fprintf(stderr, "rovan-services: give --data DIR (SQLite) or --db postgresql://...\n");
        return 2;
    }
    options.TlsCert = parser.value(cert);
    options.TlsKey = parser.value(key);
    // A certificate without its key, or a key without its certificate, is refused here rather than
    // at Start.
    if (options.TlsCert.isEmpty() != options.TlsKey.isEmpty()) {
        std::fprintf(stderr, "rovan-services: --tls-cert and --tls-key go together\n");
        return 2;
    }
    options.DirectoryFile = parser.value(directory);
    options.TrustProxy = parser.isSet(proxy);
    options.RateLimits = !parser.isSet(noLimits);
    // "interactive" sets nothing, so the option's default passes this chain and leaves
    // PasswordCost at the value ServiceOptions starts with.
    const QString costName = parser.value(cost);
    if (costName == QStringLiteral("moderate")) options.PasswordCost = HashCost::Moderate;
    else if (costName == QStringLiteral("minimal")) options.PasswordCost = HashCost::Minimal;
    else if (costName != QStringLiteral("interactive")) {
        std::fprintf(stderr, "rovan-services: --hash-cost is interactive, moderate or minimal\n");
        return 2;
    }

    // Runs before the service exists, so password hashing is ready before any call can hash or
    // verify a password.
    if (!InitPasswordHashing()) {
        std::fprintf(stderr, "rovan-services: libsodium cannot start\n");
        return 1;
    }
    QString error;
    auto database = Database::Open(options.DatabaseUrl, options.DataDir, &error);
    if (!database) {
        std::fprintf(stderr, "rovan-services: database: %s\n", qPrintable(error));
        return 1;
    }
    // The service takes ownership of the database.
    Service service(options, std::move(database));
    // Calls are registered before Start because registration adds each module's schema steps, and
    // Start migrates only the steps added so far.
    RegisterAllCalls(service);
    if (!service.Start(&error)) {
        std::fprintf(stderr, "rovan-services: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("rovan-services listening on port %u\n", unsigned(service.Port()));
    // Flushed at once because stdout is fully buffered when piped, and a supervising process may
    // wait for this line.
    std::fflush(stdout);
    // The event loop's exit code becomes the process exit status.
    return app.exec();
}
