/*
 * Parses the --search position text and prints the outcome of one search by a fresh ai::Searcher,
 * or the parse error with exit status 2.
 */
#include "search_command.h"

#include "ai/search.h"
#include "ai/search_text.h"

namespace rovan::arena {

int RunSearchCommand(const std::string& position, std::ostream& out, std::ostream& err) {
    ai::SearchPosition p;
    std::string error;
    if (!ai::ParseSearchPosition(position, p, error)) {
        err << "rovan-arena: --search: " << error << "\n";
        return 2;
    }
    ai::Searcher searcher;  // a fresh searcher: the cache starts empty
    out << ai::FormatSearchOutcome(searcher.SearchMove(p)) << "\n";
    return 0;
}

}  // namespace rovan::arena
