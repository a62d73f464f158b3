// The table as a player meets it: the notice of a refused card, the marks of
// the playable cards and of the seat to move, and a whole game played with
// the keyboard alone. Real engine, real widgets on the offscreen platform.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "table/cards_button.h"
#include "table/session_table.h"
#include "table/table_notice.h"
#include "table/table_screen.h"
#include "table/words.h"

namespace rovan::table {
namespace {

struct InputTable {
    explicit InputTable(std::uint64_t seed = 11) : played(seed) {
        TableOptions o;
        o.SoundOn = false;
        o.Speed = 6;
        screen.SetOptions(o);
        screen.SetInstantPlay(true);
        screen.show();
        played.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    }
    const GameState& G() const { return session.State(); }
    QPoint HandPoint(int place) {
        const QRect hand = screen.Layout().HandArea(4);
        return {hand.left() + screen.Layout().HandPositions(G().HandSize[4])[place - 1] + 3, hand.center().y()};
    }
    bool HumanTurn() const {
        return G().RoundState == RoundInPlay && G().TurnState == HumanSeat && !screen.Busy() && !G().OrderPending;
    }
    // Presses the keys until the human has a card to play (or the game ends).
    bool KeysToHumanTurn() {
        QElapsedTimer guard;
        guard.start();
        while (guard.elapsed() < 20000 && session.GameActive()) {
            QTest::qWait(0);
            if (screen.Busy()) continue;
            if (HumanTurn()) return true;
            if (screen.ContinueButton()->isEnabled() || screen.ExitButton()->isEnabled())
                QTest::keyClick(&screen, Qt::Key_Space);
        }
        return false;
    }
    int Refused() const {
        for (int p = 1; p <= G().HandSize[4]; ++p)
            if (session.CheckMove(p) != MoveLegal) return p;
        return 0;
    }
    int VisibleMessageBoxes() const {
        int n = 0;
        for (QMessageBox* box : screen.findChildren<QMessageBox*>()) n += box->isVisible() ? 1 : 0;
        return n;
    }
    SessionTable played;
    session::GameSession& session = played.Session;
    TableScreen& screen = played.Screen;
};

const char* RefusalWord(int result) {
    switch (result) {
        case HeartLeadRefused: return "You cann`t to put heart!";
        case SuitNotFollowed: return "You must follow suit!";
        case RovanNotPut: return "Put Rovan!";
        default: return "";
    }
}

// Every refusal shows its words on the table, in one notice the next refusal
// replaces; no box opens and nothing is played.
TEST(TableInput, RefusalsShowInOneNoticeOnTheTable) {
    InputTable t;
    QTest::keyClick(&t.screen, Qt::Key_Return);  // "To Begin of Round"
    int refusals = 0;
    while (refusals < 4 && t.KeysToHumanTurn()) {
        const int bad = t.Refused();
        if (bad != 0) {
            const int result = t.session.CheckMove(bad);
            const HandView before = t.screen.ShownHand(4);
            // Three quick wrong clicks: still one notice, no box.
            for (int k = 0; k < 3; ++k) QTest::mouseClick(&t.screen, Qt::LeftButton, Qt::NoModifier, t.HandPoint(bad));
            EXPECT_EQ(t.screen.ShownNotice(), W(RefusalWord(result)));
            EXPECT_EQ(t.screen.findChildren<TableNotice*>().size(), 1);
            EXPECT_EQ(t.VisibleMessageBoxes(), 0);
            EXPECT_EQ(t.screen.ShownHand(4), before);
            EXPECT_EQ(t.G().TurnState, HumanSeat);
            ++refusals;
        }
        // A card played takes the notice away.
        for (int p = 1; p <= t.G().HandSize[4]; ++p)
            if (t.session.CheckMove(p) == MoveLegal) {
                QTest::mouseClick(&t.screen, Qt::LeftButton, Qt::NoModifier, t.HandPoint(p));
                break;
            }
        EXPECT_EQ(t.screen.ShownNotice(), QString());
    }
    EXPECT_EQ(refusals, 4);
}

// On the human's turn the playable cards are those the rules allow and the
// human's plate is marked; the option turns the card marks off.
TEST(TableInput, PlayableCardsAndTheSeatToMoveAreMarked) {
    InputTable t;
    EXPECT_EQ(t.screen.ShownTurnSeat(), 0);  // before "To Begin of Round" nobody moves
    QTest::keyClick(&t.screen, Qt::Key_Return);
    int checked = 0;
    while (checked < 6 && t.KeysToHumanTurn()) {
        EXPECT_EQ(t.screen.ShownTurnSeat(), HumanSeat);
        EXPECT_EQ(t.screen.ShownPlayable(), LegalPlaceMask(t.G(), HumanSeat));
        EXPECT_NE(t.screen.ShownPlayable(), 0u);
        if (checked == 3) {
            TableOptions o = t.screen.Options();
            o.MarkPlayable = false;
            t.screen.SetOptions(o);
            EXPECT_EQ(t.screen.ShownPlayable(), 0u);
            EXPECT_EQ(t.screen.ShownTurnSeat(), HumanSeat);
            o.MarkPlayable = true;
            t.screen.SetOptions(o);
            EXPECT_EQ(t.screen.ShownPlayable(), LegalPlaceMask(t.G(), HumanSeat));
        }
        // Played: the marks go with the card.
        QTest::keyClick(&t.screen, Qt::Key_Right);
        QTest::keyClick(&t.screen, Qt::Key_Return);
        ++checked;
        if (t.G().TurnState != HumanSeat) {
            EXPECT_NE(t.screen.ShownTurnSeat(), HumanSeat);
        }
        EXPECT_TRUE(t.screen.ShownPlayable() == 0u || t.HumanTurn());
    }
    EXPECT_EQ(checked, 6);
}

// A whole game with the keyboard only: Space and Enter press the enabled
// button, the arrows choose a card and Enter plays it.
TEST(TableInput, AWholeGameWithTheKeyboard) {
    InputTable t(5);
    QSignalSpy finished(&t.screen, &TableScreen::GameFinished);
    QSignalSpy popup(&t.screen, &TableScreen::PopupRequested);
    QTest::keyClick(&t.screen, Qt::Key_Escape);
    EXPECT_EQ(popup.size(), 1);
    QTest::keyClick(&t.screen, Qt::Key_Return);
    int cards = 0;
    QElapsedTimer guard;
    guard.start();
    while (finished.isEmpty() && guard.elapsed() < 120000) {
        if (!t.KeysToHumanTurn()) {
            if (t.screen.ExitButton()->isEnabled()) QTest::keyClick(&t.screen, Qt::Key_Return);
            QTest::qWait(0);
            continue;
        }
        // The highlight starts on the first playable card; walking right to
        // the end and back left to a legal card, Enter plays that card.
        QTest::keyClick(&t.screen, Qt::Key_Right);
        const int first = t.screen.ShownKeyPlace();
        ASSERT_GE(first, 1);
        EXPECT_EQ(t.session.CheckMove(first), MoveLegal);
        for (int k = 0; k < 10; ++k) QTest::keyClick(&t.screen, Qt::Key_Right);
        EXPECT_EQ(t.screen.ShownKeyPlace(), t.G().HandSize[4]);
        while (t.screen.ShownKeyPlace() > first) QTest::keyClick(&t.screen, Qt::Key_Left);
        const int size = t.G().HandSize[4];
        const CardCode card = t.G().Hand[4][first];
        QTest::keyClick(&t.screen, Qt::Key_Enter);
        EXPECT_EQ(t.G().HandSize[4], size - 1);
        bool gone = true;
        for (int p = 1; p <= t.G().HandSize[4]; ++p) gone = gone && !(t.G().Hand[4][p] == card);
        EXPECT_TRUE(gone);
        ++cards;
    }
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(t.G().RoundNo, 12);
    EXPECT_GE(cards, 12);
}

}  // namespace
}  // namespace rovan::table
