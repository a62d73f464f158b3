// The word catalogue: every text the program shows, in ten languages.
#pragma once

#include <string_view>

namespace rovan::lang {

inline constexpr int LanguageCount = 10;  // 0 English, 1 Russian, 2 German, ... 9 Korean

void SetLanguage(int language);  // the current language (Settings.Language)
int CurrentLanguage();

// The word whose key is `key` in the current / given language, UTF-8. The key is the
// word's English text exactly as the English program shows it; where two words share
// an English text the later one's key has a suffix "#2" (e.g. "tricks#2").
// An entry that is empty shows the English word; a key the catalogue lacks returns the key.
std::string_view Word(std::string_view key);
std::string_view Word(std::string_view key, int language);

std::string_view LanguageSuffix(int language);  // "Eng", "Rus", ...

// The name of a language as its own speakers write it ("English", "Русский", ...),
// for the language list of the options dialog.
std::string_view LanguageName(int language);

// Lists (contract names, club headings, short contract words) are consecutive words
// in the catalogue: item `item` of the list whose first word is `firstKey`, in the
// current language. An item past the end of the catalogue, or an unknown first key,
// returns the first key.
std::string_view ListWord(std::string_view firstKey, int item);

}  // namespace rovan::lang
