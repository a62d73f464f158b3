// A local game kept at the close and taken up at the next start, a damaged
// kept game, the names the files cannot store, the new name on the table,
// and the full-screen window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include "engine/cp1251.h"
#include "lang/catalogue.h"
#include "shell/main_window.h"
#include "shell/name_input.h"
#include "shell/password_dialog.h"
#include "shell_test_support.h"
#include "store/club.h"
#include "store/file_io.h"
#include "store/kept_game.h"
#include "table/cards_button.h"

using namespace rovan;
using namespace rovan::shell;
using namespace rovan::shell::test;

namespace {

struct Window {
    explicit Window(const std::filesystem::path& folder) : w(folder) {
        w.show();
        w.FirstPaint();
        w.CurrentSettings().SoundOn = false;
        w.Table()->SetInstantPlay(true);
    }
    const GameState& G() const { return w.Game()->State(); }
    QPoint HandPoint(int place) {
        const table::TableLayout& l = w.Table()->Layout();
        const QRect hand = l.HandArea(4);
        return {hand.left() + l.HandPositions(G().HandSize[4])[place - 1] + 3, hand.center().y()};
    }
    // Plays with the mouse until `done` holds or the menu shows.
    template <class Done>
    void PlayUntil(Done done) {
        QElapsedTimer guard;
        guard.start();
        while (!w.MenuShown() && !done() && guard.elapsed() < 90000) {
            QTest::qWait(0);
            table::TableScreen* t = w.Table();
            if (t->Busy() || done()) continue;
            if (t->ContinueButton()->isEnabled()) QTest::mouseClick(t->ContinueButton(), Qt::LeftButton);
            else if (t->ExitButton()->isEnabled()) QTest::mouseClick(t->ExitButton(), Qt::LeftButton);
            else if (G().RoundState == RoundInPlay && G().TurnState == HumanSeat && !G().OrderPending)
                for (int p = 1; p <= G().HandSize[4]; ++p)
                    if (w.Game()->CheckMove(p) == MoveLegal) {
                        QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, HandPoint(p));
                        break;
                    }
        }
    }
    void NewPlayer(const QString& name, ModalAnswers& answers) {
        answers.Then([name](QWidget* dialog) {
            auto* d = qobject_cast<TFormPassword*>(dialog);
            ASSERT_NE(d, nullptr);
            d->NameEdit()->setText(name);
            d->PasswordEdit()->setText(QStringLiteral("pw"));
            d->AgainEdit()->setText(QStringLiteral("pw"));
            d->OkButton()->click();
        });
        QTest::mouseClick(w.Menu()->NewPlayerButton(), Qt::LeftButton);
    }
    TForm1 w;
};

// Types `text` character by character, as a keyboard would deliver it.
void Type(QLineEdit* edit, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(edit, &release);
    }
}

