#pragma once

// The computer's card choice: the unseen cards are dealt out again many
// times, each time consistently with what the deciding seat knows, the
// look-ahead search scores every card of its hand on each such deal, and the
// card with the best total is played.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/play_clues.h"
#include "ai/sample_random.h"
#include "ai/search.h"
#include "ai/worker_pool.h"
#include "engine/game_state.h"

namespace rovan::ai {

// Samples by the deciding seat's hand size: fewer where a search costs more.
int SampleCount(int handSize);

// Milliseconds from some fixed moment; the only clock the computer player reads.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

// What a decision shows while it runs; drawing it is the table's work.
// Called on the thread that called `ChooseCard`.
class DecisionListener {
public:
    virtual ~DecisionListener() = default;
    virtual void ShowProgress(int percent) { (void)percent; }
    // The wait cursor, shown for hands of three cards or more.
    virtual void SetWaitCursor(bool on) { (void)on; }
    // The decision is over: the progress bar goes away.
    virtual void HideProgress() {}
};

// Sampling stops once a decision has run this long; the late sample is not added.
inline constexpr std::int64_t DecisionTimeLimitMs = 10'000;

// What the deciding seat knows of the other three seats (in play order after
// it), as sets of deck numbers (bit v - 1 for deck number v) and lists in the
// order the dealing draws from.
struct SeatKnowledge {
    std::uint32_t ExcludedFor[3]{};    // cards seat s + k cannot hold
    std::vector<int> KnownHolding[3];  // cards seat s + k must hold
    std::vector<int> DealPool[3];      // cards a sample may give seat s + k
    int Needs[3]{};                    // `HandSize` of seat s + k
};
SeatKnowledge BuildKnowledge(const GameState& g, int seat);

// Deals the unseen cards for one sample into hands[0..2] (deck numbers of
// seats s + 1 .. s + 3). False when no deal fits after many tries, which
// only an inconsistent state can cause.
bool DealSample(const SeatKnowledge& knowledge, SampleRandom& rng, std::vector<int> (&hands)[3]);

// Deals as `DealSample` does, but keeps a deal that breaks n of the clues
// only with the chance `ClueKeepChance` to the n-th power, dealing again
// otherwise; after `ClueDealTries` deals the one that broke fewest is taken.
bool DealLikelySample(const SeatKnowledge& knowledge, const std::vector<PlayClue>& clues, SampleRandom& rng,
                      std::vector<int> (&hands)[3]);

// The position one sample gives the search: the own hand as it lies, the
// sampled hands sorted hearts, clubs, diamonds, spades and by rising rank.
SearchPosition SamplePosition(const GameState& g, int seat, const std::vector<int> (&hands)[3]);

// Hands of fewer cards are searched on the calling thread alone: their
// samples take microseconds, less than waking a helper.
inline constexpr int MinCardsForThreads = 4;

struct ChoiceSettings {
    int Threads = 1;
    const Clock* Time = nullptr;  // none: no time limit
    DecisionListener* Listener = nullptr;
    bool UseCache = true;
    // What the expert adds; the defaults are the reference player.
    // Samples per decision by hand size (index 0..8); 0 takes `SampleCount`.
    std::array<int, 9> Samples{};
    // By contract (index 1..14): a hand of at most this many cards searches
    // to the end of the round, with the reference's samples (such a search
    // costs many times a three-trick one).
    std::array<int, 15> FullDepthCards{};
    bool ReadClues = false;  // deals lean towards what the others' plays suggest
};

struct Choice {
    int Slot = 1;
    std::uint64_t Nodes = 0;  // search nodes of the samples added
    int SamplesAdded = 0;
    Array1<double, 8> SlotScore{};
    Array1<bool, 8> SlotEverLegal{};
};

class CardChooser {
public:
    CardChooser();
    ~CardChooser();
    CardChooser(const CardChooser&) = delete;
    CardChooser& operator=(const CardChooser&) = delete;

    // The hand place (1..HandSize) that `seat` plays. The decision's samples
    // draw from generators derived from `decisionSeed`.
    Choice ChooseCard(const GameState& g, int seat, std::uint64_t decisionSeed, const ChoiceSettings& settings);

private:
    std::vector<std::unique_ptr<Searcher>> Searchers;  // one per thread, kept between decisions
    WorkerPool Pool;
};

}  // namespace rovan::ai
