/*
 * Keeps one cache table per hand size from MinCards to MaxCards, each an append-only entry array
 * indexed by a linear-probing hash index. A slot is live only while its stamp equals the table's
 * stamp, so Clear only resets counts and bumps stamps. Store appends an entry, then either probes
 * it into the index or, once the index would be over half full, calls Grow to rehash every entry.
 * Find probes from the key's hash until it meets a stale slot.
 */
#include "ai/position_cache.h"

#include <cstring>

namespace rovan::ai {

namespace {

// The hand key of every set of held slots, computed once.
struct HandKeyTable {
    std::array<std::int32_t, 256> Keys{};
    // A hand key gains one decimal digit per empty slot; for example, held = 0b11111100 leaves
    // slots 1 and 2 empty, giving 0*1 + 1*10 = 10.
    HandKeyTable() {
        for (unsigned held = 0; held < 256; ++held) {
            std::int32_t key = 0;
            std::int32_t power = 1;
            for (int slot = 1; slot <= 8; ++slot) {
                if (held & (1u << (slot - 1))) continue;
                key += (slot - 1) * power;
                power *= 10;
            }
            Keys[held] = key;
        }
    }
};

const HandKeyTable& HandKeys() {
    // The function-local static builds the table on first use, and C++ makes that initialisation
    // thread-safe.
    static const HandKeyTable table;
    return table;
}

constexpr std::uint32_t FirstIndexSize = 1024;

}  // namespace

// The mask keeps any `held` inside the 256-entry table.
std::int32_t PositionCache::HandKey(unsigned held) { return HandKeys().Keys[held & 0xFFu]; }

std::uint64_t PositionCache::Hash(const PositionKey& key) {
    std::uint64_t h = static_cast<std::uint64_t>(key.Rotation) * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 4; ++i) {
        h ^= static_cast<std::uint32_t>(key.St[i]) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint32_t>(key.Tak[i]) * 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
    }
    // The final mixing spreads high bits into the low bits that Find and Insert keep with the
    // mask.
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return h;
}

void PositionCache::Clear() {
    for (Table& table : Tables) {
        if (table.Count == 0) continue;
        table.Count = 0;
        if (++table.Stamp == 0) {  // after four billion clears, really wipe the index
            std::fill(table.Index.begin(), table.Index.end(), Slot{});
            table.Stamp = 1;
        }
    }
}

const PositionValues* PositionCache::Find(int cards, const PositionKey& key) const {
    if (cards < MinCards || cards > MaxCards) return nullptr;
    const Table& table = Tables[cards - MinCards];
    if (table.Count == 0) return nullptr;
    const std::size_t mask = table.Index.size() - 1;
    // The loop always ends because the index is at most half full, so a stale slot exists.
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Slot& slot = table.Index[i];
        if (slot.Stamp != table.Stamp) return nullptr;
        const Entry& entry = table.Entries[slot.Entry - 1];
        if (entry.Key == key) return &entry.Values;
    }
}

void PositionCache::Insert(Table& table, std::uint32_t entry) {
    const std::size_t mask = table.Index.size() - 1;
    std::size_t i = Hash(table.Entries[entry - 1].Key) & mask;
    while (table.Index[i].Stamp == table.Stamp) i = (i + 1) & mask;
    table.Index[i] = Slot{table.Stamp, entry};
}

void PositionCache::Grow(Table& table) {
    const std::size_t size = table.Index.empty() ? FirstIndexSize : table.Index.size() * 2;
    table.Index.assign(size, Slot{});
    // assign zeroed every stamp, so stamp 1 makes all slots stale.
    table.Stamp = 1;
    for (std::uint32_t e = 1; e <= static_cast<std::uint32_t>(table.Count); ++e) Insert(table, e);
}

void PositionCache::Store(int cards, const PositionKey& key, const PositionValues& values) {
    if (cards < MinCards || cards > MaxCards) return;
    Table& table = Tables[cards - MinCards];
    // Entries run 1..count and count never exceeds MaxEntries.
    if (table.Count >= MaxEntries) return;
    if (static_cast<std::size_t>(table.Count) >= table.Entries.size())
        table.Entries.resize(table.Entries.size() * 2 + 256);
    table.Entries[table.Count] = Entry{key, values};
    ++table.Count;
    // For example, with 1024 slots the 513th store doubles the index to 2048.
    if (static_cast<std::size_t>(table.Count) * 2 > table.Index.size()) Grow(table);
    else Insert(table, static_cast<std::uint32_t>(table.Count));
}

int PositionCache::Count(int cards) const {
    if (cards < MinCards || cards > MaxCards) return 0;
    return Tables[cards - MinCards].Count;
}

}  // namespace rovan::ai
