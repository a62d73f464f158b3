// A LAN table in the real window: the host's window, through the welcome
// dialog's LAN fields and the waiting dialog, against a guest without a
// window on 127.0.0.1. A finished game is recorded in the multiplayer club
// and the history as a LAN game; a game broken off shows the error box and
// records nothing.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <memory>

#include "arena.h"
#include "lang/qword.h"
#include "net/lan/lan_link.h"
#include "policies.h"
#include "shell/lan_table.h"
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

// Listening on port 0 lets the system pick an unused loopback port; the probe closes when it goes
// out of scope, so the host can listen on the number returned.
int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A guest without a window: a headless session, its link and random players.
struct HeadlessGuest {
    // Link is built from Session, so Session must be declared before Link: members are initialised
    // in declaration order, not in the order written here. All four seats of Policies, indexes 1
    // through 4, point at the one policy that Policy owns.
    HeadlessGuest() : Session(11), Link(new lan::LanLink(Session)), Policy(arena::MakePolicy("random", 3)) {
        arena::MakeHeadless(Session);
        for (int s = 1; s <= 4; ++s) Policies[s] = Policy.get();
        // The guest starts its game as soon as the host seats it; without this the headless
        // session would never deal. Link is the connection's context, so the lambda goes away with
        // Link.
        QObject::connect(Link, &lan::LanLink::Seated, Link, [this] { Link->StartGuestGame(NewGame{}); });
    }
    session::GameSession Session;
    lan::LanLink* Link;
    // Owns the policy that every entry of Policies points at, so it must outlive any StepOnce call
    // that uses them.
    std::unique_ptr<SeatPolicy> Policy;
    Array1<SeatPolicy*, 4> Policies{};
};

struct LanShell {
    // home is declared before w, so the temporary data folder exists before the window is built on
    // it.
    LanShell() : w(home.DataFolder()) {
        w.show();
        w.FirstPaint();
        w.CurrentSettings().SoundOn = false;
        // Multiplayer is on because the tests expect the LAN fields in the welcome dialog and the
        // records in the multiplayer club file.
        w.CurrentSettings().Multiplayer = true;
        w.Table()->SetInstantPlay(true);
        w.LeaveTitle();
    }
    // Read afresh on each call, so it always reflects the host's current game.
    const GameState& G() const { return w.Game()->State(); }

    // The host sits down as the new player "Hostess" and starts once the
    // guest has joined.
    void SitDown(HeadlessGuest& guest, ModalAnswers& answers) {
        // The two answers are queued before NewPlayerCommand, which opens the dialogs; they are
        // used in order: the welcome dialog first, then the waiting dialog.
        const int port = FreePort();
        answers.Then([port](QWidget* d) {
            auto* welcome = qobject_cast<TFormPassword*>(d);
            ASSERT_NE(welcome, nullptr);
            ASSERT_NE(welcome->Lan(), nullptr);
            welcome->NameEdit()->setText(QStringLiteral("Hostess"));
            // The same password in both fields, so the new player "Hostess" is accepted.
            welcome->PasswordEdit()->setText(QStringLiteral("abc"));
            welcome->AgainEdit()->setText(QStringLiteral("abc"));
            welcome->Lan()->PortEdit()->setText(QString::number(port));
            welcome->OkButton()->click();
        });
        answers.Then([&guest, port](QWidget* d) {
            auto* waiting = qobject_cast<TFormWaiting*>(d);
            ASSERT_NE(waiting, nullptr);
            // OK stays disabled until a guest joins; the guest joins only from inside this answer,
            // while the waiting dialog is open.
            EXPECT_FALSE(waiting->OkButton()->isEnabled());
            // port comes from serverPort, so it is at most 65535 and the cast keeps its value.
            ASSERT_TRUE(guest.Link->Join("127.0.0.1", static_cast<quint16>(port), "Guesto"));
            // qWaitFor runs the event loop, so the host can accept the guest while the waiting
            // dialog is modal; it gives up after 5000 ms.
            ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->OkButton()->isEnabled(); }, 5000));
            EXPECT_FALSE(waiting->CancelButton()->isEnabled());
            EXPECT_TRUE(waiting->Joined()[0]->isVisibleTo(waiting));
            waiting->OkButton()->click();
        });
        w.NewPlayerCommand();
    }

    // One move of the host's own seat, with the mouse.
    void Move() {
        // Makes at most one move per call: the first of Continue, Exit, a pending order choice or
        // a legal card of seat 4, which is the host's own seat.
        table::TableScreen* t = w.Table();
        if (t->Busy()) return;
        if (t->ContinueButton()->isEnabled()) {
            QTest::mouseClick(t->ContinueButton(), Qt::LeftButton);
        } else if (t->ExitButton()->isEnabled()) {
            QTest::mouseClick(t->ExitButton(), Qt::LeftButton);
        } else if (G().OrderPending) {
            // Picks the lowest of 1 to 8 not yet in seat 4's ordered set; with 1 and 2 already
            // taken, it chooses 3.
            for (int k = 1; k <= 8; ++k)
                if (!G().OrderedSet[4].test(static_cast<std::size_t>(k))) return w.Game()->ChooseOrder(k);
        } else if (G().RoundState == RoundInPlay && G().TurnState == 4) {
            // Cards are tried from position 1 upward, and the first legal one is played, so the
            // choice is always the leftmost legal card.
            for (int p = 1; p <= G().HandSize[4]; ++p) {
                if (w.Game()->CheckMove(p) != MoveLegal) continue;
                const table::TableLayout& l = t->Layout();
                const QRect hand = l.HandArea(4);
                // Clicks 3 pixels right of the card's left edge at the hand's vertical centre, so
                // the table's own hit-testing picks the card; HandPositions is indexed from 0,
                // hence p - 1.
                QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier,
                                  {hand.left() + l.HandPositions(G().HandSize[4])[p - 1] + 3, hand.center().y()});
                return;
            }
        }
    }

    TempDataHome home;
    TForm1 w;
};

}  // namespace

