#pragma once

// The program's one HTTP client. Every call is asynchronous: it returns at
// once and its answer arrives on the user-interface thread as a `WebResult`
// given to the caller's function, so a window that waits keeps painting and
// answering. The client keeps its cookies for the whole run (the service ties
// the profile save and the seat calls to the login's session cookie) and one
// read time-out that a long list read tightens for all later calls.
//
// A transport failure (no connection, time-out, an HTTP error status, a reply
// longer than `MaxReplyBytes`) is a failed result, never an exception.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <string>

#include "web/reply.h"

#include <QNetworkReply>

namespace rovan::web {

inline constexpr char UserAgent[] = "VokSpecAccess";
// The read time-out of long list reads (world lists, statistics, tables).
inline constexpr int LongReadTimeoutMs = 3000;
// The read time-out until a long read sets the one above: a silent service
// must not keep a window waiting for ever.
inline constexpr int DefaultReadTimeoutMs = 10000;
// The largest picture the client reads (the photo).
inline constexpr std::size_t MaxPictureBytes = 2 * 1024 * 1024;

struct WebResult {
    bool Ok = false;   // a complete reply with a success status arrived
    std::string Body;  // the reply's bytes (Windows-1251 text, or a picture)
    QString Error;     // for the log and the tests; windows show their own texts
    int Status = 0;    // the HTTP status, 0 when none arrived
};

using WebDone = std::function<void(const WebResult&)>;

// The one call of a window that is on its way. Aborting it drops its answer.
class WebCall {
public:
    WebCall() = default;
    explicit WebCall(QNetworkReply* reply) : Reply(reply) {}
    bool Running() const;
    void Abort();

private:
    QPointer<QNetworkReply> Reply;
};

class WebClient : public QObject {
    Q_OBJECT

public:
    explicit WebClient(QObject* parent = nullptr);

    // A POST with a body of the given style. `done` runs once, on this
    // thread, unless `context` is destroyed first (then nothing runs).
    WebCall Post(const QUrl& url, BodyStyle style, const KeyValues& pairs, QObject* context, WebDone done);
    // A POST with a body already built (the photo upload).
    WebCall PostBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QObject* context,
                      WebDone done, std::size_t limit = MaxReplyBytes);
    // A GET; `limit` caps the bytes read.
    WebCall Get(const QUrl& url, QObject* context, WebDone done, std::size_t limit = MaxReplyBytes);

    // The read time-out: no byte for this long fails the call. A long list
    // read sets `LongReadTimeoutMs` and the client keeps it.
    int ReadTimeout() const { return ReadTimeoutMs; }
    void SetReadTimeout(int ms) { ReadTimeoutMs = ms; }

    QNetworkAccessManager& Manager() { return Access; }

private:
    WebCall Start(QNetworkReply* reply, QObject* context, WebDone done, std::size_t limit);

    QNetworkAccessManager Access;
    int ReadTimeoutMs = DefaultReadTimeoutMs;
};

}  // namespace rovan::web
