#pragma once

// Cards, seats and the small 1-based array every card list uses.
//
// A card is two Windows-1251 bytes, rank then suit, exactly as the files and
// the network carry it. The strength of a card within its suit (`RankIndex`,
// seven = 1 .. ace = 8) travels beside it in parallel byte arrays, so that
// comparisons never parse the code.

#include <array>
#include <bit>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace rovan {

// Fixed-size array indexed from 1, so that seats 1..4, hand places 1..8 and
// trick positions 1..4 read in code as they do at the table.
template <typename T, std::size_t N>
struct Array1 {
    std::array<T, N> Items{};

    // Any integer type: the rules count seats, places and tricks in int.
    template <std::integral I>
    constexpr T& operator[](I i) {
        assert(std::cmp_greater_equal(i, 1) && std::cmp_less_equal(i, N));
        return Items[static_cast<std::size_t>(i) - 1];
    }
    template <std::integral I>
    constexpr const T& operator[](I i) const {
        assert(std::cmp_greater_equal(i, 1) && std::cmp_less_equal(i, N));
        return Items[static_cast<std::size_t>(i) - 1];
    }
    static constexpr std::size_t size() { return N; }
    constexpr void fill(const T& value) { Items.fill(value); }
    constexpr auto begin() { return Items.begin(); }
    constexpr auto end() { return Items.end(); }
    constexpr auto begin() const { return Items.begin(); }
    constexpr auto end() const { return Items.end(); }
    friend constexpr bool operator==(const Array1&, const Array1&) = default;
};

// Rank characters, by `RankIndex` 1..8: "7", "8", "9", "1" (ten), "В" (jack),
// "Д" (queen), "К" (king), "Т" (ace).
inline constexpr std::array<char, 8> RankChars = {'7', '8', '9', '1', '\xC2', '\xC4', '\xCA', '\xD2'};

// Suit characters in deck order: hearts "ч", diamonds "б", clubs "к", spades "п".
inline constexpr char Hearts = '\xF7';
inline constexpr char Diamonds = '\xE1';
inline constexpr char Clubs = '\xEA';
inline constexpr char Spades = '\xEF';
inline constexpr std::array<char, 4> SuitChars = {Hearts, Diamonds, Clubs, Spades};

inline constexpr char RankKing = '\xCA';
inline constexpr char RankQueen = '\xC4';
inline constexpr char NoSuit = '#';

// A card code: rank byte and suit byte. "##" is `EmptyCard`: a played card's
// place, an empty place of the trick, a free place of every list.
struct CardCode {
    char Rank = '#';
    char Suit = '#';
    // Compared as one 16-bit word: the knowledge lists are scanned often.
    friend constexpr bool operator==(const CardCode& a, const CardCode& b) {
        return std::bit_cast<std::uint16_t>(a) == std::bit_cast<std::uint16_t>(b);
    }
};

inline constexpr CardCode EmptyCard{'#', '#'};
inline constexpr CardCode RovanCard{RankKing, Hearts};  // the king of hearts

constexpr char SuitOf(CardCode c) { return c.Suit; }
constexpr char RankOf(CardCode c) { return c.Rank; }
constexpr bool IsEmptyCard(CardCode c) { return c == EmptyCard; }

// Deck number v (1..32): rank (v - 1) div 4, suit (v - 1) mod 4.
constexpr CardCode CardOfDeckNumber(int v) { return CardCode{RankChars[(v - 1) / 4], SuitChars[(v - 1) % 4]}; }
constexpr std::uint8_t RankIndexOfDeckNumber(int v) { return static_cast<std::uint8_t>((v - 1) / 4 + 1); }

// 1..8 for a real card, 0 for anything else.
constexpr std::uint8_t RankIndexOf(CardCode c) {
    for (std::size_t i = 0; i < RankChars.size(); ++i)
        if (RankChars[i] == c.Rank) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

// 0..3 in deck order (hearts, diamonds, clubs, spades), -1 for no suit.
constexpr int SuitNumber(char suit) {
    for (std::size_t i = 0; i < SuitChars.size(); ++i)
        if (SuitChars[i] == suit) return static_cast<int>(i);
    return -1;
}

constexpr int DeckNumberOf(CardCode c) {
    const int rank = RankIndexOf(c);
    const int suit = SuitNumber(c.Suit);
    if (rank == 0 || suit < 0) return 0;
    return (rank - 1) * 4 + suit + 1;
}

// The ASCII form used by logs and tools: rank "7 8 9 T J Q K A", suit
// "h d c s" ("Th" is the ten of hearts). "--" for an empty card.
std::string AsciiCard(CardCode c);
// Parses the ASCII form; false when the text is not a card.
bool ParseAsciiCard(std::string_view text, CardCode& out);

// ---- Seats: 1 left, 2 top, 3 right, 4 bottom (the local human). ----

constexpr int NextSeat(int s) { return s == 4 ? 1 : s + 1; }

// The seat that plays trick position k (1..4) in a trick led by seat L.
constexpr int SeatAtPosition(int leader, int position) { return ((leader + position - 2) % 4 + 4) % 4 + 1; }
// The trick position (1..4) of seat s in a trick led by seat L.
constexpr int PositionOfSeat(int leader, int seat) { return ((seat - leader) % 4 + 4) % 4 + 1; }

template <typename List>
constexpr void ClearList(List& list, std::size_t n) {
    for (std::size_t i = 1; i <= n; ++i) list[i] = EmptyCard;
}

}  // namespace rovan