struct Snapshot {
    Array1<HandCards, 4> Hand;
    Array1<CardCode, 4> TableCard;
    SeatInts GameTotal{}, RoundPoints{};
    int RoundNo = 0, TurnState = 0, TrickNo = 0;
    explicit Snapshot(const GameState& g)
        : Hand(g.Hand),
          TableCard(g.TableCard),
          GameTotal(g.GameTotal),
          RoundPoints(g.RoundPoints),
          RoundNo(g.RoundNo),
          TurnState(g.TurnState),
          TrickNo(g.TrickNo) {}
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

// Closed in the middle of a trick of a later round (the second, or the first
// after it where the human plays into a trick: a round may end early or give
// the human only leads), kept; the next start offers it and it goes on
// exactly there, to its recorded end.
TEST(KeepGame, ClosingKeepsALocalGameAndTheNextStartResumesItWhereItStood) {
    TempDataHome home;
    const std::filesystem::path kept = home.DataFolder() / "Rovan4.kpt";
    std::optional<Snapshot> before;
    {
        Window a(home.DataFolder());
        a.w.LeaveTitle();
        ModalAnswers answers;
        a.NewPlayer(QStringLiteral("Keeper"), answers);
        ASSERT_FALSE(a.w.MenuShown());
        a.PlayUntil([&] {
            // The human's move with cards on the table: nothing moves while the close asks.
            return a.G().RoundNo >= 2 && a.G().TrickNo >= 3 && a.G().TrickPos >= 2 && a.G().RoundState == RoundInPlay &&
                   a.G().TurnState == HumanSeat && !a.w.Table()->Busy();
        });
        ASSERT_GE(a.G().RoundNo, 2);
        ASSERT_FALSE(a.w.MenuShown());
        before.emplace(a.G());
        answers.Press(QMessageBox::Yes);
        a.w.close();
        EXPECT_FALSE(a.w.isVisible());
        ASSERT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Texts().back(), QStringLiteral("You want to leave from game?"));
        ASSERT_TRUE(std::filesystem::exists(kept));
    }
    Window b(home.DataFolder());
    ModalAnswers answers;
    answers.Press(QMessageBox::Yes);
    b.w.LeaveTitle();
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_TRUE(answers.Texts()[0].startsWith(QStringLiteral("A kept game is waiting.")));
    ASSERT_FALSE(b.w.MenuShown());
    EXPECT_EQ(Snapshot(b.G()), *before);
    EXPECT_FALSE(std::filesystem::exists(kept));  // a game is kept once
    // The table shows it as it stood: the hand, the trick, the name.
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(b.w.Table()->ShownHand(4)[p], b.G().Hand[4][p]);
    int onTable = 0;
    for (int s = 1; s <= 4; ++s) onTable += !IsEmptyCard(b.w.Table()->ShownTableCard(s));
    EXPECT_EQ(onTable, b.G().TrickPos - 1);
    EXPECT_EQ(b.w.Table()->ShownSeatName(4), QStringLiteral("Keeper"));
    // Played on to its end, the game is recorded for its player.
    b.PlayUntil([] { return false; });
    ASSERT_TRUE(b.w.MenuShown());
    const ClubCheck club = CheckClubFile(ClubFilePath(home.DataFolder(), false));
    bool found = false;
    for (int k = 1; k <= 5; ++k)
        if (club.Club.Members[k].Name().starts_with("Keeper")) {
            found = true;
            EXPECT_EQ(club.Club.Members[k].Games(), 1);
        }
    EXPECT_TRUE(found);
}

TEST(KeepGame, ADamagedKeptGameIsRefusedWithAMessage) {
    TempDataHome home;
    { Window first(home.DataFolder()); }
    for (const std::string& bytes :
         {std::string("Rovan-Tessel kept game 1\r\nHand.1 zz\r\nCheck 00\r\n"), std::string(5000, '\xFF')}) {
        ASSERT_TRUE(WriteWholeFile(KeptGamePath(home.DataFolder()), bytes));
        Window w(home.DataFolder());
        ModalAnswers answers;
        answers.Press(QMessageBox::Ok);
        w.w.LeaveTitle();
        ASSERT_TRUE(answers.AllAnswered());
        ASSERT_EQ(answers.Texts().size(), 1u);
        EXPECT_EQ(answers.Texts()[0], QStringLiteral("The kept game is damaged and cannot be resumed."));
        EXPECT_TRUE(w.w.MenuShown());
        EXPECT_FALSE(std::filesystem::exists(KeptGamePath(home.DataFolder())));
    }
}

