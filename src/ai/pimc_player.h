#pragma once

// The computer player: cards by sampling and look-ahead search, contracts by
// the holding table. One per computer seat; it reads the state, never writes it.
//
// It plays at one of two levels. The standard level is the reference player.
// The expert spends more of the time a decision may take: more samples,
// deals that follow what the others' plays suggest, and the search played
// to the end of the round as soon as the hand is small enough.

#include <array>
#include <cstdint>

#include "ai/card_choice.h"
#include "engine/engine.h"

namespace rovan::ai {

enum class PlayLevel : std::uint8_t { Standard = 0, Expert = 1 };

// What a level adds to the reference player; all off is the standard level.
struct LevelTraits {
    std::array<int, 9> Samples{};          // samples per decision by hand size; 0: the reference's
    std::array<int, 15> FullDepthCards{};  // by contract: hands of at most this many cards search to the end
    bool ReadClues = false;                // deals lean towards what the others' plays suggest
};
LevelTraits TraitsOf(PlayLevel level);

class PimcPlayer : public SeatPolicy {
public:
    // Every decision draws its own seed from a generator started at `seed`,
    // so a game replays exactly from the same seed at any thread count.
    explicit PimcPlayer(std::uint64_t seed, int threads = 1, const LevelTraits& traits = {}) : SeedState(seed) {
        Settings.Threads = threads;
        SetTraits(traits);
    }

    void SetThreads(int threads) { Settings.Threads = threads; }
    void SetTraits(const LevelTraits& traits) {
        Settings.Samples = traits.Samples;
        Settings.FullDepthCards = traits.FullDepthCards;
        Settings.ReadClues = traits.ReadClues;
    }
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
