#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace rovan::arena
