/*
 * Runs the HTTP or HTTPS front of the service. A guarded TCP or TLS server screens each
 * connection's raw bytes for oversized or slow requests before Qt's HTTP parser takes them.
 * handleRequest then builds a Request, resolving the client address and session cookie, and
 * Dispatch routes it to a registered GET, raw POST or form call. Schema steps must be added before
 * Start, which migrates them all and then listens; sessions live in the database by token digest,
 * while a rate limiter and a verified-password cache are kept in memory.
 */
#include "web/service.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkCookie>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace rovan::services {

namespace {

qint64 NowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

// Sessions live for 30 days after the login that opened them.
constexpr qint64 SessionLifetime = 30LL * 24 * 3600;
// The verified-password cache holds at most this many nicks; it is cleared
// whole when full (an entry only saves a hash, it is never needed).
constexpr int MaxVerified = 100000;

// A single migration step, version 1: only a digest of each token is stored, as the primary key so
// a cookie lookup is an exact match, and created_at is indexed for the expiry delete in
// OpenSession.
const std::vector<Migration>& SessionSchema() {
    static const std::vector<Migration> steps = {
        {1,
         {"CREATE TABLE sessions (token_digest VARCHAR(64) PRIMARY KEY, nick_key VARCHAR(40) NOT NULL, "
          "created_at BIGINT NOT NULL)",
          "CREATE INDEX sessions_created ON sessions (created_at)"}},
    };
    return steps;
}

// Watches the raw bytes of one connection before the HTTP parser takes them,
// and cuts the connection when a header block or a declared body is larger
// than the service accepts, so an oversized request is never buffered whole.
// It sees each byte once: its slot runs before the parser's (it is connected
// first) and peeks only what the parser has not read yet.
class ConnectionGuard : public QObject {
public:
    // Parented to the socket, so the guard dies with its connection; the idle timer closes the
    // connection after IdleTimeoutMs without new bytes.
    ConnectionGuard(QTcpSocket* socket, const Service* service) : QObject(socket), Socket(socket), Owner(service) {
        connect(socket, &QIODevice::readyRead, this, &ConnectionGuard::OnReadyRead);
        Idle.setSingleShot(true);
        Idle.setInterval(service->Options().IdleTimeoutMs);
        connect(&Idle, &QTimer::timeout, socket, &QAbstractSocket::disconnectFromHost);
        Idle.start();
    }

private:
    void OnReadyRead() {
        // Any arrival, even one byte, pushes the idle cut-off back by a full IdleTimeoutMs, which
        // is why the header deadline is measured separately.
        Idle.start();
        // A request's header block must be complete within the idle time of its
        // first byte, however slowly it trickles in.
        if (Header.isEmpty() && BodyLeft == 0) HeaderStarted.start();
        else if (BodyLeft == 0 && HeaderStarted.isValid() && HeaderStarted.elapsed() > Owner->Options().IdleTimeoutMs)
            return Cut(408, "no: request too slow");
        const QByteArray fresh = Socket->peek(Socket->bytesAvailable());
        qsizetype at = 0;
        // While a body is owed, bytes are skipped in bulk; otherwise each byte joins the header
        // block. E.g. Content-Length: 10 followed by 14 bytes skips 10, and the remaining 4 start
        // the next pipelined request's header.
        while (at < fresh.size()) {
            if (BodyLeft > 0) {
                const qsizetype take = std::min<qsizetype>(BodyLeft, fresh.size() - at);
                BodyLeft -= take;
                at += take;
                continue;
            }
            Header += fresh[at++];
            // Checked per byte, so the cut comes at the first byte over the limit, before any
            // blank line arrives.
            if (Header.size() > Service::MaxHeaderBlock) return Cut(431, "no: header too large");
            if (!Header.endsWith("\r\n\r\n")) continue;
            // On refusal StartBody has already cut the connection, so the rest of the bytes are
            // left alone.
            if (!StartBody()) return;
        }
    }

