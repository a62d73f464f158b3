#include "ai/search.h"

#include <bit>

#include "engine/contracts.h"

namespace rovan::ai {

namespace {

constexpr int HeartsSuit = 0;  // suit numbers in deck order: hearts, diamonds, clubs, spades
constexpr int NoCardSuit = 4;
constexpr int King = 7;
constexpr int Queen = 6;
constexpr int Ace = 8;

constexpr unsigned Bit(int slot) { return 1u << slot; }  // slot 0..7 here, 1..8 outside

// Cards in a hand of eight slots, by table: the portable build has no
// population-count instruction, and the library call costs a tenth of the search.
struct CardCounts {
    std::uint8_t Of[256]{};
    constexpr CardCounts() {
        for (unsigned held = 0; held < 256; ++held)
            for (unsigned rest = held; rest != 0; rest &= rest - 1) ++Of[held];
    }
};
constexpr CardCounts Counts;
constexpr int CardsIn(unsigned held) { return Counts.Of[held & 0xFFu]; }

bool CountsInContract(int contract, bool orderedMode, int suit, int rank) {
    switch (contract) {
        case 2: return rank == King;
        case 3: return rank == Queen;
        case 4: return suit == HeartsSuit;
        case 5: return suit == HeartsSuit && rank == King;
        case 9: return !orderedMode && rank == King;
        case 10: return !orderedMode && rank == Queen;
        case 11: return !orderedMode && suit == HeartsSuit;
        case 12: return !orderedMode && suit == HeartsSuit && rank == King;
        default: return false;
    }
}

// The early stop: the contract's outcome is decided once none of the cards
// it counts is left in any hand.
bool HasEarlyStop(int contract, bool orderedMode) {
    return (contract >= 2 && contract <= 5) || (!orderedMode && contract >= 9 && contract <= 12);
}

// The mover as the root sees it: 1 the root, 4 the seat after it, 3, 2.
constexpr std::int32_t RotationOf(int seat) { return (4 - seat) % 4 + 1; }

// The state of a node that changes with the play, passed by value. Seats are
// kept in root order (0 the root, 1 the seat after it, ...); `Mover` says
// whose turn it is, which is what the rotation index tells.
struct Node {
    std::uint8_t Held[4];  // bit i: slot i + 1 still holds its card
    std::int8_t Mover;
    std::int8_t Pos;  // the mover's place in the trick, 1..4
    std::int8_t LedSuit;
    std::int8_t BestRank;  // highest rank of the led suit in the trick so far
    std::int8_t BestPos;
    std::int16_t TrickPoints;  // what the trick's cards count in the contract
    std::int16_t Tak[4];       // points gathered, root order
};

// The outcome of a line of play: the points each seat has gathered at its
// end, root order. The relative scores follow from them (3a - b - c - d is
// 4a - the sum), so eight bytes carry all eight values of a line.
struct Line {
    std::int16_t Tak[4];
    int Sum() const { return Tak[0] + Tak[1] + Tak[2] + Tak[3]; }
    int Score(int seat) const { return 4 * Tak[seat] - Sum(); }
    LineValues Values() const {
        LineValues v;
        for (int s = 0; s < 4; ++s) {
            v.Sco[s] = Score(s);
            v.Sko[s] = Tak[s];
        }
        return v;
    }
};

// The fixed facts of one search: the four hands' cards, laid out per seat as
// slot tables and bit masks, and the contract's scoring. The masks are built
// from the hands as they start; the held bits of a node select from them.
class Search {
public:
    Search(const SearchPosition& p, PositionCache* cache) : Cache(cache) {
        Contract = p.Contract;
        Early = p.TrickNo <= 3 && !p.FullDepth;
        TrickNo = p.TrickNo;
        Large = p.LargeHand;
        HeartBan = IsHeartBanContract(p.Contract);
        EarlyStop = HasEarlyStop(p.Contract, p.OrderedMode);
        const auto& row = IsValidContract(p.Contract) ? (p.OrderedMode ? ContractTable[p.Contract - 1].Ordered
                                                                       : ContractTable[p.Contract - 1].Fixed)
                                                      : ContractTable[0].Fixed;
        if (IsValidContract(p.Contract)) {
            PerTrick = row[0];
            RowKings = row[1];
            RowQueens = row[2];
            RowHearts = row[3];
            RowRovan = row[4];
            PerLastTwo = row[5];
        }
        for (int s = 0; s < 4; ++s) {
            Seat& seat = Seats[s];
            const SearchHand& hand = p.Hands[s + 1];
            seat = Seat{};
            for (int i = 0; i < 8; ++i) {
                const CardCode c = hand.Card[i + 1];
                const int suit = IsEmptyCard(c) ? -1 : SuitNumber(c.Suit);
                const int rank = suit < 0 ? 0 : hand.Rank[i + 1];
                if (suit < 0 || rank < 1 || rank > 8) {
                    seat.Suit[i] = NoCardSuit;
                    continue;
                }
                seat.Suit[i] = static_cast<std::int8_t>(suit);
                seat.Rank[i] = static_cast<std::int8_t>(rank);
                seat.Points[i] = static_cast<std::int16_t>(CardPoints(suit, rank));
                seat.Cards |= static_cast<std::uint8_t>(Bit(i));
                seat.OfSuit[suit] |= static_cast<std::uint8_t>(Bit(i));
                if (rank == King) seat.Kings |= static_cast<std::uint8_t>(Bit(i));
                if (rank == Queen) seat.Queens |= static_cast<std::uint8_t>(Bit(i));
                if (rank == Ace) seat.Aces |= static_cast<std::uint8_t>(Bit(i));
                if (suit == HeartsSuit && rank == King) seat.Rovan |= static_cast<std::uint8_t>(Bit(i));
                if (CountsInContract(p.Contract, p.OrderedMode, suit, rank))
                    seat.Scoring |= static_cast<std::uint8_t>(Bit(i));
            }
            for (int i = 0; i < 7; ++i)
                if (seat.Suit[i] != NoCardSuit && seat.Suit[i] == seat.Suit[i + 1])
                    seat.SameNext |= static_cast<std::uint8_t>(Bit(i));
        }
    }

