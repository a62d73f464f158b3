// The table screen playing a real game session: real engine, real widgets on
// the offscreen platform, mouse clicks on the hand and buttons.

#include "table/table_screen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "table/cards_button.h"
#include "table/dialogs.h"
#include "table/session_table.h"

namespace rovan::table {
namespace {

struct Table {
    explicit Table(bool instant, int speed = 6) {
        TableOptions o;
        o.SoundOn = false;
        o.Speed = speed;
        screen.SetOptions(o);
        screen.SetInstantPlay(instant);
        screen.show();
    }
    void Start(const CareerValues& career, int profileSlot, NewGame game = {}) {
        played.Start(career, profileSlot, game);
    }
    const GameState& G() const { return session.State(); }
    // The window point of the middle of the card at hand place `place` of seat 4.
    QPoint HandPoint(int place) {
        const QRect hand = screen.Layout().HandArea(4);
        const int left = screen.Layout().HandPositions(G().HandSize[4])[place - 1];
        return {hand.left() + left + 3, hand.top() + hand.height() / 2};
    }
    int LegalPlace() {
        for (int p = 1; p <= G().HandSize[4]; ++p)
            if (session.CheckMove(p) == MoveLegal) return p;
        return 0;
    }
    int IllegalPlace() {
        for (int p = 1; p <= G().HandSize[4]; ++p)
            if (session.CheckMove(p) != MoveLegal) return p;
        return 0;
    }
    void Click(QWidget* w, QPoint at = {}) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }
    SessionTable played{11};
    session::GameSession& session = played.Session;
    TableScreen& screen = played.Screen;
};

void Spin(int ms = 0) { QTest::qWait(ms); }

TEST(TableScreen, CardAtFollowsTheDrawnHand) {
    Table t(true);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    ASSERT_EQ(t.G().HandSize[4], 8);
    const int left = t.screen.Layout().HandArea(4).left();  // 285 in the small window
    struct Case {
        int X, Place;
    };
    const Case cases[] = {{left - 1, 0},   {left, 1},       {left + 15, 1},  {left + 16, 2},
                          {left + 111, 7}, {left + 112, 8}, {left + 182, 8}, {left + 183, 0}};
    for (const Case& c : cases) EXPECT_EQ(t.screen.CardAt(4, c.X), c.Place) << "x " << c.X;
}

TEST(TableScreen, OnlyToBeginOfRoundIsEnabledAfterTheDeal) {
    Table t(true);
    QSignalSpy menu(&t.screen, &TableScreen::MenuCommandsChanged);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    TVokCardsButton* b7 = t.screen.ContinueButton();
    TVokCardsButton* b8 = t.screen.ExitButton();
    EXPECT_TRUE(b7->isVisible() && b7->isEnabled());
    EXPECT_EQ(b7->text(), "To Begin of Round");
    EXPECT_TRUE(b8->isVisible());
    EXPECT_FALSE(b8->isEnabled());
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_TRUE(menu.first().at(0).toBool());  // "Exit to menu" is enabled once a round is dealt
    // A click on the hand before play starts changes nothing.
    t.Click(&t.screen, t.HandPoint(1));
    EXPECT_EQ(t.G().HandSize[4], 8);
}

NewGame Mode(bool ordered, bool eralash, bool longMatch) {
    NewGame game;
    game.OrderedMode = ordered;
    game.EralashOn = eralash;
    game.LongMatch = longMatch;
    return game;
}

struct ModeCase {
    const char* Name;
    NewGame Options;
    int Rounds;
};

class WholeGame : public ::testing::TestWithParam<ModeCase> {};

// A whole game against the computer in each mode, played with the mouse only.
TEST_P(WholeGame, PlayedWithClicks) {
    const ModeCase& mode = GetParam();
    Table t(true);
    QSignalSpy finished(&t.screen, &TableScreen::GameFinished);
    QSignalSpy menu(&t.screen, &TableScreen::ReturnedToMenu);
    t.Start({"Tester", 0, 0, 0.0}, 1, mode.Options);
    int refusals = 0, human = 0, orders = 0;
    QElapsedTimer guard;
    guard.start();
    while (finished.isEmpty() && guard.elapsed() < 300000) {
        Spin();
        if (auto* order = t.screen.findChild<TFormRovan*>(); order && order->isVisible()) {
            // The human's order: the first contract still open.
            for (int k = 1; k <= 8; ++k)
                if (order->Button(k)->isEnabled()) {
                    t.Click(order->Button(k));
                    ++orders;
                    break;
                }
            continue;
        }
        if (t.screen.Busy()) continue;
        TVokCardsButton* b7 = t.screen.ContinueButton();
        TVokCardsButton* b8 = t.screen.ExitButton();
        // Exactly one way forward at any time: the enabled button or the human's card.
        const bool humanTurn = t.G().RoundState == RoundInPlay && t.G().TurnState == HumanSeat;
        EXPECT_FALSE(b7->isEnabled() && b8->isEnabled());
        if (b7->isEnabled()) {
            EXPECT_FALSE(humanTurn);
            t.Click(b7);
        } else if (b8->isEnabled()) {
            EXPECT_EQ(b8->text(), "Exit to menu");
            t.Click(b8);
        } else if (humanTurn) {
            const int bad = t.IllegalPlace();
            if (bad != 0 && refusals < 5) {
                // An illegal card is refused and nothing changes.
                const HandView before = t.screen.ShownHand(4);
                t.Click(&t.screen, t.HandPoint(bad));
                EXPECT_EQ(t.G().TurnState, 4);
                EXPECT_EQ(t.screen.ShownHand(4), before);
                ++refusals;
            }
            const int size = t.G().HandSize[4];
            t.Click(&t.screen, t.HandPoint(t.LegalPlace()));
            EXPECT_EQ(t.G().HandSize[4], size - 1);
            ++human;
        }
    }
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(menu.size(), 1);
    EXPECT_FALSE(t.session.GameActive());
    EXPECT_FALSE(t.screen.ContinueButton()->isVisible());
    EXPECT_EQ(t.G().RoundNo, mode.Rounds);
    EXPECT_GE(human, mode.Rounds);
    // Seat 4 orders every fourth round of the ordered mode.
    EXPECT_EQ(orders, mode.Options.OrderedMode ? mode.Rounds / 4 : 0);
    const auto values = finished.first().at(0).value<GameEndValues>();
    EXPECT_EQ(values.ScoreAfter, t.G().GameTotal[4]);
}

INSTANTIATE_TEST_SUITE_P(Table, WholeGame,
                         ::testing::Values(ModeCase{"fixed", Mode(false, false, false), 12},
                                           ModeCase{"eralash", Mode(false, true, false), 14},
                                           ModeCase{"ordered_short", Mode(true, false, false), 16},
                                           ModeCase{"ordered_long", Mode(true, false, true), 32}),
                         [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.Name); });

