// The new user's path through the real window: "New Player", a name and
// passwords, a whole game with the mouse, "Exit to menu", and the member in
// the club table and in the history; then a member's login, the table's
// pop-up commands and the close during a game.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "shell/history_window.h"
#include "shell/main_window.h"
#include "shell/password_dialog.h"
#include "shell/world_result_window.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "store/file_io.h"
#include "store/history.h"
#include "table/cards_button.h"
#include "table/dialogs.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

// A member line as the program writes one: name (20), rating (10), games (7),
// a blank, series score (6).
MemberLine Member(std::string name, double rating, int games, int score, std::string_view password) {
    name.resize(20, ' ');
    return MakeMemberLine(name + CommaDecimal(rating, 6, 10) + RightAligned(games, 7) + " " + RightAligned(score, 6),
                          EncipherPassword(password));
}

struct Shell {
    Shell() : w(home.DataFolder()) {
        w.show();
        w.FirstPaint();
        w.CurrentSettings().SoundOn = false;
        w.Table()->SetInstantPlay(true);
        w.LeaveTitle();
    }
    const GameState& G() const { return w.Game()->State(); }
    QPoint HandPoint(int place) {
        const table::TableLayout& l = w.Table()->Layout();
        const QRect hand = l.HandArea(4);
        const int left = l.HandPositions(G().HandSize[4])[place - 1];
        return {hand.left() + left + 3, hand.top() + hand.height() / 2};
    }
    int LegalPlace() {
        for (int p = 1; p <= G().HandSize[4]; ++p)
            if (w.Game()->CheckMove(p) == MoveLegal) return p;
        return 0;
    }
    static void Click(QWidget* target, QPoint at = {}) {
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at.isNull() ? target->rect().center() : at);
    }
    // Plays the game on the table with clicks until the menu shows again.
    void PlayToTheMenu() {
        QElapsedTimer guard;
        guard.start();
        while (!w.MenuShown() && guard.elapsed() < 90000) {
            QTest::qWait(0);
            table::TableScreen* t = w.Table();
            if (t->Busy()) continue;
            if (t->ContinueButton()->isEnabled()) Click(t->ContinueButton());
            else if (t->ExitButton()->isEnabled()) Click(t->ExitButton());
            else if (G().RoundState == RoundInPlay && G().TurnState == HumanSeat) Click(t, HandPoint(LegalPlace()));
        }
    }
    static void Login(QWidget* dialog, const QString& name, const QString& password, const QString& again) {
        auto* d = qobject_cast<TFormPassword*>(dialog);
        ASSERT_NE(d, nullptr) << dialog->metaObject()->className();
        if (!d->NameEdit()->isReadOnly()) d->NameEdit()->setText(name);
        d->PasswordEdit()->setText(password);
        if (d->AgainEdit()) d->AgainEdit()->setText(again);
        d->OkButton()->click();
    }

    TempDataHome home;
    TForm1 w;
};

}  // namespace

TEST(GameFlow, NewPlayerPlaysAGameAndShowsInTheClubAndTheHistory) {
    Shell s;
    ModalAnswers answers;
    answers.Then([](QWidget* d) { Shell::Login(d, QStringLiteral("Tester"), "abc", "abc"); });
    Shell::Click(s.w.Menu()->NewPlayerButton());
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_FALSE(s.w.MenuShown());
    EXPECT_TRUE(s.w.QuitItem()->isEnabled());  // the game's commands once a round is dealt
    EXPECT_EQ(s.G().ProfileName.substr(0, 6), "Tester");

    s.PlayToTheMenu();
    ASSERT_TRUE(s.w.MenuShown());
    EXPECT_FALSE(s.w.QuitItem()->isEnabled());

    // The club file and the menu show the member with one game.
    const ClubCheck club = CheckClubFile(ClubFilePath(s.home.DataFolder(), false));
    ASSERT_EQ(club.Result, ClubCheckResult::Ok);
    EXPECT_EQ(club.Club.Members[1].Name().substr(0, 6), "Tester");
    EXPECT_EQ(club.Club.Members[1].Games(), 1);
    const QString caption = s.w.Menu()->MemberButton(1)->text();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Tester"))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QRegularExpression(QStringLiteral("Tester\\s+1\\s")))) << caption.toStdString();

    // The history holds the game, and its window lists it.
    const HistoryFileCheck file = CheckHistoryFile(s.home.DataFolder(), 1);
    ASSERT_TRUE(file.Valid);
    EXPECT_EQ(file.Records, 1);
    TFHistory::ForgetChoice();
    int rows = -1;
    QString player;
    answers.Then([&](QWidget* d) {
        auto* h = qobject_cast<TFHistory*>(d);
        ASSERT_NE(h, nullptr);
        rows = h->Grid()->rowCount();
        player = h->Grid()->item(0, 2)->text();
        EXPECT_EQ(h->FileList()->count(), 1);
        EXPECT_EQ(h->Grid()->item(0, 6)->text(), QStringLiteral("Local"));
        h->accept();
    });
    Shell::Click(s.w.Menu()->HistoryButton());
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(player, QStringLiteral("Tester"));
}