    std::uint64_t Nodes = 0;

    Node Root(const SearchPosition& p) const {
        Node n{};
        for (int s = 0; s < 4; ++s) n.Held[s] = Seats[s].Cards;
        n.Mover = 0;
        n.Pos = static_cast<std::int8_t>(p.TrickPos);
        n.LedSuit = -1;
        for (int k = 1; k < p.TrickPos && k <= 4; ++k) {
            const CardCode c = p.Trick[k];
            const int suit = SuitNumber(c.Suit);
            const int rank = p.TrickRank[k];
            if (suit < 0) continue;
            if (k == 1) {
                n.LedSuit = static_cast<std::int8_t>(suit);
                n.BestRank = static_cast<std::int8_t>(rank);
                n.BestPos = 1;
            } else if (suit == n.LedSuit && rank > n.BestRank) {
                n.BestRank = static_cast<std::int8_t>(rank);
                n.BestPos = static_cast<std::int8_t>(k);
            }
            n.TrickPoints = static_cast<std::int16_t>(n.TrickPoints + CardPoints(suit, rank));
        }
        for (int s = 0; s < 4; ++s) n.Tak[s] = static_cast<std::int16_t>(p.Tak[s + 1]);
        return n;
    }

    // The root: every tried slot's score for the root, 1000 for the others.
    LineValues SearchRoot(const Node& n, Array1<int, 8>& slotResult) {
        ++Nodes;
        slotResult.fill(SlotNotTried);
        const unsigned tried = Candidates(n);
        Line best{};
        int bestScore = -1000;
        for (unsigned rest = tried; rest != 0; rest &= rest - 1) {
            const int slot = std::countr_zero(rest);
            const Line line = Play(n, slot);
            slotResult[slot + 1] = line.Score(0);
            if (line.Score(0) > bestScore) {
                bestScore = line.Score(0);
                best = line;
            }
        }
        return best.Values();
    }

private:
    struct Seat {
        std::int8_t Suit[8]{NoCardSuit, NoCardSuit, NoCardSuit, NoCardSuit,
                            NoCardSuit, NoCardSuit, NoCardSuit, NoCardSuit};
        std::int8_t Rank[8]{};
        std::int16_t Points[8]{};  // what the card counts in the contract, the trick itself aside
        std::uint8_t Cards = 0;    // slots that hold a card when the search starts
        std::uint8_t OfSuit[4]{};
        std::uint8_t Kings = 0, Queens = 0, Aces = 0, Rovan = 0;
        std::uint8_t Scoring = 0;   // the cards whose absence decides the contract
        std::uint8_t SameNext = 0;  // bit i: slots i and i + 1 hold cards of one suit
    };

