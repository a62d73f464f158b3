#pragma once

// The position cache of the search: positions at the start of a trick, with
// the line of play found for them, so that a position reached again by
// another order of the same cards is not searched twice.
//
// There is one table per number of cards in the mover's hand (3..7). The key
// is the position as the mover sees it: the four hand keys `St1`..`St4`
// (mover first), the points `Tak1`..`Tak4` on entry (mover first) and the
// rotation index `St5` (which seat the mover is, seen from the root). A hand
// key is the sum over the hand's empty slots, taken in ascending order
// j = 0, 1, 2 .., of (slot - 1) * 10^j; with every hand of the same size it
// names exactly which slots have been played.
//
// Each table is an open-addressed hash index over an append-only entry array.
// At most `MaxEntries` positions of one size are kept; further ones are not
// stored. Emptying bumps a stamp instead of clearing memory, and the arrays
// keep their capacity, so a searcher reused for many samples stops
// allocating once its tables have grown.

#include <array>
#include <cstdint>
#include <vector>

namespace rovan::ai {

struct PositionKey {
    std::int32_t St[4];     // hand keys, mover first
    std::int32_t Tak[4];    // points on entry, mover first
    std::int32_t Rotation;  // St5: 1 the root, 4 the seat after it, 3, 2
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};

// The eight results of a position, root order.
struct PositionValues {
    std::int32_t Sco[4];
    std::int32_t Sko[4];
};

class PositionCache {
public:
    static constexpr int MinCards = 3;
    static constexpr int MaxCards = 7;
    static constexpr int MaxEntries = 48001;

    // The hand key of a hand whose slot i (1..8) holds a card when bit i - 1
    // of `held` is set.
    static std::int32_t HandKey(unsigned held);

    // Forgets every position (`ClearPositionCache`).
    void Clear();
    // The values stored for the key in the table of `cards`, or null.
    const PositionValues* Find(int cards, const PositionKey& key) const;
    // Stores the values unless the table of `cards` is full.
    void Store(int cards, const PositionKey& key, const PositionValues& values);
    // Positions stored in the table of `cards`.
    int Count(int cards) const;

private:
    struct Entry {
        PositionKey Key;
        PositionValues Values;
    };
    // A slot of the hash index: the entry number (1-based) valid when its
    // stamp equals the table's.
    struct Slot {
        std::uint32_t Stamp = 0;
        std::uint32_t Entry = 0;
    };
    struct Table {
        std::vector<Entry> Entries;  // Entries[0..Count-1] are entries 1..Count
        std::vector<Slot> Index;     // power-of-two size, at most half full
        std::uint32_t Stamp = 1;
        int Count = 0;
    };

    static std::uint64_t Hash(const PositionKey& key);
    static void Insert(Table& table, std::uint32_t entry);
    static void Grow(Table& table);

    std::array<Table, MaxCards - MinCards + 1> Tables;
};

}  // namespace rovan::ai
