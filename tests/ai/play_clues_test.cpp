// What the other seats' plays tell the expert, and how the deals lean on it.

#include "ai/play_clues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/card_choice.h"
#include "ai/pimc_player.h"
#include "engine/engine.h"

namespace rovan::ai {
namespace {

CardCode Card(const char* ascii) {
    CardCode c;
    EXPECT_TRUE(ParseAsciiCard(ascii, c)) << ascii;
    return c;
}

std::uint32_t Set(std::initializer_list<const char*> cards) {
    std::uint32_t set = 0;
    for (const char* c : cards) set |= 1u << (DeckNumberOf(Card(c)) - 1);
    return set;
}

// A round whose finished tricks and current trick are given as cards in
// trick order; the first trick is led by seat 1.
GameState Round(int contract, const std::vector<std::vector<const char*>>& tricks) {
    GameState g;
    g.Contract = contract;
    g.FirstLeader = 1;
    g.TrickHistory.fill(EmptyCard);
    g.TableCard.fill(EmptyCard);
    int leader = 1;
    for (std::size_t t = 0; t < tricks.size(); ++t) {
        const auto& trick = tricks[t];
        if (t + 1 < tricks.size()) {
            int best = 1;
            for (std::size_t k = 0; k < 4; ++k) {
                g.TrickHistory[static_cast<int>(4 * t + k + 1)] = Card(trick[k]);
                if (Card(trick[k]).Suit == Card(trick[0]).Suit &&
                    RankIndexOf(Card(trick[k])) > RankIndexOf(Card(trick[static_cast<std::size_t>(best - 1)])))
                    best = static_cast<int>(k + 1);
            }
            leader = SeatAtPosition(leader, best);
        } else {
            for (std::size_t k = 0; k < trick.size(); ++k) g.TableCard[static_cast<int>(k + 1)] = Card(trick[k]);
        }
    }
    g.TrickNo = static_cast<int>(tricks.size());
    g.TrickLeader = leader;
    g.TrickPos = static_cast<int>(tricks.back().size()) + 1;
    return g;
}

struct ClueCase {
    const char* Name;
    int Contract;
    std::vector<std::vector<const char*>> Tricks;
    int Seat;  // the deciding seat
    std::vector<std::pair<int, std::uint32_t>> Clues;
};

TEST(ReadPlayClues, ReadsDuckingLettingGoAndKeptScoringCards) {
    const ClueCase cases[] = {
        // Seat 2 ducks the eight under the ten where every trick costs: it holds no nine.
        {"no tricks, ducked", 1, {{"Tc", "8c"}}, 3, {{2, Set({"9c"})}}},
        {"all negatives, ducked", 7, {{"Tc", "8c"}}, 3, {{2, Set({"9c"})}}},
        // Where only kings cost, a harmless trick says nothing.
        {"no kings, ducked", 2, {{"Tc", "8c"}}, 3, {}},
        // Seat 2 overtakes second in hand: it had nothing below the ten to duck with.
        {"no tricks, overtook early", 1, {{"Tc", "Ac"}}, 3, {{2, Set({"7c", "8c", "9c"})}}},
        // The fourth seat takes the trick anyway: no clue of it, only of the two that ducked.
        {"no tricks, overtook last",
         1,
         {{"Tc", "7c", "8c", "Ac"}, {"7d"}},
         1,
         {{0, Set({"8c", "9c"})}, {1, Set({"9c"})}}},
        // Where tricks pay, letting one go means nothing beats the winner.
        {"take tricks, let go", 8, {{"Tc", "8c"}}, 3, {{2, Set({"Jc", "Qc", "Kc", "Ac"})}}},
        // A trick with no king pays nothing when taking kings.
        {"take kings, trick without one", 9, {{"Tc", "8c"}}, 3, {}},
        {"take kings, trick with one", 9, {{"Kc", "8c"}}, 3, {{2, Set({"Ac"})}}},
        // Void, seat 2 throws a spade and keeps its hearts: it has none.
        {"no hearts, kept hearts", 4, {{"Tc", "7s"}}, 3, {{2, Set({"7h", "8h", "9h", "Th", "Jh", "Qh", "Kh", "Ah"})}}},
        {"no hearts, threw a heart", 4, {{"Tc", "7h"}}, 3, {}},
        // The deciding seat's own plays and the leads say nothing.
        {"own play", 1, {{"Tc", "8c"}}, 2, {}},
    };
    for (const ClueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const GameState g = Round(c.Contract, c.Tricks);
        const std::vector<PlayClue> clues = ReadPlayClues(g, c.Seat);
        ASSERT_EQ(clues.size(), c.Clues.size());
        for (std::size_t i = 0; i < clues.size(); ++i) {
            EXPECT_EQ(clues[i].Other, c.Clues[i].first);
            EXPECT_EQ(clues[i].Unlikely, c.Clues[i].second);
        }
    }
}

TEST(ReadPlayClues, FinishedTricksFollowTheirWinnersAndAWrongLeaderGivesNone) {
    // Trick 1, led by seat 1: seat 2 overtakes with the jack, seat 3 with the
    // ace, seat 4 ducks the seven. Trick 2 is led by seat 3, the winner; seat
    // 4 plays the eight under the nine, with nothing between them to tell.
    GameState g = Round(1, {{"Tc", "Jc", "Ac", "7c"}, {"9d", "8d"}});
    ASSERT_EQ(g.TrickLeader, 3);
    const auto clues = ReadPlayClues(g, 1);
    ASSERT_EQ(clues.size(), 3u);
    EXPECT_EQ(clues[0].Other, 0);
    EXPECT_EQ(clues[0].Unlikely, Set({"7c", "8c", "9c"}));
    EXPECT_EQ(clues[1].Other, 1);
    EXPECT_EQ(clues[1].Unlikely, Set({"7c", "8c", "9c", "Tc"}));
    EXPECT_EQ(clues[2].Other, 2);
    EXPECT_EQ(clues[2].Unlikely, Set({"8c", "9c", "Tc", "Jc", "Qc", "Kc"}));
    // A state whose trick leader is not the last trick's winner cannot be read.
    g.TrickLeader = 2;
    EXPECT_TRUE(ReadPlayClues(g, 1).empty());
}

TEST(DealLikelySample, WithoutCluesDealsAsTheReferenceAndWithThemLeansAway) {
    Engine e(21);
    e.SetSoundOn(false);
    e.SetFlyCards(false);
    e.DealRound(true);
    const GameState& g = e.State();
    const int seat = 4;
    const SeatKnowledge k = BuildKnowledge(g, seat);
    // Seat 1 (the seat after the deciding one) is said not to hold a card
    // it was dealt.
    const PlayClue clue{0, 1u << (DeckNumberOf(g.Hand[1][1]) - 1)};
    const std::vector<PlayClue> clues = {clue};
    int plain = 0, leaning = 0;
    for (std::uint64_t y = 1; y <= 300; ++y) {
        std::vector<int> a[3], b[3], c[3];
        SampleRandom r1(9, y), r2(9, y), r3(9, y);
        ASSERT_TRUE(DealSample(k, r1, a));
        ASSERT_TRUE(DealLikelySample(k, {}, r2, b));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]);
        ASSERT_TRUE(DealLikelySample(k, clues, r3, c));
        plain += BrokenClues(clues, a);
        leaning += BrokenClues(clues, c);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i].size(), a[i].size());
    }
    // Eight of the 24 unseen cards go to seat 1: a plain deal gives it the
    // card a third of the time; kept at a chance of 0.3, about one in eight.
    EXPECT_GT(plain, 70);
    EXPECT_LT(plain, 130);
    EXPECT_LT(leaning, plain / 2);
    EXPECT_GT(leaning, 0);
}

