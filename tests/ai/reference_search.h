/*
 * Reference::Root copies one SearchPosition into four hands and a trick, clears the caches and
 * node count, and starts Search with the root to move. Search gives its first hand the move and
 * tries each card its lead or follow rules allow. For each card it rotates the next hand to the
 * front and recurses, scoring a trick when its fourth card falls. A line ends at the end of the
 * round, at the early look-ahead horizon, or when no counted card is left. Each call returns the
 * eight values of the child best for its own mover, and the root also records a score per slot;
 * Facts and the cache hold for one Root call only.
 */
#pragma once

// A plain transcription of the look-ahead search, kept slow and literal on
// purpose: card codes in 1-based slots, copies of everything per call, and
// the position cache as one linear list per hand size searched from the
// oldest entry. The fast search must give exactly its results.

#include <cstdint>
#include <vector>

#include "ai/search.h"
#include "engine/cards.h"

namespace rovan::ai::reference {

// Slots 1..8 hold cards and their rank indices, and slot 0 is unused; a played card leaves
// EmptyCard with rank 99.
struct Hand {
    CardCode C[9];
    int R[9];
};

// The first four are relative scores and the last four raw points, each indexed by root position,
// so V[0] is the root's relative score.
struct Values {
    int V[8];  // ScoGl, ScoH1, ScoH2, ScoH3, SkoGl, SkoH1, SkoH2, SkoH3
};

// One cached result at a trick start: St1..St4 are the four hands' HandKey, St5 the mover's rot,
// and Tak1..Tak4 the points so far; all nine must match for a hit.
struct THash {
    int St1, St2, St3, St4, Tak1, Tak2, Tak3, Tak4, St5;
    Values Result;
};

// Set once per Root call and read by every Search call below it.
struct Facts {
    bool Large;
    int TrickNo;
    int Contract;
    bool Ordered;
};

class Reference {
public:
    // Cache[n] holds entries whose mover had n cards; lookups scan from the front, so the oldest
    // match wins.
    std::vector<THash> Cache[9];
    std::uint64_t Nodes = 0;
    Facts F{};

    static bool Empty(const CardCode& c) { return c == EmptyCard; }

    // Encodes the empty slots as decimal digits of slot index minus one, lowest slot in the lowest
    // digit: with slots 2 and 5 empty the key is 1 + 4·10 = 41, telling which slots of the
    // starting hand are gone.
    static int HandKey(const Hand& h) {
        int key = 0, power = 1;
        for (int slot = 1; slot <= 8; ++slot)
            if (Empty(h.C[slot])) {
                key += (slot - 1) * power;
                power *= 10;
            }
        return key;
    }
    static int Count(const Hand& h) {
        int n = 0;
        for (int i = 1; i <= 8; ++i) n += !Empty(h.C[i]);
        return n;
    }
    static bool Holds(const Hand& h, char suit) {
        for (int i = 1; i <= 8; ++i)
            if (!Empty(h.C[i]) && h.C[i].Suit == suit) return true;
        return false;
    }
    static bool IsKingOrAce(const Hand& h, int i) {
        return !Empty(h.C[i]) && (h.C[i].Rank == RankKing || h.C[i].Rank == RankChars[7]);
    }
    // A run is consecutive slots of one suit; a neighbour that is empty, off the hand or of
    // another suit ends it.
    static bool FirstOfRun(const Hand& h, int i) {
        return i == 1 || Empty(h.C[i - 1]) || h.C[i - 1].Suit != h.C[i].Suit;
    }
    static bool LastOfRun(const Hand& h, int i) {
        return i == 8 || Empty(h.C[i + 1]) || h.C[i + 1].Suit != h.C[i].Suit;
    }
    // Whether a card still counts in a contract that ends once none is left; contracts 9 to 12
    // count only when not ordered.
    bool Scoring(const CardCode& c) const {
        if (Empty(c)) return false;
        switch (F.Contract) {
            case 2: return c.Rank == RankKing;
            case 3: return c.Rank == RankQueen;
            case 4: return c.Suit == Hearts;
            case 5: return c == RovanCard;
            case 9: return !F.Ordered && c.Rank == RankKing;
            case 10: return !F.Ordered && c.Rank == RankQueen;
            case 11: return !F.Ordered && c.Suit == Hearts;
            case 12: return !F.Ordered && c == RovanCard;
            default: return false;
        }
    }

