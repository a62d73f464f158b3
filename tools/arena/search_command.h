#pragma once

// rovan-arena --search: one fully known position searched exactly as one
// sample of the computer's card choice is, printed for checking by hand.

#include <ostream>
#include <string>

namespace rovan::arena {

// Prints the root's slot results and the node count; 0, or 2 for a text
// that is not a position.
int RunSearchCommand(const std::string& position, std::ostream& out, std::ostream& err);

}  // namespace rovan::arena
