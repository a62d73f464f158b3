#include "game/standings.h"

#include <cmath>

namespace rovan::game {

namespace {
// Points a rating moves against one opponent at the most: a chess K of 32
// shared among the three opponents of a game.
constexpr double PairFactor = 32.0 / 3.0;
}  // namespace

Array1<Standing, 4> AfterGame(const Array1<Standing, 4>& before, const Array1<std::int32_t, 4>& totals) {
    Array1<Standing, 4> after = before;
    for (int p = 1; p <= 4; ++p) {
        double change = 0.0;
        for (int q = 1; q <= 4; ++q) {
            if (q == p) continue;
            const double expected = 1.0 / (1.0 + std::pow(10.0, (before[q].Rating - before[p].Rating) / 400.0));
            const double actual = totals[p] > totals[q] ? 1.0 : totals[p] == totals[q] ? 0.5 : 0.0;
            change += PairFactor * (actual - expected);
        }
        after[p].Score = before[p].Score + totals[p];
        after[p].Kon = before[p].Kon + 1;
        after[p].Rating = before[p].Rating + static_cast<std::int32_t>(std::lround(change));
    }
    return after;
}

}  // namespace rovan::game
