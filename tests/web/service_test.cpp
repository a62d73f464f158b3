// The client against the real rovan-services: every call of the accounts,
// the account records, the world lists, the statistics and the directory
// through the program's one client, and the windows over it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "real_service.h"
#include "shell/account_game.h"
#include "shell/account_window.h"
#include "shell/statistics_window.h"
#include "shell/world_lists_window.h"
#include "shell/world_result_window.h"
#include "web/services.h"

namespace rovan::web {
namespace {

using testing::RealService;
using testing::WaitFor;

// Runs one call and waits (bounded) for its answer.
template <typename T, typename Start>
std::optional<T> Answer(Start start) {
    // Stays empty when no callback arrives within 15000 ms, so callers can tell "no answer"
    // (nullopt) from an answer that is false or empty.
    std::optional<T> answer;
    QObject context;
    start(&context, [&](const T& value) { answer = value; });
    WaitFor([&] { return answer.has_value(); }, 15000);
    return answer;
}

// Every test needs the real service. SetUp asserts that it is ready, points the service base at
// it, and only then resets the client's addresses to their defaults.
struct WithService : ::testing::Test {
    RealService Service;
    WebServices Web;
    void SetUp() override {
        ASSERT_TRUE(Service.Ready());
        SetServiceBase(Service.Base());
        Web.Addresses() = ServiceAddresses{};
    }
    // Fills every field the register call sends; across the tests only the nick and the first
    // country vary.
    TVokUser NewUser(const std::string& nick, const std::string& country1 = "France") {
        TVokUser u;
        u.Nick = nick;
        u.Pw = "secret1";
        u.City = "Paris";
        u.Country1 = country1;
        u.Country2 = "1-010";
        u.Sex = "W";
        u.EMail = "me@x.fr";
        u.DateR = "12.12.2026";
        u.R01 = u.R02 = u.R03 = "xxx";
        return u;
    }
    // -1 stands for "no answer in time", so it cannot be confused with 0, which the tests expect
    // for a fresh nick, or with 1 for a nick already taken.
    int Register(const TVokUser& u) {
        return Answer<int>([&](QObject* c, auto done) { Web.Register(u, c, done); }).value_or(-1);
    }
    // Folds "no answer" and "refused" into one nullopt.
    std::optional<TVokUser> LogIn(const std::string& nick, const std::string& pw) {
        return Answer<std::optional<TVokUser>>([&](QObject* c, auto done) { Web.LogIn(nick, pw, c, done); })
            .value_or(std::nullopt);
    }
};

// The first registration of "ann" must give 0 although "Unknown" contains "no", and the second one
// gives 1. A wrong password returns no user. The right one returns the city, country and sex
// stored at registration, after which the service counts one account.
TEST_F(WithService, RegisterLogInAndACountryHoldingNoIsNoRefusal) {
    // "Unknown" holds the letters of the refusal marker.
    EXPECT_EQ(Register(NewUser("ann", "Unknown")), 0);
    EXPECT_EQ(Register(NewUser("ann")), 1);
    EXPECT_FALSE(LogIn("ann", "wrong1"));
    const auto user = LogIn("ann", "secret1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->City, "Paris");
    EXPECT_EQ(user->Country1, "Unknown");
    EXPECT_EQ(user->Sex, "W");
    EXPECT_EQ(Answer<int>([&](QObject* c, auto done) { Web.AccountCount(c, done); }), 1);
}

// The save is refused from a WebServices that never logged in and accepted from the one that did,
// so it depends on state left by LogIn.
TEST_F(WithService, TheProfileSaveRidesOnTheLoginsCookie) {
    ASSERT_EQ(Register(NewUser("bob")), 0);
    TInfo14 info;
    info.Name1 = "Bob Lee";
    info.About = "cards & chess + more";
    // A client without the login's cookie is refused.
    WebServices stranger;
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { stranger.SaveProfile("bob", info, c, done); }), false);
    ASSERT_TRUE(LogIn("bob", "secret1"));
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.SaveProfile("bob", info, c, done); }), true);
    // The read-back shows "&" and "+" unchanged, which the Plain body style allows because it
    // sends values raw.
    const auto read = Answer<std::optional<TInfo14>>([&](QObject* c, auto done) { Web.ReadProfile("bob", c, done); });
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->Name1, "Bob Lee");
    EXPECT_EQ((*read)->About, "cards & chess + more");  // plain form: "&" and "+" arrive as they were
}

