/*
 * Holds the six continent tables of countries and converts between three forms: a continent and
 * country number, the stored "c-nnn" code, and the name shown in a language. A table's position in
 * kTables is its continent number minus one, and an entry's position is its country number, so a
 * code is just two indices. Every public function checks both indices against ValidContinent and
 * HighestCountry. On failure it falls back to the unknown entry of the first table, an empty code
 * or false. CountryShown chains SplitCountryCode, CountryOf and CountryName for display.
 */
#include "shell/countries.h"

#include <array>

#include "lang/catalogue.h"
#include "lang/country_names.h"
#include "table/words.h"

namespace rovan::shell {

namespace {

// Europe: entries 0..48
const Country kEurope[] = {
    {"Unknown", "Unknown"}, {"RU", "Russia"},      {"AL", "Albania"},       {"AD", "Andorra"},
    {"AT", "Austria"},      {"BY", "Belarus"},     {"BE", "Belgium"},       {"BA", "Bosnia_Herz."},
    {"BG", "Bulgaria"},     {"HR", "Croatia"},     {"CY", "Cyprus"},        {"CZ", "Czech_Republic"},
    {"DK", "Denmark"},      {"EE", "Estonia"},     {"FO", "Faroe_Islands"}, {"FI", "Finland"},
    {"FR", "France"},       {"DE", "Germany"},     {"GI", "Gibraltar"},     {"GR", "Greece"},
    {"HU", "Hungary"},      {"IS", "Iceland"},     {"IE", "Ireland"},       {"IT", "Italy"},
    {"Kosovo", "Kosovo"},   {"LV", "Latvia"},      {"LI", "Liechtenstein"}, {"LT", "Lithuania"},
    {"LU", "Luxembourg"},   {"MT", "Malta"},       {"MD", "Moldova"},       {"MC", "Monaco"},
    {"ME", "Montenegro"},   {"NL", "Netherlands"}, {"MK", "N_Macedonia"},   {"NO", "Norway"},
    {"PL", "Poland"},       {"PT", "Portugal"},    {"RO", "Romania"},       {"SM", "San_Marino"},
    {"RS", "Serbia"},       {"SK", "Slovakia"},    {"SI", "Slovenia"},      {"ES", "Spain"},
    {"SE", "Sweden"},       {"CH", "Switzerland"}, {"UA", "Ukraine"},       {"GB", "UK"},
    {"VA", "Vatican"},
};

// Asia: entries 0..51
const Country kAsia[] = {
    {"Unknown", "Unknown"}, {"AF", "Afghanistan"}, {"AM", "Armenia"},      {"AZ", "Azerbaijan"},
    {"BH", "Bahrain"},      {"BD", "Bangladesh"},  {"BT", "Bhutan"},       {"BN", "Brunei"},
    {"KH", "Cambodia"},     {"CN", "China"},       {"GE", "Georgia"},      {"HK", "Hong_Kong"},
    {"IN", "India"},        {"ID", "Indonesia"},   {"IR", "Iran"},         {"IQ", "Iraq"},
    {"IL", "Israel"},       {"JP", "Japan"},       {"JO", "Jordan"},       {"KZ", "Kazakhstan"},
    {"KW", "Kuwait"},       {"KG", "Kyrgyzstan"},  {"LA", "Laos"},         {"LB", "Lebanon"},
    {"MO", "Macau"},        {"MY", "Malaysia"},    {"MV", "Maldives"},     {"MN", "Mongolia"},
    {"MM", "Myanmar"},      {"NP", "Nepal"},       {"KP", "North_Korea"},  {"OM", "Oman"},
    {"PK", "Pakistan"},     {"PS", "Palestine"},   {"PH", "Philippines"},  {"QA", "Qatar"},
    {"SA", "Saudi_Arabia"}, {"SG", "Singapore"},   {"KR", "South_Korea"},  {"LK", "Sri_Lanka"},
    {"SY", "Syria"},        {"TW", "Taiwan"},      {"TJ", "Tajikistan"},   {"TH", "Thailand"},
    {"TL", "East_Timor"},   {"TR", "Turkey"},      {"TM", "Turkmenistan"}, {"AE", "UAE"},
    {"UZ", "Uzbekistan"},   {"VN", "Vietnam"},     {"YE", "Yemen"},        {"Abkhazia", "Abkhazia"},
};

// NorthAmerica: entries 0..35
const Country kNorthAmerica[] = {
    {"Unknown", "Unknown"},   {"US", "USA"},           {"CA", "Canada"},         {"MX", "Mexico"},
    {"AG", "Antigua_Barb."},  {"AW", "Aruba"},         {"BS", "Bahamas"},        {"BB", "Barbados"},
    {"BZ", "Belize"},         {"BM", "Bermuda"},       {"KY", "Cayman_Isl."},    {"CR", "Costa_Rica"},
    {"CU", "Cuba"},           {"CW", "Curacao"},       {"DM", "Dominica"},       {"DO", "Dominican_Rep."},
    {"SV", "El_Salvador"},    {"GL", "Greenland"},     {"GD", "Grenada"},        {"GP", "Guadeloupe"},
    {"GT", "Guatemala"},      {"HT", "Haiti"},         {"HN", "Honduras"},       {"JM", "Jamaica"},
    {"MQ", "Martinique"},     {"NI", "Nicaragua"},     {"PA", "Panama"},         {"PR", "Puerto_Rico"},
    {"KN", "St_Kitts_Nevis"}, {"LC", "St_Lucia"},      {"VC", "St_Vincent_Gr."}, {"TT", "Trinidad_Tob."},
    {"TC", "Turks_Caicos"},   {"VG", "Virgin_Isl_UK"}, {"VI", "Virgin_Isl_US"},  {"AI", "Anguilla"},
};

// SouthAmerica: entries 0..14
const Country kSouthAmerica[] = {
    {"Unknown", "Unknown"}, {"AR", "Argentina"}, {"BO", "Bolivia"},       {"BR", "Brazil"},        {"CL", "Chile"},
    {"CO", "Colombia"},     {"EC", "Ecuador"},   {"FK", "Falkland_Isl."}, {"GF", "French_Guiana"}, {"GY", "Guyana"},
    {"PY", "Paraguay"},     {"PE", "Peru"},      {"SR", "Suriname"},      {"UY", "Uruguay"},       {"VE", "Venezuela"},
};

// Oceania: entries 0..23
const Country kOceania[] = {
    {"Unknown", "Unknown"},  {"AU", "Australia"},     {"AS", "American_Samoa"}, {"CK", "Cook_Islands"},
    {"FJ", "Fiji"},          {"PF", "French_Polyn."}, {"GU", "Guam"},           {"KI", "Kiribati"},
    {"MH", "Marshall_Isl."}, {"FM", "Micronesia"},    {"NR", "Nauru"},          {"NC", "New_Caledonia"},
    {"NZ", "New_Zealand"},   {"NU", "Niue"},          {"MP", "N_Mariana_Isl."}, {"PW", "Palau"},
    {"PG", "Papua_NG"},      {"WS", "Samoa"},         {"SB", "Solomon_Isl."},   {"TK", "Tokelau"},
    {"TO", "Tonga"},         {"TV", "Tuvalu"},        {"VU", "Vanuatu"},        {"WF", "Wallis_Futuna"},
};

// Africa: entries 0..54
const Country kAfrica[] = {
    {"Unknown", "Unknown"},  {"DZ", "Algeria"},      {"AO", "Angola"},       {"BJ", "Benin"},
    {"BW", "Botswana"},      {"BF", "Burkina_Faso"}, {"BI", "Burundi"},      {"CM", "Cameroon"},
    {"CV", "Cape_Verde"},    {"CF", "CAR"},          {"TD", "Chad"},         {"KM", "Comoros"},
    {"CG", "Congo"},         {"CD", "Congo_DR"},     {"DJ", "Djibouti"},     {"EG", "Egypt"},
    {"GQ", "Equat_Guinea"},  {"ER", "Eritrea"},      {"SZ", "Eswatini"},     {"ET", "Ethiopia"},
    {"GA", "Gabon"},         {"GM", "Gambia"},       {"GH", "Ghana"},        {"GN", "Guinea"},
    {"GW", "Guinea-Bissau"}, {"CI", "Ivory_Coast"},  {"KE", "Kenya"},        {"LS", "Lesotho"},
    {"LR", "Liberia"},       {"LY", "Libya"},        {"MG", "Madagascar"},   {"MW", "Malawi"},
    {"ML", "Mali"},          {"MR", "Mauritania"},   {"MU", "Mauritius"},    {"MA", "Morocco"},
    {"MZ", "Mozambique"},    {"NA", "Namibia"},      {"NE", "Niger"},        {"NG", "Nigeria"},
    {"RW", "Rwanda"},        {"ST", "Sao_Tome"},     {"SN", "Senegal"},      {"SC", "Seychelles"},
    {"SL", "Sierra_Leone"},  {"SO", "Somalia"},      {"ZA", "South_Africa"}, {"SS", "South_Sudan"},
    {"SD", "Sudan"},         {"TZ", "Tanzania"},     {"TG", "Togo"},         {"TN", "Tunisia"},
    {"UG", "Uganda"},        {"ZM", "Zambia"},       {"ZW", "Zimbabwe"},
};

// One continent's table, held as a pointer to its first entry plus its highest valid number, so
// lookups need no array size.
struct Table {
    const Country* Entries;
    // The entry count minus one; e.g. the 49 entries of kEurope give 48.
    int Highest;
};

// Derives Highest from the array's own length N at compile time, so adding an entry to a table
// widens its valid range with no other edit.
template <std::size_t N>
constexpr Table TableOf(const Country (&entries)[N]) {
    return {entries, static_cast<int>(N) - 1};
}

// Indexed by continent minus one, in the order Europe, Asia, North America, South America,
// Oceania, Africa. This order and each table's entry order fix every stored code, so inserting or
// reordering entries shifts later codes, while appending at a table's end keeps them.
constexpr std::array<Table, ContinentCount> kTables = {TableOf(kEurope),       TableOf(kAsia),
                                                       TableOf(kNorthAmerica), TableOf(kSouthAmerica),
                                                       TableOf(kOceania),      TableOf(kAfrica)};

// Continent numbers start at 1, so 0 and 7 are rejected; this keeps every kTables[continent - 1]
// and kWords[continent - 1] in bounds.
bool ValidContinent(int continent) { return continent >= 1 && continent <= ContinentCount; }

}  // namespace

std::string_view ContinentWord(int continent) {
    static constexpr std::array<std::string_view, ContinentCount> kWords = {"Europe",        "Asia",    "North America",
                                                                            "South America", "Oceania", "Africa"};
    // An out-of-range continent gets the first word rather than an empty view, so callers always
    // receive a catalogue key.
    return ValidContinent(continent) ? kWords[continent - 1] : kWords[0];
}

// An invalid continent gives 0; e.g. HighestCountry(4) is the last index of kSouthAmerica, 14.
int HighestCountry(int continent) { return ValidContinent(continent) ? kTables[continent - 1].Highest : 0; }

const Country& CountryOf(int continent, int number) {
    // Any bad continent or number yields kEurope[0], the unknown entry, so the result is always a
    // reference to static data.
    if (!ValidContinent(continent) || number < 0 || number > HighestCountry(continent)) return kEurope[0];
    return kTables[continent - 1].Entries[number];
}

std::string_view CountryName(const Country& country, int language) {
    const std::string_view name = country.Name;
    // A two-character Name is taken as an ISO code and looked up per language; longer names such
    // as the unknown, Kosovo and Abkhazia entries go straight to the catalogue.
    if (name.size() == 2) {
        const std::string_view iso = lang::CountryName(name, language);
        // An empty ISO lookup falls through to the catalogue word for the same text.
        if (!iso.empty()) return iso;
    }
    return lang::Word(name, language);
}

// E.g. continent 6, number 54: '6', '-', then 54/100 = 0, 54/10%10 = 5, 54%10 = 4, giving "6-054".
std::string CountryCode(int continent, int number) {
    // Out-of-range input gives an empty string rather than a malformed code.
    if (!ValidContinent(continent) || number < 0 || number > HighestCountry(continent)) return {};
    // Both are in range here: one digit, "-", three digits.
    return {static_cast<char>('0' + continent), '-', static_cast<char>('0' + number / 100),
            static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

bool SplitCountryCode(std::string_view code, int& continent, int& number) {
    // Both outputs are zeroed first, so every false return leaves them at 0.
    continent = 0;
    number = 0;
    // Only the exact five-character shape passes; e.g. "1-1" and "1_001" fail here.
    if (code.size() != 5 || code[1] != '-') return false;
    // Positions 0, 2, 3 and 4 must be ASCII digits; position 1 was already checked as the dash.
    for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}})
        if (code[i] < '0' || code[i] > '9') return false;
    const int c = code[0] - '0';
    // E.g. "3-035" gives c = 3 and n = 35, the last North American entry; "3-036" then fails the
    // range test below, as does "0-001" for its continent.
    const int n = (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0');
    if (!ValidContinent(c) || n > HighestCountry(c)) return false;
    continent = c;
    number = n;
    return true;
}

QString CountryShown(const std::string& code, int language) {
    int continent = 0, number = 0;
    // Text that is not a code: "#" shows as empty, and anything else is decoded from Windows-1251
    // and shown as typed.
    if (!SplitCountryCode(code, continent, number)) return code == "#" ? QString() : table::FromCp1251(code);
    const std::string_view name = CountryName(CountryOf(continent, number), language);
    // The name view is read as UTF-8 with its explicit length, so it needs no terminating zero.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace rovan::shell
