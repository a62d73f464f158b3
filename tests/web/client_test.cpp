// The one HTTP client over real TCP on 127.0.0.1: what it sends, what it
// keeps between calls, and how every kind of failure comes back.

#include <gtest/gtest.h>

#include <optional>

#include "fake_service.h"
#include "web/web_client.h"

namespace rovan::web {
namespace {

using testing::FakeAnswer;
using testing::FakeService;
using testing::SeenRequest;
using testing::WaitFor;

// Keep returns a callback that stores the last result, so tests wait on Result.has_value();
// members are destroyed in reverse order, so the fake service is torn down last.
struct Client : ::testing::Test {
    FakeService Service;
    WebClient Web;
    QObject Context;
    std::optional<WebResult> Result;
    WebDone Keep() {
        return [this](const WebResult& r) { Result = r; };
    }
};

TEST_F(Client, PostSendsTheUserAgentAndTheBodyInItsStyle) {
    // In Plain style the values go out raw: "a&b" and "x y" appear unescaped, joined by "&" in the
    // order given.
    Web.Post(Service.Url("/acc"), BodyStyle::Plain, {{"nick", "a&b"}, {"pw", "x y"}}, &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    EXPECT_TRUE(Result->Ok);
    EXPECT_EQ(Result->Body, "ok");
    // A single recorded request shows the call was sent once.
    ASSERT_EQ(Service.Requests.size(), 1);
    const SeenRequest& seen = Service.Requests[0];
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Path, "/acc");
    EXPECT_EQ(seen.Header("User-Agent"), "VokSpecAccess");
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.Body, "nick=a&b&pw=x y");

    Result.reset();
    // In List style the same "&" inside a value is percent-encoded as %26.
    Web.Post(Service.Url("/acc"), BodyStyle::List, {{"nick", "a&b"}}, &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    EXPECT_EQ(Service.Requests[1].Body, "nick=a%26b");
}

// The login reply's cookie comes with attributes; the later call must send back only
// "rsid=abc123", even though it goes to another path in another body style.
TEST_F(Client, KeepsTheSessionCookieForLaterCalls) {
    Service.Answer = [](const SeenRequest& r) {
        if (r.Path == "/login") return FakeAnswer{200, "$Paris", {"Set-Cookie: rsid=abc123; Path=/; HttpOnly"}};
        return FakeAnswer{200, "ok", {}};
    };
    Web.Post(Service.Url("/login"), BodyStyle::List, {{"nick", "ann"}}, &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    Result.reset();
    Web.Post(Service.Url("/save"), BodyStyle::Plain, {{"nick", "ann"}}, &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    ASSERT_EQ(Service.Requests.size(), 2);
    EXPECT_EQ(Service.Requests[1].Header("Cookie"), "rsid=abc123");
}

// Name labels the case in test names and failure output; Answer is what the fake returns for it.
struct FailureCase {
    const char* Name;
    FakeAnswer Answer;
};

// gtest prints a failing parameter through PrintTo, so the case name is shown instead of raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class Failures : public Client, public ::testing::WithParamInterface<FailureCase> {};

// Each answer must come back as Ok false with an empty Body, even when the fake sent a body such
// as "ok" with status 500; the 400 ms time-out ends the silent case.
TEST_P(Failures, ComeBackAsAFailedResultWithoutABody) {
    Service.Answer = [answer = GetParam().Answer](const SeenRequest&) { return answer; };
    Web.SetReadTimeout(400);
    Web.Post(Service.Url("/x"), BodyStyle::List, {{"gid", "29"}}, &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    EXPECT_FALSE(Result->Ok);
    EXPECT_TRUE(Result->Body.empty());
}

// HugeReply sends 4096 bytes 64 times, 262144 bytes with a matching Content-Length, and still must
// fail; the last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, Failures,
                         ::testing::Values(FailureCase{"ServerError", FakeAnswer{500, "ok", {}}},
                                           FailureCase{"NotFound", FakeAnswer{404, "$1", {}}},
                                           FailureCase{"SilentService", FakeAnswer{200, "", {}, true}},
                                           FailureCase{"HugeReply",
                                                       FakeAnswer{200, QByteArray(4096, 'x'), {}, false, 64}}),
                         [](const auto& tp) { return std::string(tp.param.Name); });

// Listening on port 0 lets the system choose a free port; closing the probe frees it, so the
// connection attempt meets no listener.
TEST_F(Client, NoServiceListeningIsAFailedResult) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();  // nobody listens there now
    Web.Get(QUrl(QStringLiteral("http://127.0.0.1:%1/dir.txt").arg(port)), &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    EXPECT_FALSE(Result->Ok);
}

// An aborted call stops running at once, and a call whose receiver object is destroyed before the
// answer arrives never calls back; both would raise answers above zero.
TEST_F(Client, AnAbortedCallAndAGoneWindowHearNothing) {
    Service.Answer = [](const SeenRequest&) { return FakeAnswer{200, "", {}, true}; };
    int answers = 0;
    WebCall call = Web.Get(Service.Url("/a"), &Context, [&](const WebResult&) { ++answers; });
    EXPECT_TRUE(call.Running());
    call.Abort();
    EXPECT_FALSE(call.Running());

    auto window = std::make_unique<QObject>();
    Service.Answer = [](const SeenRequest&) { return FakeAnswer{200, "ok", {}}; };
    Web.Get(Service.Url("/b"), window.get(), [&](const WebResult&) { ++answers; });
    window.reset();
    // A later call on the same client still answers: the dropped ones left nothing behind.
    Web.Get(Service.Url("/c"), &Context, Keep());
    ASSERT_TRUE(WaitFor([&] { return Result.has_value(); }));
    EXPECT_TRUE(Result->Ok);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace rovan::web