    // A complete header block: take the request's path and declared length.
    bool StartBody() {
        // Header is cleared before parsing so the next pipelined request starts a fresh block.
        const QByteArray head = Header;
        Header.clear();
        const qsizetype lineEnd = head.indexOf("\r\n");
        const QList<QByteArray> requestLine = head.left(lineEnd).split(' ');
        QByteArray path = requestLine.size() >= 2 ? requestLine[1] : QByteArray();
        // The query is dropped so BodyLimit sees the registered path, e.g. /acc/photo?x=1 becomes
        // /acc/photo.
        if (const qsizetype q = path.indexOf('?'); q >= 0) path.truncate(q);
        qint64 length = 0;
        // Splitting on "\n" leaves a trailing "\r" that trimmed() removes; lines without a colon,
        // including the final empty ones, are skipped, and a repeated Content-Length keeps the
        // last value.
        for (const QByteArray& line : head.mid(lineEnd + 2).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // A chunked body has no length known up front, so any Transfer-Encoding is refused
            // rather than counted.
            if (name == "transfer-encoding") {
                Cut(411, "no: length required");
                return false;
            }
            if (name == "content-length") {
                bool ok = false;
                length = value.toLongLong(&ok);
                if (!ok || length < 0) {
                    Cut(400, "no: bad length");
                    return false;
                }
            }
        }
        // A path added with AddRawPost has its own limit, every other path MaxFormBody; a request
        // without Content-Length counts as 0.
        if (length > Owner->BodyLimit(path)) {
            Cut(413, "no: body too large");
            return false;
        }
        // A length of 0 leaves BodyLeft at 0, so the next byte begins another header block.
        BodyLeft = length;
        return true;
    }

    // Writes the refusal by hand because the request never reaches the parser; disconnectFromHost
    // closes only after the queued reply is written.
    void Cut(int status, const QByteArray& why) {
        // Nobody else reads this connection any more.
        QObject::disconnect(Socket, &QIODevice::readyRead, nullptr, nullptr);
        Socket->write("HTTP/1.1 " + QByteArray::number(status) + " Refused\r\nContent-Type: text/plain\r\n" +
                      "Content-Length: " + QByteArray::number(why.size()) + "\r\nConnection: close\r\n\r\n" + why);
        Socket->disconnectFromHost();
    }

    QTcpSocket* Socket;
    const Service* Owner;
    // The header block gathered so far, at most MaxHeaderBlock bytes.
    QByteArray Header;
    // Bytes of the current request's declared body still to skip; 0 between requests.
    qint64 BodyLeft = 0;
    QTimer Idle;
    // Restarted at the first byte of each header block; invalid until a block begins.
    QElapsedTimer HeaderStarted;
};

// Plain-TCP server that attaches a ConnectionGuard to each accepted socket before queuing it, so
// the guard's readyRead slot is connected before the HTTP server takes the socket.
class GuardedTcpServer : public QTcpServer {
public:
    GuardedTcpServer(const Service* service, QObject* parent) : QTcpServer(parent), Owner(service) {}

protected:
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        new ConnectionGuard(socket, Owner);
        addPendingConnection(socket);
    }

private:
    const Service* Owner;
};

// Returns the first header whose name matches case-insensitively, or empty; with two Cookie
// headers only the first is seen.
QByteArray HeaderValue(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

}  // namespace

// Every refusal body starts with "no: ", e.g. Refuse(404, "not found") gives "no: not found".
Reply Reply::Refuse(int status, QByteArray why) {
    Reply r;
    r.Status = status;
    r.Body = "no: " + why;
    return r;
}

// --- RateLimiter -----------------------------------------------------------

