/*
 * Counts what a finished trick holds for the scoring, and names the ordered contracts.
 */
#include "engine/contracts.h"

namespace rovan {

TrickCounts CountTrick(const Array1<CardCode, 4>& trick, int trickNo) {
    TrickCounts t;
    for (const CardCode& c : trick) {
        // Empty places match none of these checks, so only real cards count; Tricks keeps its
        // default of 1.
        if (c.Rank == RankKing) ++t.Kings;
        if (c.Rank == RankQueen) ++t.Queens;
        if (c.Suit == Hearts) ++t.Hearts;
        if (c == RovanCard) ++t.Rovan;
    }
    t.LastTwo = (trickNo == 7 || trickNo == 8) ? 1 : 0;
    return t;
}

std::string_view OrderedContractName(int contract) {
    // Any contract outside 1..8 gives an empty view; 7 and 8 share one name.
    switch (contract) {
        case 1: return "To not take tricks";
        case 2: return "To not take boys";
        case 3: return "To not take girls";
        case 4: return "To not take hearts";
        case 5: return "To not take Rovan";
        case 6: return "To not take two last";
        case 7:
        case 8: return "Take tricks";
        default: return {};
    }
}

}  // namespace rovan
