// Requests no well-behaved client makes: too large, unparseable, unknown.
// Each gets a plain refusal and changes nothing.

#include "service_fixture.h"

#include <QElapsedTimer>

namespace rovan::services::testing {
namespace {

// Sends the service requests that no well-behaved client makes and checks that each is refused
// with the expected status and writes nothing. Most go out through the fixture's Raw socket, which
// returns the first whole answer or whatever came before the server closed. PostHead supplies a
// POST header with a declared Content-Length and no body, so a test can send the header alone or
// append any body after it.
class Hostile : public ServiceFixture {
protected:
    QByteArray PostHead(const QByteArray& path, qint64 length, const QByteArray& extra = {}) {
        return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
               extra + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n";
    }
};

TEST_F(Hostile, AnOversizedBodyIsCutBeforeItIsRead) {
    // A valid registration padded past 100000 bytes; the "$0" from the account count call below
    // shows that it never ran.
    const QByteArray body = RegisterBody("big") + "&" + QByteArray(100000, 'x');
    const QByteArray answer = Raw(PostHead("/acc", body.size()) + body);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(80).toStdString();
    EXPECT_TRUE(answer.endsWith("no: body too large"));
    EXPECT_EQ(Call("/acc", "label1=0"), "$0");
}

TEST_F(Hostile, AnOversizedDeclaredLengthIsRefusedWithoutWaitingForTheBody) {
    // Only a header declaring 50 * 1024 * 1024 = 52428800 bytes goes out, so a 413 shows the
    // server judged the declared length without the body.
    const QByteArray answer = Raw(PostHead("/acc", 50LL * 1024 * 1024));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(80).toStdString();
}

TEST_F(Hostile, ChunkedBodiesAndHugeHeadersAreRefused) {
    EXPECT_TRUE(Raw("POST /acc HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nlabel\r\n0\r\n\r\n")
                    .startsWith("HTTP/1.1 411"));
    const QByteArray header = "X-Filler: " + QByteArray(20000, 'a') + "\r\n";
    EXPECT_TRUE(Raw("GET /directory.txt HTTP/1.1\r\nHost: x\r\n" + header + "\r\n").startsWith("HTTP/1.1 431"));
}

TEST_F(Hostile, APhotoLargerThanTheLimitIsRefused) {
    ASSERT_EQ(Call("/acc", RegisterBody("olga")), "ok");
    ASSERT_TRUE(Call("/acc", "nick=olga&pw=secret1&label0=0").startsWith("$"));
    // The raw socket carries no session cookie, so UploadPhoto would answer 403; the 413 for 600 *
    // 1024 = 614400 declared bytes must come from the limit given to the photo route.
    EXPECT_TRUE(Raw(PostHead("/acc/photo", 600 * 1024)).startsWith("HTTP/1.1 413"));
}

TEST_F(Hostile, UnparseableAndUnknownRequestsGetAPlainRefusal) {
    struct Case {
        const char* Name;
        QByteArray Path;
        QByteArray Body;
        int Status;
    };
    // Refused at parsing or routing: a bad percent escape, keys of no call, bytes with a NUL, an
    // empty body, a repeated key, and a path with no handler.
    const Case cases[] = {
        {"broken escape", "/acc", "nick=a%zz&labelinforead=0", 400},
        {"unknown keys", "/acc", "hello=world", 400},
        {"binary noise", "/acc", QByteArray("\x00\x01\xFF=\x02", 5), 400},
        {"empty body", "/stat", "", 400},
        {"repeated key", "/world", "gid=29&gid=30", 400},
        {"unknown path", "/admin", "label1=0", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefusal(Post(c.Path, c.Body), c.Status);
    }
    EXPECT_EQ(Get("/acc").Status, 404);
    EXPECT_EQ(CountRows("accounts"), 0);
    EXPECT_EQ(CountRows("world_results"), 0);
}

TEST_F(Hostile, IdleAndTricklingConnectionsAreClosed) {
    // StartService reads IdleTimeoutMs, so the service restarts on the same data with a 300 ms
    // limit.
    IdleTimeoutMs = 300;
    ASSERT_TRUE(StartService());
    // Nothing sent at all: closed without an answer.
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(Raw(""), "");
    // The bound is below Raw's own 10 s wait, so the server closed the silent socket itself.
    EXPECT_LT(waited.elapsed(), 9000);

    // A header that trickles in a byte at a time, slower than the limit overall.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, Server->Port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    const QByteArray head = "GET /directory.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    QByteArray answer;
    // One byte per 40 ms over the 46-byte header, about 1.8 s in all, and the closing blank line
    // is never sent; each gap stays under 300 ms, so only a limit on the whole header can end it.
    for (int i = 0; i < head.size() && socket.state() == QAbstractSocket::ConnectedState; ++i) {
        socket.write(head.mid(i, 1));
        socket.flush();
        QEventLoop pause;
        QTimer::singleShot(40, &pause, &QEventLoop::quit);
        pause.exec();
        answer += socket.readAll();
    }
    answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 408")) << answer.toStdString();
}

TEST_F(Hostile, AForgedHostIsNotEchoedIntoTheDirectory) {
    // The directory must name the bound address and port, not the request's Host value.
    const QByteArray answer = Raw("GET /directory.txt HTTP/1.1\r\nHost: evil#AccPath=x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200"));
    EXPECT_FALSE(answer.contains("evil"));
    EXPECT_TRUE(answer.contains("AccPath=http://127.0.0.1:" + QByteArray::number(Server->Port()) + "/acc#"));
}

TEST_F(Hostile, AForgedSessionCookieOpensNothing) {
    ASSERT_EQ(Call("/acc", RegisterBody("pete")), "ok");
    NewClient();
    const QByteArray save =
        "nick=pete&labelinfosave=0&namei=x&name2=&about=&telephone=&emailo=&website=&skype=&ok=&vk="
        "&telegram=&facebook=&twitter=&instagramm=&youtube=";
    // Each forged cookie, whether 64 letters, a quoted SQL fragment or empty, must fail
    // SaveProfile's session check with 403.
    for (const QByteArray& cookie : {QByteArray(64, 'a'), QByteArray("' OR 1=1 --"), QByteArray()}) {
        const QByteArray answer = Raw(PostHead("/acc", save.size(), "Cookie: rovan_session=" + cookie + "\r\n") + save);
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 403")) << cookie.toStdString();
    }
}

}  // namespace
}  // namespace rovan::services::testing
