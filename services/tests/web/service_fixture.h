#pragma once

// A rovan-services on a free 127.0.0.1 port in this process, with its own
// database: a temporary SQLite file, or a fresh schema of the PostgreSQL
// named by ROVAN_TEST_PG. The client is a QNetworkAccessManager with a cookie
// jar, as the program's is; every wait is bounded.

#include "common/database.h"
#include "web/service.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace rovan::services::testing {

struct HttpResult {
    int Status = 0;  // 0: no answer
    QByteArray Body;
};

// The PostgreSQL address of the test run, or empty for SQLite.
inline QString TestPostgresUrl() { return qEnvironmentVariable("ROVAN_TEST_PG"); }

inline QString WithSchema(const QString& url, const QString& schema) {
    return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&schema=") : QStringLiteral("?schema=")) + schema;
}

// The body of a new account with the given nick, password and city.
inline QByteArray RegisterBody(const QByteArray& nick, const QByteArray& pw = "secret1",
                               const QByteArray& city = "Paris") {
    return "nick=" + nick + "&pw=" + pw + "&city=" + city +
           "&country1=France&country2=1-010&sex=M&email=me@x.fr&dater=12.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=0"
           "&R05=0&R06=0";
}

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartService()); }

    void TearDown() override {
        Client.reset();
        if (Server && !Schema.isEmpty()) Server->Db().Run(QStringLiteral("DROP SCHEMA ") + Schema + " CASCADE");
        Server.reset();
    }

    // Starts (or starts again, on the same data) the service.
    bool StartService(bool rateLimits = true) {
        Server.reset();
        ServiceOptions options;
        options.Address = QHostAddress::LocalHost;
        options.Port = 0;
        options.DataDir = Data.path();
        options.PasswordCost = HashCost::Minimal;
        options.RateLimits = rateLimits;
        options.IdleTimeoutMs = IdleTimeoutMs;
        if (!TestPostgresUrl().isEmpty()) {
            if (Schema.isEmpty()) Schema = QStringLiteral("t_") + QString::fromLatin1(RandomToken(6));
            options.DatabaseUrl = WithSchema(TestPostgresUrl(), Schema);
        }
        QString error;
        auto db = Database::Open(options.DatabaseUrl, options.DataDir, &error);
        if (!db) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        Server = std::make_unique<Service>(options, std::move(db));
        RegisterAllCalls(*Server);
        if (!Server->Start(&error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        NewClient();
        return true;
    }

    // A new client: a fresh cookie jar, as on another machine.
    void NewClient() { Client = std::make_unique<QNetworkAccessManager>(); }

    QByteArray Url(const QByteArray& path) const {
        return "http://127.0.0.1:" + QByteArray::number(Server->Port()) + path;
    }

    HttpResult Wait(QNetworkReply* reply) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        HttpResult result;
        if (reply->isFinished()) {
            result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            result.Body = reply->readAll();
        }
        reply->abort();
        reply->deleteLater();
        return result;
    }

    HttpResult Post(const QByteArray& path, const QByteArray& body,
                    const QByteArray& contentType = "application/x-www-form-urlencoded") {
        QNetworkRequest request(QUrl(QString::fromLatin1(Url(path))));
        request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("VokSpecAccess"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return Wait(Client->post(request, body));
    }

    HttpResult Get(const QByteArray& path) {
        QNetworkRequest request(QUrl(QString::fromLatin1(Url(path))));
        return Wait(Client->get(request));
    }

    // Raw bytes over TCP, for requests no well-behaved client makes. The
    // first whole answer (by its Content-Length), or what came before the
    // server closed (or 10 s passed).
    QByteArray Raw(const QByteArray& bytes) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, Server->Port());
        QByteArray answer;
        QEventLoop loop;
        QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(bytes); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
            answer += socket.readAll();
            const qsizetype end = answer.indexOf("\r\n\r\n");
            const qsizetype at = answer.toLower().indexOf("content-length:");
            if (end < 0 || at < 0 || at > end) return;
            const qsizetype lineEnd = answer.indexOf("\r\n", at);
            const qint64 length = answer.mid(at + 15, lineEnd - at - 15).trimmed().toLongLong();
            if (answer.size() >= end + 4 + length) loop.quit();
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        answer += socket.readAll();
        return answer;
    }

    QByteArray Call(const QByteArray& path, const QByteArray& body) { return Post(path, body).Body; }

    int CountRows(const QString& table) {
        auto r = Server->Db().Run(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return r.Next() ? r.Value(0).toInt() : -1;
    }

    int IdleTimeoutMs = 30000;
    QTemporaryDir Data;
    QString Schema;
    std::unique_ptr<Service> Server;
    std::unique_ptr<QNetworkAccessManager> Client;
};

// A refusal is read by the program as a failure of any call: it begins with
// "no" and holds neither "ok" nor "is".
inline void ExpectRefusal(const HttpResult& r, int status) {
    EXPECT_EQ(r.Status, status) << r.Body.toStdString();
    EXPECT_TRUE(r.Body.startsWith("no")) << r.Body.toStdString();
    EXPECT_FALSE(r.Body.contains("ok")) << r.Body.toStdString();
    EXPECT_FALSE(r.Body.contains("is")) << r.Body.toStdString();
}

}  // namespace rovan::services::testing
