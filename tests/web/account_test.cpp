// The remembered login, the field grades, and the windows' waiting and
// failure forms against a service that refuses or stays silent.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>

#include "fake_service.h"
#include "shell/account_window.h"
#include "shell/statistics_window.h"
#include "shell/world_lists_window.h"
#include "store/file_io.h"

namespace rovan::shell {
namespace {

using web::testing::FakeAnswer;
using web::testing::FakeService;
using web::testing::SeenRequest;
using web::testing::WaitFor;

// The user file must come out owner-only, read back the nick and enciphered password, and be
// refused when its layout differs; the password is stored only in enciphered form (PwC), so
// reading it back needs DecipherAccountPassword.
TEST(UserFile, IsPrivateAndRoundTripsAndAForeignFileGivesNoLogin) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("VokUser.vok")).toStdString();
    ASSERT_TRUE(WriteUserFile(path, {"ann", EncipherAccountPassword("pa#s$w d")}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Masking with 0777 keeps only the nine permission bits, so the file-type bits in st_mode do
    // not affect the comparison; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto file = ReadUserFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Nick, "ann");
    // The start-up sends "#", "$" and blanks of a stored password as "-".
    EXPECT_EQ(DecipherAccountPassword(file->PwC), "pa-s-w-d");

    // A file someone made readable for all is made private again when saved.
    ::chmod(path.c_str(), 0644);
    // Saving over an existing path must reset the mode as well, not only give new files 0600.
    ASSERT_TRUE(WriteUserFile(path, {"ann", EncipherAccountPassword("pass")}));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Each entry pairs a label, printed when the check fails, with contents ReadUserFile must
    // refuse: a header one letter off, a header and nick with no password line, and an empty file.
    const std::pair<const char*, std::string> foreign[] = {
        {"another header", "Vok Users File\r\nann\r\nxx\r\n"},
        {"no password", "Vok User File\r\nann\r\n"},
        {"empty", ""},
    };
    for (const auto& [what, text] : foreign) {
        ASSERT_TRUE(WriteWholeFile(path, text));
        EXPECT_FALSE(ReadUserFile(path)) << what;
    }
    // Text that was never enciphered gives a result that tests false, so it is not taken as a
    // password.
    EXPECT_FALSE(DecipherAccountPassword("not enciphered"));
    EXPECT_TRUE(DeleteUserFile(path));
    // After deletion the same path reads as no login, the same outcome as a foreign file.
    EXPECT_FALSE(ReadUserFile(path));
}

// One row: the text, the field it is graded as, and the integer FieldGrade must return; in the
// table 3 marks accepted texts, 1 length or format failures, and 2 the Cyrillic ones.
struct GradeCase {
    const char* Text;
    AccountField Field;
    int Grade;
};

// The rows bracket the limits: a nick of 1 or 13 characters gets 1 and one of 2 gets 3, a password
// of 3 gets 1 and one of 4 gets 3, and an e-mail needs an "@" with text on both sides.
TEST(FieldGrade, FollowsTheLimitsAndTheCharacterSets) {
    const GradeCase cases[] = {
        {"ab", AccountField::Nick, 3},
        {"a", AccountField::Nick, 1},
        {"abcdefghijklm", AccountField::Nick, 1},  // 13 characters
        {"abЖ", AccountField::Nick, 2},            // Cyrillic: invalid for a nick
        {"Москва", AccountField::City, 2},         // and enough for a city
        {"", AccountField::City, 1},
        {"a b", AccountField::City, 1},  // no blanks
        {"abc", AccountField::Password, 1},
        {"abcd", AccountField::Password, 3},
        {"@ab", AccountField::EMail, 1},
        {"ab@", AccountField::EMail, 1},
        {"a@b", AccountField::EMail, 3},
        {"ab", AccountField::EMail, 1},  // no "@"
    };
    // fromUtf8 turns the UTF-8 literals into real characters, so "Ж" reaches FieldGrade as one
    // character and not two bytes; the text is printed with any failure.
    for (const GradeCase& c : cases) EXPECT_EQ(FieldGrade(QString::fromUtf8(c.Text), c.Field), c.Grade) << c.Text;
}

// SetUp points the web layer at the fake's port and resets the addresses to their defaults, so
// every window in these tests talks only to the fake.
struct WindowsOnAFake : ::testing::Test {
    FakeService Service;
    web::WebServices Web;
    void SetUp() override {
        web::SetServiceBase(Service.Base());
        Web.Addresses() = web::ServiceAddresses{};
    }
};

// The fake refuses with "no" under status 200, so the refusal comes from the reply text, not from
// the HTTP status.
TEST_F(WindowsOnAFake, ALoginRefusedShowsTheWindowsOwnFailureText) {
    Service.Answer = [](const SeenRequest&) { return FakeAnswer{200, "no", {}}; };
    // The user file lies in a folder that does not exist, so no stored login can be read from it.
    AccountSession account(Web, "/nonexistent/VokUser.vok");
    TFAcc1 window(account, 0);
    window.findChild<QLineEdit*>(QStringLiteral("EditNick"))->setText(QStringLiteral("ann"));
    window.findChild<QLineEdit*>(QStringLiteral("EditPassword"))->setText(QStringLiteral("secret"));
    // setText does not emit textEdited, so the test emits it itself, as a user's typing would.
    emit window.findChild<QLineEdit*>(QStringLiteral("EditPassword"))->textEdited(QStringLiteral("secret"));
    window.LoginButton()->click();
    // WaitFor runs the event loop until the window stops waiting or eight seconds pass.
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }));
    EXPECT_EQ(window.Status()->text(), QStringLiteral("Login failed!"));
    EXPECT_EQ(account.State(), NotLoggedIn);
    EXPECT_TRUE(window.LoginButton()->isEnabled());
}

