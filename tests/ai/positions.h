#pragma once

// Positions for the search tests: random deals at any trick and trick
// position, and positions written as text.

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/search.h"
#include "ai/search_text.h"

namespace rovan::ai::testing {

inline SearchPosition Parse(const std::string& text) {
    SearchPosition p;
    std::string error;
    if (!ParseSearchPosition(text, p, error)) throw std::runtime_error(error + ": " + text);
    return p;
}

// A random fully known position: the root holds 9 - trickNo cards, the seats
// that already played in this trick one fewer; hands sorted by suit and rank.
inline SearchPosition RandomPosition(std::mt19937_64& rng, int trickNo, int pos, int contract, bool ordered) {
    std::array<int, 32> deck{};
    for (int v = 1; v <= 32; ++v) deck[v - 1] = v;
    std::shuffle(deck.begin(), deck.end(), rng);
    SearchPosition p;
    const int n = 9 - trickNo;
    std::size_t next = 0;
    for (int h = 0; h < 4; ++h) {
        const bool played = h >= 5 - pos;
        const int count = n - (played ? 1 : 0);
        std::vector<int> cards(deck.begin() + static_cast<long>(next), deck.begin() + static_cast<long>(next) + count);
        next += static_cast<std::size_t>(count);
        // The root's hand in the table's suit order, the others in the samples'.
        static constexpr std::array<int, 4> TableOrder = {3, 1, 0, 2}, SampleOrder = {0, 2, 1, 3};
        const std::array<int, 4>& order = h == 0 ? TableOrder : SampleOrder;
        const auto key = [&order](int v) { return order[(v - 1) % 4] * 16 + (v - 1) / 4; };
        std::sort(cards.begin(), cards.end(), [&](int a, int b) { return key(a) < key(b); });
        for (std::size_t i = 0; i < cards.size(); ++i) {
            p.Hands[h + 1].Card[i + 1] = CardOfDeckNumber(cards[i]);
            p.Hands[h + 1].Rank[i + 1] = RankIndexOfDeckNumber(cards[i]);
        }
    }
    for (int k = 1; k < pos; ++k) {
        const int v = deck[next++];
        p.Trick[k] = CardOfDeckNumber(v);
        p.TrickRank[k] = RankIndexOfDeckNumber(v);
    }
    std::uniform_int_distribution<int> points(-12, 12);
    for (int k = 1; k <= 4; ++k) p.Tak[k] = points(rng);
    p.TrickPos = pos;
    p.TrickNo = trickNo;
    p.Contract = contract;
    p.OrderedMode = ordered;
    p.LargeHand = n > 4;
    return p;
}

}  // namespace rovan::ai::testing