// A computer seat that thinks for a while on its worker thread and says how far it got.
class SlowPolicy : public SeatPolicy {
public:
    explicit SlowPolicy(session::GameSession& session) : Report(session.Progress()) {}
    int ChooseCard(const GameState& g, int seat) override {
        Report(50);
        QThread::msleep(300);
        for (int p = 1; p <= g.HandSize[seat]; ++p)
            if (CheckMove(g, seat, p) == MoveLegal) return p;
        return 1;
    }
    int OrderContract(const GameState& g, int seat) override {
        for (int k = 1; k <= 8; ++k)
            if (!g.OrderedSet[seat].test(k)) return k;
        return 1;
    }

private:
    session::ProgressReporter Report;
};

TEST(TableScreen, ComputerThinksOffTheUiThreadWithItsProgressShown) {
    Table t(false);
    SlowPolicy slow(t.session);
    t.session.SetComputerPolicy(&slow);
    t.Start({"Tester", 0, 0, 0.0}, 1, {});  // seat 1 leads
    t.Click(t.screen.ContinueButton());
    QElapsedTimer guard;
    guard.start();
    int turnsOfTheLoop = 0;
    bool progressShown = false;
    while (IsEmptyCard(t.G().TableCard[1]) && guard.elapsed() < 5000) {
        Spin(1);
        ++turnsOfTheLoop;
        if (t.screen.ShownProgress() == 50) {
            progressShown = true;
            EXPECT_TRUE(t.session.InputHeld());
            // Input is held while the computer thinks.
            t.Click(t.screen.ContinueButton());
        }
    }
    EXPECT_TRUE(progressShown);
    EXPECT_GT(turnsOfTheLoop, 20);  // the UI thread kept handling events meanwhile
    EXPECT_EQ(t.screen.ShownProgress(), -1);
    EXPECT_EQ(t.G().TrickPos, 2);
}

