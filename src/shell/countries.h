#pragma once

// The passport's country tables: six continents, each a table of countries
// numbered from 0, where entry 0 is "Unknown". A country code is the continent
// digit, "-" and the country's number in three digits ("1-001" is Russia). The
// codes are stored in settings and sent to the world tables, so the numbering
// never changes; the names come from ISO 3166-1 in the player's language.

#include <QString>
#include <string>
#include <string_view>

namespace rovan::shell {

struct Country {
    // The ISO 3166-1 alpha-2 code ("RU"), or, for "Unknown" and the places ISO
    // does not list (Kosovo, Abkhazia), the catalogue word of the name.
    const char* Name;
    const char* Token;  // the English name with "_" for blanks, some shortened
};

inline constexpr int ContinentCount = 6;

// The continent's word in the catalogue: "Europe", "Asia", "North America",
// "South America", "Oceania", "Africa" for continents 1..6.
std::string_view ContinentWord(int continent);
// The highest country number of continent 1..6 (48, 51, 35, 14, 23, 54); 0 otherwise.
int HighestCountry(int continent);
// Entry `number` 0..HighestCountry of continent 1..6; "Unknown" for anything outside.
const Country& CountryOf(int continent, int number);
// The name shown in `language` (0..9).
std::string_view CountryName(const Country& country, int language);

// "c-nnn", or an empty text when the continent or number is out of range.
std::string CountryCode(int continent, int number);
// The continent and number of a code; false (and both 0) when it is not a valid code.
bool SplitCountryCode(std::string_view code, int& continent, int& number);
// What a list shows for a country field: the name in `language` for a code,
// any other text as it came (Windows-1251), nothing for "#" (none).
QString CountryShown(const std::string& code, int language);

}  // namespace rovan::shell
