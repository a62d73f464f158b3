#pragma once

// A fully known position as text, for checking a search by hand:
//
//   HAND0 / HAND1 / HAND2 / HAND3 / trick C.. / tak T1 T2 T3 T4 / pos P / no N
//   / contract C / ordered 0|1
//
// The hands are in play order from the deciding seat, each as up to eight
// cards in the slot order the search starts with ("--" for an empty slot).
// Cards are the ASCII form of the arena's log: rank 7 8 9 T J Q K A, suit
// h d c s ("Kh" the king of hearts). `trick` lists the cards already on the
// table in trick-position order (none when leading), `tak` the points gathered
// by the four seats in the same order as the hands, `pos` the deciding seat's
// trick position (1..4, one more than the cards in the trick), `no` the trick
// number 1..8, `contract` 1..14, `ordered` the ordered mode. The large-hand
// flag follows from the first hand (more than 4 cards).

#include <string>
#include <string_view>

#include "ai/search.h"

namespace rovan::ai {

// False with a reason in `error` when the text is not a position.
bool ParseSearchPosition(std::string_view text, SearchPosition& position, std::string& error);

// "slots R1 .. R8 nodes N" ("-" for a slot not tried), then the line's values.
std::string FormatSearchOutcome(const SearchOutcome& outcome);

}  // namespace rovan::ai