// Worked numbers: after the start step the stored record shows Kon 1 and rating -199.95. After the
// end step with SetResult(100, 100, true) it shows rating 100.05, Score 100 and KonL 1. The lone
// rating 100.05 then has place 1 and heads a one-entry top ten.
TEST_F(WithService, AFirstCountedWinOfOneHundredRatesOneHundredPointZeroFive) {
    ASSERT_EQ(Register(NewUser("cleo")), 0);
    ASSERT_TRUE(LogIn("cleo", "secret1"));
    shell::AccountSession account(Web, std::filesystem::path("/nonexistent/VokUser.vok"));
    account.Accept(*LogIn("cleo", "secret1"));
    account.SetState(AccountGameOn);

    // AtStart holds the record as it was before the start step (Kon 0), while the service's copy
    // read next already shows Kon 1.
    shell::TFAccGame start(account, shell::TFAccGame::Step::Start, {});
    ASSERT_TRUE(start.Run());
    EXPECT_EQ(start.AtStart().Kon, 0);
    const auto charged = Answer<std::optional<TVokGame>>(
        [&](QObject* c, auto done) { Web.ReadAccountRecord("cleo", "secret1", c, done); });
    ASSERT_TRUE(charged && *charged);
    EXPECT_EQ((*charged)->Kon, 1);
    EXPECT_NEAR((*charged)->Rating, -199.95, 1e-6);

    shell::TFAccGame end(account, shell::TFAccGame::Step::End, {});
    end.SetResult(100, 100, true);
    ASSERT_TRUE(end.Run());
    EXPECT_NEAR(end.Saved().Rating, 100.05, 1e-6);
    EXPECT_EQ(end.Saved().KonL, 1);
    const auto stored = Answer<std::optional<TVokGame>>(
        [&](QObject* c, auto done) { Web.ReadAccountRecord("cleo", "secret1", c, done); });
    ASSERT_TRUE(stored && *stored);
    EXPECT_NEAR((*stored)->Rating, 100.05, 1e-6);
    EXPECT_EQ((*stored)->Score, 100);
    EXPECT_EQ(Answer<int>([&](QObject* c, auto done) { Web.RatingPlace(100.05, c, done); }), 1);
    const auto top =
        Answer<std::optional<std::vector<TVokTop10>>>([&](QObject* c, auto done) { Web.AccountTopTen(c, done); });
    ASSERT_TRUE(top && *top && (*top)->size() == 1u);
    EXPECT_EQ((*top)->front().Nick, "cleo");
    EXPECT_NEAR((*top)->front().Rating, 100.05, 1e-6);
}

// Both sends of list 29 answer place 1 at the time they are sent. Emil's 300 then ranks above
// dora's 250, so the list shows emil first and dora at place 2. The game count is 2.
TEST_F(WithService, WorldListsTakeAResultAndShowItsPlace) {
    WorldResult result{29, "dora", "Oslo", "1-033", "W", 250};
    EXPECT_EQ(Answer<int>([&](QObject* c, auto done) { Web.SendWorldResult(result, c, done); }), 1);
    result.Nick = "emil";
    result.Score = 300;
    EXPECT_EQ(Answer<int>([&](QObject* c, auto done) { Web.SendWorldResult(result, c, done); }), 1);
    const auto list =
        Answer<std::optional<std::vector<TVokRecord>>>([&](QObject* c, auto done) { Web.WorldList(29, c, done); });
    ASSERT_TRUE(list && *list);
    ASSERT_EQ((*list)->size(), 2u);
    EXPECT_EQ((*list)->at(0).Nick, "emil");
    EXPECT_EQ((*list)->at(1).Place, 2);
    EXPECT_EQ(Answer<int>([&](QObject* c, auto done) { Web.WorldGamesCount(29, c, done); }), 2);
    // OwnPlace finds dora by nick and city at place 2. An unknown nick gives an answer holding an
    // empty list, not nullopt.
    const auto own = Answer<std::optional<std::vector<TVokRecord>>>(
        [&](QObject* c, auto done) { Web.OwnPlace(29, "dora", "Oslo", c, done); });
    ASSERT_TRUE(own && *own && !(*own)->empty());
    EXPECT_EQ((*own)->front().Place, 2);
    const auto none = Answer<std::optional<std::vector<TVokRecord>>>(
        [&](QObject* c, auto done) { Web.OwnPlace(29, "nobody", "Oslo", c, done); });
    ASSERT_TRUE(none && *none);
    EXPECT_TRUE((*none)->empty());
    // The read of a long list tightened the client's time-out, and it stays.
    EXPECT_EQ(Web.Client().ReadTimeout(), LongReadTimeoutMs);
}

