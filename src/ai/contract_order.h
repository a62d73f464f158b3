#pragma once

// The computer's contract order in the ordered mode: each suit of the hand is
// valued with a fixed table of expectations, the four suits' sums become a
// value for each contract 1..8, the contracts already ordered are struck out
// and the best of the rest is taken, at random among equal ones.

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/sample_random.h"
#include "engine/game_state.h"

namespace rovan::ai {

// One holding in one suit: its expectations in tenths (the values are
// multiples of 0.1, so sums and comparisons stay exact).
struct HoldingRow {
    std::uint8_t TricksWhenAvoiding;   // tricks the suit costs when tricks are unwanted (contracts 1, 4, 5, 6)
    std::uint8_t HonoursWhenAvoiding;  // kings and queens it brings in (contracts 2, 3)
    std::uint8_t TricksWhenTaking;     // tricks it wins when tricks are wanted (contracts 7, 8)
};

// Indexed by the set of ranks held in the suit: bit r - 1 for `RankIndex` r
// (bit 0 the seven .. bit 7 the ace).
extern const std::array<HoldingRow, 256> HoldingTable;

struct HoldingValues3 {
    double TricksWhenAvoiding;
    double HonoursWhenAvoiding;
    double TricksWhenTaking;
};

// The rank set `hand` holds in `suit`; every slot 1..8 is scanned.
unsigned HoldingOf(const Array1<CardCode, 36>& hand, char suit);
HoldingValues3 HoldingValues(const Array1<CardCode, 36>& hand, char suit);

// The value of each contract 1..8 in tenths, after the direction and with
// the ordered ones at -10000 (-1000 points).
std::array<int, 9> ContractValues(const GameState& g, int seat);

// The contracts whose value equals the best one, in ascending order; empty
// when every contract has been ordered.
std::array<int, 8> BestContracts(const std::array<int, 9>& values, int& count);

// A contract 1..8 not yet in the seat's `OrderedSet` (0 when none is left).
int OrderContract(const GameState& g, int seat, SampleRandom& rng);

}  // namespace rovan::ai
