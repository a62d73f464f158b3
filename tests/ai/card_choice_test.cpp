#include <gtest/gtest.h>

#include <random>

#include "ai/card_choice.h"
#include "ai/pimc_player.h"
#include "arena.h"
#include "engine/engine.h"
#include "policies.h"

namespace rovan::ai {
namespace {

// Records what a decision shows.
struct Recorder : DecisionListener {
    std::vector<int> Progress;
    std::vector<bool> Cursor;
    int Hidden = 0;
    void ShowProgress(int percent) override { Progress.push_back(percent); }
    void SetWaitCursor(bool on) override { Cursor.push_back(on); }
    void HideProgress() override { ++Hidden; }
};

// A clock that moves on by a fixed step every time it is read.
struct SteppingClock : Clock {
    std::int64_t StepMs;
    mutable std::int64_t Now = 0;
    explicit SteppingClock(std::int64_t step) : StepMs(step) {}
    std::int64_t NowMs() const override {
        const std::int64_t t = Now;
        Now += StepMs;
        return t;
    }
};

// A real round in play: dealt by the engine and played by random seats until
// `seat` is to play with `cards` cards in hand (the fixed sequence, round
// `round`'s contract).
Engine Playing(std::uint64_t seed, int cards, int& seat, int round = 1) {
    Engine e(seed);
    e.SetSoundOn(false);
    e.SetFlyCards(false);
    e.State().RoundNo = round - 1;
    e.DealRound(true);
    e.StartPlay();
    arena::RandomPolicy random(seed);
    GameState& g = e.State();
    for (;;) {
        const int s = g.TurnState;
        if (s >= 1 && s <= 4 && g.HandSize[s] == cards) {
            seat = s;
            return e;
        }
        if (g.Button7.Enabled) e.ContinueCommand();
        else e.PlayCard(s, random.ChooseCard(g, s), false);
    }
}

TEST(SampleCount, FallsWithTheCostOfASearch) {
    const int expected[] = {0, 1, 200, 100, 20, 15, 15, 20, 10};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(SampleCount(n), expected[n]);
}

TEST(ChooseCard, SamplesByHandSizeWithProgressAndCursor) {
    for (int cards = 1; cards <= 8; ++cards) {
        int seat = 0;
        Engine e = Playing(100 + static_cast<std::uint64_t>(cards), cards, seat);
        Recorder shown;
        ChoiceSettings settings;
        settings.Listener = &shown;
        CardChooser chooser;
        const Choice c = chooser.ChooseCard(e.State(), seat, 5, settings);
        EXPECT_EQ(CheckMove(e.State(), seat, c.Slot), MoveLegal) << cards;
        EXPECT_EQ(shown.Hidden, 1);
        if (cards == 1) {
            EXPECT_EQ(c.Slot, 1);
            EXPECT_TRUE(shown.Progress.empty());
            EXPECT_TRUE(shown.Cursor.empty());
            continue;
        }
        EXPECT_EQ(c.SamplesAdded, SampleCount(cards));
        ASSERT_EQ(static_cast<int>(shown.Progress.size()), SampleCount(cards));
        EXPECT_EQ(shown.Progress.back(), 100);
        EXPECT_EQ(shown.Cursor, cards >= 3 ? std::vector<bool>({true, false}) : std::vector<bool>{}) << cards;
    }
}

TEST(ChooseCard, ProgressRoundsHalvesToEven) {
    int seat = 0;
    Engine e = Playing(9, 8, seat);  // 10 samples: 10, 20 .. 100
    Recorder shown;
    ChoiceSettings settings;
    settings.Listener = &shown;
    CardChooser chooser;
    chooser.ChooseCard(e.State(), seat, 1, settings);
    EXPECT_EQ(shown.Progress, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // 200 samples of a two-card hand: 1/2 % rounds to 0, 3/2 % to 2.
    Engine two = Playing(9, 2, seat);
    shown.Progress.clear();
    chooser.ChooseCard(two.State(), seat, 1, settings);
    EXPECT_EQ(shown.Progress[0], 0);
    EXPECT_EQ(shown.Progress[1], 1);
    EXPECT_EQ(shown.Progress[2], 2);
}

TEST(DealSample, RespectsVoidsAndCertainties) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        int seat = 0;
        Engine e = Playing(seed, 4, seat);
        GameState& g = e.State();
        const SeatKnowledge k = BuildKnowledge(g, seat);
        for (std::uint64_t y = 1; y <= 50; ++y) {
            SampleRandom rng(seed, y);
            std::vector<int> hands[3];
            ASSERT_TRUE(DealSample(k, rng, hands));
            std::uint32_t seen = 0;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(static_cast<int>(hands[i].size()), g.HandSize[(seat + i) % 4 + 1]);
                for (int v : hands[i]) {
                    // Never a card the seat is known not to hold, never a card twice.
                    EXPECT_FALSE(k.ExcludedFor[i] & (1u << (v - 1)));
                    EXPECT_FALSE(seen & (1u << (v - 1)));
                    seen |= 1u << (v - 1);
                }
                for (int v : k.KnownHolding[i])
                    EXPECT_NE(std::find(hands[i].begin(), hands[i].end(), v), hands[i].end());
            }
        }
    }
}

