/*
 * Chooses the card a computer seat plays by sampling deals of the unseen cards. BuildKnowledge
 * turns the state into exclusion sets, forced cards and deal pools for the three other seats.
 * DealSample draws one consistent deal from those pools, and DealLikelySample redraws deals that
 * break play clues. SamplePosition turns a deal into a search position. ChooseCard searches every
 * sample across threads, each seeded by its sample number, stores per-sample results, then sums
 * them in sample order and plays the slot with the highest total.
 */
#include "ai/card_choice.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <mutex>

#include "engine/engine.h"

namespace rovan::ai {

namespace {

// Deck number v occupies bit v - 1, so numbers 1..32 fill a 32-bit set.
constexpr std::uint32_t CardBit(int deckNumber) { return 1u << (deckNumber - 1); }

// Cards whose deck number is 0 are left out of the set.
std::uint32_t ListSet(const CardList32& list) {
    std::uint32_t set = 0;
    for (const CardCode& c : list)
        if (const int v = DeckNumberOf(c)) set |= CardBit(v);
    return set;
}

// A deal that does not fit is started again; this many tries mean the
// state itself cannot be dealt.
constexpr int MaxDealTries = 100'000;

// Sort key of a sampled card: hearts, clubs, diamonds, spades, then rank.
int SampleOrder(int deckNumber) {
    // The suit index (deckNumber - 1) % 4 picks the sort position; times 16 leaves room for rank
    // indices below 16, so deck number 2 sorts at 32 plus its rank.
    static constexpr int SuitOrder[4] = {0, 2, 1, 3};  // deck suits hearts, diamonds, clubs, spades
    return SuitOrder[(deckNumber - 1) % 4] * 16 + RankIndexOfDeckNumber(deckNumber);
}

// y * 100 / count rounded to the nearest integer, halves to even.
int ProgressPercent(int y, int count) {
    // Example: y = 3, count = 8 gives whole 37 and twice 8 == count; 37 is odd, so 38. With y = 1
    // it gives whole 12, which is even, so 12 stays.
    const int whole = y * 100 / count;
    const int twice = 2 * (y * 100 % count);
    if (twice > count || (twice == count && whole % 2 == 1)) return whole + 1;
    return whole;
}

}  // namespace

int SampleCount(int handSize) {
    // Indexed by hand size 1..8; any other size yields 0 samples.
    static constexpr int Counts[9] = {0, 1, 200, 100, 20, 15, 15, 20, 10};
    return handSize >= 1 && handSize <= 8 ? Counts[handSize] : 0;
}

SeatKnowledge BuildKnowledge(const GameState& g, int seat) {
    SeatKnowledge k;
    std::uint32_t own = 0;
    for (int p = 1; p <= g.HandSize[seat]; ++p)
        if (const int v = DeckNumberOf(g.Hand[seat][p])) own |= CardBit(v);
    int other[3];
    for (int i = 0; i < 3; ++i) {
        // The seats after `seat` in play order: seat 3 gives 4, 1, 2 and seat 4 gives 1, 2, 3.
        other[i] = (seat + i) % 4 + 1;
        // Own cards are dropped from the exclusions, since no other seat can hold them anyway.
        k.ExcludedFor[i] = ListSet(g.KnownOut[other[i]]) & ~own;
        k.Needs[i] = g.HandSize[other[i]];
    }
    const std::uint32_t ex1 = k.ExcludedFor[0], ex2 = k.ExcludedFor[1], ex3 = k.ExcludedFor[2];
    // Cards excluded for no seat and not in the own hand may go to any of the three.
    const std::uint32_t free = ~(ex1 | ex2 | ex3 | own);
    // A card both other seats cannot hold is with the third.
    for (int i = 0; i < 3; ++i) {
        // A card excluded for both other seats but not for seat i is forced into seat i's hand. A
        // card excluded for all three goes to no hand.
        const std::uint32_t others = k.ExcludedFor[(i + 1) % 3] & k.ExcludedFor[(i + 2) % 3];
        for (int v = 1; v <= 32; ++v)
            if ((others & CardBit(v)) && !(k.ExcludedFor[i] & CardBit(v))) k.KnownHolding[i].push_back(v);
    }
    std::uint32_t known[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int v : k.KnownHolding[i]) known[i] |= CardBit(v);
    // Excluded for one seat only: the other two may hold it.
    const std::uint32_t only1 = ex1 & ~ex2 & ~ex3, only2 = ex2 & ~ex1 & ~ex3, only3 = ex3 & ~ex1 & ~ex2;
    // Each pool lists, in rising deck number, the cards excluded for exactly one of the other two
    // seats and not already forced, followed by the free cards. Shared cards therefore appear in
    // two or three pools, and DealSample's draw order follows this listing.
    const auto append = [](std::vector<int>& pool, std::uint32_t set) {
        for (int v = 1; v <= 32; ++v)
            if (set & CardBit(v)) pool.push_back(v);
    };
    append(k.DealPool[0], only2 & ~known[0] & ~known[2]);
    append(k.DealPool[0], only3 & ~known[0] & ~known[1]);
    append(k.DealPool[0], free);
    append(k.DealPool[1], only1 & ~known[1] & ~known[2]);
    append(k.DealPool[1], only3 & ~known[0] & ~known[1]);
    append(k.DealPool[1], free);
    append(k.DealPool[2], only1 & ~known[1] & ~known[2]);
    append(k.DealPool[2], only2 & ~known[0] & ~known[2]);
    append(k.DealPool[2], free);
    return k;
}

// Seats are filled in order 0, 1, 2. Each gets its forced cards plus d more chosen from its pool,
// minus what earlier seats already took. A seat that falls short restarts the whole attempt.
bool DealSample(const SeatKnowledge& knowledge, SampleRandom& rng, std::vector<int> (&hands)[3]) {
    std::vector<int> pool;
    pool.reserve(32);
    for (int attempt = 0; attempt < MaxDealTries; ++attempt) {
        bool fits = true;
        std::uint32_t dealt = 0;
        for (int k = 0; k < 3 && fits; ++k) {
            hands[k] = knowledge.KnownHolding[k];
            pool.clear();
            for (int v : knowledge.DealPool[k])
                if (!(dealt & CardBit(v))) pool.push_back(v);
            // d is how many cards beyond the forced ones the seat still needs.
            const int d = knowledge.Needs[k] - static_cast<int>(knowledge.KnownHolding[k].size());
            // Seat 0's pool never loses cards to earlier seats, so its shortfall, like too many
            // forced cards, repeats on every attempt; retrying is pointless.
            if (d < 0 || (k == 0 && static_cast<int>(pool.size()) < d)) return false;  // no deal can fit
            // A later seat can fall short only because earlier seats took shared cards, so a new
            // attempt may fit.
            if (static_cast<int>(pool.size()) < d) {
                fits = false;
                break;
            }
            if (d > 0) {
                // d distinct places of the pool, taken in rising order.
                std::uint32_t chosen = 0;
                int held = 0;
                while (held < d) {
                    const int index = rng.Below(static_cast<int>(pool.size()));
                    // Rejection sampling over pool indices; the pool holds at most 32 distinct
                    // cards, so each index fits a bit of `chosen`.
                    if (chosen & (1u << index)) continue;
                    chosen |= 1u << index;
                    ++held;
                }
                // Taking the chosen places in index order keeps the added cards in pool order.
                for (std::size_t i = 0; i < pool.size(); ++i)
                    if (chosen & (1u << i)) hands[k].push_back(pool[i]);
            }
            for (int v : hands[k]) dealt |= CardBit(v);
        }
        if (fits) return true;
    }
    return false;
}

bool DealLikelySample(const SeatKnowledge& knowledge, const std::vector<PlayClue>& clues, SampleRandom& rng,
                      std::vector<int> (&hands)[3]) {
    if (!DealSample(knowledge, rng, hands)) return false;
    if (clues.empty()) return true;
    int broken = BrokenClues(clues, hands);
    if (broken == 0) return true;
    std::vector<int> fewest[3] = {hands[0], hands[1], hands[2]};
    int fewestBroken = broken;
    // Counting the first deal, at most ClueDealTries deals are drawn.
    for (int tries = 1; tries < ClueDealTries; ++tries) {
        // Example: two broken clues keep the deal with chance 0.3 squared, which is 0.09.
        const double chance = std::pow(ClueKeepChance, broken);
        // The top 53 bits scaled by 2^-53 give a uniform double in [0, 1).
        const double draw = static_cast<double>(rng.Next() >> 11) * 0x1.0p-53;
        if (draw < chance) return true;
        if (!DealSample(knowledge, rng, hands)) return false;
        broken = BrokenClues(clues, hands);
        if (broken == 0) return true;
        // A strict comparison keeps the earliest deal among those with equally few broken clues.
        if (broken < fewestBroken) {
            fewestBroken = broken;
            for (int k = 0; k < 3; ++k) fewest[k] = hands[k];
        }
    }
    for (int k = 0; k < 3; ++k) hands[k] = fewest[k];
    return true;
}

SearchPosition SamplePosition(const GameState& g, int seat, const std::vector<int> (&hands)[3]) {
    SearchPosition p;
    // Hand data beyond slot 8 is ignored; the own hand goes into Hands[1] and the sampled seats
    // into Hands[2..4].
    const int n = std::min<int>(g.HandSize[seat], 8);
    for (int i = 1; i <= n && i <= 8; ++i) {
        p.Hands[1].Card[i] = g.Hand[seat][i];
        p.Hands[1].Rank[i] = g.HandRank[seat][i];
    }
    for (int k = 0; k < 3; ++k) {
        int cards[8];
        int count = 0;
        for (int v : hands[k])
            if (count < 8) cards[count++] = v;
        for (int i = 1; i < count; ++i)  // insertion sort: at most eight cards
            for (int j = i; j > 0 && SampleOrder(cards[j]) < SampleOrder(cards[j - 1]); --j)
                std::swap(cards[j], cards[j - 1]);
        SearchHand& hand = p.Hands[k + 2];
        for (int i = 0; i < count; ++i) {
            hand.Card[i + 1] = CardOfDeckNumber(cards[i]);
            hand.Rank[i + 1] = RankIndexOfDeckNumber(cards[i]);
        }
    }
    // The table holds cards 1..TrickPos - 1 of the current trick.
    p.TrickPos = std::clamp(g.TrickPos, 1, 4);
    for (int k = 1; k < p.TrickPos; ++k) {
        p.Trick[k] = g.TableCard[k];
        p.TrickRank[k] = g.TableRank[k];
    }
    // Tak[1] is the deciding seat and the next seats follow in play order. Seat 3, for example,
    // fills Tak with seats 3, 4, 1, 2.
    for (int k = 0; k < 4; ++k) p.Tak[k + 1] = g.RoundPoints[(seat - 1 + k) % 4 + 1];
    p.TrickNo = g.TrickNo;
    p.Contract = g.Contract;
    p.OrderedMode = g.OrderedMode;
    p.LargeHand = n > 4;
    return p;
}

CardChooser::CardChooser() = default;
CardChooser::~CardChooser() = default;

Choice CardChooser::ChooseCard(const GameState& g, int seat, std::uint64_t decisionSeed,
                               const ChoiceSettings& settings) {
    Choice choice;
    const int n = std::min<int>(g.HandSize[seat], 8);
    const std::int64_t start = settings.Time ? settings.Time->NowMs() : 0;
    DecisionListener* listener = settings.Listener;
    // The wait cursor is turned on only here and turned off at the end, so the early return below
    // leaves nothing to reset.
    const bool waitCursor = n >= 3;
    if (waitCursor && listener) listener->SetWaitCursor(true);
    // With one card or none, the default choice (slot 1, nothing searched) is returned.
    if (n <= 1) {
        if (listener) listener->HideProgress();
        return choice;
    }

    const SeatKnowledge knowledge = BuildKnowledge(g, seat);
    // Only the first three tricks' searches stop short of the end.
    const bool fullDepth = g.TrickNo <= 3 && g.Contract >= 1 && g.Contract <= 14 &&
                           n <= settings.FullDepthCards[static_cast<std::size_t>(g.Contract)];
    const int chosenCount = settings.Samples[static_cast<std::size_t>(n)];
    // A full-depth search ignores the level's sample counts. Example: contract 6, six cards, trick
    // 3 takes SampleCount(6) = 15 rather than 30.
    const int count = chosenCount > 0 && !fullDepth ? chosenCount : SampleCount(n);
    const std::vector<PlayClue> clues = settings.ReadClues ? ReadPlayClues(g, seat) : std::vector<PlayClue>{};
    // count is at least 1 here, since n is 2..8, so the clamp range is valid.
    const int threads = n >= MinCardsForThreads ? std::clamp(settings.Threads, 1, count) : 1;
    while (static_cast<int>(Searchers.size()) < threads) Searchers.push_back(std::make_unique<Searcher>());

    // One record per sample; the totals are added in sample order afterwards,
    // so the choice does not depend on which thread searched what.
    struct alignas(64) SampleRecord {
        Array1<int, 8> SlotResult{};
        std::uint64_t Nodes = 0;
        bool Added = false;  // searched, dealt and finished within the time limit
    };
    std::vector<SampleRecord> records(static_cast<std::size_t>(count));
    std::atomic<int> nextSample{1};
    std::atomic<bool> stop{false};

    const auto work = [&](Searcher& searcher, bool callingThread) {
        std::vector<int> hands[3];
        for (auto& h : hands) h.reserve(8);
        for (;;) {
            if (stop.load(std::memory_order_relaxed)) return;
            // Threads claim sample numbers 1..count one at a time; numbers past count end the
            // worker.
            const int y = nextSample.fetch_add(1);
            if (y > count) return;
            // Only the calling thread reports, as the listener requires.
            if (callingThread && listener) listener->ShowProgress(ProgressPercent(y, count));
            // The generator depends only on the decision seed and sample number, so a sample's
            // deal is the same on any thread.
            SampleRandom rng(decisionSeed, static_cast<std::uint64_t>(y));
            SampleRecord& record = records[y - 1];
            // A failed deal leaves its record unadded.
            if (!DealLikelySample(knowledge, clues, rng, hands)) continue;
            SearchPosition position = SamplePosition(g, seat, hands);
            position.FullDepth = fullDepth;
            const SearchOutcome outcome = searcher.SearchMove(position, settings.UseCache);
            // A search that ends past the limit is dropped and stops every worker before its next
            // claim.
            if (settings.Time && settings.Time->NowMs() - start > DecisionTimeLimitMs) {
                stop.store(true);
                return;
            }
            record.SlotResult = outcome.SlotResult;
            record.Nodes = outcome.Nodes;
            record.Added = true;
        }
    };
    Pool.Run(threads, [&](int t) { work(*Searchers[t], t == 0); });

    // Add the samples in order up to the first that was not finished in time.
    for (const SampleRecord& record : records) {
        // Once stop is set, the first unadded record ends the sum, so later samples finished by
        // other threads are not counted. Without a stop, unadded records are simply skipped.
        if (!record.Added) {
            if (stop.load()) break;
            continue;  // a sample no deal fitted: nothing to add
        }
        ++choice.SamplesAdded;
        choice.Nodes += record.Nodes;
        for (int i = 1; i <= 8; ++i) {
            const int r = record.SlotResult[i];
            if (r == SlotNotTried) continue;
            choice.SlotEverLegal[i] = true;
            choice.SlotScore[i] += r;
        }
    }

    // Starts below any reachable total; the strict comparison picks the lowest slot among equal
    // totals.
    double best = -2'000'000'000.0;
    int slot = 0;
    for (int i = 1; i <= 8; ++i)
        if (choice.SlotEverLegal[i] && choice.SlotScore[i] > best) {
            best = choice.SlotScore[i];
            slot = i;
        }
    if (slot == 0) {
        // Not one sample added before the time limit: the first legal card.
        slot = 1;
        for (int i = 1; i <= n; ++i)
            if (CheckMove(g, seat, i) == 0) {
                slot = i;
                break;
            }
    }
    choice.Slot = slot;
    if (waitCursor && listener) listener->SetWaitCursor(false);
    if (listener) listener->HideProgress();
    return choice;
}

}  // namespace rovan::ai
