/*
 * Checks the contract tables and scoring: which contract each round of the fixed sequence plays,
 * how many rounds each mode lasts, the points of single tricks and which contracts ban hearts.
 * Points come from TrickScore applied to CountTrick of four cards, so both are exercised together.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace rovan {
namespace {

TEST(Contracts, FixedSequenceSkipsTheAllInOneRoundsWithoutEralash) {
    // Without Eralash the sequence jumps from contract 6 to 8 and stops at 13, so round 7 plays
    // contract 8 and round 12 plays 13.
    const int without[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(ContractOfRound(r, false), without[r - 1]) << r;
    // With Eralash each of the 14 rounds plays the contract of its own number.
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(ContractOfRound(r, true), r) << r;
}

TEST(Contracts, GameLengths) {
    // The arguments are ordered mode, Eralash and long match: fixed with Eralash lasts 14 rounds,
    // fixed without 12, ordered long 32, ordered short 16.
    EXPECT_EQ(GameLength(false, true, false), 14);
    EXPECT_EQ(GameLength(false, false, false), 12);
    EXPECT_EQ(GameLength(true, false, true), 32);
    EXPECT_EQ(GameLength(true, true, false), 16);
}

// Every deal of the deck scored trick by trick adds up to the round's total.
TEST(Contracts, EachRoundAddsUpToItsTotal) {
    for (int contract = 1; contract <= 14; ++contract)
        for (bool ordered : {false, true}) {
            // Ordered scoring is checked only for contracts 1 to 6 and 8.
            if (ordered && contract != 8 && contract > 6) continue;
            int sum = 0;
            for (int trick = 1; trick <= 8; ++trick) {
                Array1<CardCode, 4> cards;
                // Trick k takes deck numbers 4k - 3 to 4k, so the eight tricks hold the whole deck
                // exactly once and their sum must reach the round's total.
                for (int i = 1; i <= 4; ++i) cards[i] = CardOfDeckNumber(4 * trick - 4 + i);
                sum += TrickScore(contract, ordered, CountTrick(cards, trick));
            }
            EXPECT_EQ(sum, RoundTotal(contract, ordered)) << contract << (ordered ? " ordered" : " fixed");
        }
}

TEST(Contracts, TrickScores) {
    const auto trick = [](std::initializer_list<const char*> cards) {
        Array1<CardCode, 4> t;
        int i = 0;
        for (const char* c : cards) t[++i] = test::Card(c);
        return t;
    };
    struct Case {
        const char* Name;
        int Contract;
        bool Ordered;
        Array1<CardCode, 4> Cards;
        int TrickNo;
        int Points;
    };
    // Contract 7 and contract 14 score the same trick with opposite signs, -44 and 44; contract 6
    // scores nothing for trick 6 but -8 for trick 8; three jacks add 2 under contract 14.
    const Case cases[] = {
        {"Eralash: two kings, a queen, three hearts, the Rovan, trick 7", 7, false, trick({"Kh", "Ks", "Qh", "7h"}), 7,
         -44},
        {"positive all-in-one mirrors it", 14, false, trick({"Kh", "Ks", "Qh", "7h"}), 7, 44},
        {"ordered: a king costs 6", 2, true, trick({"Kc", "7d", "8d", "9d"}), 1, -6},
        {"ordered take tricks gives 9", 8, true, trick({"7c", "8c", "9c", "Tc"}), 3, 9},
        {"last two: trick 6 scores nothing", 6, false, trick({"7c", "8c", "9c", "Tc"}), 6, 0},
        {"last two: trick 8 costs 8", 6, false, trick({"7c", "8c", "9c", "Tc"}), 8, -8},
        {"jacks score in no contract", 14, false, trick({"Jc", "Jd", "Js", "7c"}), 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrickScore(c.Contract, c.Ordered, CountTrick(c.Cards, c.TrickNo)), c.Points) << c.Name;
}

TEST(Contracts, HeartBan) {
    // Hearts are banned in exactly contracts 4, 5, 7, 11, 12 and 14; every other contract allows
    // them.
    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(IsHeartBanContract(c), c == 4 || c == 5 || c == 7 || c == 11 || c == 12 || c == 14) << c;
}

}  // namespace
}  // namespace rovan