TEST(LanFlow, AFinishedLanGameIsRecordedInTheMultiplayerClubAndTheHistory) {
    LanShell s;
    // A member in the local club's first line: the multiplayer game must not
    // touch the local club, whose slot 1 the login's slot also names.
    ClubFile localClub = CheckClubFile(ClubFilePath(s.home.DataFolder(), false)).Club;
    // The name is padded with spaces to 20 characters to fill the member line's fixed-width name
    // field.
    std::string lou = "Lou";
    lou.resize(20, ' ');
    localClub.Members[1] = MakeMemberLine(
        lou + CommaDecimal(2.0, 6, 10) + RightAligned(40, 7) + " " + RightAligned(0, 6), EncipherPassword("pw"));
    ASSERT_TRUE(WriteClubFile(ClubFilePath(s.home.DataFolder(), false), localClub).Ok);
    // Kept byte for byte to show later that the LAN game left the local club unchanged.
    const std::string localBefore = FileBytes(ClubFilePath(s.home.DataFolder(), false));
    HeadlessGuest guest;
    ModalAnswers answers;
    s.SitDown(guest, answers);
    ASSERT_TRUE(answers.AllAnswered());
    // The menu hidden means the table is up and the game has begun.
    ASSERT_FALSE(s.w.MenuShown());
    EXPECT_TRUE(s.G().LanMode);
    EXPECT_TRUE(s.w.Chat()->isVisible());

    // The guest's chat line shows in the host's box in player 2's colour.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return guest.Session.State().LanMode && !guest.Session.State().AwaitingFirstDeal; }, 5000));
    guest.Link->SendChat("hello");
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.w.Chat()->LineText(1) == QStringLiteral("hello"); }, 5000))
        << s.w.Chat()->LineText(1).toStdString();

    QElapsedTimer clock;
    clock.start();
    bool guestDone = false;
    // Each pass runs pending events, makes one host move and one guest step, until the host is
    // back at the menu and the guest has finished, or 90 seconds pass.
    while (!(s.w.MenuShown() && guestDone) && clock.elapsed() < 90'000) {
        QTest::qWait(0);
        s.Move();
        if (!guestDone) {
            // Once the guest reports Finished it is stepped no more; Stuck fails the test at once.
            const arena::StepResult r = arena::StepOnce(guest.Session, guest.Policies);
            ASSERT_NE(r, arena::StepResult::Stuck);
            guestDone = r == arena::StepResult::Finished;
        }
    }
    ASSERT_TRUE(s.w.MenuShown());
    ASSERT_TRUE(guestDone);
    // Each side numbers seats from its own view, so player p is mapped to a local seat on each
    // side before the totals are compared.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(guest.Session.State().GameTotal[LocalSeatOfPlayer(2, p)], s.G().GameTotal[LocalSeatOfPlayer(1, p)]);

    const ClubCheck net = CheckClubFile(ClubFilePath(s.home.DataFolder(), true));
    ASSERT_EQ(net.Result, ClubCheckResult::Ok);
    // Only the first 7 characters are compared because the stored name is padded to the field's
    // width.
    EXPECT_EQ(net.Club.Members[1].Name().substr(0, 7), "Hostess");
    EXPECT_EQ(net.Club.Members[1].Games(), 1);
    EXPECT_EQ(FileBytes(ClubFilePath(s.home.DataFolder(), false)), localBefore);
    const HistoryFileCheck history = CheckHistoryFile(s.home.DataFolder(), 1);
    ASSERT_TRUE(history.Valid);
    ASSERT_EQ(history.Records, 1);
    EXPECT_NE(history.DataLines[0].find("N#########"), std::string::npos) << history.DataLines[0];
    // Seats 4 down to 1: the host, player 4, player 2 (four characters travel), player 3.
    EXPECT_NE(history.DataLines[0].find("Hostess/PC/Gues/PC"), std::string::npos) << history.DataLines[0];
}

