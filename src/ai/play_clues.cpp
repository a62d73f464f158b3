#include "ai/play_clues.h"

namespace rovan::ai {

namespace {

constexpr std::uint32_t CardBit(int deckNumber) { return 1u << (deckNumber - 1); }

constexpr int HeartsSuit = 0;
constexpr int Queen = 6;
constexpr int King = 7;

// The cards of `suit` (0..3) whose rank lies strictly between `low` and `high`.
std::uint32_t RanksBetween(int suit, int low, int high) {
    std::uint32_t set = 0;
    for (int rank = low + 1; rank < high; ++rank) set |= CardBit((rank - 1) * 4 + suit + 1);
    return set;
}

// The cards that score in a contract whose scoring lies in single cards
// (kings, queens, hearts, the king of hearts, the negative all-in-one's
// three of them); 0 for the others.
std::uint32_t ScoringCards(int contract) {
    std::uint32_t set = 0;
    for (int v = 1; v <= 32; ++v) {
        const int suit = (v - 1) % 4, rank = RankIndexOfDeckNumber(v);
        const bool king = rank == King, queen = rank == Queen, heart = suit == HeartsSuit;
        bool scores = false;
        switch (contract) {
            case 2:
            case 9: scores = king; break;
            case 3:
            case 10: scores = queen; break;
            case 4:
            case 11: scores = heart; break;
            case 5:
            case 12: scores = heart && king; break;
            case 7: scores = king || queen || heart; break;
            default: break;
        }
        if (scores) set |= CardBit(v);
    }
    return set;
}

// Whether a trick that holds `inTrick` (deck-number set) pays its taker
// anything beyond the trick itself in a positive contract.
bool TrickPays(int contract, std::uint32_t inTrick) {
    switch (contract) {
        case 8:
        case 14: return true;
        case 9:
        case 10:
        case 11:
        case 12: return (inTrick & ScoringCards(contract)) != 0;
        default: return false;
    }
}

}  // namespace

std::vector<PlayClue> ReadPlayClues(const GameState& g, int seat) {
    std::vector<PlayClue> clues;
    const int contract = g.Contract;
    if (contract < 1 || contract > 14 || g.TrickNo < 1 || g.TrickNo > 8) return clues;
    const bool negative = contract <= 7;
    const std::uint32_t penalty = negative ? ScoringCards(contract) : 0;
    // Where every trick costs, ducking is the rule; where only some cards
    // cost (kings, queens, hearts, the king of hearts, the last two), a
    // player takes a harmless trick as readily as it ducks.
    const bool tricksCost = contract == 1 || contract == 7;

    // The tricks in the order played: the finished ones from the history,
    // then the trick on the table.
    int leader = g.FirstLeader;
    for (int t = 1; t <= g.TrickNo; ++t) {
        Array1<CardCode, 4> trick;
        trick.fill(EmptyCard);
        int cards = 4;
        if (t < g.TrickNo) {
            for (int k = 1; k <= 4; ++k) trick[k] = g.TrickHistory[4 * t - 4 + k];
        } else {
            if (leader != g.TrickLeader) return {};  // the play cannot be followed back
            cards = g.TrickPos - 1;
            for (int k = 1; k <= cards; ++k) trick[k] = g.TableCard[k];
        }
        if (leader < 1 || leader > 4) return {};
        const int led = DeckNumberOf(trick[1]);
        if (cards >= 1 && led == 0) return {};
        std::uint32_t inTrick = cards >= 1 ? CardBit(led) : 0;
        int bestRank = cards >= 1 ? RankIndexOfDeckNumber(led) : 0;
        int bestPos = 1;
        const int ledSuit = (led - 1) % 4;
        for (int k = 2; k <= cards; ++k) {
            const int v = DeckNumberOf(trick[k]);
            if (v == 0) return {};
            const int suit = (v - 1) % 4, rank = RankIndexOfDeckNumber(v);
            const int player = SeatAtPosition(leader, k);
            const int other = (player - seat + 4) % 4 - 1;  // 0..2, or -1 for the deciding seat
            if (other >= 0) {
                PlayClue clue{other, 0};
                if (suit == ledSuit) {
                    if (tricksCost && rank < bestRank) {
                        // Ducked: with a higher card under the winner it would have played that.
                        clue.Unlikely = RanksBetween(ledSuit, rank, bestRank);
                    } else if (tricksCost && rank > bestRank && k < 4) {
                        // Took the lead before the trick was over: it had nothing to duck with.
                        clue.Unlikely = RanksBetween(ledSuit, 0, bestRank);
                    } else if (!negative && rank < bestRank && TrickPays(contract, inTrick)) {
                        // Let a paying trick go: it had nothing to beat the winner with.
                        clue.Unlikely = RanksBetween(ledSuit, bestRank, 9);
                    }
                } else if (negative && penalty != 0 && !(penalty & CardBit(v))) {
                    // Could not follow and kept its scoring cards: it has none.
                    clue.Unlikely = penalty;
                }
                if (clue.Unlikely != 0) clues.push_back(clue);
            }
            inTrick |= CardBit(v);
            if (suit == ledSuit && rank > bestRank) {
                bestRank = rank;
                bestPos = k;
            }
        }
        if (t < g.TrickNo) leader = SeatAtPosition(leader, bestPos);
    }
    return clues;
}

int BrokenClues(const std::vector<PlayClue>& clues, const std::vector<int> (&hands)[3]) {
    std::uint32_t held[3] = {};
    for (int k = 0; k < 3; ++k)
        for (int v : hands[k]) held[k] |= CardBit(v);
    int broken = 0;
    for (const PlayClue& clue : clues)
        if (held[clue.Other] & clue.Unlikely) ++broken;
    return broken;
}

}  // namespace rovan::ai