void RateLimiter::Prune(qint64 now) {
    // Scans at most every 600 seconds unless 200000 or more keys are held, so Note stays cheap; a
    // key whose events are all older than a day is removed whole.
    if (now - LastPrune < 600 && Events.size() < 200000) return;
    LastPrune = now;
    // Nothing is counted over more than a day.
    for (auto it = Events.begin(); it != Events.end();) {
        while (!it->empty() && it->front() < now - 86400) it->pop_front();
        it = it->empty() ? Events.erase(it) : std::next(it);
    }
}

// Counts from the newest event back and stops at the first at or before the window start, relying
// on Note appending in time order. E.g. now 1000, window 60, events 930, 950, 990: since is 940,
// so the count is 2.
int RateLimiter::Count(const QByteArray& key, int windowSeconds) {
    auto it = Events.find(key);
    if (it == Events.end()) return 0;
    const qint64 since = NowSeconds() - windowSeconds;
    int n = 0;
    for (auto t = it->rbegin(); t != it->rend() && *t > since; ++t) ++n;
    return n;
}

// Records one event at the current time; past 1000 events the oldest of the key are dropped.
void RateLimiter::Note(const QByteArray& key) {
    const qint64 now = NowSeconds();
    Prune(now);
    auto& events = Events[key];
    events.push_back(now);
    // No limit counts more than a few hundred events of one key.
    while (events.size() > 1000) events.pop_front();
}

void RateLimiter::Forget(const QByteArray& key) { Events.remove(key); }

// Checks and records in one step, and a refused attempt is not recorded, so each old event leaving
// the window frees one attempt. E.g. limit 5 in 60 s: a sixth try within the minute returns false
// and adds nothing.
bool RateLimiter::Allow(const QByteArray& key, int limit, int windowSeconds) {
    if (Count(key, windowSeconds) >= limit) return false;
    Note(key);
    return true;
}

// --- Service ---------------------------------------------------------------

Service::Service(ServiceOptions options, std::unique_ptr<Database> db) : Opts(std::move(options)), Data(std::move(db)) {
    // The session table is added by the service itself, so every module's calls can rely on
    // sessions.
    AddSchema(QStringLiteral("sessions"), SessionSchema());
}

Service::~Service() = default;

void Service::AddSchema(const QString& module, std::vector<Migration> steps) {
    Schemas.emplace_back(module, std::move(steps));
}

// Migrations run first, so a schema failure stops start-up before any port is opened.
bool Service::Start(QString* error) {
    for (const auto& [module, steps] : Schemas)
        if (!Data->Migrate(module, steps, error)) return false;

    QTcpServer* server = nullptr;
    // Either TLS option turns on HTTPS; an unreadable or unparsable file fails Start.
    if (!Opts.TlsCert.isEmpty() || !Opts.TlsKey.isEmpty()) {
        QFile certFile(Opts.TlsCert), keyFile(Opts.TlsKey);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("cannot read the TLS certificate or key");
            return false;
        }
        const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
        const QByteArray keyText = keyFile.readAll();
        const QSslKey rsaKey(keyText, QSsl::Rsa, QSsl::Pem);
        // The key is tried as RSA, then as EC; ecKey holds whichever parsed.
        const QSslKey ecKey = rsaKey.isNull() ? QSslKey(keyText, QSsl::Ec, QSsl::Pem) : rsaKey;
        if (chain.isEmpty() || ecKey.isNull()) {
            if (error) *error = QStringLiteral("the TLS certificate or key is not valid PEM");
            return false;
        }
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificateChain(chain);
        config.setPrivateKey(ecKey);
        auto* ssl = new QSslServer(this);
        ssl->setSslConfiguration(config);
        // On the TLS path the guard is attached as the handshake begins, so it watches the
        // decrypted bytes the parser will read.
        QObject::connect(ssl, &QSslServer::startedEncryptionHandshake, this,
                         [this](QSslSocket* socket) { new ConnectionGuard(socket, this); });
        server = ssl;
    } else {
        server = new GuardedTcpServer(this, this);
    }
    if (!server->listen(Opts.Address, Opts.Port)) {
        if (error) *error = server->errorString();
        delete server;
        return false;
    }
    // The port actually bound, which differs from Opts.Port when that is 0.
    ListeningPort = server->serverPort();
    // Hands the listening server to the HTTP server, which from then on takes its pending
    // connections and parses their requests.
    bind(server);
    return true;
}

