/*
 * Turns a slash-separated text into a SearchPosition, and a SearchOutcome back into one line of
 * text. Parsing reads the first four parts as hands and the rest as keyed fields. It checks every
 * card against one set of deck numbers shared by the hands and the trick, so no card can appear
 * twice anywhere. It then checks that the card counts agree with the trick position and trick
 * number. `position` is written only on success; on failure `error` holds the first problem met.
 */
#include "ai/search_text.h"

#include <sstream>
#include <vector>

namespace rovan::ai {

namespace {

// Splits on whitespace, so an empty or blank part gives no words at all.
std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Accepts an optional leading minus and at most six characters, so the digits never exceed 999999
// and cannot overflow int. A lone "-" or any non-digit fails, and `out` is left untouched on
// failure. Example: "-12" with range -999..999 gives -12.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 6) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    if (v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseSearchPosition(std::string_view text, SearchPosition& position, std::string& error) {
    SearchPosition p;
    std::vector<std::string_view> parts;
    // Every slash starts a new part, so "a//b" gives three parts with an empty middle one, and a
    // trailing slash gives an empty last part.
    for (std::size_t start = 0;;) {
        const std::size_t slash = text.find('/', start);
        parts.push_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Parts after the fourth are keyed fields; any missing hand is an error.
    if (parts.size() < 4) {
        error = "four hands separated by '/' are needed";
        return false;
    }
    // Indexed by deck number 1..32. Empty "--" slots skip the check, so any number of them is
    // allowed.
    bool seen[33] = {};
    const auto take = [&](const std::string& word, CardCode& card) {
        if (!ParseAsciiCard(word, card)) {
            error = "not a card: " + word;
            return false;
        }
        if (IsEmptyCard(card)) return true;
        const int v = DeckNumberOf(card);
        if (seen[v]) {
            error = "card given twice: " + word;
            return false;
        }
        seen[v] = true;
        return true;
    };
    // Counts only real cards per hand, leaving out empty slots; the checks after the fields
    // compare these counts.
    int cards[4] = {};
    for (int h = 0; h < 4; ++h) {
        const auto words = Words(parts[h]);
        if (words.size() > 8) {
            error = "a hand has more than eight slots";
            return false;
        }
        // Text hand h goes to Hands[h + 1] and word i to slot i + 1, with Rank 99 marking an empty
        // slot. Slots past the last word keep SearchPosition's defaults.
        SearchHand& hand = p.Hands[h + 1];
        for (std::size_t i = 0; i < words.size(); ++i) {
            CardCode c;
            if (!take(words[i], c)) return false;
            hand.Card[i + 1] = c;
            hand.Rank[i + 1] = IsEmptyCard(c) ? 99 : RankIndexOf(c);
            cards[h] += IsEmptyCard(c) ? 0 : 1;
        }
    }
    int trickCards = 0;
    bool havePos = false, haveNo = false, haveContract = false;
    for (std::size_t i = 4; i < parts.size(); ++i) {
        const auto words = Words(parts[i]);
        if (words.empty()) continue;
        const std::string& key = words[0];
        // Shared by the single-value fields: exactly one integer after the key, within the field's
        // range.
        const auto one = [&](int low, int high, int& out) {
            if (words.size() != 2 || !ParseInt(words[1], low, high, out)) {
                error = "bad " + key;
                return false;
            }
            return true;
        };
        if (key == "trick") {
            // The key plus at most three cards. "--" entries are skipped without advancing
            // trickCards, so the trick stays packed from position 1.
            if (words.size() > 4) {
                error = "a trick holds at most three cards before the deciding seat";
                return false;
            }
            for (std::size_t k = 1; k < words.size(); ++k) {
                CardCode c;
                if (!take(words[k], c)) return false;
                if (IsEmptyCard(c)) continue;
                ++trickCards;
                p.Trick[trickCards] = c;
                p.TrickRank[trickCards] = RankIndexOf(c);
            }
        } else if (key == "tak") {
            if (words.size() != 5) {
                error = "tak needs four numbers";
                return false;
            }
            for (std::size_t k = 1; k <= 4; ++k)
                if (!ParseInt(words[k], -999, 999, p.Tak[k])) {
                    error = "bad tak";
                    return false;
                }
        } else if (key == "pos") {
            if (!one(1, 4, p.TrickPos)) return false;
            havePos = true;
        } else if (key == "no") {
            if (!one(1, 8, p.TrickNo)) return false;
            haveNo = true;
        } else if (key == "contract") {
            if (!one(1, 14, p.Contract)) return false;
            haveContract = true;
        } else if (key == "ordered") {
            int v = 0;
            if (!one(0, 1, v)) return false;
            p.OrderedMode = v == 1;
        } else {
            error = "unknown field " + key;
            return false;
        }
    }
    // Without pos, the deciding seat plays right after the trick's cards. A pos that was given
    // must still equal this, as checked just below.
    if (!havePos) p.TrickPos = trickCards + 1;
    if (!haveNo || !haveContract) {
        error = "no and contract are needed";
        return false;
    }
    if (p.TrickPos != trickCards + 1) {
        error = "pos must be one more than the cards in the trick";
        return false;
    }
    // The seats that already played in this trick (the last pos - 1 in play
    // order) hold one card fewer than the others.
    const int n = cards[0];
    // Example: no 3 allows the first hand 1..6 cards.
    if (n < 1 || n > 9 - p.TrickNo) {
        error = "the first hand must hold 1..(9 - no) cards";
        return false;
    }
    for (int h = 1; h < 4; ++h) {
        // The last pos - 1 hands have already played. Example: with pos 3 and n = 5, h = 2 and 3
        // must hold 4 cards and h = 1 must hold 5.
        const bool played = h >= 4 - (p.TrickPos - 1);
        if (cards[h] != n - (played ? 1 : 0)) {
            error = "hand " + std::to_string(h + 1) + " holds the wrong number of cards";
            return false;
        }
    }
    // A first hand of five to eight cards sets LargeHand.
    p.LargeHand = n > 4;
    position = p;
    return true;
}

std::string FormatSearchOutcome(const SearchOutcome& outcome) {
    std::ostringstream out;
    out << "slots";
    for (int i = 1; i <= 8; ++i) {
        // SlotNotTried prints "-" so the eight slot columns stay aligned.
        const int r = outcome.SlotResult[i];
        if (r == SlotNotTried) out << " -";
        else out << ' ' << r;
    }
    out << " nodes " << outcome.Nodes << " line";
    // Sco for seats 0..3, then Sko for seats 0..3.
    for (int s = 0; s < 4; ++s) out << ' ' << outcome.Values.Sco[s];
    for (int s = 0; s < 4; ++s) out << ' ' << outcome.Values.Sko[s];
    return out.str();
}

}  // namespace rovan::ai
