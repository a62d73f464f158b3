/*
 * Sends the client's POST and GET requests through one QNetworkAccessManager with a lasting cookie
 * jar and no redirect following, and turns each reply into a WebResult handed to the caller's
 * function. Post builds a form body and passes it to PostBytes. PostBytes and Get stamp the user
 * agent and the current read time-out on the request. Start then wires the reply's signals: bytes
 * gather up to a limit, the reply deletes itself when finished, and the finished handler builds
 * the result. A WebCall watches the reply through a guarded pointer, and Abort marks the reply so
 * that no answer is delivered.
 */
#include "web/web_client.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace rovan::web {

bool WebCall::Running() const { return Reply && Reply->isRunning(); }

// The pointer is cleared first so Running reports false at once, and the mark is set before the
// abort so the finished handler, which checks it first, returns without calling done.
void WebCall::Abort() {
    if (!Reply) return;
    QNetworkReply* reply = Reply.data();
    Reply.clear();
    reply->setProperty("rovanDropped", true);
    reply->abort();
}

WebClient::WebClient(QObject* parent) : QObject(parent) {
    // The jar is a child of the manager, so it and its cookies last as long as the client.
    Access.setCookieJar(new QNetworkCookieJar(&Access));
    // Redirects are the service's business: never follow one elsewhere.
    Access.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

namespace {

QNetworkRequest RequestFor(const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(UserAgent));
    // ReadTimeoutMs is read when each request is made, so SetReadTimeout affects only later calls.
    request.setTransferTimeout(timeoutMs);
    return request;
}

}  // namespace

WebCall WebClient::Post(const QUrl& url, BodyStyle style, const KeyValues& pairs, QObject* context, WebDone done) {
    const std::string body = BuildBody(style, pairs);
    return PostBytes(url, QByteArray(body.data(), static_cast<qsizetype>(body.size())),
                     QByteArrayLiteral("application/x-www-form-urlencoded"), context, std::move(done));
}

WebCall WebClient::PostBytes(const QUrl& url, const QByteArray& body, const QByteArray& contentType, QObject* context,
                             WebDone done, std::size_t limit) {
    QNetworkRequest request = RequestFor(url, ReadTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return Start(Access.post(request, body), context, std::move(done), limit);
}

WebCall WebClient::Get(const QUrl& url, QObject* context, WebDone done, std::size_t limit) {
    return Start(Access.get(RequestFor(url, ReadTimeoutMs)), context, std::move(done), limit);
}

WebCall WebClient::Start(QNetworkReply* reply, QObject* context, WebDone done, std::size_t limit) {
    // The bytes gather as they come, so that an endless reply is cut off at
    // the limit instead of filling the memory.
    auto body = std::make_shared<std::string>();
    auto tooLong = std::make_shared<bool>(false);
    // Bound to the reply as context, so the connection goes with the reply. Example with the 2 MiB
    // picture limit: 2,000,000 bytes held plus a 200,000-byte chunk exceeds 2,097,152, so the
    // buffer is freed and the transfer is aborted.
    connect(reply, &QNetworkReply::readyRead, reply, [reply, body, tooLong, limit] {
        const QByteArray chunk = reply->readAll();
        // Chunks arriving after the cut are still read off and then dropped.
        if (*tooLong) return;
        if (body->size() + static_cast<std::size_t>(chunk.size()) > limit) {
            *tooLong = true;
            body->clear();
            reply->abort();
            return;
        }
        body->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    });
    // The reply goes when it is finished, whoever waited for it.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    // The handler is bound to the caller's context when one is given, so destroying that object
    // disconnects it and done never runs.
    connect(reply, &QNetworkReply::finished, context ? context : this, [reply, body, tooLong, done = std::move(done)] {
        if (reply->property("rovanDropped").toBool()) return;
        if (!*tooLong) {
            const QByteArray rest = reply->readAll();
            body->append(rest.constData(), static_cast<std::size_t>(rest.size()));
        }
        WebResult result;
        result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The limit is tested before the reply error because the abort at the limit also leaves an
        // error on the reply, which would hide the real reason.
        if (*tooLong) {
            result.Error = QStringLiteral("reply too long");
        } else if (reply->error() != QNetworkReply::NoError) {
            result.Error = reply->errorString();
        } else if (result.Status < 200 || result.Status > 299) {
            result.Error = QStringLiteral("HTTP status %1").arg(result.Status);
        } else {
            result.Ok = true;
            result.Body = std::move(*body);
        }
        if (done) done(result);
    });
    return WebCall(reply);
}

}  // namespace rovan::web
