#include "ai/pimc_player.h"

#include "ai/contract_order.h"

namespace rovan::ai {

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