    // What a card counts in the contract, the trick itself aside.
    int CardPoints(int suit, int rank) const {
        const int king = rank == King, queen = rank == Queen, heart = suit == HeartsSuit;
        return RowKings * king + RowQueens * queen + RowHearts * heart + RowRovan * (heart & king);
    }

private:
    // The slots the mover tries, as a bit set: the lead flags with the hearts
    // rule when leading; when following, the follow flags (pruned for large
    // hands, the king-of-hearts rule for all) limited to the led suit if held.
    unsigned Candidates(const Node& n) const {
        const Seat& seat = Seats[n.Mover];
        const unsigned held = n.Held[n.Mover];
        if (n.Pos == 1) {
            const unsigned hearts = held & seat.OfSuit[HeartsSuit];
            if (HeartBan && (held & ~hearts) != 0) return held & ~hearts;
            return held;
        }
        const unsigned led = held & seat.OfSuit[n.LedSuit];
        unsigned follow = 0xFFu;
        if (Large) follow = PrunedFollow(n, seat, held, led);
        if (led == 0 && n.LedSuit != HeartsSuit && (held & seat.Rovan) != 0) follow = held & seat.Rovan;
        return follow & (led != 0 ? led : held);
    }

    // The follow flags of a large hand by the contract: void, or holding the
    // led suit without a card that can win the trick.
    unsigned PrunedFollow(const Node& n, const Seat& seat, unsigned held, unsigned led) const {
        const unsigned firstOfRun = held & ~((held << 1) & (static_cast<unsigned>(seat.SameNext) << 1));
        const unsigned lastOfRun = held & ~((held >> 1) & seat.SameNext);
        const auto holds = [&](int i, unsigned set) {
            return i < 8 && (held & set & Bit(i)) != 0 && seat.Suit[i] == seat.Suit[i - 1];
        };
        const unsigned kingOrAce = static_cast<unsigned>(seat.Kings) | seat.Aces;
        if (led == 0) {
            unsigned f = 0;
            switch (Contract) {
                case 2:
                    f = lastOfRun;
                    for (int i = 0; i < 7; ++i)
                        if ((held & seat.Kings & Bit(i)) && !(f & Bit(i))) {
                            f |= Bit(i);
                            if (holds(i + 1, seat.Aces)) f &= ~Bit(i + 1);
                        }
                    return f;
                case 3:
                    f = lastOfRun;
                    for (int i = 0; i < 7; ++i)
                        if ((held & seat.Queens & Bit(i)) && !(f & Bit(i))) {
                            f |= Bit(i);
                            if (holds(i + 1, kingOrAce)) f &= ~Bit(i + 1);
                            if (i <= 5 && (held & kingOrAce & Bit(i + 2)) && seat.Suit[i + 2] == seat.Suit[i])
                                f &= ~Bit(i + 2);
                        }
                    return f;
                case 8:
                case 11:
                case 12:
                case 13:
                case 14: return firstOfRun;
                case 9:
                    f = firstOfRun;
                    for (int i = 0; i < 7; ++i)
                        if ((held & seat.Kings & Bit(i)) && (f & Bit(i)) && holds(i + 1, seat.Aces)) {
                            f &= ~Bit(i);
                            f |= Bit(i + 1);
                        }
                    return f;
                case 10:
                    f = firstOfRun;
                    for (int i = 0; i < 7; ++i)
                        if ((held & seat.Queens & Bit(i)) && (f & Bit(i)) && holds(i + 1, kingOrAce)) {
                            f &= ~Bit(i);
                            f |= Bit(i + 1);
                        }
                    return f;
                default:  // 1, 4, 5, 6, 7
                    return lastOfRun;
            }
        }
        // Holding the led suit: the highest and lowest of it.
        int highest = -1, lowest = -1;
        for (unsigned rest = led; rest != 0; rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            if (highest < 0 || seat.Rank[i] > seat.Rank[highest]) highest = i;
            if (lowest < 0 || seat.Rank[i] < seat.Rank[lowest]) lowest = i;
        }
        if (seat.Rank[highest] >= n.BestRank) return 0xFFu;  // can win: nothing is pruned
        switch (Contract) {
            case 3: return Bit(highest) | (led & seat.Queens);
            case 8:
            case 9:
            case 11:
            case 12:
            case 13:
            case 14: return Bit(lowest);
            case 10: {
                unsigned f = Bit(lowest);
                for (int i = 0; i < 7; ++i)
                    if ((led & seat.Queens & Bit(i)) && (f & Bit(i)) && holds(i + 1, kingOrAce)) {
                        f &= ~Bit(i);
                        f |= Bit(i + 1);
                    }
                return f;
            }
            default:  // 1, 2, 4, 5, 6, 7
                return Bit(highest);
        }
    }

