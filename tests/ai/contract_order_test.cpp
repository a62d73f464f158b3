/*
 * Tests the contract-ordering code: HoldingTable, which gives per-suit values indexed by a set of
 * held ranks; HoldingValues, which reads one suit of a hand; ContractValues, which scores
 * contracts 1 to 8 for a seat; and OrderContract, which draws a contract with SampleRandom. The
 * helpers build rank sets and seat 1's hand from short text. HandWithDirection searches shuffled
 * deals for a hand whose summed table values reach a target. Table values are in tenths of a
 * trick, so 10 means one trick.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "ai/contract_order.h"

namespace rovan::ai {
namespace {

// Rank 1 is bit 0. Example: {6, 7, 8} gives 32 + 64 + 128 = 224.
unsigned Ranks(std::initializer_list<int> ranks) {
    unsigned set = 0;
    for (int r : ranks) set |= 1u << (r - 1);
    return set;
}

// Cards are two characters, one space apart, so card p starts at index 3(p-1). Only seat 1 gets
// cards, at most eight, and every other slot stays empty.
GameState WithHand(const char* cards) {
    GameState g;
    for (auto& hand : g.Hand) hand.fill(EmptyCard);
    std::string text = cards;
    for (std::size_t i = 0, p = 1; i + 1 < text.size() + 1 && p <= 8; i += 3, ++p)
        ParseAsciiCard(text.substr(i, 2), g.Hand[1][p]);
    return g;
}

TEST(HoldingTable, KeepsTheTellingRows) {
    struct Row {
        std::initializer_list<int> ranks;
        int avoid, honours, take;  // tenths
    };
    const Row rows[] = {
        {{}, 0, 0, 0},
        {{1}, 0, 0, 0},
        {{2}, 0, 0, 0},
        {{1, 2}, 0, 0, 0},
        {{3}, 2, 0, 0},
        {{4}, 5, 0, 0},
        {{5}, 7, 0, 0},
        {{6}, 8, 8, 0},
        {{7}, 9, 10, 0},
        {{8}, 10, 10, 10},
        {{6, 7}, 20, 10, 7},
        {{7, 8}, 20, 13, 20},
        {{6, 7, 8}, 30, 18, 30},
        {{5, 6, 7, 8}, 30, 20, 40},
        {{4, 5, 6, 7, 8}, 20, 20, 50},
        {{3, 4, 5, 6, 7, 8}, 25, 13, 60},
        {{2, 3, 4, 5, 6, 7, 8}, 45, 13, 70},
        {{1, 2, 3, 4, 5, 6, 7}, 0, 0, 20},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 5, 5, 80},
    };
    for (const Row& r : rows) {
        const HoldingRow& row = HoldingTable[Ranks(r.ranks)];
        EXPECT_EQ(row.TricksWhenAvoiding, r.avoid) << Ranks(r.ranks);
        EXPECT_EQ(row.HonoursWhenAvoiding, r.honours) << Ranks(r.ranks);
        EXPECT_EQ(row.TricksWhenTaking, r.take) << Ranks(r.ranks);
    }
}

// Walks all 256 rank sets. Adding an unheld rank, or swapping a held lower rank for an unheld
// higher one, must never lower TricksWhenTaking. Both avoiding values stay at or below 80 tenths,
// which is eight tricks.
TEST(HoldingTable, TricksTakenGrowWithTheHolding) {
    for (unsigned set = 0; set < 256; ++set) {
        const HoldingRow& row = HoldingTable[set];
        EXPECT_LE(row.TricksWhenAvoiding, 80);
        EXPECT_LE(row.HonoursWhenAvoiding, 80);
        for (int r = 0; r < 8; ++r) {
            if (set & (1u << r)) continue;
            {
                EXPECT_GE(HoldingTable[set | (1u << r)].TricksWhenTaking, row.TricksWhenTaking) << set << " + " << r;
                // A higher card in place of a lower one never wins fewer tricks.
                for (int lower = 0; lower < r; ++lower) {
                    if (!(set & (1u << lower))) continue;
                    EXPECT_GE(HoldingTable[(set & ~(1u << lower)) | (1u << r)].TricksWhenTaking, row.TricksWhenTaking);
                }
            }
        }
    }
}

TEST(HoldingValues, ReadsTheSuitsRanks) {
    // The queen, king and ace of clubs read as ranks 6, 7 and 8, the table row 30, 18, 30 tenths,
    // which becomes 3.0, 1.8 and 3.0.
    const GameState g = WithHand("Qc Kc Ac 7d 8d 9h Th Jh");
    const HoldingValues3 clubs = HoldingValues(g.Hand[1], Clubs);
    EXPECT_DOUBLE_EQ(clubs.TricksWhenAvoiding, 3.0);
    EXPECT_DOUBLE_EQ(clubs.HonoursWhenAvoiding, 1.8);
    EXPECT_DOUBLE_EQ(clubs.TricksWhenTaking, 3.0);
    EXPECT_DOUBLE_EQ(HoldingValues(g.Hand[1], Spades).TricksWhenTaking, 0.0);
}

TEST(OrderContract, WeakHandOrdersANegativeContract) {
    // Two cards in every suit, none above the jack: nothing is taken.
    const GameState g = WithHand("7c Jc 8d Td 9s Js 7h 8h");
    const auto v = ContractValues(g, 1);
    // Contracts 7 and 8 score -2000 while each of 1 to 6 stays above -300, so the draw must land
    // in 1 to 6.
    EXPECT_EQ(v[7], -2000);
    EXPECT_EQ(v[8], -2000);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(v[k], -300);
    SampleRandom rng(1, 0);
    const int k = OrderContract(g, 1, rng);
    EXPECT_GE(k, 1);
    EXPECT_LE(k, 6);
}

TEST(OrderContract, TiesAreAlwaysAmongTheirGroups) {
    const GameState g = WithHand("Qc Kc 8d Td 9s Qs 7h Kh");
    const auto v = ContractValues(g, 1);
    EXPECT_EQ(v[2], v[3]);
    EXPECT_EQ(v[1], v[4]);
    EXPECT_EQ(v[1], v[5]);
    EXPECT_EQ(v[1], v[6]);
    EXPECT_EQ(v[7], v[8]);
}

// Finds a hand whose value[7] + min(value[1], value[2]) is exactly `target` tenths.
GameState HandWithDirection(int target) {
    // A fixed seed makes the search find the same hand on every run.
    std::mt19937_64 rng(5);
    std::array<int, 32> deck{};
    for (int v = 1; v <= 32; ++v) deck[v - 1] = v;
    // The search is capped at two million shuffles. On failure the test is marked failed and an
    // empty state is returned.
    for (int tries = 0; tries < 2'000'000; ++tries) {
        std::shuffle(deck.begin(), deck.end(), rng);
        GameState g;
        for (auto& hand : g.Hand) hand.fill(EmptyCard);
        int a = 0, h = 0, t = 0;
        for (std::size_t i = 0; i < 8; ++i) g.Hand[1][i + 1] = CardOfDeckNumber(deck[i]);
        for (char suit : SuitChars) {
            const HoldingRow& row = HoldingTable[HoldingOf(g.Hand[1], suit)];
            a += row.TricksWhenAvoiding;
            h += row.HonoursWhenAvoiding;
            t += row.TricksWhenTaking;
        }
        // The sums a, h and t run over all four suits. Example: t = 40, a = 20 and h = 10 give 360
        // + min(60, 60) = 420.
        if (9 * t + std::min(3 * a, 6 * h) == target) return g;
    }
    ADD_FAILURE() << "no hand found for " << target;
    return GameState{};
}

TEST(OrderContract, ExactlyFortyEightIsStrongAndBothTakingContractsAreDrawn) {
    const GameState strong = HandWithDirection(480);
    const auto v = ContractValues(strong, 1);
    // At the 480 target, the two taking contracts tie and each of 1 to 6 is at most -2000. Over
    // 2000 seeds, the draws must split near evenly between 7 and 8, within 120 either way.
    EXPECT_EQ(v[7], v[8]);
    for (int k = 1; k <= 6; ++k) EXPECT_LT(v[k], -2000 + 1);
    std::map<int, int> drawn;
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        SampleRandom rng(seed, 0);
        ++drawn[OrderContract(strong, 1, rng)];
    }
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[7], 1000, 120);
    EXPECT_NEAR(drawn[8], 1000, 120);

    // Values are multiples of three tenths: 47.7 is the nearest below, and weak.
    const auto weak = ContractValues(HandWithDirection(477), 1);
    EXPECT_LT(weak[7], -2000 + 477);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(weak[k], -2000);
}

TEST(OrderContract, NeverOrdersAContractTwice) {
    GameState g = WithHand("7c Jc 8d Td 9s Js 7h 8h");
    std::set<int> seen;
    for (int order = 1; order <= 8; ++order) {
        SampleRandom rng(static_cast<std::uint64_t>(order), 0);
        const int k = OrderContract(g, 1, rng);
        ASSERT_GE(k, 1);
        EXPECT_TRUE(seen.insert(k).second) << k;
        // Marking each drawn contract in OrderedSet means eight distinct draws use up all of them.
        g.OrderedSet[1].set(k);
    }
    SampleRandom rng(9, 0);
    EXPECT_EQ(OrderContract(g, 1, rng), 0);  // nothing left to order
}

}  // namespace
}  // namespace rovan::ai
