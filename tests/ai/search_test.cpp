#include <gtest/gtest.h>

#include <random>

#include "ai/search.h"
#include "positions.h"
#include "reference_search.h"

namespace rovan::ai {
namespace {

using testing::Parse;
using testing::RandomPosition;

Array1<CardCode, 4> Trick(const char* a, const char* b, const char* c, const char* d) {
    Array1<CardCode, 4> t;
    const char* cards[4] = {a, b, c, d};
    for (std::size_t k = 0; k < 4; ++k) ParseAsciiCard(cards[k], t[k + 1]);
    return t;
}

TEST(ScoreTrick, CountsTheContractsItems) {
    struct Case {
        const char* name;
        int contract;
        bool ordered;
        int cardsLeft;
        int expected;
    };
    // The trick Kh Ks Qh 7h: two kings, one queen, three hearts, the king of hearts.
    const Case cases[] = {
        {"all negatives as trick 7", 7, false, 1, 10 - 44},
        {"all negatives early", 7, false, 3, 10 - 36},
        {"all positives as trick 8", 14, false, 0, 10 + 44},
        {"no tricks", 1, false, 4, 10 - 2},
        {"no tricks, ordered", 1, true, 4, 10 - 3},
        {"no kings, ordered", 2, true, 4, 10 - 12},
        {"no queens", 3, false, 4, 10 - 4},
        {"no hearts", 4, false, 4, 10 - 6},
        {"no king of hearts, ordered", 5, true, 4, 10 - 24},
        {"last two, not yet", 6, false, 2, 10},
        {"last two", 6, true, 1, 10 - 12},
        {"take tricks, ordered", 8, true, 4, 10 + 9},
        {"take king of hearts", 12, false, 4, 10 + 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreTrick(c.cardsLeft, c.contract, Trick("Kh", "Ks", "Qh", "7h"), c.ordered, 10), c.expected)
            << c.name;
}

TEST(TrickWinnerPos, HighestOfTheLedSuitWins) {
    Array1<std::uint8_t, 4> ranks;
    const auto t = Trick("9s", "As", "7h", "Qs");
    for (std::size_t k = 1; k <= 4; ++k) ranks[k] = RankIndexOf(t[k]);
    EXPECT_EQ(TrickWinnerPos(t, ranks), 2);
    const auto led = Trick("8d", "Ah", "Ac", "7d");
    for (std::size_t k = 1; k <= 4; ++k) ranks[k] = RankIndexOf(led[k]);
    EXPECT_EQ(TrickWinnerPos(led, ranks), 1);  // no other diamond is higher
}

TEST(RelativeScores, ThreeTimesOwnMinusTheOthers) {
    int a = -2, b = 0, c = 0, d = 0;
    RelativeScores(a, b, c, d);
    EXPECT_EQ(a, -6);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(d, 2);
}

// The fast search against the literal one, with and without its cache, on
// random positions of every trick, trick position and contract.
TEST(SearchMove, MatchesTheLiteralSearchWithAndWithoutCache) {
    std::mt19937_64 rng(7);
    Searcher searcher;
    reference::Reference literal;
    int compared = 0;
    for (int round = 0; round < 6; ++round)
        for (int trickNo = 2; trickNo <= 8; ++trickNo)
            for (int pos = 1; pos <= 4; ++pos) {
                // Trick 2 searches are large for the literal search: fewer of them.
                if (trickNo == 2 && round >= 2) continue;
                const bool ordered = rng() % 3 == 0;
                const int contract =
                    ordered ? std::array{1, 2, 3, 4, 5, 6, 8}[rng() % 7] : static_cast<int>(rng() % 14) + 1;
                const SearchPosition p = RandomPosition(rng, trickNo, pos, contract, ordered);
                int slots[9];
                const reference::Values expected = literal.Root(p, slots);
                const SearchOutcome cached = searcher.SearchMove(p, true);
                const SearchOutcome uncached = searcher.SearchMove(p, false);
                for (int i = 1; i <= 8; ++i) {
                    ASSERT_EQ(cached.SlotResult[i], slots[i])
                        << "trick " << trickNo << " pos " << pos << " contract " << contract << " slot " << i;
                    ASSERT_EQ(uncached.SlotResult[i], slots[i]);
                }
                for (int s = 0; s < 4; ++s) {
                    EXPECT_EQ(cached.Values.Sco[s], expected.V[s]);
                    EXPECT_EQ(cached.Values.Sko[s], expected.V[4 + s]);
                }
                ++compared;
            }
    EXPECT_GT(compared, 100);
}

// The first trick, three tricks deep, against the literal search, in every
// contract and trick position.
TEST(SearchMove, MatchesTheLiteralSearchAtTheFirstTrick) {
    std::mt19937_64 rng(5);
    Searcher searcher;
    reference::Reference literal;
    for (int contract = 1; contract <= 14; ++contract) {
        const SearchPosition p = RandomPosition(rng, 1, (contract - 1) % 4 + 1, contract, false);
        int slots[9];
        literal.Root(p, slots);
        const SearchOutcome out = searcher.SearchMove(p);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(out.SlotResult[i], slots[i]) << contract << " slot " << i;
    }
}

// The large hands of tricks 1 to 4, every contract, compared with the cache
// off: the same results, in fewer nodes.
TEST(SearchMove, CacheChangesNothingOnLargeHands) {
    std::mt19937_64 rng(11);
    Searcher searcher;
    std::uint64_t withCache = 0, without = 0;
    for (int trickNo = 1; trickNo <= 4; ++trickNo)
        for (int contract = 1; contract <= 14; ++contract) {
            const SearchPosition p = RandomPosition(rng, trickNo, static_cast<int>(rng() % 4) + 1, contract, false);
            const SearchOutcome cached = searcher.SearchMove(p, true);
            const SearchOutcome uncached = searcher.SearchMove(p, false);
            EXPECT_EQ(cached.SlotResult, uncached.SlotResult) << "trick " << trickNo << " contract " << contract;
            withCache += cached.Nodes;
            without += uncached.Nodes;
        }
    EXPECT_LT(withCache, without);
}

TEST(SearchMove, KingOfHeartsIsTheOnlyCardWhenVoidInTheLedSuit) {
    // The root holds no club and the king of hearts, with 4 and with 6 cards.
    const char* positions[] = {
        "7d 9d Ks Kh / 8c 9c Qd 7h / Jc Ad 9h Ah / Ac 8d Qh / trick Kc / no 5",
        "7d 9d Jd 8s Ks Kh / 7c 9c Qd Td 7h 8h / Jc Ad 9h Ah Th Jh / Qc Ac 8d 9s Qh / trick Kc / no 3",
    };
    for (const char* text : positions)
        for (int contract = 1; contract <= 14; ++contract) {
            SearchPosition p = Parse(std::string(text) + " / contract " + std::to_string(contract));
            Searcher searcher;
            const SearchOutcome out = searcher.SearchMove(p);
            const int n = p.LargeHand ? 6 : 4;
            for (int i = 1; i <= 8; ++i)
                EXPECT_EQ(out.SlotResult[i] != SlotNotTried, i == n)
                    << text << " contract " << contract << " slot " << i;
        }
}

TEST(SearchMove, HeartsAreNotLedWhileAnotherSuitIsHeld) {
    const std::string others = " / 8c 9c Qd 7h / Jc Ad 9s Ah / Kc Ac 8d Qh / no 5 / contract ";
    for (int contract : {4, 5, 7, 11, 12, 14}) {
        Searcher searcher;
        const auto mixed = searcher.SearchMove(Parse("7d 9h Th Kh" + others + std::to_string(contract)));
        EXPECT_NE(mixed.SlotResult[1], SlotNotTried);
        for (std::size_t i = 2; i <= 4; ++i) EXPECT_EQ(mixed.SlotResult[i], SlotNotTried) << contract;
        const auto hearts = searcher.SearchMove(Parse(
            "7h 9h Th Kh / 8c 9c Qd 7d / Jc Ad 9d Ah / Kc Ac 8d Qh / no 5 / contract " + std::to_string(contract)));
        for (std::size_t i = 1; i <= 4; ++i) EXPECT_NE(hearts.SlotResult[i], SlotNotTried) << contract;
    }
    // Contract 1 has no such rule.
    Searcher searcher;
    const auto free = searcher.SearchMove(Parse("7d 9h Th Kh" + others + "1"));
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_NE(free.SlotResult[i], SlotNotTried);
}

TEST(SearchMove, PruningAndCacheOnlyAboveFourCards) {
    // Void in the led club: four cards try them all; five try the last card
    // of each run (contract 1).
    Searcher searcher;
    const auto four =
        searcher.SearchMove(Parse("7d 9d 8s 9s / 8c 9c Qd 7h / Jc Ad 9h Ah / Ac 8d Qh / trick Kc / no 5 / contract 1"));
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_NE(four.SlotResult[i], SlotNotTried);
    for (int cards = 3; cards <= 7; ++cards) EXPECT_EQ(searcher.Cache().Count(cards), 0);

    const auto five = searcher.SearchMove(
        Parse("7d 9d 8s 9s Ts / 8c 9c Qd 7h Th / Jc Ad 9h Ah Jh / Ac 8d Qh Kh / trick Kc / no 4 / contract 1"));
    const int tried[] = {SlotNotTried, 0, SlotNotTried, SlotNotTried, 0};
    for (std::size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(five.SlotResult[i] == SlotNotTried, tried[i - 1] == SlotNotTried) << i;
    int stored = 0;
    for (int cards = 3; cards <= 7; ++cards) stored += searcher.Cache().Count(cards);
    EXPECT_GT(stored, 0);
}

TEST(SearchMove, LooksThreeTricksAheadEarlyAndToTheEndFromTrickFour) {
    // Contract 6 scores only the last two tricks: at trick 1 the search stops
    // after trick 3 and sees nothing; at trick 4 it plays the round out.
    std::mt19937_64 rng(3);
    for (int repeat = 0; repeat < 3; ++repeat) {
        SearchPosition early = RandomPosition(rng, 1, 1, 6, false);
        early.Tak.fill(0);
        Searcher searcher;
        const auto out = searcher.SearchMove(early);
        for (std::size_t i = 1; i <= 8; ++i) EXPECT_EQ(out.SlotResult[i], 0);
    }
    bool scored = false;
    for (int repeat = 0; repeat < 5 && !scored; ++repeat) {
        SearchPosition late = RandomPosition(rng, 4, 1, 6, false);
        late.Tak.fill(0);
        Searcher searcher;
        const auto out = searcher.SearchMove(late);
        for (std::size_t i = 1; i <= 8; ++i)
            scored = scored || (out.SlotResult[i] != SlotNotTried && out.SlotResult[i] != 0);
    }
    EXPECT_TRUE(scored);
}

TEST(SearchMove, StopsWhenNoCountedCardIsLeft) {
    // Contract 2 with no king in any hand: every line ends with the trick in
    // progress, so every card scores the points as they stand.
    Searcher searcher;
    const auto out = searcher.SearchMove(
        Parse("7d 9d 8s 9s / 8c 9c Qd 7h / Jc Ad 9h Ah / Tc Ac 8d Qh / tak -4 0 -8 0 / no 5 / contract 2"));
    for (std::size_t i = 1; i <= 4; ++i) EXPECT_EQ(out.SlotResult[i], 4 * -4 - (-12));
    EXPECT_LE(out.Nodes, 1u + 4 + 4 * 4 + 4 * 4 * 4);  // one trick only
}

}  // namespace
}  // namespace rovan::ai
