// The menu's commands and the shell's own windows on the real main window.

#include <gtest/gtest.h>

#include <QTest>

#include "lang/catalogue.h"
#include "shell/account_window.h"
#include "shell/main_window.h"
#include "shell/password_dialog.h"
#include "shell/top_ten_window.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "store/file_io.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

struct Menu {
    Menu() : w(home.DataFolder()) {
        w.show();
        w.FirstPaint();
        w.CurrentSettings().SoundOn = false;
        w.LeaveTitle();
    }
    ~Menu() { lang::SetLanguage(0); }
    TempDataHome home;
    TForm1 w;
};

QString Word(const char* key, int language) {
    const std::string_view w = lang::Word(key, language);
    return QString::fromUtf8(w.data(), qsizetype(w.size()));
}

}  // namespace

// The help opens in the player's language where the program has a page in
// it, else in English with a word that says so; a browser that cannot be
// started is reported with the page's place.
TEST(Commands, HelpOpensThePageOfTheLanguageElseEnglishAndSaysWhenNoBrowserStarts) {
    Menu m;
    std::vector<QUrl> opened;
    bool browser = true;
    m.w.SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return browser;
    });
    ModalAnswers answers;
    // English: the English page, nothing said.
    m.w.HelpCommand();
    EXPECT_TRUE(answers.Texts().empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), m.w.HelpPage().string());
    EXPECT_EQ(m.w.HelpPage().filename(), "index.html");
    const auto page = ReadWholeFile(m.w.HelpPage());
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("<html"), std::string::npos);

    // A language without its own page: told, then the English page.
    for (int language = 1; language < lang::LanguageCount; ++language) {
        if (TForm1::HasHelpPage(language)) continue;
        m.w.CurrentSettings().Language = static_cast<std::uint8_t>(language);
        lang::SetLanguage(language);
        answers.Press(QMessageBox::Ok);
        m.w.HelpCommand();
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(answers.Texts()[0],
                  Word("The help is not translated into your language: it opens in English.", language));
        EXPECT_EQ(opened.back().toLocalFile().toStdString(), (m.home.DataFolder() / "Help" / "index.html").string());
        break;
    }
    m.w.CurrentSettings().Language = 0;
    lang::SetLanguage(0);

    // No browser: the player learns where the page is.
    browser = false;
    answers.Press(QMessageBox::Ok);
    m.w.HelpCommand();
    ASSERT_FALSE(answers.Texts().empty());
    EXPECT_TRUE(answers.Texts().back().startsWith(QStringLiteral("No browser could be started.")));
    EXPECT_TRUE(answers.Texts().back().contains(QString::fromStdString(m.w.HelpPage().string())));
    EXPECT_TRUE(answers.AllAnswered());
}

TEST(Commands, CaptionClickCyclesSevenColours) {
    Menu m;
    m.w.CurrentSettings().CaptionColour = 6;
    m.w.CaptionCommand();
    EXPECT_EQ(m.w.CurrentSettings().CaptionColour, 7);
    EXPECT_EQ(m.w.Menu()->View().CaptionColour, 7);
    m.w.CaptionCommand();
    EXPECT_EQ(m.w.CurrentSettings().CaptionColour, 1);
}

TEST(Commands, ModeSwitchesTheClubAndTheTopTenFollows) {
    Menu m;
    // A record in the net club only: the top ten of the mode shows it.
    ClubFile net = CheckClubFile(ClubFilePath(m.home.DataFolder(), true)).Club;
    net.Records[1] = MakeRecordLine("Netta", 321);
    ASSERT_TRUE(WriteClubFile(ClubFilePath(m.home.DataFolder(), true), net).Ok);
    m.w.close();
    TForm1 w(m.home.DataFolder());
    w.show();
    w.FirstPaint();
    w.LeaveTitle();
    w.CurrentSettings().SoundOn = false;

    w.ModeCommand();
    EXPECT_TRUE(w.CurrentSettings().Multiplayer);
    EXPECT_TRUE(w.MenuShown());
    TFormTopTen topTen(w.ActiveClub(), true, &w);
    EXPECT_EQ(topTen.Heading(), QStringLiteral("WINDOWS. NET GAMES"));
    EXPECT_EQ(topTen.NameText(1), QStringLiteral("1.Netta"));
    EXPECT_EQ(topTen.ScoreText(1), QStringLiteral("321"));
    w.ModeCommand();
    EXPECT_FALSE(w.CurrentSettings().Multiplayer);
    TFormTopTen local(w.ActiveClub(), false, &w);
    EXPECT_EQ(local.Heading(), QStringLiteral("WINDOWS. LOCAL GAMES WITH PC"));
    EXPECT_NE(local.NameText(1), QStringLiteral("1.Netta"));
}

