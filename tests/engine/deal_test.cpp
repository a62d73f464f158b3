/*
 * Drives Engine::DealRound through a fixture that sets career values and a profile slot and
 * records the listener's events. The tests check who leads each round, how the deck is split into
 * hands, the buttons and sounds after a deal, the ordered-mode bookkeeping, the career figures of
 * each slot kind and the seat mapping of a LAN guest. DealRound(false) starts a new game, while
 * DealRound(true) deals the next round of the current one.
 */
#include <gtest/gtest.h>

#include <set>

#include "test_support.h"

namespace rovan {
namespace {

using test::Recorder;

struct DealFixture : ::testing::Test {
    Engine E{42};
    Recorder R;
    GameState& G = E.State();
    // The recorder is attached in the constructor, before any deal, so the deal's sound and hand
    // events are captured.
    DealFixture() { E.SetListener(&R); }

    // Starts a fresh game as profile slot 1 with the given number of earlier games; GamesPlayed
    // then becomes gamesBefore + 1.
    void NewGame(int gamesBefore) {
        CareerValues career;
        career.Name = "Tester";
        career.GamesBefore = gamesBefore;
        E.SetCareer(career);
        G.ProfileSlot = 1;
        E.DealRound(false);
    }
};

TEST_F(DealFixture, FirstLeaderMovesOnWithEveryRoundAndEveryGame) {
    struct Case {
        int GamesPlayed;
        std::vector<int> Leaders;
    };
    // The first leader of round r in game n is seat ((n - 1) + (r - 1)) mod 4 + 1: game 2 starts
    // with seat 2 and its round 5 comes back to seat 2.
    const Case cases[] = {{1, {1, 2, 3, 4, 1}}, {2, {2, 3, 4, 1, 2}}, {4, {4, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        NewGame(c.GamesPlayed - 1);
        ASSERT_EQ(G.GamesPlayed, c.GamesPlayed);
        for (std::size_t r = 0; r < c.Leaders.size(); ++r) {
            if (r > 0) E.DealRound(true);
            EXPECT_EQ(G.RoundNo, static_cast<int>(r) + 1);
            EXPECT_EQ(G.FirstLeader, c.Leaders[r]) << "games " << c.GamesPlayed << " round " << r + 1;
            // TurnState holds the seat to act, so right after a deal it equals the first leader.
            EXPECT_EQ(G.TurnState, G.FirstLeader);
        }
    }
}

TEST_F(DealFixture, NewGameClearsTotalsAndDealsAllCardsBySlices) {
    // Totals are filled with 50 so that the new game must visibly reset them to 0.
    G.GameTotal.fill(50);
    NewGame(0);
    EXPECT_EQ(G.RoundNo, 1);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(G.GameTotal[s], 0);
    EXPECT_FALSE(G.GameOver);
    EXPECT_TRUE(G.GameActive);

    // Slice k of the deck goes to the seat of player k: 4, 2, 1, 3 on the own machine.
    const int sliceSeat[] = {4, 2, 1, 3};
    // Each slice of eight deck places is compared with its hand as a set, because the hand is
    // sorted after the deal and no longer keeps the deck's order.
    for (int k = 1; k <= 4; ++k) {
        std::set<int> slice, hand;
        for (int i = 1; i <= 8; ++i) {
            slice.insert(DeckNumberOf(G.Deck[8 * k - 8 + i]));
            hand.insert(DeckNumberOf(G.Hand[sliceSeat[k - 1]][i]));
        }
        EXPECT_EQ(slice, hand) << "slice " << k;
    }
    std::set<int> all;
    // The 32 deck places must hold 32 distinct cards, none of them with deck number 0.
    for (int p = 1; p <= 32; ++p) all.insert(DeckNumberOf(G.Deck[p]));
    EXPECT_EQ(all.size(), 32u);
    EXPECT_FALSE(all.count(0));
}

TEST_F(DealFixture, AfterTheDealOnlyToBeginOfRoundIsEnabled) {
    NewGame(0);
    EXPECT_EQ(G.RoundState, RoundWaitsToBegin);
    // Only button 7 is enabled after a deal; Pass on button 8 stays disabled and the turn timer is
    // idle.
    EXPECT_EQ(G.Button7, (TableButton{"To Begin of Round", true, true}));
    EXPECT_EQ(G.Button8, (TableButton{"Pass", false, true}));
    EXPECT_FALSE(G.TurnTimerRunning);
    // A fixed-sequence game starts with contract 1 at the first position of trick 1 with no led
    // suit.
    EXPECT_EQ(G.Contract, 1);
    EXPECT_EQ(G.TrickNo, 1);
    EXPECT_EQ(G.TrickPos, 1);
    EXPECT_EQ(G.LedSuit, NoSuit);
    EXPECT_EQ(G.SeatName[1], "PC");
    EXPECT_EQ(G.SeatName[4], "Tester");
    // The shuffle sound does not hold the table.
    const auto sounds = R.All<SoundCue>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "WTasoKo");
    EXPECT_FALSE(sounds[0].Wait);
    // Four hands are drawn and only seat 4's is face up.
    ASSERT_EQ(R.Count<HandDrawn>(), 4);
    for (const auto& h : R.All<HandDrawn>()) EXPECT_EQ(h.FaceUp, h.Seat == 4);
}

TEST_F(DealFixture, KeepRoundNoHoldsTheRoundOnce) {
    NewGame(0);
    // Each DealRound(true) advances RoundNo by one unless KeepRoundNo is set; the flag holds the
    // number for a single deal and that deal clears it.
    E.DealRound(true);
    EXPECT_EQ(G.RoundNo, 2);
    G.KeepRoundNo = true;
    E.DealRound(true);
    EXPECT_EQ(G.RoundNo, 2);
    EXPECT_FALSE(G.KeepRoundNo);
    E.DealRound(true);
    EXPECT_EQ(G.RoundNo, 3);
}

TEST_F(DealFixture, OrderedShortGameStartsWithTakeTricksUsedLongDoesNot) {
    G.OrderedMode = true;
    NewGame(0);
    // In ordered mode the contract starts at 0; the short game marks contract 8 as already used
    // for every seat, while the long match marks nothing.
    EXPECT_EQ(G.Contract, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(G.OrderedSet[s], std::bitset<256>().set(8)) << s;
    G.LongMatch = true;
    NewGame(0);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(G.OrderedSet[s].none()) << s;
}

TEST_F(DealFixture, ShortGameForcesTheLastOrdersFromRound13) {
    G.OrderedMode = true;
    NewGame(0);
    while (G.RoundNo < 12) E.DealRound(true);
    // Seat 1 has ordered 1, 2 and 3; seat 2 already had its second "Take tricks".
    for (int c : {1, 2, 3}) G.OrderedSet[1].set(c);
    G.OrderedSet[2].set(7).set(4);
    const auto seat2Before = G.OrderedSet[2];
    E.DealRound(true);
    ASSERT_EQ(G.RoundNo, 13);
    std::bitset<256> forced;
    for (int c : {1, 2, 3, 4, 5, 6, 8}) forced.set(c);
    // Seat 1, holding 1, 2, 3 and the initial 8, is filled up to all of contracts 1 to 6 and 8;
    // seat 2's set, which holds 7, must stay exactly as it was.
    EXPECT_EQ(G.OrderedSet[1], forced);
    EXPECT_EQ(G.OrderedSet[2], seat2Before);
}

TEST_F(DealFixture, CareerValuesBySlot) {
    // The fields are name, earlier games, score and rating; KonText is the earlier game count
    // right-aligned in seven characters.
    CareerValues career{"Ivan", 9, 120, 1.5};
    E.SetCareer(career);
    G.ProfileSlot = 3;
    E.DealRound(false);
    EXPECT_EQ(G.GamesPlayed, 10);
    EXPECT_EQ(G.ScoreBefore, 120);
    EXPECT_DOUBLE_EQ(G.RatingBefore, 1.5);
    EXPECT_EQ(G.KonText, "      9");

    // A guest slot starts from zero games and zero score whatever the career values say.
    G.ProfileSlot = GuestSlot;
    E.DealRound(false);
    EXPECT_EQ(G.GamesPlayed, 1);
    EXPECT_EQ(G.ScoreBefore, 0);
    EXPECT_EQ(G.ProfileName, "Ivan");  // a guest keeps the name

    E.SetCareer(CareerValues{"nick", 0, 77, 3.0});
    // The account slot also starts from zero here and pads the name with trailing spaces.
    G.ProfileSlot = AccountSlot;
    E.DealRound(false);
    EXPECT_EQ(G.GamesPlayed, 1);
    EXPECT_EQ(G.ScoreBefore, 0);
    EXPECT_EQ(G.ProfileName, "nick                ");
}

TEST_F(DealFixture, LanGuestSeesTheHostSideLeaderThroughTheSeatMap) {
    // Player 2 sits opposite the host: the host's own seat 4 is seat 2 here.
    NewGame(3);  // GamesPlayed 4, RoundNo 1: host-side leader 4
    G.LanMode = true;
    G.NetPlayerNo = 2;
    // RoundNo 0 makes the next deal round 1 again, so with GamesPlayed 4 the host-side leader is
    // seat 4.
    G.RoundNo = 0;
    E.DealRound(true);
    // MapHostSeat(2, 4) is 2, so guest 2 sees that leader at its seat 2.
    EXPECT_EQ(G.FirstLeader, 2);
    EXPECT_FALSE(G.Button7.Enabled);  // the host's human opens the round

    // Each guest's map rotates the host seats: guest 2 by two places, guest 3 down by one, guest 4
    // up by one, and guest 1 keeps them as they are.
    const int map2[] = {3, 4, 1, 2}, map3[] = {4, 1, 2, 3}, map4[] = {2, 3, 4, 1};
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(MapHostSeat(2, h), map2[h - 1]);
        EXPECT_EQ(MapHostSeat(3, h), map3[h - 1]);
        EXPECT_EQ(MapHostSeat(4, h), map4[h - 1]);
        EXPECT_EQ(MapHostSeat(1, h), h);
    }
}

TEST_F(DealFixture, LanGuestWaitingForItsFirstDealShowsNoCards) {
    NewGame(0);
    G.LanMode = true;
    G.NetPlayerNo = 3;
    G.AwaitingFirstDeal = true;
    // Events of the earlier deal are cleared so that only this deal's events are counted.
    R.Clear();
    E.DealRound(true);
    const auto waiting = R.All<GuestWaiting>();
    ASSERT_EQ(waiting.size(), 1u);
    // While AwaitingFirstDeal is set the guest gets one waiting event naming host seat 3 and no
    // hand is drawn.
    EXPECT_EQ(waiting[0].HostSeat, 3);
    EXPECT_EQ(R.Count<HandDrawn>(), 0);
}

}  // namespace
}  // namespace rovan
