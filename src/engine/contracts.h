#pragma once

// The fourteen contracts: what each counts in a trick, how much, and the
// order in which a game plays them.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/cards.h"

namespace rovan {

// What a finished trick holds, as the scoring sees it.
struct TrickCounts {
    int Tricks = 1;  // the trick itself
    int Kings = 0;
    int Queens = 0;
    int Hearts = 0;
    int Rovan = 0;    // the king of hearts
    int LastTwo = 0;  // 1 when the trick is trick 7 or 8
};

// Points per counted item of one contract, in the fixed sequence and in the
// ordered mode (0 in the ordered column where the mode does not play it).
struct ContractScoring {
    std::array<int, 6> Fixed;  // tricks, kings, queens, hearts, rovan, last two
    std::array<int, 6> Ordered;
    int FixedTotal;  // what a whole round adds up to over the four seats
    int OrderedTotal;
};

inline constexpr int ContractCount = 14;

// Row c - 1 is contract c. Negative contracts 1..7, positive 8..14; 7 and 14
// count everything of their half together.
inline constexpr std::array<ContractScoring, ContractCount> ContractTable = {{
    {{-2, 0, 0, 0, 0, 0}, {-3, 0, 0, 0, 0, 0}, -16, -24},     // 1 tricks
    {{0, -4, 0, 0, 0, 0}, {0, -6, 0, 0, 0, 0}, -16, -24},     // 2 kings
    {{0, 0, -4, 0, 0, 0}, {0, 0, -6, 0, 0, 0}, -16, -24},     // 3 queens
    {{0, 0, 0, -2, 0, 0}, {0, 0, 0, -3, 0, 0}, -16, -24},     // 4 hearts
    {{0, 0, 0, 0, -16, 0}, {0, 0, 0, 0, -24, 0}, -16, -24},   // 5 king of hearts
    {{0, 0, 0, 0, 0, -8}, {0, 0, 0, 0, 0, -12}, -16, -24},    // 6 the last two tricks
    {{-2, -4, -4, -2, -16, -8}, {0, 0, 0, 0, 0, 0}, -96, 0},  // 7 all of them (Eralash)
    {{2, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}, 16, 72},         // 8 take tricks
    {{0, 4, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 16, 0},          // 9
    {{0, 0, 4, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 16, 0},          // 10
    {{0, 0, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0}, 16, 0},          // 11
    {{0, 0, 0, 0, 16, 0}, {0, 0, 0, 0, 0, 0}, 16, 0},         // 12
    {{0, 0, 0, 0, 0, 8}, {0, 0, 0, 0, 0, 0}, 16, 0},          // 13
    {{2, 4, 4, 2, 16, 8}, {0, 0, 0, 0, 0, 0}, 96, 0},         // 14 all of them
}};

constexpr bool IsValidContract(int contract) { return contract >= 1 && contract <= ContractCount; }

// The points a trick gives its winner under a contract.
constexpr int TrickScore(int contract, bool orderedMode, const TrickCounts& t) {
    if (!IsValidContract(contract)) return 0;
    const auto& row = orderedMode ? ContractTable[contract - 1].Ordered : ContractTable[contract - 1].Fixed;
    return row[0] * t.Tricks + row[1] * t.Kings + row[2] * t.Queens + row[3] * t.Hearts + row[4] * t.Rovan +
           row[5] * t.LastTwo;
}

// What all the points of a round add up to; reaching it ends the round early.
constexpr int RoundTotal(int contract, bool orderedMode) {
    if (!IsValidContract(contract)) return 0;
    const auto& row = ContractTable[contract - 1];
    return orderedMode ? row.OrderedTotal : row.FixedTotal;
}

// Counts the items of a finished trick; trickNo is 1..8.
TrickCounts CountTrick(const Array1<CardCode, 4>& trick, int trickNo);

// In these a heart may not be led while the leader holds another suit.
constexpr bool IsHeartBanContract(int contract) {
    return contract == 4 || contract == 5 || contract == 7 || contract == 11 || contract == 12 || contract == 14;
}

// The contract of round r in the fixed sequence; without Eralash the
// all-in-one rounds 7 and 14 are skipped.
constexpr int ContractOfRound(int roundNo, bool eralashOn) {
    if (eralashOn) return roundNo;
    return roundNo > 6 ? roundNo + 1 : roundNo;
}

constexpr int GameLength(bool orderedMode, bool eralashOn, bool longMatch) {
    if (orderedMode) return longMatch ? 32 : 16;
    return eralashOn ? 14 : 12;
}

// The name of an ordered contract (1..6 and 8) as the speech plate and the
// order dialog show it; the English word of the catalogue.
std::string_view OrderedContractName(int contract);

}  // namespace rovan
