// Country names in the ten languages of the catalogue, by ISO 3166-1 alpha-2 code,
// generated at build time from Debian's iso-codes (countrygen).
#pragma once

#include <string_view>

namespace rovan::lang {

// The name of the country `code` ("DE") in `language` (0..9); an empty text for a
// code ISO 3166-1 does not list. A language outside 0..9 gives the English name.
std::string_view CountryName(std::string_view code, int language);

namespace detail {

struct CountryRow {
    std::string_view Code;       // alpha-2, upper case
    std::string_view Names[10];  // by language
};

extern const int kCountryCount;
extern const CountryRow kCountries[];  // sorted by code

}  // namespace detail
}  // namespace rovan::lang
