// Start-up with the player's files: the first start installs, a damaged club
// closes the program after its message and writes nothing, a read-only club
// warns and is never written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>

#include "shell/main_window.h"
#include "shell/title_screen.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "store/file_io.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

std::filesystem::path LocalClub(const std::filesystem::path& folder) { return ClubFilePath(folder, false); }

// Runs the start-up of a shown window.
void StartUp(TForm1& w) {
    w.show();
    w.FirstPaint();
    QCoreApplication::processEvents();
}

}  // namespace

TEST(StartUp, FirstStartInstallsFreshClubsAndShowsTheTitle) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    ASSERT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(folder.filename(), "Rovan4");
    EXPECT_EQ(folder.parent_path().filename(), "Rovan-Tessel");

    TForm1 w(folder);
    StartUp(w);
    for (bool net : {false, true}) {
        const ClubCheck check = CheckClubFile(ClubFilePath(folder, net));
        EXPECT_EQ(check.Result, ClubCheckResult::Ok) << net;
        for (std::size_t k = 1; k <= 5; ++k) EXPECT_TRUE(check.Club.Members[k].Empty());
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.TitleShown());
    EXPECT_FALSE(w.ClubFileFault());

    // A click on the title leaves it for the menu.
    QTest::mouseClick(w.Title(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_FALSE(w.TitleShown());
    EXPECT_TRUE(w.MenuShown());
    EXPECT_TRUE(w.MainTimer()->isActive());
    EXPECT_TRUE(w.Menu()->MemberButton(1)->text().contains(QStringLiteral("###")));

    // Closing from the menu asks nothing and saves the settings.
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder / "Rovan4.ini"));
}

// A damaged or missing club file: one message that names the fault and the
// file's path, the window closes, and nothing at all is written in this run
// (neither club file nor the settings).
struct DamageCase {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Damage;
    const char* Word;
};

class DamagedClub : public ::testing::TestWithParam<DamageCase> {};

TEST(StartUp, ReleasingAnyKeyLeavesTheTitleButNotBeforeTheStartUp) {
    TempDataHome home;
    TForm1 w(home.DataFolder());
    w.show();
    // The start-up has not run yet: the title stays.
    QTest::keyRelease(w.Title(), Qt::Key_Space);
    EXPECT_TRUE(w.TitleShown());
    w.FirstPaint();
    QTest::keyRelease(w.Title(), Qt::Key_Space);
    EXPECT_FALSE(w.TitleShown());
    EXPECT_TRUE(w.MenuShown());
}

TEST_P(DamagedClub, ShowsTheMessageClosesAndWritesNothing) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    ASSERT_TRUE(InstallDataFolder(folder));
    GetParam().Damage(LocalClub(folder));
    const bool existed = std::filesystem::exists(LocalClub(folder));
    const std::string before = existed ? FileBytes(LocalClub(folder)) : std::string();
    const std::string netBefore = FileBytes(ClubFilePath(folder, true));

    ModalAnswers answers;
    answers.Press(QMessageBox::Ok);
    TForm1 w(folder);
    StartUp(w);

    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_TRUE(answers.Texts()[0].startsWith(QString::fromUtf8(GetParam().Word))) << answers.Texts()[0].toStdString();
    EXPECT_TRUE(answers.Texts()[0].contains(QString::fromStdString(LocalClub(folder).string())));
    EXPECT_TRUE(w.ClubFileFault());
    EXPECT_FALSE(w.isVisible());
    w.close();  // a second close writes nothing either
    EXPECT_EQ(std::filesystem::exists(LocalClub(folder)), existed);
    if (existed) {
        EXPECT_EQ(FileBytes(LocalClub(folder)), before);
    }
    EXPECT_EQ(FileBytes(ClubFilePath(folder, true)), netBefore);
    EXPECT_FALSE(std::filesystem::exists(folder / "Rovan4.ini"));
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, DamagedClub,
    ::testing::Values(DamageCase{"missing", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
                                 "Can`t find the file"},
                      DamageCase{"member line of 58 characters",
                                 [](const std::filesystem::path& p) {
                                     std::string bytes = FileBytes(p);
                                     bytes.erase(10, 1);  // line 1 loses one blank of its name
                                     WriteWholeFile(p, bytes);
                                 },
                                 "The incorrect file"},
                      DamageCase{"checksum wrong",
                                 [](const std::filesystem::path& p) {
                                     std::string bytes = FileBytes(p);
                                     bytes[0] = 'X';  // the first name's first character changes
                                     WriteWholeFile(p, bytes);
                                 },
                                 "The incorrect file"}),
    [](const ::testing::TestParamInfo<DamageCase>& param) {
        std::string name = param.param.Name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(StartUp, ReadOnlyClubWarnsAndIsNeverWritten) {
    TempDataHome home;
    const auto folder = home.DataFolder();
    ASSERT_TRUE(InstallDataFolder(folder));
    std::filesystem::permissions(LocalClub(folder), std::filesystem::perms::owner_read);
    const std::string before = FileBytes(LocalClub(folder));

    ModalAnswers answers;
    answers.Press(QMessageBox::Ok);
    TForm1 w(folder);
    StartUp(w);
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_TRUE(answers.Texts()[0].contains(QStringLiteral("has incorrect attributes")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ClubFileFault());
    w.LeaveTitle();
    w.ModeCommand();  // would save the club being left
    w.close();
    EXPECT_EQ(FileBytes(LocalClub(folder)), before);
}
