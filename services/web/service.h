#pragma once

// rovan-services: one HTTP server that answers the program's web calls.
//
// Each service the program knows by one address (accounts, world lists,
// statistics, game tables) is one path here; a POST to a path names its
// operation by its keys, so every path holds a list of calls, each with its
// body style and its keys in order. A module adds its paths and calls with
// AddCall / AddGet (see calls.h); the server owns the plumbing every call
// shares: body size limits, the client's address, the session cookie, the
// rate limits and the plain error reply.

#include "common/database.h"
#include "common/forms.h"
#include "common/password.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;

namespace rovan::services {

struct ServiceOptions {
    QHostAddress Address = QHostAddress::Any;
    quint16 Port = 8680;  // 0: any free port
    QString DataDir;      // SQLite file and the stored photos
    QString DatabaseUrl;  // empty: SQLite in DataDir
    QString TlsCert, TlsKey;
    HashCost PasswordCost = HashCost::Interactive;
    // Take the client's address from X-Forwarded-For (only behind a reverse
    // proxy that sets it; otherwise anybody could pick an address).
    bool TrustProxy = false;
    // The service directory served as is; empty: made from the request's host.
    QString DirectoryFile;
    // Rate limits off: for load tests on loopback only.
    bool RateLimits = true;
    // A connection that sends nothing for this long is closed, so idle or
    // trickling clients cannot hold connections open for ever.
    int IdleTimeoutMs = 30000;
};

// What a handler sees of a request.
struct Request {
    QByteArray Method;       // "GET", "POST"
    QByteArray Path;         // without the query
    QByteArray Query;        // after "?", still percent-encoded
    QByteArray Body;         // raw bytes
    QByteArray Client;       // the client's address as text (the peer, or the proxy's X-Forwarded-For)
    QByteArray Host;         // the Host header
    QByteArray SessionNick;  // nick key of the session cookie; empty without a valid session
    QByteArray ContentType;
};

struct Reply {
    int Status = 200;
    QByteArray Body;
    QByteArray ContentType = "text/plain; charset=windows-1251";
    QList<QPair<QByteArray, QByteArray>> Headers;

    static Reply Text(QByteArray body) { return Reply{200, std::move(body), "text/plain; charset=windows-1251", {}}; }
    // A refusal the program reads as a failure: the text starts with "no" and
    // never holds "ok" or "is", so no call can mistake it for its success.
    static Reply Refuse(int status, QByteArray why);
};

enum class BodyStyle { Plain, List };

// One call: a body style, the keys in order (plain form) or the set of keys
// (list form), and its handler. `RequiredKeys` lets a plain call accept a
// shorter tail of optional keys (default: all keys are required).
struct Call {
    QByteArray Name;
    BodyStyle Style;
    QList<QByteArray> Keys;
    std::function<Reply(const FormFields&, const Request&)> Handler;
    int RequiredKeys = -1;
};

// Sliding-window counters of events per key (a nick, an address), kept in
// memory: "how many in the last n seconds". Bounded: old events are dropped as
// keys are touched, and the whole table is pruned when it grows large.
class RateLimiter {
public:
    int Count(const QByteArray& key, int windowSeconds);
    void Note(const QByteArray& key);
    void Forget(const QByteArray& key);
    // Notes the event and tells whether it stays within `limit` per window.
    bool Allow(const QByteArray& key, int limit, int windowSeconds);

private:
    void Prune(qint64 now);
    QHash<QByteArray, std::deque<qint64>> Events;
    qint64 LastPrune = 0;
};

class Service : public QAbstractHttpServer {
public:
    Service(ServiceOptions options, std::unique_ptr<Database> db);
    ~Service() override;

    // Opens the database's modules and starts listening. False with the reason.
    bool Start(QString* error);
    quint16 Port() const { return ListeningPort; }

    // A POST call on `path`; calls on one path are tried in the order added.
    void AddCall(const QByteArray& path, Call call);
    // A GET handler for `path`, or for every path under it when `path` ends in "/".
    void AddGet(const QByteArray& path, std::function<Reply(const Request&)> handler);
    // A POST whose body is not a form (the photo upload), with its own size limit.
    void AddRawPost(const QByteArray& path, qint64 maxBody, std::function<Reply(const Request&)> handler);

    // The schema steps of a module, applied by Start in the order added.
    void AddSchema(const QString& module, std::vector<Migration> steps);

    Database& Db() { return *Data; }
    const ServiceOptions& Options() const { return Opts; }
    RateLimiter& Limits() { return Limiter; }
    bool RateLimited() const { return Opts.RateLimits; }

    // Sessions: a login opens one and the reply carries its cookie; calls that
    // carry no password (profile save, photo, seats) need it.
    QByteArray OpenSession(const QByteArray& nickKey);  // the Set-Cookie value
    static constexpr const char* SessionCookie = "rovan_session";

    // Checks a nick's password, with a cache of recently verified pairs so a
    // client that sends its password with every record call is not charged a
    // full hash each time. False for an unknown nick or a wrong password.
    bool CheckPassword(const QByteArray& nickKey, const QByteArray& storedHash, const QByteArray& password);

    // The largest body of a form call.
    static constexpr qint64 MaxFormBody = 16 * 1024;
    // The longest header block of any request.
    static constexpr qint64 MaxHeaderBlock = 16 * 1024;
    qint64 BodyLimit(const QByteArray& path) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Reply Dispatch(const Request& request);
    QByteArray SessionOf(const QHttpServerRequest& request);
    void Guard(QTcpSocket* socket);

    ServiceOptions Opts;
    std::unique_ptr<Database> Data;
    RateLimiter Limiter;
    std::vector<std::pair<QString, std::vector<Migration>>> Schemas;
    QHash<QByteArray, std::vector<Call>> Calls;
    QHash<QByteArray, std::function<Reply(const Request&)>> Gets;
    QHash<QByteArray, QPair<qint64, std::function<Reply(const Request&)>>> RawPosts;
    struct Verified {
        QByteArray StoredHash;
        QByteArray Digest;
    };
    QHash<QByteArray, Verified> VerifiedPasswords;
    quint16 ListeningPort = 0;
};

// Every module of calls, registered on a new service; defined in calls.cpp.
void RegisterAllCalls(Service& service);

}  // namespace rovan::services