TEST(LanFlow, AGuestThatLeavesEndsTheGameWithTheErrorBoxAndNothingIsRecorded) {
    LanShell s;
    HeadlessGuest guest;
    ModalAnswers answers;
    s.SitDown(guest, answers);
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return guest.Session.State().LanMode && !guest.Session.State().AwaitingFirstDeal; }, 5000));

    // The OK answer is queued before the guest leaves, so the error box the host then shows is
    // answered.
    answers.Press(QMessageBox::Ok);
    guest.Link->Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.w.MenuShown() && answers.AllAnswered(); }, 10'000));
    // Exactly one message box may appear, the interruption notice.
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_TRUE(answers.Texts()[0].contains(QStringLiteral("Gues has interrupted game!")))
        << answers.Texts()[0].toStdString();
    EXPECT_FALSE(s.G().GameActive);
    EXPECT_FALSE(s.w.Chat()->isVisible());
    EXPECT_FALSE(CheckHistoryFile(s.home.DataFolder(), 1).Valid);
    const ClubCheck net = CheckClubFile(ClubFilePath(s.home.DataFolder(), true));
    // Either a blank slot or a member with no games counts as nothing recorded.
    EXPECT_TRUE(net.Club.Members[1].Empty() || net.Club.Members[1].Games() == 0);
}

TEST(LanFlow, TheWelcomeDialogChecksTheAddressAndThePort) {
    LanShell s;
    Settings& settings = s.w.CurrentSettings();
    // Built directly rather than through NewPlayerCommand, so no modal loop runs and the dialog is
    // never shown.
    TFormPassword dialog(s.w.ActiveClub(), GuestSlot, settings, &s.w);
    LanFields* lan = dialog.Lan();
    ASSERT_NE(lan, nullptr);
    // Hosting is the default choice, and a host needs no address, so the address field starts
    // disabled.
    EXPECT_TRUE(lan->ServerChoice()->isChecked());
    EXPECT_FALSE(lan->AddressEdit()->isEnabled());
    lan->ClientChoice()->setChecked(true);
    EXPECT_TRUE(lan->AddressEdit()->isEnabled());
    EXPECT_EQ(lan->AddressEdit()->text(), QStringLiteral("127.0.0.1"));  // the last address typed
    // Letters never enter the address field.
    QTest::keyClicks(lan->AddressEdit(), QStringLiteral("x"));
    EXPECT_EQ(lan->AddressEdit()->text(), QStringLiteral("127.0.0.1"));
    struct Case {
        const char* Address;
        bool Ok;
    };
    for (const Case& c : {Case{"10.0.0", false}, Case{"1.2.3.", false}, Case{"1..2.3", false}, Case{"999.1.1.1", true},
                          Case{"192.168.0.7", true}}) {
        lan->AddressEdit()->setText(QString::fromLatin1(c.Address));
        // Check returns an empty text when the fields are acceptable and an error text otherwise.
        EXPECT_EQ(lan->Check().isEmpty(), c.Ok) << c.Address;
    }
    // The last address checked, which is valid, is expected to be kept in the settings.
    EXPECT_EQ(settings.LanAddress, "192.168.0.7");
    lan->PortEdit()->clear();
    EXPECT_EQ(lan->Check(), lang::W("Incorrect Port!"));
    lan->AddressesButton()->click();
    int shown = 0;
    // isVisibleTo is used because the dialog itself is never shown.
    for (QLineEdit* field : lan->AddressFields()) shown += field->isVisibleTo(&dialog) ? 1 : 0;
    EXPECT_GE(shown, 1);
}