// One installation, one like by "fred" and one game report are sent, and each shows up as a count
// of 1 in Stat1–Stat3. Stat4 holds the liker's nick. The -40 given to GameStatisticsFields reads
// back as 40 in StatX[4].
TEST_F(WithService, StatisticsCountTheStartsTheLikeAndTheGames) {
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.Installation(29, true, c, done); }), true);
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.Like(29, "fred", c, done); }), true);
    const auto fields = GameStatisticsFields({true, false, -40, false, false});
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.GameStatisticsReport(29, fields, c, done); }), true);
    const auto stat = Answer<std::optional<TVokStat>>([&](QObject* c, auto done) { Web.ReadStatistics(29, c, done); });
    ASSERT_TRUE(stat && *stat);
    EXPECT_EQ((*stat)->Stat1, 1);
    EXPECT_EQ((*stat)->Stat2, 1);
    EXPECT_EQ((*stat)->Stat3, 1);
    EXPECT_EQ((*stat)->Stat4, "fred");
    EXPECT_EQ((*stat)->StatX[1], 1);
    EXPECT_EQ((*stat)->StatX[4], 40);
}

// Encodes a 200×240 solid-colour picture as JPEG in memory through a QBuffer, so no file is
// involved.
TEST_F(WithService, ThePhotoGoesUpAndComesBackAsAPicture) {
    ASSERT_EQ(Register(NewUser("gina")), 0);
    ASSERT_TRUE(LogIn("gina", "secret1"));
    QImage picture(200, 240, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.UploadPhoto("gina", jpeg, c, done); }), true);
    // The outer optional means an answer arrived, and the inner one means a photo exists; the
    // image read back must be non-null.
    const auto photo = Answer<std::optional<QImage>>([&](QObject* c, auto done) { Web.Photo("gina", c, done); });
    ASSERT_TRUE(photo && *photo);
    EXPECT_FALSE((*photo)->isNull());
    // Nobody's photo is none, not a failure to crash on.
    const auto missing = Answer<std::optional<QImage>>([&](QObject* c, auto done) { Web.Photo("nobody", c, done); });
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
}

// All three addresses first point away from the service, so only the directory read can set them
// back to its /acc, /world and /stat paths. The read must also set WorldTopTenOpen.
TEST_F(WithService, TheDirectoryPointsTheClientAtTheServices) {
    ServiceAddresses& where = Web.Addresses();
    where.Acc = where.World = where.Stat = QStringLiteral("http://127.0.0.1:1/elsewhere");
    EXPECT_EQ(Answer<bool>([&](QObject* c, auto done) { Web.ReadDirectory(c, done); }), true);
    EXPECT_EQ(where.Acc, Service.Base() + QStringLiteral("/acc"));
    EXPECT_EQ(where.World, Service.Base() + QStringLiteral("/world"));
    EXPECT_EQ(where.Stat, Service.Base() + QStringLiteral("/stat"));
    EXPECT_TRUE(where.WorldTopTenOpen);
}

// Drives the login through the window's own widgets, waits until the first result field reads "0",
// and checks that the button becomes "Sign out". It then checks that a second click logs out, with
// the state read at once, without waiting.
TEST_F(WithService, TheAccountWindowLogsInAndFillsItsTabs) {
    ASSERT_EQ(Register(NewUser("hana")), 0);
    shell::AccountSession account(Web, std::filesystem::path("/nonexistent/VokUser.vok"));
    shell::TFAcc1 window(account, 0);
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("EditNick"))->setText(QStringLiteral("hana"));
    window.findChild<QLineEdit*>(QStringLiteral("EditPassword"))->setText(QStringLiteral("secret1"));
    // Qt emits textEdited only for user edits, not for setText, so the test emits it directly; the
    // login button is expected to be enabled right after.
    window.findChild<QLineEdit*>(QStringLiteral("EditPassword"))->textEdited(QStringLiteral("secret1"));
    ASSERT_TRUE(window.LoginButton()->isEnabled());
    window.LoginButton()->click();
    EXPECT_TRUE(window.Waiting());
    EXPECT_FALSE(window.LoginButton()->isEnabled());  // one call at a time
    ASSERT_TRUE(
        WaitFor([&] { return !window.Waiting() && account.IsLoggedIn() && window.Results()[0] == "0"; }, 15000));
    EXPECT_EQ(account.State(), LoggedIn);
    EXPECT_EQ(window.LoginButton()->text(), QStringLiteral("Sign out"));
    EXPECT_EQ(window.Results()[6], QStringLiteral("1"));  // the place of a rating 0 among no rated accounts
    window.LoginButton()->click();
    EXPECT_EQ(account.State(), NotLoggedIn);
}

