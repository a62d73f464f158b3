#pragma once

// What the arena measures beyond the seats' totals: the points per game of
// each policy with a 95% interval, and the time and search nodes of the
// computer player's decisions.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ai/card_choice.h"
#include "engine/engine.h"

namespace rovan::arena {

// The wall clock of the computer player's time limit.
class SteadyClock : public ai::Clock {
public:
    std::int64_t NowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

struct DecisionStats {
    std::vector<double> Ms;     // wall time of each card choice of a computer-player seat
    std::vector<double> CpuMs;  // processor time of the deciding thread (all of it with one thread)
    std::uint64_t Nodes = 0;
};

// Times the card choices of a computer-player seat and adds up its nodes.
class TimedPolicy : public SeatPolicy {
public:
    TimedPolicy(SeatPolicy& inner, DecisionStats& stats) : Inner(inner), Stats(stats) {}
    int ChooseCard(const GameState& g, int seat) override;
    int OrderContract(const GameState& g, int seat) override { return Inner.OrderContract(g, seat); }

private:
    SeatPolicy& Inner;
    DecisionStats& Stats;
};

// Points per game of each policy: one value per game, or per deal played
// four times with --duplicate (the mean over its rotations).
struct PolicyScores {
    std::map<std::string, std::vector<double>> Samples;
};

struct MeanInterval {
    double Mean = 0.0;
    double Low = 0.0;
    double High = 0.0;
};
// The mean and its normal 95% interval.
MeanInterval Interval(const std::vector<double>& samples);

// The arena summary's added keys: "policies" (mean and ci95 per policy),
// "margin" (first policy minus second, paired per game or deal, when exactly
// two play) and, when the computer player sits, "decisions".
std::string PoliciesJson(const PolicyScores& scores, const std::vector<std::string>& order);
std::string DecisionsJson(const DecisionStats& stats);

}  // namespace rovan::arena
