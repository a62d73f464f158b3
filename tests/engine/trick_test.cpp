/*
 * Exercises trick play through TableFixture, where Deal(contract, leader) starts a round, Hands
 * gives seats 1 to 4 their cards, Play puts a named card for whichever seat is due, and the test
 * then reads the game state G, the engine E and the event recorder R. The first tests check who
 * wins a trick, what it scores, what each seat learns about the others' hands and when a round
 * stops. The parameterized MoveRules suite builds a table position by hand and checks how the
 * engine refuses an illegal card from the human at seat 4, with its result code, sound and
 * message.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace rovan {
namespace {

using test::TableFixture;

struct TrickPlay : ::testing::Test, TableFixture {};

// Seat 2 leads, so play runs 2, 3, 4, 1: the ace of spades from seat 3 beats the queen and nine of
// spades, and the off-suit heart cannot win.
TEST_F(TrickPlay, HighestCardOfTheLedSuitWins) {
    Deal(1, 2);
    Hands({"Qs", "7c"}, {"9s", "8c"}, {"As", "9c"}, {"7h", "Tc"});
    Play("9s");
    Play("As");
    Play("7h");  // seat 4 has no spade
    Play("Qs");
    EXPECT_EQ(G.TrickLeader, 3);
    EXPECT_EQ(G.TurnState, TurnTrickComplete);
    // In contract 1 this single trick costs its winner 2 points.
    EXPECT_EQ(G.RoundPoints[3], -2);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(IsEmptyCard(G.TableCard[i]));
    // LastTrick is indexed by position in the trick, not by seat: the ace was the second card
    // played, although seat 3 played it.
    EXPECT_EQ(AsciiCard(G.LastTrick[2]), "As");
    // TrickHistory keeps the whole round in play order, so slot 1 holds the lead.
    EXPECT_EQ(AsciiCard(G.TrickHistory[1]), "9s");
    EXPECT_TRUE(G.Button7.Enabled);
    const auto won = R.All<TrickWon>();
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].Winner, 3);
    EXPECT_EQ(won[0].Points, -2);
}

// Every seat records each card it has seen played, and a seat that fails to follow a suit is
// recorded as holding every card of that suit.
TEST_F(TrickPlay, KnownOutLearnsPlayedCardsAndVoids) {
    Deal(1, 2);
    Hands({"Qs", "7c"}, {"9s", "8c"}, {"Tc", "9c"}, {"As", "Jc"});
    Play("9s");
    Play("Tc");  // seat 3 cannot follow spades
    // Scans every slot of the seat's list, empty ones included, for the named card.
    const auto has = [&](int seat, const char* card) {
        for (const CardCode& c : G.KnownOut[seat])
            if (c == test::Card(card)) return true;
        return false;
    };
    for (int s = 1; s <= 4; ++s) {
        EXPECT_TRUE(has(s, "9s")) << s;
        EXPECT_TRUE(has(s, "Tc")) << s;
    }
    for (const char* spade : {"7s", "8s", "9s", "Ts", "Js", "Qs", "Ks", "As"}) EXPECT_TRUE(has(3, spade)) << spade;
    // Seat 4 has not played yet, so nothing about spades is recorded for it.
    EXPECT_FALSE(has(4, "7s"));
    int filled = 0;
    for (const CardCode& c : G.KnownOut[3]) filled += IsEmptyCard(c) ? 0 : 1;
    // Confirms that a card already on the list is not added a second time when the void marks the
    // whole suit.
    EXPECT_EQ(filled, 9);  // eight spades and the club, the nine of spades noted once
}

// Contract 5 is over as soon as seat 2 takes the king of hearts with the ace, so the remaining
// cards are never played.
TEST_F(TrickPlay, RovanRoundEndsAsSoonAsTheKingOfHeartsIsTaken) {
    Deal(5, 1);
    Hands({"Kh", "7c", "8c"}, {"Ah", "9c", "Tc"}, {"7h", "Jc", "Qc"}, {"8h", "Kc", "Ac"});
    Play("Kh");
    Play("Ah");
    Play("7h");
    Play("8h");
    EXPECT_EQ(G.RoundPoints[2], -16);
    EXPECT_EQ(G.TurnState, TurnRoundOver);
    // TrickNo already counts the next trick, so one trick played leaves it at 2.
    EXPECT_EQ(G.TrickNo, 2);
}

// Contract 6 plays all eight tricks even though only the last two score.
TEST_F(TrickPlay, LastTwoRoundRunsAllEightTricks) {
    Deal(6, 1);
    Hands({"Ac", "Kc", "Ad", "Kd", "As", "Ks", "Ah", "Kh"}, {"Qc", "Jc", "Qd", "Jd", "Qs", "Js", "Qh", "Jh"},
          {"Tc", "9c", "Td", "9d", "Ts", "9s", "Th", "9h"}, {"8c", "7c", "8d", "7d", "8s", "7s", "8h", "7h"});
    // Seat 1 wins every trick with its aces and kings and leads the next.
    const char* leads[][4] = {{"Ac", "Qc", "Tc", "8c"}, {"Kc", "Jc", "9c", "7c"}, {"Ad", "Qd", "Td", "8d"},
                              {"Kd", "Jd", "9d", "7d"}, {"As", "Qs", "Ts", "8s"}, {"Ks", "Js", "9s", "7s"},
                              {"Ah", "Qh", "Th", "8h"}, {"Kh", "Jh", "9h", "7h"}};
    for (int t = 0; t < 8; ++t) {
        for (const char* card : leads[t]) Play(card);
        if (t < 7) {
            EXPECT_EQ(G.TurnState, TurnTrickComplete) << t;
            // A completed trick waits for the OK command before the winner leads the next one.
            E.ContinueCommand();
        }
    }
    EXPECT_EQ(G.TurnState, TurnRoundOver);
    EXPECT_EQ(G.RoundPoints[1], -16);  // tricks 7 and 8, and only they, scored
    // After eight tricks TrickNo points past the last one, at 9.
    EXPECT_EQ(G.TrickNo, 9);
    // Eight tricks of four cards fill history slots 1 to 32, and the four slots after that stay
    // empty.
    for (int p = 33; p <= 36; ++p) EXPECT_TRUE(IsEmptyCard(G.TrickHistory[p]));
    for (int p = 1; p <= 32; ++p) EXPECT_FALSE(IsEmptyCard(G.TrickHistory[p]));
    // Each played slot of a hand is marked with rank 99, and the hand size falls to zero.
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(G.HandRank[4][p], 99);
    EXPECT_EQ(G.HandSize[4], 0);
}

TEST_F(TrickPlay, OrderedTakeTricksGivesNinePerTrick) {
    Deal(8, 1, true);
    Hands({"7c"}, {"8c"}, {"9c"}, {"Tc"});
    Play("7c");
    Play("8c");
    Play("9c");
    Play("Tc");
    // With the flag set, the ten of clubs wins the trick for seat 4 in contract 8, and the trick
    // scores plus 9.
    EXPECT_EQ(G.RoundPoints[4], 9);
}

TEST_F(TrickPlay, ARejectedPeerMoveChangesNothing) {
    Deal(1, 2);
    Hands({"7c"}, {"8c"}, {"9c"}, {"Tc"});
    // The whole state is copied first so the hand can be compared after both calls.
    const GameState before = G;
    // The arguments are seat, place in hand and a flag. Place 5 is out of range because every hand
    // here holds one card.
    E.PlayCard(2, 5, false);  // no card there
    E.PlayCard(3, 1, false);  // not seat 3's turn
    EXPECT_EQ(G.Hand, before.Hand);
    // Neither call moved the trick on.
    EXPECT_EQ(G.TrickPos, 1);
}

// The legal-move rules of the human's card.
struct MoveRuleCase {
    // Shown in failure messages to identify the case.
    const char* Name;
    // The contract dealt for this position.
    int Contract;
    std::vector<const char*> Led;  // cards already on the table, led first
    std::vector<const char*> Hand;
    const char* Card;
    // The code HandClick must return.
    int Result;
    const char* Message;  // nullptr: none
};

// Parameterized over MoveRuleCase while reusing the table fixture.
struct MoveRules : ::testing::TestWithParam<MoveRuleCase>, TableFixture {};

TEST_P(MoveRules, RefusesWithTheRightResultAndMessage) {
    const MoveRuleCase& c = GetParam();
    // Picks the leader so that seat 4 is due after the led cards. With three cards led the leader
    // is 1 and seats 1 to 3 play. With none led, seat 4 leads.
    const int leader = c.Led.empty() ? 4 : 4 - static_cast<int>(c.Led.size());
    Deal(c.Contract, leader);
    for (const char* card : c.Led) {
        // TurnState holds the seat due, and giving that seat just this card lets Play find it.
        test::SetHand(G, G.TurnState, {card});
        Play(card);
    }
    ASSERT_EQ(G.TurnState, 4);
    test::SetHand(G, 4, {});
    int p = 0;
    for (const char* card : c.Hand) {
        // Places start at 1. Each card's rank index is stored beside it before sorting.
        G.Hand[4][++p] = test::Card(card);
        G.HandRank[4][p] = RankIndexOf(G.Hand[4][p]);
    }
    SortHand(G, 4);
    // The place is looked up after SortHand, because sorting can move the card.
    const int place = test::PlaceOf(G, 4, c.Card);
    // The hover preview must agree with the click about whether the card can be played.
    EXPECT_EQ(E.HandHoverPlays(place), c.Result == MoveLegal) << c.Name;

    // Clearing the recorder leaves only the events of the click.
    R.Clear();
    const auto before = G.Hand[4];
    EXPECT_EQ(E.HandClick(place), c.Result) << c.Name;
    // Past this point only refusals are checked: the hand is unchanged, exactly one "WWrongs" cue
    // sounds, and a message is shown only when the case names one.
    if (c.Result == MoveLegal) return;
    EXPECT_EQ(G.Hand[4], before) << c.Name;
    const auto sounds = R.All<SoundCue>();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Name, "WWrongs");
    const auto messages = R.All<MessageShown>();
    if (c.Message) {
        ASSERT_EQ(messages.size(), 1u) << c.Name;
        EXPECT_EQ(messages[0].Word, c.Message);
    } else {
        EXPECT_TRUE(messages.empty()) << c.Name;
    }
}

// Contract 4 forbids leading a heart while another suit is held. In every contract listed, a
// player void in the led suit who holds the king of hearts must play it. The cases are named by
// index because their descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Engine, MoveRules,
    ::testing::Values(
        MoveRuleCase{"hearts only: leading a heart is legal", 4, {}, {"7h", "9h"}, "7h", MoveLegal, nullptr},
        MoveRuleCase{
            "one club held: no heart lead", 4, {}, {"7h", "9c"}, "7h", HeartLeadRefused, "You cann`t to put heart!"},
        MoveRuleCase{"hearts may be led outside the ban", 1, {}, {"7h", "9c"}, "7h", MoveLegal, nullptr},
        MoveRuleCase{
            "a suit held must be followed", 1, {"Ac", "Ad", "As"}, {"7c", "9d"}, "9d", SuitNotFollowed, nullptr},
        MoveRuleCase{"no diamonds but the Rovan: put it", 1, {"Ad"}, {"Kh", "9c"}, "9c", RovanNotPut, "Put Rovan!"},
        MoveRuleCase{"the Rovan itself is fine", 1, {"Ad"}, {"Kh", "9c"}, "Kh", MoveLegal, nullptr},
        MoveRuleCase{
            "the Rovan rule holds in a positive contract", 9, {"Ad"}, {"Kh", "9c"}, "9c", RovanNotPut, "Put Rovan!"},
        MoveRuleCase{"following suit with the Rovan held", 1, {"Ad"}, {"Kh", "9d"}, "9d", MoveLegal, nullptr}),
    [](const ::testing::TestParamInfo<MoveRuleCase>& param) { return "Case" + std::to_string(param.index); });

}  // namespace
}  // namespace rovan