// Several calls may share one path; Dispatch tries them in registration order.
void Service::AddCall(const QByteArray& path, Call call) { Calls[path].push_back(std::move(call)); }

// A path ending in "/" acts as a folder: Dispatch falls back to it for any GET directly below it,
// such as /avatars/NICK.jpg.
void Service::AddGet(const QByteArray& path, std::function<Reply(const Request&)> handler) {
    Gets.insert(path, std::move(handler));
}

// maxBody replaces MaxFormBody in the guard's length check for this path, and the body reaches the
// handler unparsed.
void Service::AddRawPost(const QByteArray& path, qint64 maxBody, std::function<Reply(const Request&)> handler) {
    RawPosts.insert(path, {maxBody, std::move(handler)});
}

qint64 Service::BodyLimit(const QByteArray& path) const {
    auto raw = RawPosts.constFind(path);
    return raw != RawPosts.constEnd() ? raw->first : MaxFormBody;
}

// The cookie carries the raw token and the table only its digest; each login also purges every
// expired session. Returns the Set-Cookie value, marked Secure only when serving HTTPS.
QByteArray Service::OpenSession(const QByteArray& nickKey) {
    const QByteArray token = RandomToken(32);
    const qint64 now = NowSeconds();
    Data->Run(QStringLiteral("DELETE FROM sessions WHERE created_at < ?"), {now - SessionLifetime});
    Data->Run(QStringLiteral("INSERT INTO sessions (token_digest, nick_key, created_at) VALUES (?, ?, ?)"),
              {QString::fromLatin1(Digest(token)), QString::fromLatin1(nickKey), now});
    QNetworkCookie cookie(SessionCookie, token);
    cookie.setPath(QStringLiteral("/"));
    cookie.setHttpOnly(true);
    cookie.setSecure(!Opts.TlsCert.isEmpty());
    cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(SessionLifetime));
    return cookie.toRawForm();
}

// Only the first cookie named SessionCookie counts; a token not 64 characters long, or an unknown
// or expired digest, gives an empty nick, so the request is treated as anonymous rather than
// refused.
QByteArray Service::SessionOf(const QHttpServerRequest& request) {
    const QByteArray header = HeaderValue(request, "Cookie");
    if (header.isEmpty()) return {};
    for (const QByteArray& part : header.split(';')) {
        const QByteArray pair = part.trimmed();
        if (!pair.startsWith(QByteArray(SessionCookie) + '=')) continue;
        const QByteArray token = pair.mid(qsizetype(qstrlen(SessionCookie)) + 1);
        if (token.size() != 64) return {};
        auto r = Data->Run(QStringLiteral("SELECT nick_key FROM sessions WHERE token_digest = ? AND created_at >= ?"),
                           {QString::fromLatin1(Digest(token)), NowSeconds() - SessionLifetime});
        return r.Next() ? r.Value(0).toString().toLatin1() : QByteArray();
    }
    return {};
}

// The slow VerifyPassword runs only on a cache miss. A hit needs the same stored hash, so a
// changed password misses, and the same keyed digest of hash and password; failed checks are never
// cached.
bool Service::CheckPassword(const QByteArray& nickKey, const QByteArray& storedHash, const QByteArray& password) {
    const QByteArray digest = KeyedDigest(storedHash + '\0' + password);
    auto known = VerifiedPasswords.constFind(nickKey);
    if (known != VerifiedPasswords.constEnd() && known->StoredHash == storedHash && known->Digest == digest)
        return true;
    if (!VerifyPassword(storedHash, password)) return false;
    // E.g. with 100000 nicks cached, the next new nick empties the map before it is inserted.
    if (VerifiedPasswords.size() >= MaxVerified) VerifiedPasswords.clear();
    VerifiedPasswords.insert(nickKey, {storedHash, digest});
    return true;
}

