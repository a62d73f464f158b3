#include "ai/pimc_player.h"

#include "ai/contract_order.h"

namespace rovan::ai {

LevelTraits TraitsOf(PlayLevel level) {
    LevelTraits traits;
    if (level == PlayLevel::Expert) {
        // Small hands search in microseconds: they take many more samples.
        // Large ones cost most; they take what keeps the slowest decision
        // well under a second.
        traits.Samples = {0, 1, 400, 200, 60, 45, 30, 30, 15};
        traits.ReadClues = true;
        // The last two tricks lie beyond a three-trick search until the
        // fourth trick: from the third on the search sees them.
        traits.FullDepthCards[6] = 6;
        traits.FullDepthCards[13] = 6;
    }
    return traits;
}

int PimcPlayer::ChooseCard(const GameState& g, int seat) {
    const std::uint64_t decisionSeed = SplitMix64(SeedState);
    Last = Chooser.ChooseCard(g, seat, decisionSeed, Settings);
    return Last.Slot;
}

int PimcPlayer::OrderContract(const GameState& g, int seat) {
    SampleRandom rng(SplitMix64(SeedState), 0);
    return ai::OrderContract(g, seat, rng);
}

}  // namespace rovan::ai
