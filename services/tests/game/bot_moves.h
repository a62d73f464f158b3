#pragma once

// What a test player sends when it must act: the record body of the step
// the table waits for, with a legal card or order chosen at random.

#include <random>
#include <string>

#include "game/table_model.h"

namespace rovan::game::testing {

// The body (without fill and sender) for the step due at `model`, sent by
// its actor; empty when no game is on.
std::string BotBody(const TableModel& model, std::mt19937_64& rng);

// A place of `player`'s hand that is not legal now, or 0 when every card is.
int IllegalPlace(const TableModel& model, int player);

}  // namespace rovan::game::testing
