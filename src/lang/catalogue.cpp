/*
 * Looks words up by key in the generated word table and returns them in the current or a given
 * language, together with each language's picture suffix and native name. The current language is
 * one process-wide atomic: SetLanguage writes it and every lookup without a language argument
 * reads it. A key is found by binary search over the sorted key index, which yields its row, and
 * an empty cell in that row gives column 0. List lookups depend on rows keeping file order, since
 * ListWord steps forward from the first key's row.
 */
#include "lang/catalogue.h"

#include <algorithm>
#include <atomic>

#include "lang/words_table.h"

namespace rovan::lang {
namespace {

// Starts at 0, English, until SetLanguage runs. Relaxed order only keeps the int itself whole; it
// orders nothing else.
std::atomic<int> current_language{0};

bool ValidLanguage(int language) { return language >= 0 && language < LanguageCount; }

// Index of `key` in the word table, or -1.
int IndexOf(std::string_view key) {
    const auto* begin = detail::kSortedKeys;
    const auto* end = detail::kSortedKeys + detail::kWordCount;
    // Needs kSortedKeys in the same bytewise order that string_view's < uses. The index holds full
    // keys such as "tricks#2", even where the row's English cell holds only "tricks".
    const auto* it = std::lower_bound(begin, end, key,
                                      [](const detail::KeyIndex& entry, std::string_view k) { return entry.Key < k; });
    // lower_bound gives the first key not less than `key`, so only an equal key is a hit.
    if (it == end || it->Key != key) return -1;
    return it->Index;
}

// A word still missing in a language shows in English rather than as a blank.
std::string_view Entry(int index, int language) {
    // Expects a valid row and a language in 0..9; every caller here checks both first.
    const std::string_view entry = detail::kWords[index][language];
    return entry.empty() ? detail::kWords[index][0] : entry;
}

}  // namespace

void SetLanguage(int language) {
    // An unknown language (a damaged settings file) falls back to English.
    current_language.store(ValidLanguage(language) ? language : 0, std::memory_order_relaxed);
}

int CurrentLanguage() { return current_language.load(std::memory_order_relaxed); }

std::string_view Word(std::string_view key) { return Word(key, CurrentLanguage()); }

std::string_view Word(std::string_view key, int language) {
    // Same English fallback as SetLanguage, so the row is never indexed out of range.
    if (!ValidLanguage(language)) language = 0;
    const int index = IndexOf(key);
    // An unknown key is shown as it stands; since keys are English texts, it reads as English.
    if (index < 0) return key;
    return Entry(index, language);
}

std::string_view LanguageSuffix(int language) {
    // Japanese and Korean use the English pictures.
    static constexpr std::string_view kSuffix[LanguageCount] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                                "Chi", "Ita", "Cze", "Eng", "Eng"};
    return ValidLanguage(language) ? kSuffix[language] : kSuffix[0];
}

std::string_view LanguageName(int language) {
    static constexpr std::string_view kName[LanguageCount] = {"English", "Русский",  "Deutsch", "Français", "Español",
                                                              "中文",    "Italiano", "Čeština", "日本語",   "한국어"};
    return ValidLanguage(language) ? kName[language] : kName[0];
}

std::string_view ListWord(std::string_view firstKey, int item) {
    const int first = IndexOf(firstKey);
    // Example: first key at row 40 and item 3 read row 43. The bound is the end of the whole
    // table, not the end of the list.
    if (first < 0 || item < 0 || first + item >= detail::kWordCount) return firstKey;
    return Entry(first + item, CurrentLanguage());
}

}  // namespace rovan::lang