Reply Service::Dispatch(const Request& request) {
    if (request.Method == "GET") {
        auto exact = Gets.constFind(request.Path);
        if (exact != Gets.constEnd()) return (*exact)(request);
        // E.g. /avatars/bob.jpg misses the exact lookup and is tried as /avatars/; a path with no
        // slash gives left(0), an empty key, which the slash check rejects.
        const qsizetype slash = request.Path.lastIndexOf('/');
        auto folder = Gets.constFind(request.Path.left(slash + 1));
        if (slash >= 0 && folder != Gets.constEnd()) return (*folder)(request);
        return Reply::Refuse(404, "not found");
    }
    if (request.Method != "POST") return Reply::Refuse(405, "method not allowed");

    // A raw post takes the path ahead of any form calls registered on it.
    auto raw = RawPosts.constFind(request.Path);
    if (raw != RawPosts.constEnd()) return raw->second(request);

    auto calls = Calls.constFind(request.Path);
    if (calls == Calls.constEnd()) return Reply::Refuse(404, "not found");
    if (request.Body.size() > MaxFormBody) return Reply::Refuse(413, "body too large");
    // The list form is parsed at most once and shared by every list-style call, while each plain
    // call splits the body against its own keys; the first call whose keys match answers.
    std::optional<FormFields> listFields;
    bool listParsed = false;
    for (const Call& call : *calls) {
        if (call.Style == BodyStyle::Plain) {
            if (auto fields = SplitPlainForm(request.Body, call.Keys, call.RequiredKeys))
                return call.Handler(*fields, request);
        } else {
            if (!listParsed) {
                listFields = ParseListForm(request.Body);
                listParsed = true;
            }
            if (listFields && HasKeys(*listFields, call.Keys)) return call.Handler(*listFields, request);
        }
    }
    return Reply::Refuse(400, "unknown call");
}

bool Service::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Methods other than GET and POST become "OTHER", which Dispatch answers with 405.
    Request r;
    switch (request.method()) {
        case QHttpServerRequest::Method::Get: r.Method = "GET"; break;
        case QHttpServerRequest::Method::Post: r.Method = "POST"; break;
        default: r.Method = "OTHER"; break;
    }
    r.Path = request.url().path(QUrl::FullyEncoded).toLatin1();
    r.Query = request.url().query(QUrl::FullyEncoded).toLatin1();
    r.Body = request.body();
    r.Host = HeaderValue(request, "Host");
    r.ContentType = HeaderValue(request, "Content-Type");
    r.Client = request.remoteAddress().toString().toLatin1();
    if (Opts.TrustProxy) {
        // The proxy appends the address it saw; that last entry is the one it vouches for.
        const QList<QByteArray> chain = HeaderValue(request, "X-Forwarded-For").split(',');
        const QByteArray last = chain.last().trimmed();
        if (!last.isEmpty() && !QHostAddress(QString::fromLatin1(last)).isNull()) r.Client = last;
    }
    if (r.Client.startsWith("::ffff:")) r.Client = r.Client.mid(7);
    r.SessionNick = SessionOf(request);

    const Reply reply = Dispatch(r);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.Status));
    responder.writeHeader("Content-Type", reply.ContentType);
    // Every reply gets an explicit length and no-store; the handler's own Headers are written
    // after these.
    responder.writeHeader("Content-Length", QByteArray::number(reply.Body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    for (const auto& [name, value] : reply.Headers) responder.writeHeader(name, value);
    responder.writeBody(reply.Body);
    return true;
}

void Service::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket)
        .write(QByteArray("no: not found"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace rovan::services
