/*
 * Implements the arena's seat policies and the helpers that read legal cards and open contracts
 * from a GameState. Legal cards come from LegalPlaceMask as a bit mask whose bits 1..8 are hand
 * places. RandomPolicy and HeuristicPolicy choose among those places, each with its own seeded
 * generator, so a seed repeats their choices. MakePolicy maps a name to one of the two or to an
 * ai::PimcPlayer with level traits. It returns nullptr for any other name, which main's ParseSeats
 * uses to check --seats.
 */
#include "policies.h"

#include <algorithm>
#include <array>

#include "ai/pimc_player.h"

namespace rovan::arena {

bool IsLegalPlay(const GameState& g, int seat, int place) {
    // Places are 1-based. An out-of-range or empty place is refused before CheckMove is asked.
    if (place < 1 || place > g.HandSize[seat] || IsEmptyCard(g.Hand[seat][place])) return false;
    return CheckMove(g, seat, place) == MoveLegal;
}

std::vector<int> LegalPlaces(const GameState& g, int seat) {
    std::vector<int> places;
    const unsigned legal = LegalPlaceMask(g, seat);
    // Bit p stands for place p; bit 0 is never read.
    for (int p = 1; p <= 8; ++p)
        if (legal & (1u << p)) places.push_back(p);
    return places;
}

std::vector<int> OpenContracts(const GameState& g, int seat) {
    std::vector<int> open;
    // OrderedSet is tested at the contract's own number, 1..8.
    for (int c = 1; c <= 8; ++c)
        if (!g.OrderedSet[seat].test(c)) open.push_back(c);
    return open;
}

int RandomPolicy::ChooseCard(const GameState& g, int seat) {
    std::array<int, 8> places{};
    std::size_t n = 0;
    const unsigned legal = LegalPlaceMask(g, seat);
    for (int p = 1; p <= 8; ++p)
        if (legal & (1u << p)) places[n++] = p;
    // 0 stands for no card when no place is legal.
    if (n == 0) return 0;
    // With legal places 2, 5 and 7, n is 3 and an index 0..2 is drawn uniformly.
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    return places[pick(Rng)];
}

int RandomPolicy::OrderContract(const GameState& g, int seat) {
    const auto open = OpenContracts(g, seat);
    if (open.empty()) return 0;
    std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
    return open[pick(Rng)];
}

int HeuristicPolicy::ChooseCard(const GameState& g, int seat) {
    const auto places = LegalPlaces(g, seat);
    if (places.empty()) return 0;
    // Contracts 1..7 count as negative, and any other number as positive.
    const bool negative = g.Contract >= 1 && g.Contract <= 7;
    const auto rank = [&](int p) { return g.HandRank[seat][p]; };
    int lowest = places.front(), highest = places.front();
    for (int p : places) {
        if (rank(p) < rank(lowest)) lowest = p;
        if (rank(p) > rank(highest)) highest = p;
    }
    // A trick position of 1 or less means the seat leads, so nothing is on the table to beat.
    if (g.TrickPos <= 1) return negative ? lowest : highest;
    // The best card of the led suit on the table so far.
    int best = 0;
    for (int k = 1; k < g.TrickPos; ++k)
        if (g.TableCard[k].Suit == g.LedSuit) best = std::max<int>(best, g.TableRank[k]);
    const auto wins = [&](int p) { return g.Hand[seat][p].Suit == g.LedSuit && rank(p) > best; };
    int pick = 0;
    for (int p : places) {
        // In a negative contract an off-suit card never wins, so it is a candidate too. The
        // highest-ranked candidate is kept.
        if (negative && !wins(p) && (pick == 0 || rank(p) > rank(pick))) pick = p;
        if (!negative && wins(p) && (pick == 0 || rank(p) < rank(pick))) pick = p;
    }
    // The lowest card is the fallback: for a negative contract when every legal card would win,
    // for a positive one when none would.
    return pick != 0 ? pick : lowest;
}

int HeuristicPolicy::OrderContract(const GameState& g, int seat) {
    const auto open = OpenContracts(g, seat);
    if (open.empty()) return 0;
    std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
    return open[pick(Rng)];
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names = {"random",       "heuristic",  "pimc",      "expert",
                                                   "pimc+samples", "pimc+clues", "pimc+depth"};
    return names;
}

namespace {

// The computer player's levels and, for measuring what each of the expert's
// additions is worth, the reference player with one of them.
bool TraitsOfName(const std::string& name, ai::LevelTraits& traits) {
    // The reference player is the default-constructed traits. Each pimc+ name copies just one
    // field from the expert traits onto it.
    const ai::LevelTraits expert = ai::TraitsOf(ai::PlayLevel::Expert);
    traits = {};
    if (name == "pimc") return true;
    if (name == "expert") traits = expert;
    else if (name == "pimc+samples") traits.Samples = expert.Samples;
    else if (name == "pimc+clues") traits.ReadClues = true;
    else if (name == "pimc+depth") traits.FullDepthCards = expert.FullDepthCards;
    else return false;
    return true;
}

}  // namespace

// settings.Threads reaches only the computer player; the two simple policies take only the seed.
std::unique_ptr<SeatPolicy> MakePolicy(const std::string& name, std::uint64_t seed, const PolicySettings& settings) {
    if (name == "random") return std::make_unique<RandomPolicy>(seed);
    if (name == "heuristic") return std::make_unique<HeuristicPolicy>(seed);
    ai::LevelTraits traits;
    if (TraitsOfName(name, traits)) return std::make_unique<ai::PimcPlayer>(seed, settings.Threads, traits);
    return nullptr;
}

}  // namespace rovan::arena