TEST(BuildKnowledge, ACardTwoSeatsCannotHoldIsWithTheThird) {
    int seat = 0;
    Engine e = Playing(4, 8, seat);
    GameState& g = e.State();
    const int next = seat % 4 + 1, after = next % 4 + 1, last = after % 4 + 1;
    // The next two seats have shown voids in spades; the third holds every spade it can.
    for (int v = 4; v <= 32; v += 4)
        for (int s : {next, after}) {
            auto& list = g.KnownOut[s];
            for (auto& c : list)
                if (IsEmptyCard(c) || c == CardOfDeckNumber(v)) {
                    c = CardOfDeckNumber(v);
                    break;
                }
        }
    const SeatKnowledge k = BuildKnowledge(g, seat);
    for (int v = 4; v <= 32; v += 4) {
        bool own = false;
        for (int p = 1; p <= 8; ++p) own = own || g.Hand[seat][p] == CardOfDeckNumber(v);
        const bool known = std::find(k.KnownHolding[2].begin(), k.KnownHolding[2].end(), v) != k.KnownHolding[2].end();
        EXPECT_EQ(known, !own) << v;
    }
    (void)last;
}

TEST(ChooseCard, NeverChoosesASlotNoSampleTried) {
    // A negative contract, following: the cards of other suits would total 0,
    // above every legal total, but they are never legal.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        int seat = 0;
        Engine e = Playing(seed, 5, seat, 1);
        const GameState& g = e.State();
        CardChooser chooser;
        const Choice c = chooser.ChooseCard(g, seat, seed, {});
        EXPECT_EQ(CheckMove(g, seat, c.Slot), MoveLegal);
        for (int i = 1; i <= g.HandSize[seat]; ++i)
            if (CheckMove(g, seat, i) != MoveLegal) {
                EXPECT_FALSE(c.SlotEverLegal[i]);
            }
    }
}

TEST(ChooseCard, EqualTotalsChooseTheLowestSlot) {
    // Contract 6 at trick 1 looks three tricks ahead and sees no points:
    // every card totals 0 and the first legal one is played.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        int seat = 0;
        Engine e = Playing(seed, 8, seat, 6);
        const GameState& g = e.State();
        CardChooser chooser;
        const Choice c = chooser.ChooseCard(g, seat, seed, {});
        int first = 0;
        for (int i = 1; i <= 8 && first == 0; ++i)
            if (CheckMove(g, seat, i) == MoveLegal) first = i;
        EXPECT_EQ(c.Slot, first);
    }
}

TEST(ChooseCard, StopsSamplingAfterTenSeconds) {
    int seat = 0;
    Engine e = Playing(2, 6, seat);
    CardChooser chooser;
    ChoiceSettings settings;
    SteppingClock slow(6'000);  // start 0, first sample at 6 s, second at 12 s
    settings.Time = &slow;
    EXPECT_EQ(chooser.ChooseCard(e.State(), seat, 1, settings).SamplesAdded, 1);

    SteppingClock stuck(20'000);  // not one sample in time: the first legal card
    settings.Time = &stuck;
    const Choice c = chooser.ChooseCard(e.State(), seat, 1, settings);
    EXPECT_EQ(c.SamplesAdded, 0);
    int first = 0;
    for (int i = 1; i <= 8 && first == 0; ++i)
        if (CheckMove(e.State(), seat, i) == MoveLegal) first = i;
    EXPECT_EQ(c.Slot, first);
}

TEST(ChooseCard, AStateNoDealFitsStillGivesALegalCard) {
    // The next seat is said to hold none of the 32 cards: no sample can be
    // dealt, and the decision falls back on the first legal card.
    int seat = 0;
    Engine e = Playing(6, 5, seat);
    GameState& g = e.State();
    for (int v = 1; v <= 32; ++v) g.KnownOut[seat % 4 + 1][v] = CardOfDeckNumber(v);
    CardChooser chooser;
    const Choice c = chooser.ChooseCard(g, seat, 1, {});
    EXPECT_EQ(c.SamplesAdded, 0);
    EXPECT_EQ(CheckMove(g, seat, c.Slot), MoveLegal);
}

TEST(ChooseCard, SameChoiceForAnyNumberOfThreads) {
    for (int cards : {8, 5, 3}) {
        int seat = 0;
        Engine e = Playing(40 + static_cast<std::uint64_t>(cards), cards, seat, 7);
        CardChooser chooser;
        ChoiceSettings one, three;
        three.Threads = 3;
        const Choice a = chooser.ChooseCard(e.State(), seat, 77, one);
        const Choice b = chooser.ChooseCard(e.State(), seat, 77, three);
        EXPECT_EQ(a.Slot, b.Slot);
        EXPECT_EQ(a.SlotScore, b.SlotScore);
        EXPECT_EQ(a.Nodes, b.Nodes);
    }
}

TEST(PimcPlayer, PlaysWholeGamesByTheRules) {
    session::GameSession table(3);
    arena::MakeHeadless(table);
    NewGame game;
    game.OrderedMode = true;
    PimcPlayer p1(1), p2(2), p3(3), p4(4);
    Array1<SeatPolicy*, 4> seats;
    seats[1] = &p1;
    seats[2] = &p2;
    seats[3] = &p3;
    seats[4] = &p4;
    // Illegal cards stop the game (the human's seat refuses them).
    EXPECT_TRUE(arena::PlayOneGame(table, seats, game));
    EXPECT_EQ(table.State().RoundNo, 16);
}

}  // namespace
}  // namespace rovan::ai