    static Line Leaf(const Node& n) { return Line{{n.Tak[0], n.Tak[1], n.Tak[2], n.Tak[3]}}; }

    // The mover plays `slot`; the line that follows.
    Line Play(const Node& n, int slot) {
        const Seat& seat = Seats[n.Mover];
        Node c = n;
        c.Held[n.Mover] = static_cast<std::uint8_t>(n.Held[n.Mover] & ~Bit(slot));
        const int suit = seat.Suit[slot];
        const int rank = seat.Rank[slot];
        if (n.Pos == 1) {
            c.LedSuit = static_cast<std::int8_t>(suit);
            c.BestRank = static_cast<std::int8_t>(rank);
            c.BestPos = 1;
        } else if (suit == n.LedSuit && rank > n.BestRank) {
            c.BestRank = static_cast<std::int8_t>(rank);
            c.BestPos = n.Pos;
        }
        c.TrickPoints = static_cast<std::int16_t>(n.TrickPoints + seat.Points[slot]);
        if (n.Pos < 4) {
            c.Pos = static_cast<std::int8_t>(n.Pos + 1);
            c.Mover = static_cast<std::int8_t>((n.Mover + 1) & 3);
            return Visit(c);
        }
        // The trick is complete: the leader sits after the mover.
        const int winner = (n.Mover + c.BestPos) & 3;
        const int left = CardsIn(c.Held[n.Mover]);
        c.Tak[winner] =
            static_cast<std::int16_t>(c.Tak[winner] + PerTrick + c.TrickPoints + (left <= 1 ? PerLastTwo : 0));
        bool leaf = left == 0;
        if (!leaf && Early)
            leaf = (TrickNo == 1 && left <= 5) || (TrickNo == 2 && left <= 4) || (TrickNo == 3 && left <= 3);
        if (!leaf && EarlyStop) {
            unsigned scoring = 0;
            for (int s = 0; s < 4; ++s) scoring |= c.Held[s] & Seats[s].Scoring;
            leaf = scoring == 0;
        }
        if (leaf) return Leaf(c);
        if (left == 1) return LastTrick(c, winner);
        c.Mover = static_cast<std::int8_t>(winner);
        c.Pos = 1;
        c.LedSuit = -1;
        c.BestRank = 0;
        c.BestPos = 0;
        c.TrickPoints = 0;
        return Visit(c);
    }