// While a card flies nothing else moves: no computer card, no click on the hand.
TEST(TableScreen, QueueHoldsTheTurnDriverAndTheHand) {
    Table t(false, 1);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});  // seat 1 leads the first round
    t.Click(t.screen.ContinueButton());
    QElapsedTimer guard;
    guard.start();
    bool clickedDuringFlight = false;
    while (guard.elapsed() < 20000 && !(t.G().TurnState == HumanSeat && !t.screen.Busy())) {
        Spin(5);
        int onTable = 0;
        for (int s = 1; s <= 4; ++s) onTable += !IsEmptyCard(t.screen.ShownTableCard(s));
        const int played = t.G().TrickPos - 1;
        // The engine is at most the one flying card ahead of what the table shows.
        EXPECT_LE(played - onTable, 1);
        if (t.G().TurnState == HumanSeat && t.screen.Busy() && !clickedDuringFlight) {
            clickedDuringFlight = true;
            t.Click(&t.screen, t.HandPoint(t.LegalPlace()));
            EXPECT_EQ(t.G().HandSize[4], 8);
            EXPECT_EQ(t.G().TurnState, 4);
        }
    }
    EXPECT_TRUE(clickedDuringFlight);
    // Once the queue is idle the same click plays.
    t.Click(&t.screen, t.HandPoint(t.LegalPlace()));
    EXPECT_EQ(t.G().HandSize[4], 7);
}

TEST(TableScreen, RightClickOnOwnCardShowsItAndPlaysNothing) {
    Table t(true);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    QTest::mouseClick(&t.screen, Qt::RightButton, Qt::NoModifier, t.HandPoint(3));
    EXPECT_EQ(t.screen.ShownCardView(), t.G().Hand[4][3]);
    EXPECT_EQ(t.G().HandSize[4], 8);
    QSignalSpy popup(&t.screen, &TableScreen::PopupRequested);
    QTest::mouseClick(&t.screen, Qt::RightButton, Qt::NoModifier, QPoint(700, 20));
    EXPECT_EQ(popup.size(), 1);
}

TEST(TableScreen, RightClickOnTheTableShowsTheSeatsCard) {
    Table t(true);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    t.Click(t.screen.ContinueButton());
    QElapsedTimer guard;
    guard.start();
    while (t.G().TurnState != HumanSeat && guard.elapsed() < 5000) Spin(1);
    ASSERT_EQ(t.G().TurnState, 4);
    // Seat 1 led: its card lies at the left place.
    const QPoint left = t.screen.Layout().TablePlaceInWindow(1) + QPoint(5, 5);
    QTest::mouseClick(&t.screen, Qt::RightButton, Qt::NoModifier, left);
    EXPECT_EQ(t.screen.ShownCardView(), t.G().TableCard[PositionOfSeat(t.G().TableTrickLeader, 1)]);
}

TEST(TableScreen, OrderDialogCannotBeClosedWithoutAChoice) {
    Table t(true);
    NewGame ordered;
    ordered.OrderedMode = true;
    // The fourth game of a member: the human leads and orders in the first round.
    t.Start({"Tester", 3, 10, 0.5}, 1, ordered);
    ASSERT_EQ(t.G().FirstLeader, 4);
    t.Click(t.screen.ContinueButton());
    auto* dialog = t.screen.findChild<TFormRovan*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    dialog->close();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(t.screen.Busy());
    // Short game: "Take tricks" (8) is already counted as ordered.
    EXPECT_FALSE(dialog->Button(8)->isEnabled());
    t.Click(dialog->Button(3));
    Spin(10);
    EXPECT_EQ(t.G().Contract, 3);
    EXPECT_TRUE(t.G().OrderedSet[4].test(3));
    EXPECT_EQ(t.screen.findChild<TFormRovan*>(), nullptr);
    EXPECT_FALSE(t.screen.Busy());
}

TEST(TableScreen, QuitToMenuAbandonsTheGame) {
    Table t(false);
    QSignalSpy menu(&t.screen, &TableScreen::ReturnedToMenu);
    t.Start({"Tester", 0, 0, 0.0}, GuestSlot, {});
    t.Click(t.screen.ContinueButton());
    Spin(50);
    t.session.AbandonGame();
    EXPECT_EQ(menu.size(), 1);
    EXPECT_FALSE(t.session.GameActive());
    EXPECT_FALSE(t.screen.Busy());
    Spin(300);  // a late computer answer is dropped
    EXPECT_FALSE(t.session.GameActive());
}

}  // namespace
}  // namespace rovan::table