// The window starts reading as soon as it is built, hence the wait before any click. On a fresh
// service the figures read "0".
TEST_F(WithService, TheStatisticsWindowShowsTheFiguresAndSendsTheLike) {
    Settings settings;
    settings.LikeSent = false;
    settings.PassportNick = "Incognito";
    int saves = 0;
    shell::TFStat window(Web, settings, [&] { ++saves; });
    window.SetNickAsker([] { return QStringLiteral("ivan"); });
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }, 15000));
    EXPECT_EQ(window.Value(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(window.Value(3)->text(), QStringLiteral("0"));
    ASSERT_TRUE(window.LikeButton()->isEnabled());
    // With the asker returning "ivan", the Like click stores that nick as the passport nick, sets
    // LikeSent and calls the save callback once. The like count becomes 1, the nick is shown, and
    // the button stays disabled afterwards.
    window.LikeButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }, 15000));
    EXPECT_EQ(settings.PassportNick, "ivan");
    EXPECT_TRUE(settings.LikeSent);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(window.Value(3)->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Value(4)->text(), QStringLiteral("ivan"));
    EXPECT_FALSE(window.LikeButton()->isEnabled());
}

// Sending 321 with jack's passport reaches place 1, shown at the end of the status. Both the send
// and passport buttons are then disabled, so a series goes up once.
TEST_F(WithService, TheSendWindowPutsTheSeriesOnTheListsOnceAndTheListsShowIt) {
    Settings settings;
    settings.PassportNick = "jack";
    settings.PassportCity = "Rome";
    settings.PassportCountry = "1-020";
    settings.PassportSex = "M";
    shell::TFormServerWrite send(Web, settings, 321, {});
    EXPECT_EQ(send.PassportLine(0)->text(), QStringLiteral("jack"));
    ASSERT_TRUE(send.SendButton()->isEnabled());
    send.SendButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !send.Waiting(); }, 15000));
    EXPECT_EQ(send.PlaceReached(), 1);
    EXPECT_TRUE(send.Status()->text().endsWith(QStringLiteral(": 1")));
    EXPECT_FALSE(send.SendButton()->isEnabled());  // sent once
    EXPECT_FALSE(send.PassportButton()->isEnabled());

    // The read window built over the same client then shows one row, whose second column ends with
    // "jack" and whose fifth column holds 321.
    ClubFile club;
    server::TableService tables(Web.Client(), Web.Addresses().Tables);
    shell::TFormServerRead lists(Web, &tables, settings, club, club, 3);
    ASSERT_TRUE(WaitFor([&] { return !lists.Waiting(); }, 15000));
    ASSERT_EQ(lists.Table()->rowCount(), 1);
    EXPECT_TRUE(lists.Table()->item(0, 1)->text().endsWith(QStringLiteral("jack")));
    EXPECT_EQ(lists.Table()->item(0, 4)->text(), QStringLiteral("321"));
    // The tournament view reads the table service: no games yet is an empty list, not a failure.
    lists.ShowView(5);
    ASSERT_TRUE(WaitFor([&] { return !lists.Waiting(); }, 15000));
    EXPECT_EQ(lists.Table()->rowCount(), 0);
    EXPECT_TRUE(lists.Status()->text().isEmpty()) << lists.Status()->text().toStdString();
}

// With the world address on port 1 of localhost, the send fails. The status shows the fixed
// message, the place stays 0 and the send button stays enabled for another try.
TEST_F(WithService, ASendThatFailsSaysSoAndMayBeTriedAgain) {
    Settings settings;
    Web.Addresses().World = QStringLiteral("http://127.0.0.1:1/world");
    shell::TFormServerWrite send(Web, settings, 100, {});
    send.SendButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !send.Waiting(); }, 15000));
    EXPECT_EQ(send.Status()->text(), QStringLiteral("Unable to write the result of the game!"));
    EXPECT_EQ(send.PlaceReached(), 0);
    EXPECT_TRUE(send.SendButton()->isEnabled());
}

}  // namespace
}  // namespace rovan::web
