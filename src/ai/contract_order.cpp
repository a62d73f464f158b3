#include "ai/contract_order.h"

namespace rovan::ai {

unsigned HoldingOf(const Array1<CardCode, 36>& hand, char suit) {
    unsigned set = 0;
    for (int p = 1; p <= 8; ++p) {
        const CardCode c = hand[p];
        if (IsEmptyCard(c) || c.Suit != suit) continue;
        if (const int rank = RankIndexOf(c)) set |= 1u << (rank - 1);
    }
    return set;
}

HoldingValues3 HoldingValues(const Array1<CardCode, 36>& hand, char suit) {
    const HoldingRow& row = HoldingTable[HoldingOf(hand, suit)];
    return {row.TricksWhenAvoiding / 10.0, row.HonoursWhenAvoiding / 10.0, row.TricksWhenTaking / 10.0};
}

std::array<int, 9> ContractValues(const GameState& g, int seat) {
    int avoiding = 0, honours = 0, taking = 0;
    for (char suit : SuitChars) {
        const HoldingRow& row = HoldingTable[HoldingOf(g.Hand[seat], suit)];
        avoiding += row.TricksWhenAvoiding;
        honours += row.HonoursWhenAvoiding;
        taking += row.TricksWhenTaking;
    }
    // The factors are the ordered mode's points: 3 per trick, 6 per king or
    // queen, 9 per trick taken. Values in tenths of a point.
    std::array<int, 9> value{};
    value[1] = value[4] = value[5] = value[6] = 3 * avoiding;
    value[2] = value[3] = 6 * honours;
    value[7] = value[8] = 9 * taking;
    // A strong hand takes tricks: the negative contracts fall below every
    // positive one; a weak hand does the opposite.
    const bool strong = value[7] + std::min(value[1], value[2]) >= 480;
    for (int k = 1; k <= 6; ++k) value[k] = -value[k] - (strong ? 2000 : 0);
    if (!strong) {
        value[7] -= 2000;
        value[8] -= 2000;
    }
    for (int k = 1; k <= 8; ++k)
        if (g.OrderedSet[seat].test(k)) value[k] = -10000;
    return value;
}

std::array<int, 8> BestContracts(const std::array<int, 9>& values, int& count) {
    int best = 0;
    int bestValue = -10000;
    for (int k = 1; k <= 8; ++k)
        if (values[k] > bestValue) {
            bestValue = values[k];
            best = k;
        }
    std::array<int, 8> ties{};
    count = 0;
    if (best == 0) return ties;
    for (int k = 1; k <= 8; ++k)
        if (values[k] == bestValue) ties[count++] = k;
    return ties;
}

int OrderContract(const GameState& g, int seat, SampleRandom& rng) {
    int count = 0;
    const auto ties = BestContracts(ContractValues(g, seat), count);
    if (count == 0) return 0;
    return ties[rng.Below(count)];
}

}  // namespace rovan::ai
