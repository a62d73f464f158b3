#pragma once

// Seat policies of the arena, by name.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace rovan::arena {

// A uniformly random legal card; in the ordered mode a uniformly random open contract.
class RandomPolicy : public SeatPolicy {
public:
    explicit RandomPolicy(std::uint64_t seed) : Rng(seed) {}
    int ChooseCard(const GameState& g, int seat) override;
    int OrderContract(const GameState& g, int seat) override;

private:
    std::mt19937_64 Rng;
};

// A simple rule-based player to measure against, among its legal cards.
// Leading: its lowest card in a negative contract, its highest in a positive
// one. Following: in a negative contract the highest card that does not win
// the trick so far, else its lowest; in a positive contract the lowest card
// that wins it, else its lowest. It orders an open contract at random.
class HeuristicPolicy : public SeatPolicy {
public:
    explicit HeuristicPolicy(std::uint64_t seed) : Rng(seed) {}
    int ChooseCard(const GameState& g, int seat) override;
    int OrderContract(const GameState& g, int seat) override;

private:
    std::mt19937_64 Rng;
};

// What a policy may be given beyond its seed.
struct PolicySettings {
    int Threads = 1;  // search threads of the computer player
};

// The hand places of `seat` whose card may be played now.
std::vector<int> LegalPlaces(const GameState& g, int seat);
// The contracts 1..8 the seat has not ordered yet.
std::vector<int> OpenContracts(const GameState& g, int seat);
// Whether the card at `place` obeys the legal-move rules for `seat`.
bool IsLegalPlay(const GameState& g, int seat, int place);

// The names `MakePolicy` knows.
const std::vector<std::string>& PolicyNames();
// nullptr for an unknown name.
std::unique_ptr<SeatPolicy> MakePolicy(const std::string& name, std::uint64_t seed,
                                       const PolicySettings& settings = {});

}  // namespace rovan::arena
