// rovan-services-bench: starts a rovan-services on a free 127.0.0.1 port (SQLite
// in a temporary folder, or the PostgreSQL given with --db), fills it with
// accounts, records and profiles, then measures three calls the program makes
// most: the account top ten, a profile read and an account record save, each
// with 1 and with 50 clients at once. Each client is a thread with one
// keep-alive connection and one request in flight; each run lasts a fixed time.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One keep-alive HTTP/1.1 connection to 127.0.0.1, blocking.
class Connection {
public:
    explicit Connection(quint16 port) {
        Fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(Fd);
            Fd = -1;
        }
        const int one = 1;
        if (Fd >= 0) setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~Connection() {
        if (Fd >= 0) close(Fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a POST and reads the whole answer; the body, or nothing on a broken connection.
    bool Post(const std::string& path, const std::string& body, std::string* answer, const std::string& cookie = {}) {
        std::string request =
            "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: VokSpecAccess\r\n" +
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n";
        if (!cookie.empty()) request += "Cookie: " + cookie + "\r\n";
        request += "\r\n" + body;
        if (Fd < 0 || !SendAll(request)) return false;
        return ReadAnswer(answer);
    }

    std::string LastHeaders;

private:
    bool SendAll(const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = send(Fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += std::size_t(n);
        }
        return true;
    }

    bool ReadAnswer(std::string* body) {
        for (;;) {
            const std::size_t end = Buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::string head = Buffer.substr(0, end);
                for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t at = head.find("content-length:");
                const std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 15));
                if (Buffer.size() >= end + 4 + length) {
                    LastHeaders = Buffer.substr(0, end);
                    *body = Buffer.substr(end + 4, length);
                    Buffer.erase(0, end + 4 + length);
                    return true;
                }
            }
            char chunk[16384];
            const ssize_t n = recv(Fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            Buffer.append(chunk, std::size_t(n));
        }
    }

    int Fd = -1;
    std::string Buffer;
};

struct Scenario {
    const char* Name;
    std::string Path;
    // The request body of client c's i-th request.
    std::string (*Body)(int client, long i);
    const char* Expect;  // the answer starts with this
};

std::string NickOf(int n) {
    char nick[16];
    std::snprintf(nick, sizeof nick, "bench%02d", n);
    return nick;
}

std::string TopTenBody(int, long) { return "crdrovan4kon=0"; }
std::string ProfileBody(int client, long i) {
    return "nick=" + NickOf(int((client * 7 + i) % 50)) + "&labelinforead=0";
}
std::string SaveBody(int client, long i) {
    return "nick=" + NickOf(client) + "&pw=benchpw&crdrovan4kon=" + std::to_string(10 + i) +
           "&crdrovan4best=300&crdrovan4rating=" + std::to_string(50 + (i % 100)) +
           ".25&crdrovan4ses=0&crdrovan4konl=" + std::to_string(i % 20) + "&crdrovan4score=" + std::to_string(i % 500) +
           "&crdrovan4R1=0&crdrovan4R2=#";
}

struct Figures {
    long Requests = 0, Errors = 0;
    double Seconds = 0, P50 = 0, P99 = 0;
};

Figures Run(quint16 port, const Scenario& scenario, int clients, double seconds) {
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<long> errors{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Connection connection(port);
            std::string answer;
            auto& mine = latencies[std::size_t(c)];
            mine.reserve(200000);
            for (long i = 0; !stop.load(std::memory_order_relaxed) && i < 5000000; ++i) {
                const auto sent = Clock::now();
                const bool ok = connection.Post(scenario.Path, scenario.Body(c, i), &answer);
                const auto got = Clock::now();
                if (!ok || answer.rfind(scenario.Expect, 0) != 0) {
                    ++errors;
                    if (!ok) return;
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(got - sent).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    Figures f;
    f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    f.Requests = long(all.size());
    f.Errors = errors;
    if (!all.empty()) {
        f.P50 = all[all.size() / 2];
        f.P99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return f;
}

// Accounts bench00..bench49, each with a record and a profile.
bool Fill(quint16 port) {
    Connection connection(port);
    std::string answer;
    for (int n = 0; n < 50; ++n) {
        const std::string nick = NickOf(n);
        if (!connection.Post("/acc",
                             "nick=" + nick +
                                 "&pw=benchpw&city=Bench&country1=Unknown&country2=1-000&sex=M&email=b@b.b&dater=01.01."
                                 "2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
                             &answer))
            return false;
        if (!connection.Post("/acc", "nick=" + nick + "&pw=benchpw&label0=0", &answer) || answer[0] != '$')
            return false;
        const std::size_t at = connection.LastHeaders.find("rovan_session=");
        if (at == std::string::npos) return false;
        const std::string cookie = connection.LastHeaders.substr(at, connection.LastHeaders.find(';', at) - at);
        if (!connection.Post("/acc",
                             "nick=" + nick +
                                 "&labelinfosave=0&namei=Bench&name2=Mark&about=Load test account&telephone=&emailo=&"
                                 "website=&skype=&ok=&vk=&telegram=&facebook=&twitter=&instagramm=&youtube=",
                             &answer, cookie) ||
            answer != "ok")
            return false;
        if (!connection.Post("/acc", SaveBody(n, n), &answer) || answer != "ok") return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load benchmark of rovan-services on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption service(QStringLiteral("service"), QStringLiteral("The rovan-services program."),
                                     QStringLiteral("path"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("PostgreSQL address (default: SQLite)."),
                                QStringLiteral("url"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("Length of each run (default 3)."),
                                     QStringLiteral("s"), QStringLiteral("3"));
    parser.addOptions({service, db, seconds});
    parser.process(app);
    const QString program = parser.isSet(service)
                                ? parser.value(service)
                                : QCoreApplication::applicationDirPath() + QStringLiteral("/../web/rovan-services");
    const double runSeconds = std::clamp(parser.value(seconds).toDouble(), 0.5, 60.0);

    // A free port: take one, give it back, and hand it to the service.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();

    QTemporaryDir data;
    QStringList args = {QStringLiteral("--listen"),        QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"),          QString::number(port),
                        QStringLiteral("--data"),          data.path(),
                        QStringLiteral("--no-rate-limits")};
    if (parser.isSet(db)) args << QStringLiteral("--db") << parser.value(db);
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(program, args);
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(15000)) {
        std::fprintf(stderr, "rovan-services-bench: %s did not start\n", qPrintable(program));
        return 1;
    }
    if (!Fill(port)) {
        std::fprintf(stderr, "rovan-services-bench: filling the service failed\n");
        server.kill();
        return 1;
    }
    const Scenario scenarios[] = {
        {"top-ten read", "/acc", TopTenBody, "$1 "},
        {"profile read", "/acc", ProfileBody, "$Bench~"},
        {"rating save", "/acc", SaveBody, "ok"},
    };
    std::printf("store: %s\n", parser.isSet(db) ? "PostgreSQL" : "SQLite");
    std::printf("%-14s %7s %9s %10s %9s %9s %7s\n", "call", "clients", "requests", "req/s", "p50 ms", "p99 ms",
                "errors");
    for (const Scenario& s : scenarios) {
        for (int clients : {1, 50}) {
            const Figures f = Run(port, s, clients, runSeconds);
            std::printf("%-14s %7d %9ld %10.0f %9.2f %9.2f %7ld\n", s.Name, clients, f.Requests,
                        double(f.Requests) / f.Seconds, f.P50, f.P99, f.Errors);
            std::fflush(stdout);
        }
    }
    server.terminate();
    if (!server.waitForFinished(5000)) server.kill();
    return 0;
}
