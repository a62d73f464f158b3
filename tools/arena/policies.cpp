#include "policies.h"

#include <array>

namespace rovan::arena {

bool IsLegalPlay(const GameState& g, int seat, int place) {
    if (place < 1 || place > g.HandSize[seat] || IsEmptyCard(g.Hand[seat][place])) return false;
    return CheckMove(g, seat, place) == MoveLegal;
}

std::vector<int> LegalPlaces(const GameState& g, int seat) {
    std::vector<int> places;
    for (int p = 1; p <= g.HandSize[seat]; ++p)
        if (IsLegalPlay(g, seat, p)) places.push_back(p);
    return places;
}

std::vector<int> OpenContracts(const GameState& g, int seat) {
    std::vector<int> open;
    for (int c = 1; c <= 8; ++c)
        if (!g.OrderedSet[seat].test(static_cast<std::size_t>(c))) open.push_back(c);
    return open;
}

int RandomPolicy::ChooseCard(const GameState& g, int seat) {
    std::array<int, 8> places{};
    std::size_t n = 0;
    for (int p = 1; p <= g.HandSize[seat]; ++p)
        if (IsLegalPlay(g, seat, p)) places[n++] = p;
    if (n == 0) return 0;
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    return places[pick(Rng)];
}

int RandomPolicy::OrderContract(const GameState& g, int seat) {
    const auto open = OpenContracts(g, seat);
    if (open.empty()) return 0;
    std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
    return open[pick(Rng)];
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names = {"random"};
    return names;
}

std::unique_ptr<SeatPolicy> MakePolicy(const std::string& name, std::uint64_t seed) {
    if (name == "random") return std::make_unique<RandomPolicy>(seed);
    return nullptr;
}

}  // namespace rovan::arena
