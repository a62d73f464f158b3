#pragma once

// The look-ahead search: the rest of the round played out on one fully known
// deal. Every player in turn tries its candidate cards, each finished trick is
// scored for its winner, and every player picks the card best for itself,
// measured as its own points against the three others. The root gets a score
// for each card of its hand.

#include <cstdint>

#include "ai/position_cache.h"
#include "engine/cards.h"

namespace rovan::ai {

// Marks a root slot the search left out (an illegal or pruned card).
inline constexpr int SlotNotTried = 1000;

// A hand as the search holds it: slots 1..8, `EmptyCard` (rank 99) where no
// card lies. The slot order is the one the search starts with and keeps.
struct SearchHand {
    Array1<CardCode, 8> Card;
    Array1<std::uint8_t, 8> Rank{};
    SearchHand() {
        Card.fill(EmptyCard);
        Rank.fill(99);
    }
};

// One fully known position, seen from the deciding seat (the root).
struct SearchPosition {
    // Hands in play order from the root: root, the seat after it, the next,
    // the seat before the root.
    Array1<SearchHand, 4> Hands;
    // The cards already in the trick, in trick-position order; `EmptyCard`
    // from the root's position on.
    Array1<CardCode, 4> Trick;
    Array1<std::uint8_t, 4> TrickRank{};
    // Points gathered in the round so far, root order (`Tak1`..`Tak4`).
    Array1<int, 4> Tak{};
    int TrickPos = 1;  // the root's place in the trick, 1 = leads
    int TrickNo = 1;   // of the real game, 1..8
    int Contract = 1;
    bool OrderedMode = false;
    // The root held more than 4 cards: pruning and the position cache apply.
    bool LargeHand = false;
    // The search plays the round to its end even in the first three tricks,
    // instead of stopping after three tricks.
    bool FullDepth = false;
    SearchPosition() { Trick.fill(EmptyCard); }
};

// The eight values of a line of play, root order: relative scores
// (`ScoGl`, `ScoH1`, `ScoH2`, `ScoH3`), then gathered points (`SkoGl` ..).
struct LineValues {
    std::int32_t Sco[4];
    std::int32_t Sko[4];
};

struct SearchOutcome {
    Array1<int, 8> SlotResult{};  // the root's score per slot, or SlotNotTried
    LineValues Values{};          // the line the root chose
    std::uint64_t Nodes = 0;      // calls of the search, cache hits included
};

// The points of a trick's winner after adding this trick: `cardsLeft` is the
// number of cards the fourth player still holds (0 or 1: one of the last two
// tricks).
int ScoreTrick(int cardsLeft, int contract, const Array1<CardCode, 4>& trick, bool orderedMode, int points);

// The trick position (1..4) of the highest card of the suit led; the first
// on equal ranks. There is no trump.
int TrickWinnerPos(const Array1<CardCode, 4>& trick, const Array1<std::uint8_t, 4>& ranks);

// Each value becomes three times itself minus the other three.
void RelativeScores(int& a, int& b, int& c, int& d);

// Searches positions. Holds the position cache and the per-deal tables, so
// one searcher serves one thread; reusing it keeps the search free of heap
// allocation once the cache has grown. Searchers of different threads sit
// on cache lines of their own: the tables' counts change at every store.
class alignas(64) Searcher {
public:
    Searcher() = default;
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // Empties the position cache and searches. `useCache` false searches the
    // same tree without the cache (for checking that it changes nothing).
    SearchOutcome SearchMove(const SearchPosition& position, bool useCache = true);

    const PositionCache& Cache() const { return Positions; }

private:
    PositionCache Positions;
};

}  // namespace rovan::ai
