#pragma once

// The tournament's standing of a player and how one game changes it.
//
// Score adds the game total; games counts the game; the rating is a whole
// number that starts at 1500 and moves like a chess rating, the four players
// of a game taken as six pairs: for each opponent the player wins (higher
// total), draws or loses, against the chance its rating gave it.

#include <cstdint>

#include "engine/cards.h"

namespace rovan::game {

inline constexpr std::int32_t StartRating = 1500;

struct Standing {
    std::int32_t Score = 0;
    std::int32_t Kon = 0;  // games played
    std::int32_t Rating = StartRating;
    friend bool operator==(const Standing&, const Standing&) = default;
};

// The four standings after a game with these totals, players 1..4.
Array1<Standing, 4> AfterGame(const Array1<Standing, 4>& before, const Array1<std::int32_t, 4>& totals);

}  // namespace rovan::game