// Names and passwords: every character Windows-1251 lacks is refused as it
// is typed or pasted, and the player is told which.
TEST(NameInput, CharactersTheFilesCannotKeepAreRefusedAsTyped) {
    ClubFile club;
    TFormPassword dialog(club, GuestSlot);
    QLineEdit* name = dialog.NameEdit();
    name->clear();
    Type(name, QStringLiteral("Jürgen"));
    EXPECT_EQ(name->text(), QStringLiteral("Jrgen"));
    EXPECT_TRUE(dialog.RefusedLine()->text().endsWith(QStringLiteral("ü")));
    // Cyrillic, with its "ё", is what the files hold.
    name->clear();
    dialog.RefusedLine()->clear();
    Type(name, QStringLiteral("Пётр Ёлкин"));
    EXPECT_EQ(name->text(), QStringLiteral("Пётр Ёлкин"));
    EXPECT_TRUE(dialog.RefusedLine()->text().isEmpty());
    Type(dialog.PasswordEdit(), QStringLiteral("aé€b"));  // "€" is in the code page, "é" is not
    EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("a€b"));
    EXPECT_FALSE(dialog.RefusedLine()->text().isEmpty());
    // A paste with a character outside the Basic Multilingual Plane.
    QApplication::clipboard()->setText(QStringLiteral("x") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("y"));
    dialog.AgainEdit()->paste();
    if (!QApplication::clipboard()->text().isEmpty()) {
        EXPECT_EQ(dialog.AgainEdit()->text(), QStringLiteral("xy"));
    }
    for (const QString& text : {QStringLiteral("Jürgen"), QStringLiteral("名前"), QStringLiteral("a\u0301")})
        EXPECT_FALSE(StorableInCp1251(text)) << text.toStdString();
    for (const QString& text : {QStringLiteral("Mr.X"), QStringLiteral("Пётр"), QStringLiteral("a?b")})
        EXPECT_TRUE(StorableInCp1251(text)) << text.toStdString();
}

// "To change a name" refuses what the files cannot keep and changes the name
// on the table at once and in the rounds that follow.
TEST(NameInput, ChangingTheNameChangesTheNameOnTheTable) {
    TempDataHome home;
    Window a(home.DataFolder());
    a.w.LeaveTitle();
    ModalAnswers answers;
    a.NewPlayer(QStringLiteral("Anna"), answers);
    ASSERT_FALSE(a.w.MenuShown());
    EXPECT_EQ(a.w.Table()->ShownSeatName(4), QStringLiteral("Anna"));
    answers.Then([](QWidget* d) {
        auto* dialog = qobject_cast<ChangeNameDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->NameField()->clear();
        Type(dialog->NameField(), QStringLiteral("Jürgen"));
        EXPECT_EQ(dialog->NameField()->text(), QStringLiteral("Jrgen"));
        EXPECT_FALSE(dialog->Refused()->text().isEmpty());
        dialog->NameField()->clear();
        Type(dialog->NameField(), QStringLiteral("Пётр"));
        dialog->accept();
    });
    a.w.ChangeNameCommand();
    ASSERT_TRUE(answers.AllAnswered());
    EXPECT_EQ(a.w.Table()->ShownSeatName(4), QStringLiteral("Пётр"));
    EXPECT_EQ(Cp1251ToUtf8(a.w.CurrentSettings().PlayerName), "Пётр");
    a.PlayUntil([&] { return a.G().RoundNo == 2; });
    EXPECT_EQ(a.w.Table()->ShownSeatName(4), QStringLiteral("Пётр"));
    answers.Press(QMessageBox::No);
    a.w.close();
}

// Full screen is a real full-screen window of the screen's size; F11 and the
// maximise button go there and back to the size before.
TEST(FullScreen, F11AndTheMaximiseButtonToggleARealFullScreenWindow) {
    TempDataHome home;
    Window a(home.DataFolder());
    a.w.LeaveTitle();
    const QSize screen = a.w.screen()->geometry().size();
    ASSERT_EQ(a.w.CurrentSettings().WindowSize, 1);
    QTest::keyClick(&a.w, Qt::Key_F11);
    EXPECT_EQ(a.w.CurrentSettings().WindowSize, 2);
    EXPECT_TRUE(a.w.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(a.w.Table()->TableSize(), screen);
    EXPECT_EQ(a.w.Menu()->View().Table, screen);
    QTest::keyClick(&a.w, Qt::Key_F11);
    EXPECT_EQ(a.w.CurrentSettings().WindowSize, 1);
    EXPECT_FALSE(a.w.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(a.w.size(), QSize(760, 500));
    a.w.setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(a.w.CurrentSettings().WindowSize, 2);
    EXPECT_TRUE(a.w.windowState() & Qt::WindowFullScreen);
    a.w.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(a.w.CurrentSettings().WindowSize, 1);
}