// The fake takes the request and never answers; a 300 ms read time-out lets the call fail well
// within WaitFor's limit.
TEST_F(WindowsOnAFake, ASilentServiceLeavesTheWindowUsableAndEndsInNoConnect) {
    Service.Answer = [](const SeenRequest&) { return FakeAnswer{200, "", {}, true}; };
    Web.Client().SetReadTimeout(300);
    Settings settings;
    // The window starts its request in the constructor, as it is already waiting on the next line.
    TFStat window(Web, settings, {});
    EXPECT_TRUE(window.Waiting());
    EXPECT_EQ(window.Status()->text(), QStringLiteral("Please wait..."));
    // Waiting, the window still answers: its events run.
    QTest::qWait(20);
    EXPECT_TRUE(window.isEnabled());
    ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); }));
    // After the time-out the failure text appears in the first value field.
    EXPECT_EQ(window.Value(1)->text(), QStringLiteral("No Connect"));
}

TEST_F(WindowsOnAFake, HostileListRepliesShowWhatTheyCanAndNoMore) {
    // Wrong markers, truncated records and far more than ten of them.
    std::string many;
    // Record i reads "$i 29 (500 - i) ni 1-001 C M*", e.g. "$1 29 499 n1 1-001 C M*", giving forty
    // well-formed entries with falling scores.
    for (int i = 1; i <= 40; ++i)
        many += "$" + std::to_string(i) + " 29 " + std::to_string(500 - i) + " n" + std::to_string(i) + " 1-001 C M*";
    const QByteArray replies[] = {"ok", "$1 29 100", QByteArray::fromStdString(many), "$*$*$*", "no"};
    Settings settings;
    ClubFile club;
    for (const QByteArray& reply : replies) {
        Service.Answer = [reply](const SeenRequest&) { return FakeAnswer{200, reply, {}}; };
        // A fresh window for each reply, so rows from one reply cannot carry over to the next.
        TFormServerRead window(Web, nullptr, settings, club, club, 3);
        ASSERT_TRUE(WaitFor([&] { return !window.Waiting(); })) << reply.left(20).toStdString();
        // Every reply must end the waiting, and none may fill more than ten rows.
        EXPECT_LE(window.Table()->rowCount(), 10) << reply.left(20).toStdString();
    }
}

}  // namespace
}  // namespace rovan::shell
