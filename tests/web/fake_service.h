#pragma once

// A small HTTP/1.1 service on 127.0.0.1 for the client's tests: it records
// each request and answers from a function the test gives (or not at all,
// to try the time-out). Only what the tests need of HTTP: one request per
// connection, a Content-Length body, the answer closes the connection.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>

namespace rovan::web::testing {

struct SeenRequest {
    QByteArray Method, Path, Body;
    QList<QByteArray> HeaderLines;
    QByteArray Header(const QByteArray& name) const {
        for (const QByteArray& line : HeaderLines) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

struct FakeAnswer {
    int Status = 200;
    QByteArray Body;
    QList<QByteArray> ExtraHeaders;
    bool Silent = false;  // accept the request and never answer
    qint64 Repeat = 1;    // the body is sent this many times (a huge reply)
};

class FakeService : public QObject {
public:
    std::function<FakeAnswer(const SeenRequest&)> Answer = [](const SeenRequest&) { return FakeAnswer{200, "ok", {}}; };
    QList<SeenRequest> Requests;

    FakeService() {
        Server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(Server.serverPort()); }
    QUrl Url(const QString& path) const { return QUrl(Base() + path); }

private:
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = Buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        SeenRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Method = first.value(0);
        request.Path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) request.HeaderLines.append(lines[i].trimmed());
        const qsizetype length = request.Header("Content-Length").toLongLong();
        if (buffer.size() < headerEnd + 4 + length) return;
        request.Body = buffer.mid(headerEnd + 4, length);
        Buffers.remove(socket);
        Requests.append(request);
        const FakeAnswer answer = Answer(request);
        if (answer.Silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + " X\r\nConnection: close\r\n";
        for (const QByteArray& h : answer.ExtraHeaders) head += h + "\r\n";
        head += "Content-Length: " + QByteArray::number(answer.Body.size() * answer.Repeat) + "\r\n\r\n";
        socket->write(head);
        for (qint64 i = 0; i < answer.Repeat && socket->state() == QAbstractSocket::ConnectedState; ++i) {
            socket->write(answer.Body);
            if (socket->bytesToWrite() > 1 << 20) socket->waitForBytesWritten(1000);
        }
        socket->disconnectFromHost();
    }

    QTcpServer Server;
    QHash<QTcpSocket*, QByteArray> Buffers;
};

// Runs the event loop until `done` or the time limit.
inline bool WaitFor(const std::function<bool()>& done, int ms = 8000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(5);
    return done();
}

}  // namespace rovan::web::testing