TEST(Commands, RussianChangesTheMenuThePopupAndTheCaptionPicture) {
    Menu m;
    m.w.CurrentSettings().Language = 1;
    m.w.ApplyLanguage();
    EXPECT_EQ(m.w.Menu()->NewPlayerButton()->text(), Word("New Player", 1));
    EXPECT_EQ(m.w.Menu()->ExitButton()->text(), Word("Exit", 1));
    EXPECT_EQ(m.w.QuitItem()->text(), Word("Exit to menu", 1));
    EXPECT_EQ(m.w.Menu()->View().LanguageSuffix, QStringLiteral("Rus"));
    EXPECT_NE(m.w.Menu()->NewPlayerButton()->text(), QStringLiteral("New Player"));
    // With the score column replaced by the rating the heading follows.
    m.w.CurrentSettings().Language = 0;
    m.w.CurrentSettings().ClubColumn = 2;
    m.w.ApplyLanguage();
    EXPECT_EQ(m.w.Menu()->HeadingPanel()->text(), QStringLiteral(" The members of club    Games   Rating "));
}

TEST(Commands, AccountIconOpensTheAccountWindow) {
    Menu m;
    ModalAnswers answers;
    bool accountWindow = false;
    answers.Then([&](QWidget* dialog) {
        accountWindow = qobject_cast<TFAcc1*>(dialog) != nullptr;
        static_cast<QDialog*>(dialog)->reject();
    });
    const QRect icon = m.w.Menu()->Layout().ImAc;
    QTest::mouseClick(m.w.Menu(), Qt::LeftButton, Qt::NoModifier, icon.center());
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(accountWindow);
}

TEST(Commands, NewPlayerNeedsANameAndTwoEqualPasswords) {
    const ClubFile club = NewClubFile();
    struct Case {
        const char* What;
        QString Name, Password, Again;
        const char* Message;  // nullptr: accepted
    };
    const Case cases[] = {
        {"empty name", QString(), "ab", "ab", "Incorrect name!"},
        {"passwords differ", "Mr.X", "ab", "ac", "The passwords do not coincide!"},
        {"accepted", "Mr.X", "ab", "ab", nullptr},
    };
    for (const Case& c : cases) {
        TFormPassword d(club, GuestSlot);
        EXPECT_EQ(d.NameEdit()->text(), QStringLiteral("Mr.X")) << c.What;
        EXPECT_EQ(d.PasswordEdit()->maxLength(), 5);
        EXPECT_EQ(d.NameEdit()->maxLength(), 20);
        d.NameEdit()->setText(c.Name);
        d.PasswordEdit()->setText(c.Password);
        d.AgainEdit()->setText(c.Again);
        ModalAnswers answers;
        if (c.Message) answers.Press(QMessageBox::Ok);
        d.OkButton()->click();
        if (c.Message) {
            ASSERT_EQ(answers.Texts().size(), 1u) << c.What;
            EXPECT_EQ(answers.Texts()[0], QString::fromUtf8(c.Message)) << c.What;
            EXPECT_NE(d.result(), QDialog::Accepted) << c.What;
        } else {
            EXPECT_EQ(d.result(), QDialog::Accepted) << c.What;
            EXPECT_EQ(d.Login().ProfileSlot, GuestSlot);
            EXPECT_EQ(d.Login().ProfileName, "Mr.X                ");
        }
    }
}

TEST(MenuScreenAnimation, BoardTurnsItsPageAtSecondOneInAverageWindow2) {
    Menu m;
    m.w.CurrentSettings().WindowSize = 4;
    m.w.WindowSizeChanged();
    menu::MenuScreen* menu = m.w.Menu();
    ASSERT_TRUE(menu->Layout().Clocks);
    const QDate day(2026, 12, 12);
    // The ticks of this test only: the real clock's would turn the board too.
    m.w.MainTimer()->stop();
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 14, 1)));
    EXPECT_EQ(menu->BoardPageShown(), 1);
    // The figure's call fails (no service): the board takes its failure form.
    QElapsedTimer clock;
    clock.start();
    while (!menu->BoardHint().endsWith(QStringLiteral(": NO CONNECT")) && clock.elapsed() < 5000) QTest::qWait(10);
    EXPECT_TRUE(menu->BoardHint().endsWith(QStringLiteral(": NO CONNECT")));
    // A second tick within second 01 does not draw the board again.
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 20, 1, 500)));
    EXPECT_EQ(menu->BoardPageShown(), 1);
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 20, 2)));
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 20, 1)));
    EXPECT_EQ(menu->BoardPageShown(), 7);
    // Minute 5 would be the balance page: without an account it is page 7.
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 5, 2)));
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 5, 1)));
    EXPECT_EQ(menu->BoardPageShown(), 7);

    const int phase = menu->FlamePhase();
    menu->AnimateMainMenu(QDateTime(day, QTime(10, 5, 3)));
    EXPECT_EQ(menu->FlamePhase(), (phase + 1) % 6);

    // "Average window 1" shows neither clock nor board.
    m.w.CurrentSettings().WindowSize = 3;
    m.w.WindowSizeChanged();
    EXPECT_FALSE(menu->Layout().Clocks);
    EXPECT_EQ(menu->size(), QSize(990, 650));
}
