/*
 * Checks the card primitives with no engine involved: deck numbers 1..32 mapped to card codes,
 * rank indexes and the two-character ASCII form, the seat arithmetic of a trick, and the hand
 * sorter. Each test builds its input directly, so a failure points at one conversion.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace rovan {
namespace {

TEST(Cards, DeckNumbersNameRankAndSuit) {
    struct Case {
        int Number;
        const char* Ascii;
        int Rank;
    };
    // The cases show the deck order: each rank takes four consecutive numbers, hearts first,
    // diamonds second and spades fourth, so 5 opens rank 2 with 8h and 32 is As; the rank index is
    // (number + 3) / 4, e.g. 13 gives 4 and 30 gives 8.
    const Case cases[] = {{1, "7h", 1},  {4, "7s", 1},  {5, "8h", 2}, {13, "Th", 4},
                          {17, "Jh", 5}, {30, "Ad", 8}, {32, "As", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiCard(CardOfDeckNumber(c.Number)), c.Ascii) << c.Number;
        EXPECT_EQ(RankIndexOfDeckNumber(c.Number), c.Rank) << c.Number;
        // Going back through DeckNumberOf shows that the mapping is one-to-one on these numbers.
        EXPECT_EQ(DeckNumberOf(CardOfDeckNumber(c.Number)), c.Number);
    }
    // The codes are the Windows-1251 bytes: "1ч" is the ten of hearts, "Тб" the ace of diamonds.
    EXPECT_EQ(CardOfDeckNumber(13), (CardCode{'1', '\xF7'}));
    EXPECT_EQ(CardOfDeckNumber(30), (CardCode{'\xD2', '\xE1'}));
}

TEST(Cards, AsciiFormRoundTripsAndRejectsJunk) {
    // Every one of the 32 cards must parse back from its own ASCII text to the same code.
    for (int v = 1; v <= 32; ++v) {
        CardCode c;
        ASSERT_TRUE(ParseAsciiCard(AsciiCard(CardOfDeckNumber(v)), c));
        EXPECT_EQ(c, CardOfDeckNumber(v));
    }
    CardCode c;
    // The rank must be a letter or digit of the ASCII form such as T for ten, the suit one of the
    // four letters, and no trailing character is accepted.
    EXPECT_FALSE(ParseAsciiCard("1h", c));
    EXPECT_FALSE(ParseAsciiCard("Tx", c));
    EXPECT_FALSE(ParseAsciiCard("Th ", c));
    EXPECT_EQ(AsciiCard(EmptyCard), "--");
}

TEST(Seats, PositionsAndSeatsOfATrick) {
    // A trick led by seat 3: position 2 is seat 4, position 3 seat 1; seat 2 plays fourth.
    EXPECT_EQ(SeatAtPosition(3, 1), 3);
    EXPECT_EQ(SeatAtPosition(3, 2), 4);
    EXPECT_EQ(SeatAtPosition(3, 3), 1);
    EXPECT_EQ(PositionOfSeat(3, 2), 4);
    // PositionOfSeat undoes SeatAtPosition; the double loop checks all 16 leader and position
    // pairs.
    for (int leader = 1; leader <= 4; ++leader)
        for (int pos = 1; pos <= 4; ++pos) EXPECT_EQ(PositionOfSeat(leader, SeatAtPosition(leader, pos)), pos);
    // NextSeat wraps from 4 back to 1.
    EXPECT_EQ(NextSeat(4), 1);
    EXPECT_EQ(NextSeat(2), 3);
}

TEST(HandSorter, PacksByClubsDiamondsSpadesHeartsAndRank) {
    GameState g;
    test::SetHand(g, 4, {"Ah", "7c", "Qs", "8c", "Jd", "9h", "Ts", "Kd"});
    SortHand(g, 4);
    // The order is clubs, diamonds, spades, hearts, each by rank from low to high, and HandRank
    // must follow its card to the new place.
    const char* expected[] = {"7c", "8c", "Jd", "Kd", "Ts", "Qs", "9h", "Ah"};
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(AsciiCard(g.Hand[4][p]), expected[p - 1]) << p;
        EXPECT_EQ(g.HandRank[4][p], RankIndexOf(g.Hand[4][p]));
    }
    EXPECT_EQ(g.HandSize[4], 8);
}

TEST(HandSorter, ClosesGapsAndEmptiesAPlayedOutHand) {
    GameState g;
    test::SetHand(g, 2, {"7c", "8c", "9c"});
    // Emptying place 2 leaves a gap; sorting packs the remaining cards to the front and recounts
    // HandSize.
    g.Hand[2][2] = EmptyCard;
    SortHand(g, 2);
    EXPECT_EQ(AsciiCard(g.Hand[2][1]), "7c");
    EXPECT_EQ(AsciiCard(g.Hand[2][2]), "9c");
    EXPECT_EQ(g.HandSize[2], 2);

    // An empty hand leaves every place empty, with its rank and mark set to 99.
    test::SetHand(g, 1, {});
    SortHand(g, 1);
    EXPECT_EQ(g.HandSize[1], 0);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_TRUE(IsEmptyCard(g.Hand[1][p]));
        EXPECT_EQ(g.HandRank[1][p], 99);
        EXPECT_EQ(g.HandMark[1][p], 99);
    }
}

}  // namespace
}  // namespace rovan