    // h0 is the mover's hand and h1..h3 follow in play order, with tak1..tak4 in the same order;
    // pos is the mover's place in the trick, rot encodes the mover's root position, and slotResult
    // is non-null only at the root.
    Values Search(Hand h0, Hand h1, Hand h2, Hand h3, CardCode trick[5], int trickRank[5], int tak1, int tak2, int tak3,
                  int tak4, int pos, int rot, int depth, int* slotResult) {
        ++Nodes;
        // L allows leads and Fl allows follows per slot; every slot starts allowed.
        bool L[9], Fl[9];
        for (int i = 1; i <= 8; ++i) L[i] = Fl[i] = true;
        const char led = trick[1].Suit;
        // With large hands a follower prunes its options. Void in the led suit, it tries one card
        // per run: the last in contracts 1 to 7, the first in others, with the adjustments below
        // for contracts 2, 3, 9 and 10. Holding the suit but unable to beat the trick's highest,
        // it tries only its highest led card in contracts 1 to 7 (plus led queens in contract 3),
        // or its lowest in others.
        if (F.Large && pos >= 2) {
            const bool holds = Holds(h0, led);
            int maxHand = 0, maxTrick = 0, highSlot = 0, lowSlot = 0;
            for (int i = 1; i <= 8; ++i)
                if (!Empty(h0.C[i]) && h0.C[i].Suit == led) {
                    if (h0.R[i] > maxHand) maxHand = h0.R[i], highSlot = i;
                    if (lowSlot == 0 || h0.R[i] < h0.R[lowSlot]) lowSlot = i;
                }
            for (int k = 1; k < pos; ++k)
                if (trick[k].Suit == led && trickRank[k] > maxTrick) maxTrick = trickRank[k];
            const int c = F.Contract;
            const bool negative = c == 1 || c == 4 || c == 5 || c == 6 || c == 7 || c == 2 || c == 3;
            if (!holds) {
                for (int i = 1; i <= 8; ++i)
                    Fl[i] = !Empty(h0.C[i]) && (negative ? LastOfRun(h0, i) : FirstOfRun(h0, i));
                for (int i = 1; i <= 7; ++i) {
                    const bool same1 = !Empty(h0.C[i + 1]) && h0.C[i + 1].Suit == h0.C[i].Suit;
                    if (c == 2 && h0.C[i].Rank == RankKing && !Fl[i]) {
                        Fl[i] = true;
                        if (same1 && h0.C[i + 1].Rank == RankChars[7]) Fl[i + 1] = false;
                    }
                    if (c == 3 && h0.C[i].Rank == RankQueen && !Empty(h0.C[i]) && !Fl[i]) {
                        Fl[i] = true;
                        if (same1 && IsKingOrAce(h0, i + 1)) Fl[i + 1] = false;
                        if (i <= 6 && IsKingOrAce(h0, i + 2) && h0.C[i + 2].Suit == h0.C[i].Suit) Fl[i + 2] = false;
                    }
                    if (c == 9 && h0.C[i].Rank == RankKing && Fl[i] && same1 && h0.C[i + 1].Rank == RankChars[7]) {
                        Fl[i] = false;
                        Fl[i + 1] = true;
                    }
                    if (c == 10 && h0.C[i].Rank == RankQueen && Fl[i] && same1 && IsKingOrAce(h0, i + 1)) {
                        Fl[i] = false;
                        Fl[i + 1] = true;
                    }
                }
            } else if (maxHand < maxTrick) {
                for (int i = 1; i <= 8; ++i) Fl[i] = false;
                if (negative) {
                    Fl[highSlot] = true;
                    if (c == 3)
                        for (int i = 1; i <= 8; ++i)
                            if (!Empty(h0.C[i]) && h0.C[i].Suit == led && h0.C[i].Rank == RankQueen) Fl[i] = true;
                } else {
                    Fl[lowSlot] = true;
                    if (c == 10)
                        for (int i = 1; i <= 7; ++i)
                            if (!Empty(h0.C[i]) && h0.C[i].Suit == led && h0.C[i].Rank == RankQueen && Fl[i] &&
                                !Empty(h0.C[i + 1]) && h0.C[i + 1].Suit == led && IsKingOrAce(h0, i + 1)) {
                                Fl[i] = false;
                                Fl[i + 1] = true;
                            }
                }
            }
        }
        const int c = F.Contract;
        // A leader holding any diamond, club or spade may not lead hearts in contracts 4, 5, 7,
        // 11, 12 and 14.
        if (pos == 1 && (c == 4 || c == 5 || c == 7 || c == 11 || c == 12 || c == 14) &&
            (Holds(h0, Diamonds) || Holds(h0, Clubs) || Holds(h0, Spades)))
            for (int i = 1; i <= 8; ++i)
                if (!Empty(h0.C[i]) && h0.C[i].Suit == Hearts) L[i] = false;
        if (pos >= 2) {
            bool rovan = false;
            for (int i = 1; i <= 8; ++i) rovan = rovan || h0.C[i] == RovanCard;
            // Void in a non-heart led suit and holding RovanCard, the follower tries only that
            // card, overriding the pruning above.
            if (rovan && led != Hearts && !Holds(h0, led))
                for (int i = 1; i <= 8; ++i) Fl[i] = h0.C[i] == RovanCard;
        }
        const int cards = Count(h0);
        // Only trick starts below the root, with 3 to 7 cards in a large-hand search, are looked
        // up and stored.
        const bool cacheable = F.Large && pos == 1 && depth > 1 && cards >= 3 && cards <= 7;
        if (cacheable)
            for (const THash& e : Cache[cards])
                if (e.St1 == HandKey(h0) && e.St2 == HandKey(h1) && e.St3 == HandKey(h2) && e.St4 == HandKey(h3) &&
                    e.St5 == rot && e.Tak1 == tak1 && e.Tak2 == tak2 && e.Tak3 == tak3 && e.Tak4 == tak4)
                    return e.Result;

        // rot 1..4 gives root positions 1, 4, 3, 2; for example rot 2 means the mover is root
        // position 4.
        const int k = rot == 1 ? 1 : 6 - rot;  // the mover's root position
        Values best{};
        int bestScore = -1000;
        const bool holdsLed = pos >= 2 && Holds(h0, led);
        for (int i = 1; i <= 8; ++i) {
            if (Empty(h0.C[i])) continue;
            // A follower must follow suit when it can, and it also needs its Fl flag.
            const bool tryIt = pos == 1 ? L[i] : (Fl[i] && (h0.C[i].Suit == led || !holdsLed));
            if (!tryIt) continue;
            Hand n0 = h0;
            CardCode t[5];
            int tr[5];
            for (int j = 1; j <= 4; ++j) t[j] = trick[j], tr[j] = trickRank[j];
            int p[5] = {0, tak1, tak2, tak3, tak4};
            t[pos] = h0.C[i];
            tr[pos] = h0.R[i];
            n0.C[i] = EmptyCard;
            n0.R[i] = 99;
            Values v;
            if (pos < 4) {
                // The next hand moves to the front and the mover's reduced hand to the back, with
                // points rotated alike; rot steps 1→4→3→2→1.
                v = Search(h1, h2, h3, n0, t, tr, p[2], p[3], p[4], p[1], pos + 1, rot == 1 ? 4 : rot - 1, depth + 1,
                           nullptr);
            } else {
                Array1<CardCode, 4> a;
                Array1<std::uint8_t, 4> ar;
                for (int j = 1; j <= 4; ++j) a[j] = t[j], ar[j] = static_cast<std::uint8_t>(tr[j]);
                const int w = TrickWinnerPos(a, ar);
                const int left = Count(n0);
                // Mover order: position 1 is H1's seat (Tak2) .. 4 the mover's (Tak1).
                const int takOfPos[5] = {0, 2, 3, 4, 1};
                // ScoreTrick updates only the winner's points, given how many cards are left after
                // this trick.
                p[takOfPos[w]] = ScoreTrick(left, c, a, F.Ordered, p[takOfPos[w]]);
                bool leaf = left == 0;
                // Early tricks look three tricks ahead: a hand of 8 at trick 1 ends the line at 5
                // cards left, trick 2 at 4 and trick 3 at 3.
                const bool early = F.TrickNo <= 3;
                if (early &&
                    ((F.TrickNo == 1 && left <= 5) || (F.TrickNo == 2 && left <= 4) || (F.TrickNo == 3 && left <= 3)))
                    leaf = true;
                // In contracts 2 to 5 and unordered 9 to 12, a line also ends once no hand holds a
                // scoring card.
                const bool stops = c == 2 || c == 3 || c == 4 || c == 5 || (!F.Ordered && c >= 9 && c <= 12);
                if (stops) {
                    bool any = false;
                    for (int j = 1; j <= 8; ++j)
                        any = any || Scoring(n0.C[j]) || Scoring(h1.C[j]) || Scoring(h2.C[j]) || Scoring(h3.C[j]);
                    if (!any) leaf = true;
                }
                if (leaf) {
                    int a1 = p[1], a2 = p[2], a3 = p[3], a4 = p[4];
                    const int sko[4] = {a1, a2, a3, a4};
                    // sko keeps raw points and sco relative ones, both in mover order; index
                    // (k-1+j)%4 puts the mover at root position k and the others after it.
                    RelativeScores(a1, a2, a3, a4);
                    const int sco[4] = {a1, a2, a3, a4};
                    for (int j = 0; j < 4; ++j) {
                        v.V[(k - 1 + j) % 4] = sco[j];
                        v.V[4 + (k - 1 + j) % 4] = sko[j];
                    }
                } else {
                    CardCode e[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
                    int er[5] = {0, 99, 99, 99, 99};
                    const Hand* byPos[5] = {nullptr, &h1, &h2, &h3, &n0};
                    const int takPos[5] = {0, p[2], p[3], p[4], p[1]};
                    const auto at = [&](int j) { return (w - 1 + j) % 4 + 1; };
                    // The winner leads next, and nr is the rot of its root position: rot 1 and w 1
                    // give nr 4, which is root position 2, the seat after the root.
                    int nr = ((rot - w - 1) % 4 + 4) % 4 + 1;
                    v = Search(*byPos[at(0)], *byPos[at(1)], *byPos[at(2)], *byPos[at(3)], e, er, takPos[at(0)],
                               takPos[at(1)], takPos[at(2)], takPos[at(3)], 1, nr, depth + 1, nullptr);
                }
            }
            // Only the root records each tried card's relative root score; untried slots keep the
            // SlotNotTried set in Root.
            if (slotResult) slotResult[i] = v.V[0];
            // Strictly greater keeps the lowest slot among equal best scores for the mover.
            if (v.V[k - 1] > bestScore) {
                bestScore = v.V[k - 1];
                best = v;
            }
        }
        // Once a size holds more than 48000 entries, no further results are stored.
        if (cacheable && Cache[cards].size() <= 48000)
            Cache[cards].push_back(
                THash{HandKey(h0), HandKey(h1), HandKey(h2), HandKey(h3), tak1, tak2, tak3, tak4, rot, best});
        return best;
    }

    // The root of one sample, from the fast search's position type.
    Values Root(const SearchPosition& p, int slotResult[9]) {
        // Clearing per call keeps HandKey entries of one position from matching another and makes
        // Nodes count this search alone.
        for (auto& c : Cache) c.clear();
        Nodes = 0;
        F = Facts{p.LargeHand, p.TrickNo, p.Contract, p.OrderedMode};
        Hand h[4];
        for (int s = 0; s < 4; ++s)
            for (int i = 1; i <= 8; ++i) {
                h[s].C[i] = p.Hands[s + 1].Card[i];
                h[s].R[i] = p.Hands[s + 1].Rank[i];
            }
        CardCode t[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
        int tr[5] = {0, 0, 0, 0, 0};
        for (int k = 1; k <= 4; ++k) {
            t[k] = p.Trick[k];
            tr[k] = p.TrickRank[k];
        }
        for (int i = 1; i <= 8; ++i) slotResult[i] = SlotNotTried;
        return Search(h[0], h[1], h[2], h[3], t, tr, p.Tak[1], p.Tak[2], p.Tak[3], p.Tak[4], p.TrickPos, 1, 1,
                      slotResult);
    }
};

}  // namespace rovan::ai::reference
