#pragma once

// The computer player: cards by sampling and look-ahead search, contracts by
// the holding table. One per computer seat; it reads the state, never writes it.

#include <cstdint>

#include "ai/card_choice.h"
#include "engine/engine.h"

namespace rovan::ai {

class PimcPlayer : public SeatPolicy {
public:
    // Every decision draws its own seed from a generator started at `seed`,
    // so a game replays exactly from the same seed at any thread count.
    explicit PimcPlayer(std::uint64_t seed, int threads = 1) : SeedState(seed) { Settings.Threads = threads; }

    void SetThreads(int threads) { Settings.Threads = threads; }
    // The clock of the time limit; none means no limit.
    void SetClock(const Clock* clock) { Settings.Time = clock; }
    void SetListener(DecisionListener* listener) { Settings.Listener = listener; }

    int ChooseCard(const GameState& g, int seat) override;
    int OrderContract(const GameState& g, int seat) override;

    // The totals and node count of the last card choice.
    const Choice& LastChoice() const { return Last; }

private:
    std::uint64_t SeedState;
    ChoiceSettings Settings;
    CardChooser Chooser;
    Choice Last;
};

}  // namespace rovan::ai