TEST(GameFlow, MemberLoginQuitToMenuAndCloseDuringAGame) {
    Shell s;
    // A member with a password: written as the program writes members.
    ClubFile club = CheckClubFile(ClubFilePath(s.home.DataFolder(), false)).Club;
    club.Members[1] = Member("Anna", 0.5, 7, 12, "pw");
    ASSERT_TRUE(WriteClubFile(ClubFilePath(s.home.DataFolder(), false), club).Ok);
    s.w.close();  // closing from the menu asks nothing
    ASSERT_FALSE(s.w.isVisible());

    TForm1 w(s.home.DataFolder());
    w.show();
    w.FirstPaint();
    w.CurrentSettings().SoundOn = false;
    w.Table()->SetInstantPlay(true);
    w.LeaveTitle();
    EXPECT_TRUE(w.Menu()->MemberButton(1)->text().startsWith(QStringLiteral("Anna")));

    // An empty slot does nothing; a wrong password is refused and the dialog stays.
    ModalAnswers answers;
    Shell::Click(w.Menu()->MemberButton(2));
    EXPECT_TRUE(w.MenuShown());
    answers.Then([](QWidget* d) { Shell::Login(d, {}, "xx", {}); });
    answers.Press(QMessageBox::Ok);
    answers.Then([](QWidget* d) { Shell::Login(d, {}, "pw", {}); });
    Shell::Click(w.Menu()->MemberButton(1));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], QStringLiteral("The incorrect password!"));
    ASSERT_FALSE(w.MenuShown());
    EXPECT_EQ(w.Game()->State().GamesPlayed, 8);  // seven before, this one

    // "Exit to menu" asks; "No" keeps the game, "Yes" returns to the menu unrecorded.
    answers.Press(QMessageBox::No);
    w.QuitCommand();
    EXPECT_FALSE(w.MenuShown());
    answers.Press(QMessageBox::Yes);
    w.QuitCommand();
    EXPECT_TRUE(w.MenuShown());
    EXPECT_EQ(answers.Texts().back(),
              QStringLiteral("You want to leave in the main menu?\nAll datas for want of it will be lost!"));
    const ClubCheck after = CheckClubFile(ClubFilePath(s.home.DataFolder(), false));
    EXPECT_EQ(after.Club.Members[1].Games(), 7);
    EXPECT_FALSE(CheckHistoryFile(s.home.DataFolder(), 1).Valid);

    // Closing during a game asks once; "Cancel" leaves the game untouched,
    // "No" closes without keeping it.
    answers.Then([](QWidget* d) { Shell::Login(d, {}, "pw", {}); });
    Shell::Click(w.Menu()->MemberButton(1));
    ASSERT_FALSE(w.MenuShown());
    answers.Press(QMessageBox::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Game()->GameActive());
    answers.Press(QMessageBox::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(std::filesystem::exists(s.home.DataFolder() / "Rovan4.kpt"));
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(std::filesystem::exists(s.home.DataFolder() / "Rovan4.ini"));
}

TEST(GameFlow, TwentiethGameShowsTheEndOfSeriesAndEntersTheRecords) {
    Shell s;
    ClubFile club = CheckClubFile(ClubFilePath(s.home.DataFolder(), false)).Club;
    club.Members[1] = Member("Boris", 0.0, 19, 0, "pw");
    ASSERT_TRUE(WriteClubFile(ClubFilePath(s.home.DataFolder(), false), club).Ok);
    s.w.close();
    TForm1 w(s.home.DataFolder());
    w.show();
    w.FirstPaint();
    w.CurrentSettings().SoundOn = false;
    w.Table()->SetInstantPlay(true);
    w.LeaveTitle();

    ModalAnswers answers;
    answers.Then([](QWidget* d) { Shell::Login(d, {}, "pw", {}); });
    Shell::Click(w.Menu()->MemberButton(1));
    ASSERT_FALSE(w.MenuShown());
    QStringList endTexts;
    answers.Then([&](QWidget* d) {
        auto* e = qobject_cast<table::TFormEndGame*>(d);
        ASSERT_NE(e, nullptr) << d->metaObject()->className();
        endTexts = e->Texts();
        e->accept();
    });
    // Then the offer to send the series to the world list, with the series' score.
    QString offered;
    answers.Then([&](QWidget* d) {
        auto* send = qobject_cast<TFormServerWrite*>(d);
        ASSERT_NE(send, nullptr) << d->metaObject()->className();
        offered = send->findChild<QLabel*>(QStringLiteral("LabelResult"))->text();
        send->accept();
    });
    QElapsedTimer guard;
    guard.start();
    const auto& g = w.Game()->State();
    while (!w.MenuShown() && guard.elapsed() < 90000) {
        QTest::qWait(0);
        table::TableScreen* t = w.Table();
        if (t->Busy()) continue;
        if (t->ContinueButton()->isEnabled()) {
            Shell::Click(t->ContinueButton());
        } else if (t->ExitButton()->isEnabled()) {
            Shell::Click(t->ExitButton());
        } else if (g.RoundState == RoundInPlay && g.TurnState == HumanSeat) {
            for (int p = 1; p <= g.HandSize[4]; ++p) {
                if (w.Game()->CheckMove(p) != MoveLegal) continue;
                const QRect hand = t->Layout().HandArea(4);
                const int left = t->Layout().HandPositions(g.HandSize[4])[p - 1];
                Shell::Click(t, {hand.left() + left + 3, hand.top() + hand.height() / 2});
                break;
            }
        }
    }
    ASSERT_TRUE(w.MenuShown());
    EXPECT_TRUE(answers.AllAnswered());
    ASSERT_FALSE(endTexts.isEmpty());
    EXPECT_TRUE(endTexts.join(' ').contains(QStringLiteral("Result: "))) << endTexts.join('|').toStdString();
    const ClubCheck after = CheckClubFile(ClubFilePath(s.home.DataFolder(), false));
    EXPECT_EQ(after.Club.Members[1].Games(), 20);
    EXPECT_EQ(after.Club.Members[1].SeriesScore(), 0);  // a new series starts
    EXPECT_EQ(after.Club.Records[1].Name().substr(0, 5), "Boris");
    EXPECT_EQ(offered, QStringLiteral("Result: %1").arg(after.Club.Records[1].Score()));
}
