/*
 * Finds a country by binary search on its alpha-2 code in the table that countrygen writes sorted
 * by code, then returns that row's name in the given language.
 */
#include "lang/country_names.h"

#include <algorithm>

#include "lang/catalogue.h"

namespace rovan::lang {

std::string_view CountryName(std::string_view code, int language) {
    const auto* begin = detail::kCountries;
    const auto* end = detail::kCountries + detail::kCountryCount;
    const auto* it = std::lower_bound(begin, end, code,
                                      [](const detail::CountryRow& row, std::string_view c) { return row.Code < c; });
    // The match is bytewise and case-sensitive, so "de" gives an empty text.
    if (it == end || it->Code != code) return {};
    if (language < 0 || language >= LanguageCount) language = 0;
    return it->Names[language];
}

}  // namespace rovan::lang
