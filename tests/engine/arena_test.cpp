#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arena.h"

namespace rovan::arena {
namespace {

TEST(Arena, EveryModePlaysWithoutInvariantFailures) {
    for (GameMode mode : {GameMode::Fixed, GameMode::Eralash, GameMode::Ordered, GameMode::OrderedLong}) {
        ArenaOptions options;
        options.Games = 30;
        options.Mode = mode;
        const ArenaSummary s = RunArena(options, nullptr, nullptr);
        EXPECT_EQ(s.InvariantFailures, 0) << static_cast<int>(mode);
        NewGame g;
        ApplyMode(g, mode);
        EXPECT_EQ(s.Rounds, 30 * GameLength(g.OrderedMode, g.EralashOn, g.LongMatch));
        std::int64_t sum = 0;
        for (const auto& seat : s.Seats) sum += seat.Total;
        EXPECT_EQ(sum, 0);
    }
}

TEST(Arena, SameSeedSameGamesByteForByte) {
    const auto run = [](std::uint64_t seed) {
        ArenaOptions options;
        options.Games = 3;
        options.Seed = seed;
        options.Mode = GameMode::Ordered;
        std::ostringstream lines, log;
        const ArenaSummary s = RunArena(options, &lines, &log);
        return lines.str() + SummaryJson(s) + log.str();
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST(Arena, LogShowsTheWholeCourseOfAGame) {
    ArenaOptions options;
    options.Mode = GameMode::Ordered;
    std::ostringstream log;
    RunArena(options, nullptr, &log);
    const std::string text = log.str();
    EXPECT_NE(text.find("round 1 leader 1 contract 0\nhand 1 "), std::string::npos);
    EXPECT_NE(text.find("\norder 1 "), std::string::npos);
    EXPECT_NE(text.find("\nplay 1 "), std::string::npos);
    EXPECT_NE(text.find("\ntrick 1 winner "), std::string::npos);
    EXPECT_NE(text.find("\nround-end 16 points "), std::string::npos);
    EXPECT_NE(text.find("\ngame-end 1 totals "), std::string::npos);
}

// The rounds of each game of a log: "leader L contract C" and the four hands.
std::vector<std::vector<std::string>> RoundsOfGames(const std::string& log) {
    std::vector<std::vector<std::string>> games;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("game ", 0) == 0) games.emplace_back();
        else if (!games.empty() && (line.rfind("round ", 0) == 0 || line.rfind("hand ", 0) == 0))
            games.back().push_back(line);
    }
    return games;
}

// With --duplicate policy i sits at seat i + r in rotation r of a deal; the
// deal itself (hands, first leaders, fixed-sequence contracts) must not move.
TEST(Arena, DuplicateKeepsEachDealsLeadersAndContractsWhileThePoliciesRotate) {
    struct Case {
        GameMode Mode;
        bool ContractsFixed;
    };
    for (const Case c : {Case{GameMode::Fixed, true}, Case{GameMode::Eralash, true}, Case{GameMode::Ordered, false}}) {
        ArenaOptions options;
        options.Games = 2;  // two deals, four rotations each
        options.Mode = c.Mode;
        options.Duplicate = true;
        options.Seats = {"heuristic", "random", "random", "random"};
        std::ostringstream log;
        const ArenaSummary s = RunArena(options, nullptr, &log);
        EXPECT_EQ(s.InvariantFailures, 0);
        const auto games = RoundsOfGames(log.str());
        ASSERT_EQ(games.size(), 8u);
        for (std::size_t deal = 0; deal < 2; ++deal) {
            const auto& first = games[deal * 4];
            ASSERT_FALSE(first.empty());
            for (std::size_t r = 1; r < 4; ++r) {
                const auto& other = games[deal * 4 + r];
                ASSERT_EQ(other.size(), first.size()) << "deal " << deal << " rotation " << r;
                for (std::size_t i = 0; i < first.size(); ++i) {
                    if (first[i].rfind("round ", 0) == 0 && !c.ContractsFixed) {
                        // Ordered: the contract is the leader's order, so only the leader must match.
                        EXPECT_EQ(other[i].substr(0, other[i].find(" contract")),
                                  first[i].substr(0, first[i].find(" contract")));
                    } else {
                        EXPECT_EQ(other[i], first[i]) << "deal " << deal << " rotation " << r;
                    }
                }
            }
        }
        // The rounds' first leaders are not all one seat: the rotation of the
        // policies, not of the leaders, gives each policy every seat's rounds.
        std::set<std::string> leaders;
        for (const std::string& line : games[0])
            if (line.rfind("round ", 0) == 0) leaders.insert(line.substr(line.find(" leader ")));
        EXPECT_GT(leaders.size(), 1u);
    }
}

// Each deal's four games give every policy each seat once: the heuristic's
// points per deal are the mean over its four seats.
TEST(Arena, DuplicateMarginComparesTheSameDeals) {
    ArenaOptions options;
    options.Games = 3;
    options.Duplicate = true;
    options.Seats = {"heuristic", "random", "heuristic", "random"};
    std::ostringstream lines;
    const ArenaSummary s = RunArena(options, &lines, nullptr);
    EXPECT_EQ(s.Games, 12);
    ASSERT_EQ(s.Scores.Samples.at("heuristic").size(), 3u);
    ASSERT_EQ(s.Scores.Samples.at("random").size(), 3u);
    for (std::size_t d = 0; d < 3; ++d)  // every game's totals sum to zero, so do the policies' means
        EXPECT_NEAR(s.Scores.Samples.at("heuristic")[d] + s.Scores.Samples.at("random")[d], 0.0, 1e-9);
    EXPECT_NE(SummaryJson(s).find("\"margin\":{\"of\":\"heuristic\",\"over\":\"random\""), std::string::npos);
}

}  // namespace
}  // namespace rovan::arena
