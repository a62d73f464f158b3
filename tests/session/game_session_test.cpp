// The game session: every command through it, input held while the display
// plays, a late answer of the computer dropped, and the end of a game told
// with everything the files need.

#include "session/game_session.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ai/pimc_player.h"
#include "arena.h"
#include "policies.h"
#include "test_support.h"

namespace rovan::session {
namespace {

using rovan::test::Recorder;

// A display that plays nothing and says what it is told.
class StubDisplay : public SessionDisplay {
public:
    bool IsBusy = false;
    int Flushes = 0;
    int Resets = 0;
    void OnEvent(const EngineEvent&) override {}
    bool Busy() const override { return IsBusy; }
    void Flush() override { ++Flushes; }
    void Reset() override { ++Resets; }
};

// A computer seat that takes its time on the worker thread.
class SlowPolicy : public arena::RandomPolicy {
public:
    SlowPolicy() : RandomPolicy(5) {}
    int ChooseCard(const GameState& g, int seat) override {
        QThread::msleep(200);
        return RandomPolicy::ChooseCard(g, seat);
    }
};

struct Headless {
    Headless() : Session(3) {
        arena::MakeHeadless(Session);
        Session.AddObserver(&Events);
        for (int s = 1; s <= 4; ++s) Seats[s] = &Players[s - 1];
    }
    GameSession Session;
    Recorder Events;
    std::array<arena::RandomPolicy, 4> Players{arena::RandomPolicy(1), arena::RandomPolicy(2), arena::RandomPolicy(3),
                                               arena::RandomPolicy(4)};
    Array1<SeatPolicy*, 4> Seats;
};

TEST(GameSession, AbandonedGameRecordsNothingAndTheNextOneStartsAfresh) {
    Headless h;
    NewGame game;
    game.Career = {"Tester", 4, 10, 0.5};
    game.ProfileSlot = 1;
    for (int s = 1; s <= 3; ++s) h.Session.SetSeatPolicy(s, h.Seats[s]);
    h.Session.StartGame(game);
    h.Session.Continue();  // "To Begin of Round"
    for (int i = 0; i < 6 && h.Session.ComputerSeatDue() != 0; ++i) h.Session.TurnTick();
    ASSERT_TRUE(h.Session.GameActive());
    h.Events.Clear();

    h.Session.AbandonGame();
    EXPECT_FALSE(h.Session.GameActive());
    EXPECT_EQ(h.Events.Count<GameEnded>(), 0);
    EXPECT_EQ(h.Events.Count<TableHidden>(), 1);
    EXPECT_EQ(h.Events.Count<ReturnedToMenu>(), 1);
    const auto menus = h.Events.All<MenuCommandsChanged>();
    ASSERT_FALSE(menus.empty());
    EXPECT_FALSE(menus.back().ExitToMenu);
    // Every command of the abandoned game is refused now.
    h.Events.Clear();
    h.Session.Continue();
    EXPECT_EQ(h.Session.HandClick(1), MoveIgnored);
    EXPECT_TRUE(h.Events.Events.empty());

    game.OrderedMode = true;
    ASSERT_TRUE(arena::PlayOneGame(h.Session, h.Seats, game));
    EXPECT_EQ(h.Session.State().RoundNo, 16);
    EXPECT_EQ(h.Session.State().GamesPlayed, 5);
}

// The account state changes as the game ends; what the files are told is
// the state the game was played in.
TEST(GameSession, GameEndCarriesTheTableItWasPlayedAt) {
    struct Case {
        const char* Name;
        int AccountState;
        int Kind;
    };
    for (const Case& c : {Case{"local", 1, LocalGame}, Case{"account", 3, AccountGame}}) {
        Headless h;
        NewGame game;
        game.AccountState = c.AccountState;
        game.Career = {"Tester", 0, 0, 0.0};
        ASSERT_TRUE(arena::PlayOneGame(h.Session, h.Seats, game)) << c.Name;
        const auto ended = h.Events.All<GameEnded>();
        ASSERT_EQ(ended.size(), 1u) << c.Name;
        EXPECT_EQ(ended[0].Values.AccountState, c.AccountState) << c.Name;
        EXPECT_EQ(ended[0].Values.History.Ac, c.Kind) << c.Name;
        EXPECT_FALSE(ended[0].Values.LanMode || ended[0].Values.ServerMode) << c.Name;
        EXPECT_LE(h.Session.State().AccountState, 2) << c.Name;
    }
}

TEST(GameSession, InputIsHeldWhileTheDisplayPlays) {
    GameSession session(3);
    StubDisplay display;
    session.SetDisplay(&display);
    session.SetDrivenByTimer(false);
    NewGame game;
    game.Career = {"Tester", 0, 0, 0.0};
    session.StartGame(game);
    EXPECT_EQ(display.Resets, 1);
    EXPECT_EQ(display.Flushes, 1);
    ASSERT_TRUE(session.State().Button7.Enabled);

    display.IsBusy = true;
    session.Continue();
    EXPECT_EQ(session.State().RoundState, RoundWaitsToBegin);
    display.IsBusy = false;
    session.Continue();
    EXPECT_EQ(session.State().RoundState, RoundInPlay);
    session.SetDisplay(nullptr);
}

// A computer's choice that arrives after its game was left plays nothing.
TEST(GameSession, LateComputerAnswerIsDropped) {
    GameSession session(3);
    session.SetSoundOn(false);
    session.SetFlyCards(false);
    session.SetInstant(true);
    SlowPolicy slow;
    session.SetComputerPolicy(&slow);
    Recorder events;
    session.AddObserver(&events);
    NewGame game;
    game.Career = {"Tester", 0, 0, 0.0};  // a guest: seat 1 leads the first round
    session.StartGame(game);
    session.Continue();
    QElapsedTimer guard;
    guard.start();
    while (!session.IsThinking() && guard.elapsed() < 5000) QTest::qWait(1);
    ASSERT_TRUE(session.IsThinking());
    const int generation = session.Generation();

    session.AbandonGame();
    EXPECT_GT(session.Generation(), generation);
    events.Clear();
    while (session.IsThinking() && guard.elapsed() < 10000) QTest::qWait(5);
    QTest::qWait(50);
    EXPECT_FALSE(session.IsThinking());
    EXPECT_EQ(events.Count<CardPlayed>(), 0);
    EXPECT_FALSE(session.GameActive());
}

// The cards of the first two rounds of a game whose seats 1..3 play by the
// session's own computer player, or by `computer` when one is given.
std::vector<std::string> FirstRounds(ai::PlayLevel level, SeatPolicy* computer) {
    Headless h;
    h.Session.Reseed(11);
    h.Session.SetPlayLevel(level);
    Array1<SeatPolicy*, 4> seats{};
    seats[4] = h.Seats[4];
    if (computer) h.Session.SetComputerPolicy(computer);
    h.Session.StartGame(NewGame{});
    for (int step = 0; step < 200 && h.Session.State().RoundNo <= 2; ++step)
        if (arena::StepOnce(h.Session, seats) != arena::StepResult::Acted) break;
    std::vector<std::string> cards;
    for (const CardPlayed& played : h.Events.All<CardPlayed>())
        cards.push_back(std::to_string(played.Seat) + AsciiCard(played.Card));
    return cards;
}

// The level chosen for the session is the level its computer seats play:
// the same cards as a player made at that level from the same seed.
TEST(GameSession, ComputerSeatsPlayAtTheChosenLevel) {
    ai::PimcPlayer standard(11), expert(11, 1, ai::TraitsOf(ai::PlayLevel::Expert));
    const auto ownStandard = FirstRounds(ai::PlayLevel::Standard, nullptr);
    const auto ownExpert = FirstRounds(ai::PlayLevel::Expert, nullptr);
    ASSERT_GE(ownStandard.size(), 40u);
    EXPECT_EQ(ownStandard, FirstRounds(ai::PlayLevel::Standard, &standard));
    EXPECT_EQ(ownExpert, FirstRounds(ai::PlayLevel::Standard, &expert));
    EXPECT_NE(ownStandard, ownExpert);
}

}  // namespace
}  // namespace rovan::session
