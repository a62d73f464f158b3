// HTTPS with --tls-cert and --tls-key: the calls, the directory's addresses
// and the session cookie's Secure flag.

#include "service_fixture.h"

#include <QFile>
#include <QNetworkCookie>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace rovan::services::testing {
namespace {

// Starts a Service directly, outside the fixture, with TLS certificate and key options, and checks
// the HTTPS side of the calls. In the first test the client trusts only the test certificate and
// sends through a local lambda that waits at most 20 s for each reply. The directory must give
// https addresses, and the session cookie set by registration must be Secure and HttpOnly. The
// second test checks that Start fails with an error for a key file that is missing or that holds
// only a certificate.
const QString TestData = QStringLiteral(ROVAN_SERVICES_TEST_DATA);

TEST(Tls, CallsGoOverHttpsAndTheSessionCookieIsSecure) {
    QTemporaryDir data;
    ServiceOptions options;
    options.Address = QHostAddress::LocalHost;
    options.Port = 0;
    options.DataDir = data.path();
    options.PasswordCost = HashCost::Minimal;
    options.TlsCert = TestData + QStringLiteral("/test-cert.pem");
    options.TlsKey = TestData + QStringLiteral("/test-key.pem");
    QString error;
    // An empty database URL opens a SQLite file in the temporary directory.
    auto db = Database::Open({}, data.path(), &error);
    ASSERT_TRUE(db) << error.toStdString();
    Service service(options, std::move(db));
    RegisterAllCalls(service);
    ASSERT_TRUE(service.Start(&error)) << error.toStdString();

    // The client trusts exactly the test certificate.
    QFile certFile(options.TlsCert);
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Replacing the CA list means a handshake succeeds only against the test certificate.
    ssl.setCaCertificates(QSslCertificate::fromData(certFile.readAll()));
    QNetworkAccessManager client;
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(service.Port());
    auto send = [&](const QString& path, const QByteArray* body) {
        QNetworkRequest request{QUrl(base + path)};
        request.setSslConfiguration(ssl);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        // A null body sends a GET; any other body is sent as a form POST.
        QNetworkReply* reply = body ? client.post(request, *body) : client.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        const QByteArray answer = reply->readAll();
        // NoError shows that both the TLS handshake and the call succeeded.
        EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
        reply->deleteLater();
        return answer;
    };

    EXPECT_TRUE(send(QStringLiteral("/directory.txt"), nullptr).contains("AccPath=" + base.toLatin1() + "/acc#"));
    const QByteArray registration = RegisterBody("tess");
    EXPECT_EQ(send(QStringLiteral("/acc"), &registration), "ok");
    const QList<QNetworkCookie> cookies = client.cookieJar()->cookiesForUrl(QUrl(base + QStringLiteral("/acc")));
    ASSERT_EQ(cookies.size(), 1);
    EXPECT_EQ(cookies[0].name(), "rovan_session");
    EXPECT_TRUE(cookies[0].isSecure());
    EXPECT_TRUE(cookies[0].isHttpOnly());
}

TEST(Tls, AMissingOrBrokenKeyStopsTheStart) {
    QTemporaryDir data;
    for (const QString& key :
         {data.filePath(QStringLiteral("missing.pem")), TestData + QStringLiteral("/test-cert.pem")}) {
        ServiceOptions options;
        options.Address = QHostAddress::LocalHost;
        options.Port = 0;
        options.DataDir = data.path();
        options.TlsCert = TestData + QStringLiteral("/test-cert.pem");
        options.TlsKey = key;
        QString error;
        // The database is handed over unchecked; only the result of Start is tested.
        Service service(options, Database::Open({}, data.path(), &error));
        RegisterAllCalls(service);
        EXPECT_FALSE(service.Start(&error));
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
}  // namespace rovan::services::testing
