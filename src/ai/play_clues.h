#pragma once

// What the other seats' plays of this round suggest about the cards they
// still hold. A player who ducks under the winning card in a round where
// tricks cost would have ducked with a higher card of the suit if it held
// one; a player who lets a trick go in a round where tricks pay holds nothing
// that beats it; a player who cannot follow and throws away a card that
// scores nothing holds no card that scores against it. Each such reading is a
// clue: a set of cards the seat is unlikely to hold. The card choice deals
// the unseen cards as before and keeps a deal that breaks clues only with a
// chance that falls with every clue broken, so the deals it searches lean
// towards those the play makes likely.

#include <cstdint>
#include <vector>

#include "ai/sample_random.h"
#include "engine/game_state.h"

namespace rovan::ai {

struct PlayClue {
    int Other = 0;               // 0..2: seat s + 1 .. s + 3 of the deciding seat s
    std::uint32_t Unlikely = 0;  // deck numbers (bit v - 1 for card v) it probably does not hold
};

// The clues of the plays of this round so far (finished tricks and the
// trick on the table) by the three seats other than `seat`. Empty when the
// play cannot be followed back (an inconsistent state).
std::vector<PlayClue> ReadPlayClues(const GameState& g, int seat);

// The clues a deal breaks: `hands` are the deck numbers of seats s + 1 .. s + 3.
int BrokenClues(const std::vector<PlayClue>& clues, const std::vector<int> (&hands)[3]);

// The chance of keeping a deal that breaks one clue; a deal that breaks n
// of them is kept with this chance to the n-th power.
inline constexpr double ClueKeepChance = 0.3;
// Deals drawn at most for one sample before the least unlikely of them is taken.
inline constexpr int ClueDealTries = 24;

}  // namespace rovan::ai