// A round of the fixed sequence dealt by the engine and played by the
// first legal card until some seat is to play with `cards` cards in hand.
Engine PlayedTo(std::uint64_t seed, int round, int cards, int& seat) {
    Engine e(seed);
    e.SetSoundOn(false);
    e.SetFlyCards(false);
    e.State().RoundNo = round - 1;
    e.DealRound(true);
    e.StartPlay();
    GameState& g = e.State();
    for (int step = 0; step < 100; ++step) {
        const int s = g.TurnState;
        if (s >= 1 && s <= 4 && g.HandSize[s] == cards) break;
        if (g.Button7.Enabled) {
            e.ContinueCommand();
            continue;
        }
        for (int p = 1; p <= g.HandSize[s]; ++p)
            if (CheckMove(g, s, p) == MoveLegal) {
                e.PlayCard(s, p, false);
                break;
            }
    }
    seat = g.TurnState;
    return e;
}

// At the third trick the expert searches the contracts of the last two to
// the end, with the reference's samples; elsewhere it stops after three
// tricks, as the reference does, with samples of its own.
TEST(ExpertLevel, SearchesTheLastTwoContractsToTheEndFromTheThirdTrick) {
    struct Case {
        int Round;  // of the fixed sequence without the all-in-one: contracts 1..6, then 8..13
        int Contract;
        bool ToTheEnd;
    };
    for (const Case c : {Case{6, 6, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(c.Contract);
        int seat = 0;
        Engine e = PlayedTo(33, c.Round, 6, seat);
        const GameState& g = e.State();
        ASSERT_EQ(g.Contract, c.Contract);
        ASSERT_EQ(g.TrickNo, 3);
        PimcPlayer standard(8), expert(8, 1, TraitsOf(PlayLevel::Expert)), deep(8);
        LevelTraits deepOnly;
        deepOnly.FullDepthCards = TraitsOf(PlayLevel::Expert).FullDepthCards;
        deep.SetTraits(deepOnly);
        EXPECT_EQ(CheckMove(g, seat, expert.ChooseCard(g, seat)), MoveLegal);
        standard.ChooseCard(g, seat);
        deep.ChooseCard(g, seat);
        EXPECT_EQ(standard.LastChoice().SamplesAdded, SampleCount(6));
        EXPECT_EQ(deep.LastChoice().SamplesAdded, SampleCount(6));
        if (c.ToTheEnd) {
            EXPECT_EQ(expert.LastChoice().SamplesAdded, SampleCount(6));
            EXPECT_GT(deep.LastChoice().Nodes, standard.LastChoice().Nodes);
        } else {
            EXPECT_EQ(expert.LastChoice().SamplesAdded, TraitsOf(PlayLevel::Expert).Samples[6]);
            EXPECT_GT(expert.LastChoice().SamplesAdded, SampleCount(6));
            EXPECT_EQ(deep.LastChoice().Nodes, standard.LastChoice().Nodes);
        }
    }
}

}  // namespace
}  // namespace rovan::ai
