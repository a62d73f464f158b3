/*
 * Converts cards between the code-page bytes and a two-character ASCII form, mapping by index so
 * ASCII position i matches RankChars[i] and SuitChars[i].
 */
#include "engine/cards.h"

namespace rovan {

namespace {
constexpr std::string_view AsciiRanks = "789TJQKA";
constexpr std::string_view AsciiSuits = "hdcs";  // deck order: hearts, diamonds, clubs, spades
}  // namespace

std::string AsciiCard(CardCode c) {
    const int rank = RankIndexOf(c);
    const int suit = SuitNumber(c.Suit);
    // Any code without a real rank or suit prints as "--".
    if (rank == 0 || suit < 0) return "--";
    return {AsciiRanks[rank - 1], AsciiSuits[suit]};
}

bool ParseAsciiCard(std::string_view text, CardCode& out) {
    if (text.size() != 2) return false;
    if (text == "--") {
        out = EmptyCard;
        return true;
    }
    // The lookup is case-sensitive: "kh" fails.
    const auto rank = AsciiRanks.find(text[0]);
    const auto suit = AsciiSuits.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return false;
    out = CardCode{RankChars[rank], SuitChars[suit]};
    return true;
}

}  // namespace rovan
