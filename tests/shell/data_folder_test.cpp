// The window and the player's files: one window at a time on a data folder,
// an empty folder installed, the shown club never written back over a newer
// file, and the history window past a damaged file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "shell/history_window.h"
#include "shell/main_window.h"
#include "shell/password_dialog.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "store/file_io.h"
#include "store/history.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

void StartUp(TForm1& w) {
    w.show();
    w.FirstPaint();
    w.CurrentSettings().SoundOn = false;
    QCoreApplication::processEvents();
}

}  // namespace

TEST(DataFolder, ASecondWindowOnTheFolderSaysItIsBusyAndWritesNothing) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    TForm1 first(folder);
    StartUp(first);
    ASSERT_FALSE(first.ClubFileFault());
    const std::string club = FileBytes(ClubFilePath(folder, false));

    ModalAnswers answers;
    answers.Press(QMessageBox::Ok);
    TForm1 second(folder);
    StartUp(second);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], QStringLiteral("The folder \"%1\" is used by another copy of the program!")
                                      .arg(QString::fromStdString(folder.string())));
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(second.ClubFileFault());
    second.close();
    EXPECT_FALSE(std::filesystem::exists(folder / "Rovan4.ini"));
    EXPECT_EQ(FileBytes(ClubFilePath(folder, false)), club);

    // Once the first one closes, the folder is free again.
    first.close();
    EXPECT_TRUE(std::filesystem::exists(folder / "Rovan4.ini"));
    TForm1 third(folder);
    StartUp(third);
    EXPECT_TRUE(third.isVisible());
    EXPECT_FALSE(third.ClubFileFault());
}

TEST(DataFolder, AnEmptyFolderIsAFirstStart) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    std::filesystem::create_directories(folder);
    ModalAnswers answers;  // no message is expected
    TForm1 w(folder);
    StartUp(w);
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ClubFileFault());
    for (bool net : {false, true}) EXPECT_EQ(CheckClubFile(ClubFilePath(folder, net)).Result, ClubCheckResult::Ok);
}

TEST(DataFolder, TheShownClubIsNeverWrittenOverTheFile) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    TForm1 w(folder);
    StartUp(w);
    w.LeaveTitle();
    // The files change after the window read them (its own end of a game, a
    // journal completed): the copy the menu shows is older.
    ClubFile club = CheckClubFile(ClubFilePath(folder, false)).Club;
    club.Members[1] = MakeMemberLine("Newer", 1.0, 37, 0, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(folder, false), club).Ok);
    const std::string newer = FileBytes(ClubFilePath(folder, false));

    w.ModeCommand();  // leaves the local club
    w.ModeCommand();  // and comes back to it
    EXPECT_EQ(FileBytes(ClubFilePath(folder, false)), newer);
    EXPECT_TRUE(w.Menu()->MemberButton(1)->text().startsWith(QStringLiteral("Newer")));

    // A game on the table: "Exit to menu" and the close write nothing either.
    ModalAnswers answers;
    const auto login = [](QWidget* d) {
        auto* dialog = qobject_cast<TFormPassword*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->NameEdit()->setText(QStringLiteral("Mr.Y"));
        dialog->PasswordEdit()->setText(QStringLiteral("x"));
        dialog->AgainEdit()->setText(QStringLiteral("x"));
        dialog->OkButton()->click();
    };
    answers.Then(login);
    w.NewPlayerCommand();
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_FALSE(w.MenuShown());
    club.Members[2] = MakeMemberLine("Newest", 0.5, 5, 0, EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(folder, false), club).Ok);
    const std::string newest = FileBytes(ClubFilePath(folder, false));
    answers.Press(QMessageBox::Yes);
    w.QuitCommand();
    ASSERT_TRUE(w.MenuShown());
    EXPECT_EQ(FileBytes(ClubFilePath(folder, false)), newest);
    answers.Then(login);
    w.NewPlayerCommand();
    ASSERT_FALSE(w.MenuShown());
    answers.Press(QMessageBox::Yes);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(FileBytes(ClubFilePath(folder, false)), newest);
}

TEST(DataFolder, TheHistoryWindowShowsTheFilesAfterADamagedOne) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    std::filesystem::create_directories(HistoryFolder(folder));
    HistoryRecord record;
    record.HName = "Kept";
    const std::string file = HistoryFileBytes({HistoryContent(record, std::tm{})});
    std::string damaged = file;
    damaged[20] ^= 1;
    ASSERT_TRUE(WriteWholeFile(HistoryFilePath(folder, 1), damaged));
    ASSERT_TRUE(WriteWholeFile(HistoryFilePath(folder, 2), file));
    TFHistory::ForgetChoice();
    TFHistory window(folder);
    ASSERT_EQ(window.FileList()->count(), 1);
    EXPECT_EQ(window.FileNumberAt(0), 2);
    EXPECT_TRUE(window.FileList()->item(0)->text().contains(QStringLiteral("I0002")));
    EXPECT_EQ(window.Grid()->item(0, 2)->text(), QStringLiteral("Kept"));
}