    // The eighth trick: every hand holds one card, so every player's only
    // candidate is that card and the trick plays itself out. Scored here
    // directly; it gives what searching its four nodes would.
    Line LastTrick(Node& c, int leader) const {
        int ledSuit = -1, bestRank = 0, winner = leader, points = PerTrick + PerLastTwo;
        for (int k = 0; k < 4; ++k) {
            const int s = (leader + k) & 3;
            const Seat& seat = Seats[s];
            const int slot = std::countr_zero(static_cast<unsigned>(c.Held[s]));
            points += seat.Points[slot];
            if (k == 0) ledSuit = seat.Suit[slot];
            if (seat.Suit[slot] == ledSuit && seat.Rank[slot] > bestRank) {
                bestRank = seat.Rank[slot];
                winner = s;
            }
            c.Held[s] = 0;
        }
        c.Tak[winner] = static_cast<std::int16_t>(c.Tak[winner] + points);
        return Leaf(c);
    }

    // A node below the root.
    Line Visit(const Node& n) {
        ++Nodes;
        const bool cached = Cache != nullptr && Large && n.Pos == 1;
        const int cards = CardsIn(n.Held[n.Mover]);
        PositionKey key;
        if (cached && cards >= PositionCache::MinCards && cards <= PositionCache::MaxCards) {
            for (int k = 0; k < 4; ++k) {
                const int s = (n.Mover + k) & 3;
                key.St[k] = PositionCache::HandKey(n.Held[s]);
                key.Tak[k] = n.Tak[s];
            }
            key.Rotation = RotationOf(n.Mover);
            if (const PositionValues* hit = Cache->Find(cards, key)) {
                Line v;
                for (int s = 0; s < 4; ++s) v.Tak[s] = static_cast<std::int16_t>(hit->Sko[s]);
                return v;
            }
        }
        const unsigned tried = Candidates(n);
        Line best{};
        int bestScore = -1000;
        for (unsigned rest = tried; rest != 0; rest &= rest - 1) {
            const Line line = Play(n, std::countr_zero(rest));
            const int score = line.Score(n.Mover);
            if (score > bestScore) {
                bestScore = score;
                best = line;
            }
        }
        if (cached && cards >= PositionCache::MinCards && cards <= PositionCache::MaxCards) {
            const LineValues line = best.Values();
            PositionValues v;
            for (int s = 0; s < 4; ++s) {
                v.Sco[s] = line.Sco[s];
                v.Sko[s] = line.Sko[s];
            }
            Cache->Store(cards, key, v);
        }
        return best;
    }

    PositionCache* Cache;
    Seat Seats[4];
    int Contract = 0;
    int TrickNo = 1;
    bool Early = false;
    bool Large = false;
    bool HeartBan = false;
    bool EarlyStop = false;
    int PerTrick = 0;
    int PerLastTwo = 0;
    int RowKings = 0, RowQueens = 0, RowHearts = 0, RowRovan = 0;
};

}  // namespace

int ScoreTrick(int cardsLeft, int contract, const Array1<CardCode, 4>& trick, bool orderedMode, int points) {
    TrickCounts counts;
    for (const CardCode& c : trick) {
        if (IsEmptyCard(c)) continue;
        counts.Kings += c.Rank == RankKing;
        counts.Queens += c.Rank == RankQueen;
        counts.Hearts += c.Suit == Hearts;
        counts.Rovan += c == RovanCard;
    }
    counts.LastTwo = cardsLeft <= 1 ? 1 : 0;
    return points + TrickScore(contract, orderedMode, counts);
}

int TrickWinnerPos(const Array1<CardCode, 4>& trick, const Array1<std::uint8_t, 4>& ranks) {
    int winner = 1;
    for (int i = 2; i <= 4; ++i)
        if (trick[i].Suit == trick[1].Suit && ranks[i] > ranks[winner]) winner = i;
    return winner;
}

void RelativeScores(int& a, int& b, int& c, int& d) {
    const int sum = a + b + c + d;
    a = 4 * a - sum;
    b = 4 * b - sum;
    c = 4 * c - sum;
    d = 4 * d - sum;
}

SearchOutcome Searcher::SearchMove(const SearchPosition& position, bool useCache) {
    Positions.Clear();
    Search search(position, useCache ? &Positions : nullptr);
    SearchOutcome out;
    out.Values = search.SearchRoot(search.Root(position), out.SlotResult);
    out.Nodes = search.Nodes;
    return out;
}

}  // namespace rovan::ai