TEST(LanFlow, TheQuestionMarkOpensTheRouterHelpAndTheGamesFieldTakesNothing) {
    LanShell s;
    QUrl opened;
    // Replacing the opener keeps a browser from opening; the URL is recorded and success is
    // reported.
    s.w.SetUrlOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    ModalAnswers answers;
    answers.Then([](QWidget* d) {
        auto* dialog = qobject_cast<TFormPassword*>(d);
        ASSERT_NE(dialog, nullptr);
        auto* games = dialog->findChild<QSpinBox*>(QStringLiteral("EditNumberGames"));
        ASSERT_NE(games, nullptr);
        EXPECT_FALSE(games->isEnabled());
        dialog->Lan()->RouterHelpButton()->click();
        // Rejecting leaves without a new player, so the menu must still be shown afterwards.
        dialog->reject();
    });
    s.w.NewPlayerCommand();
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(opened.isLocalFile());
    EXPECT_EQ(opened.fragment(), QStringLiteral("lan"));
    EXPECT_TRUE(s.w.MenuShown());
}

TEST(LanFlow, TheChatBoxKeepsFourLinesInTheirSendersColoursAndShortensWideOnes) {
    ChatBox box;
    box.resize(262, 120);
    box.show();
    // k % 4 + 1 gives senders 2, 3, 4, 1, 2 for k = 1 to 5: five lines into a box that keeps four.
    for (int k = 1; k <= 5; ++k) box.ShowLine(k % 4 + 1, QStringLiteral("line %1").arg(k));
    // The oldest line left; the newest is last.
    EXPECT_EQ(box.LineText(1), QStringLiteral("line 2"));
    EXPECT_EQ(box.LineText(4), QStringLiteral("line 5"));
    EXPECT_EQ(ChatColour(3), QColor(0, 128, 0));
    EXPECT_EQ(ChatColour(1), QColor(128, 0, 0));
    // Fifteen wide characters in a narrow box: at most twelve go, "..." shows the cut.
    box.resize(60, 120);
    box.ShowLine(2, QStringLiteral("WWWWWWWWWWWWWWW"));
    const QString cut = box.LineText(4);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    // At least three letters must stay beside the "...", and fewer than all fifteen.
    EXPECT_GE(cut.count(QLatin1Char('W')), 3);
    EXPECT_LT(cut.count(QLatin1Char('W')), 15);
}

TEST(LanFlow, TypingTheRevealKeysOnTheSendButtonShowsTheOtherHands) {
    LanShell s;
    HeadlessGuest guest;
    ModalAnswers answers;
    s.SitDown(guest, answers);
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_TRUE(s.G().GameActive);
    QPushButton* send = s.w.Chat()->SendButton();
    // The keys typed while the button has the focus: sent to the button.
    QTest::keyClicks(send, QStringLiteral("4851"));
    EXPECT_FALSE(s.G().RevealHands);
    QTest::keyClicks(send, QStringLiteral("7"));
    EXPECT_TRUE(s.G().RevealHands);
    QTest::keyClicks(send, QStringLiteral("48517"));
    EXPECT_FALSE(s.G().RevealHands);
    // The host's link is closed before the fixtures are torn down.
    s.w.Lan()->Close();
}
