#include "shell/countries.h"

#include <array>

namespace rovan::shell {

namespace {

// Europe: entries 0..48
const Country kEurope[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"Russia", "Россия", "Russia"},
    {"Albania", "Албания", "Albania"},
    {"Andorra", "Андорра", "Andorra"},
    {"Austria", "Австрия", "Austria"},
    {"Belarus", "Беларусь", "Belarus"},
    {"Belgium", "Бельгия", "Belgium"},
    {"Bosnia and Herzegovina", "Босния и Герцеговина", "Bosnia_Herz."},
    {"Bulgaria", "Болгария", "Bulgaria"},
    {"Croatia", "Хорватия", "Croatia"},
    {"Cyprus", "Кипр", "Cyprus"},
    {"Czech Republic", "Чехия", "Czech_Republic"},
    {"Denmark", "Дания", "Denmark"},
    {"Estonia", "Эстония", "Estonia"},
    {"Faroe Islands", "Фарерские острова", "Faroe_Islands"},
    {"Finland", "Финляндия", "Finland"},
    {"France", "Франция", "France"},
    {"Germany", "Германия", "Germany"},
    {"Gibraltar", "Гибралтар", "Gibraltar"},
    {"Greece", "Греция", "Greece"},
    {"Hungary", "Венгрия", "Hungary"},
    {"Iceland", "Исландия", "Iceland"},
    {"Ireland", "Ирландия", "Ireland"},
    {"Italy", "Италия", "Italy"},
    {"Kosovo", "Косово", "Kosovo"},
    {"Latvia", "Латвия", "Latvia"},
    {"Liechtenstein", "Лихтенштейн", "Liechtenstein"},
    {"Lithuania", "Литва", "Lithuania"},
    {"Luxembourg", "Люксембург", "Luxembourg"},
    {"Malta", "Мальта", "Malta"},
    {"Moldova", "Молдова", "Moldova"},
    {"Monaco", "Монако", "Monaco"},
    {"Montenegro", "Черногория", "Montenegro"},
    {"Netherlands", "Нидерланды", "Netherlands"},
    {"North Macedonia", "Северная Македония", "N_Macedonia"},
    {"Norway", "Норвегия", "Norway"},
    {"Poland", "Польша", "Poland"},
    {"Portugal", "Португалия", "Portugal"},
    {"Romania", "Румыния", "Romania"},
    {"San Marino", "Сан-Марино", "San_Marino"},
    {"Serbia", "Сербия", "Serbia"},
    {"Slovakia", "Словакия", "Slovakia"},
    {"Slovenia", "Словения", "Slovenia"},
    {"Spain", "Испания", "Spain"},
    {"Sweden", "Швеция", "Sweden"},
    {"Switzerland", "Швейцария", "Switzerland"},
    {"Ukraine", "Украина", "Ukraine"},
    {"United Kingdom", "Великобритания", "UK"},
    {"Vatican", "Ватикан", "Vatican"},
};

// Asia: entries 0..51
const Country kAsia[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"Afghanistan", "Афганистан", "Afghanistan"},
    {"Armenia", "Армения", "Armenia"},
    {"Azerbaijan", "Азербайджан", "Azerbaijan"},
    {"Bahrain", "Бахрейн", "Bahrain"},
    {"Bangladesh", "Бангладеш", "Bangladesh"},
    {"Bhutan", "Бутан", "Bhutan"},
    {"Brunei", "Бруней", "Brunei"},
    {"Cambodia", "Камбоджа", "Cambodia"},
    {"China", "Китай", "China"},
    {"Georgia", "Грузия", "Georgia"},
    {"Hong Kong", "Гонконг", "Hong_Kong"},
    {"India", "Индия", "India"},
    {"Indonesia", "Индонезия", "Indonesia"},
    {"Iran", "Иран", "Iran"},
    {"Iraq", "Ирак", "Iraq"},
    {"Israel", "Израиль", "Israel"},
    {"Japan", "Япония", "Japan"},
    {"Jordan", "Иордания", "Jordan"},
    {"Kazakhstan", "Казахстан", "Kazakhstan"},
    {"Kuwait", "Кувейт", "Kuwait"},
    {"Kyrgyzstan", "Киргизия", "Kyrgyzstan"},
    {"Laos", "Лаос", "Laos"},
    {"Lebanon", "Ливан", "Lebanon"},
    {"Macau", "Макао", "Macau"},
    {"Malaysia", "Малайзия", "Malaysia"},
    {"Maldives", "Мальдивы", "Maldives"},
    {"Mongolia", "Монголия", "Mongolia"},
    {"Myanmar", "Мьянма", "Myanmar"},
    {"Nepal", "Непал", "Nepal"},
    {"North Korea", "КНДР", "North_Korea"},
    {"Oman", "Оман", "Oman"},
    {"Pakistan", "Пакистан", "Pakistan"},
    {"Palestine", "Палестина", "Palestine"},
    {"Philippines", "Филиппины", "Philippines"},
    {"Qatar", "Катар", "Qatar"},
    {"Saudi Arabia", "Саудовская Аравия", "Saudi_Arabia"},
    {"Singapore", "Сингапур", "Singapore"},
    {"South Korea", "Республика Корея", "South_Korea"},
    {"Sri Lanka", "Шри-Ланка", "Sri_Lanka"},
    {"Syria", "Сирия", "Syria"},
    {"Taiwan", "Тайвань", "Taiwan"},
    {"Tajikistan", "Таджикистан", "Tajikistan"},
    {"Thailand", "Таиланд", "Thailand"},
    {"East Timor", "Восточный Тимор", "East_Timor"},
    {"Turkey", "Турция", "Turkey"},
    {"Turkmenistan", "Туркменистан", "Turkmenistan"},
    {"United Arab Emirates", "Объединённые Арабские Эмираты", "UAE"},
    {"Uzbekistan", "Узбекистан", "Uzbekistan"},
    {"Vietnam", "Вьетнам", "Vietnam"},
    {"Yemen", "Йемен", "Yemen"},
    {"Abkhazia", "Абхазия", "Abkhazia"},
};

// NorthAmerica: entries 0..35
const Country kNorthAmerica[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"United States", "США", "USA"},
    {"Canada", "Канада", "Canada"},
    {"Mexico", "Мексика", "Mexico"},
    {"Antigua and Barbuda", "Антигуа и Барбуда", "Antigua_Barb."},
    {"Aruba", "Аруба", "Aruba"},
    {"Bahamas", "Багамы", "Bahamas"},
    {"Barbados", "Барбадос", "Barbados"},
    {"Belize", "Белиз", "Belize"},
    {"Bermuda", "Бермуды", "Bermuda"},
    {"Cayman Islands", "Каймановы острова", "Cayman_Isl."},
    {"Costa Rica", "Коста-Рика", "Costa_Rica"},
    {"Cuba", "Куба", "Cuba"},
    {"Curacao", "Кюрасао", "Curacao"},
    {"Dominica", "Доминика", "Dominica"},
    {"Dominican Republic", "Доминиканская Республика", "Dominican_Rep."},
    {"El Salvador", "Сальвадор", "El_Salvador"},
    {"Greenland", "Гренландия", "Greenland"},
    {"Grenada", "Гренада", "Grenada"},
    {"Guadeloupe", "Гваделупа", "Guadeloupe"},
    {"Guatemala", "Гватемала", "Guatemala"},
    {"Haiti", "Гаити", "Haiti"},
    {"Honduras", "Гондурас", "Honduras"},
    {"Jamaica", "Ямайка", "Jamaica"},
    {"Martinique", "Мартиника", "Martinique"},
    {"Nicaragua", "Никарагуа", "Nicaragua"},
    {"Panama", "Панама", "Panama"},
    {"Puerto Rico", "Пуэрто-Рико", "Puerto_Rico"},
    {"Saint Kitts and Nevis", "Сент-Китс и Невис", "St_Kitts_Nevis"},
    {"Saint Lucia", "Сент-Люсия", "St_Lucia"},
    {"Saint Vincent and the Grenadines", "Сент-Винсент и Гренадины", "St_Vincent_Gr."},
    {"Trinidad and Tobago", "Тринидад и Тобаго", "Trinidad_Tob."},
    {"Turks and Caicos Islands", "Тёркс и Кайкос", "Turks_Caicos"},
    {"Virgin Islands (UK)", "Британские Виргинские острова", "Virgin_Isl_UK"},
    {"Virgin Islands (US)", "Виргинские острова США", "Virgin_Isl_US"},
    {"Anguilla", "Ангилья", "Anguilla"},
};

// SouthAmerica: entries 0..14
const Country kSouthAmerica[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"Argentina", "Аргентина", "Argentina"},
    {"Bolivia", "Боливия", "Bolivia"},
    {"Brazil", "Бразилия", "Brazil"},
    {"Chile", "Чили", "Chile"},
    {"Colombia", "Колумбия", "Colombia"},
    {"Ecuador", "Эквадор", "Ecuador"},
    {"Falkland Islands", "Фолклендские острова", "Falkland_Isl."},
    {"French Guiana", "Французская Гвиана", "French_Guiana"},
    {"Guyana", "Гайана", "Guyana"},
    {"Paraguay", "Парагвай", "Paraguay"},
    {"Peru", "Перу", "Peru"},
    {"Suriname", "Суринам", "Suriname"},
    {"Uruguay", "Уругвай", "Uruguay"},
    {"Venezuela", "Венесуэла", "Venezuela"},
};

// Oceania: entries 0..23
const Country kOceania[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"Australia", "Австралия", "Australia"},
    {"American Samoa", "Американское Самоа", "American_Samoa"},
    {"Cook Islands", "Острова Кука", "Cook_Islands"},
    {"Fiji", "Фиджи", "Fiji"},
    {"French Polynesia", "Французская Полинезия", "French_Polyn."},
    {"Guam", "Гуам", "Guam"},
    {"Kiribati", "Кирибати", "Kiribati"},
    {"Marshall Islands", "Маршалловы Острова", "Marshall_Isl."},
    {"Micronesia", "Микронезия", "Micronesia"},
    {"Nauru", "Науру", "Nauru"},
    {"New Caledonia", "Новая Каледония", "New_Caledonia"},
    {"New Zealand", "Новая Зеландия", "New_Zealand"},
    {"Niue", "Ниуэ", "Niue"},
    {"Northern Mariana Islands", "Северные Марианские острова", "N_Mariana_Isl."},
    {"Palau", "Палау", "Palau"},
    {"Papua New Guinea", "Папуа — Новая Гвинея", "Papua_NG"},
    {"Samoa", "Самоа", "Samoa"},
    {"Solomon Islands", "Соломоновы Острова", "Solomon_Isl."},
    {"Tokelau", "Токелау", "Tokelau"},
    {"Tonga", "Тонга", "Tonga"},
    {"Tuvalu", "Тувалу", "Tuvalu"},
    {"Vanuatu", "Вануату", "Vanuatu"},
    {"Wallis and Futuna", "Уоллис и Футуна", "Wallis_Futuna"},
};

// Africa: entries 0..54
const Country kAfrica[] = {
    {"Unknown", "Неизвестно", "Unknown"},
    {"Algeria", "Алжир", "Algeria"},
    {"Angola", "Ангола", "Angola"},
    {"Benin", "Бенин", "Benin"},
    {"Botswana", "Ботсвана", "Botswana"},
    {"Burkina Faso", "Буркина-Фасо", "Burkina_Faso"},
    {"Burundi", "Бурунди", "Burundi"},
    {"Cameroon", "Камерун", "Cameroon"},
    {"Cape Verde", "Кабо-Верде", "Cape_Verde"},
    {"Central African Republic", "Центральноафриканская Республика", "CAR"},
    {"Chad", "Чад", "Chad"},
    {"Comoros", "Коморы", "Comoros"},
    {"Congo", "Республика Конго", "Congo"},
    {"Congo (DR)", "ДР Конго", "Congo_DR"},
    {"Djibouti", "Джибути", "Djibouti"},
    {"Egypt", "Египет", "Egypt"},
    {"Equatorial Guinea", "Экваториальная Гвинея", "Equat_Guinea"},
    {"Eritrea", "Эритрея", "Eritrea"},
    {"Eswatini", "Эсватини", "Eswatini"},
    {"Ethiopia", "Эфиопия", "Ethiopia"},
    {"Gabon", "Габон", "Gabon"},
    {"Gambia", "Гамбия", "Gambia"},
    {"Ghana", "Гана", "Ghana"},
    {"Guinea", "Гвинея", "Guinea"},
    {"Guinea-Bissau", "Гвинея-Бисау", "Guinea-Bissau"},
    {"Ivory Coast", "Кот-д’Ивуар", "Ivory_Coast"},
    {"Kenya", "Кения", "Kenya"},
    {"Lesotho", "Лесото", "Lesotho"},
    {"Liberia", "Либерия", "Liberia"},
    {"Libya", "Ливия", "Libya"},
    {"Madagascar", "Мадагаскар", "Madagascar"},
    {"Malawi", "Малави", "Malawi"},
    {"Mali", "Мали", "Mali"},
    {"Mauritania", "Мавритания", "Mauritania"},
    {"Mauritius", "Маврикий", "Mauritius"},
    {"Morocco", "Марокко", "Morocco"},
    {"Mozambique", "Мозамбик", "Mozambique"},
    {"Namibia", "Намибия", "Namibia"},
    {"Niger", "Нигер", "Niger"},
    {"Nigeria", "Нигерия", "Nigeria"},
    {"Rwanda", "Руанда", "Rwanda"},
    {"Sao Tome and Principe", "Сан-Томе и Принсипи", "Sao_Tome"},
    {"Senegal", "Сенегал", "Senegal"},
    {"Seychelles", "Сейшельские Острова", "Seychelles"},
    {"Sierra Leone", "Сьерра-Леоне", "Sierra_Leone"},
    {"Somalia", "Сомали", "Somalia"},
    {"South Africa", "ЮАР", "South_Africa"},
    {"South Sudan", "Южный Судан", "South_Sudan"},
    {"Sudan", "Судан", "Sudan"},
    {"Tanzania", "Танзания", "Tanzania"},
    {"Togo", "Того", "Togo"},
    {"Tunisia", "Тунис", "Tunisia"},
    {"Uganda", "Уганда", "Uganda"},
    {"Zambia", "Замбия", "Zambia"},
    {"Zimbabwe", "Зимбабве", "Zimbabwe"},
};

struct Table {
    const Country* Entries;
    int Highest;
};

template <std::size_t N>
constexpr Table TableOf(const Country (&entries)[N]) {
    return {entries, static_cast<int>(N) - 1};
}

constexpr std::array<Table, ContinentCount> kTables = {TableOf(kEurope), TableOf(kAsia), TableOf(kNorthAmerica),
                                                        TableOf(kSouthAmerica), TableOf(kOceania),
                                                        TableOf(kAfrica)};

bool ValidContinent(int continent) { return continent >= 1 && continent <= ContinentCount; }

}  // namespace

std::string_view ContinentWord(int continent) {
    static constexpr std::array<std::string_view, ContinentCount> kWords = {
        "Europe", "Asia", "North America", "South America", "Oceania", "Africa"};
    return ValidContinent(continent) ? kWords[continent - 1] : kWords[0];
}

int HighestCountry(int continent) {
    return ValidContinent(continent) ? kTables[continent - 1].Highest : 0;
}

const Country& CountryOf(int continent, int number) {
    if (!ValidContinent(continent) || number < 0 || number > HighestCountry(continent)) return kEurope[0];
    return kTables[continent - 1].Entries[number];
}

std::string_view CountryName(const Country& country, int language) {
    return language == 1 ? country.Russian : country.English;
}

std::string CountryCode(int continent, int number) {
    if (!ValidContinent(continent) || number < 0 || number > HighestCountry(continent)) return {};
    // Both are in range here: one digit, "-", three digits.
    return {static_cast<char>('0' + continent), '-', static_cast<char>('0' + number / 100),
            static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

bool SplitCountryCode(std::string_view code, int& continent, int& number) {
    continent = 0;
    number = 0;
    if (code.size() != 5 || code[1] != '-') return false;
    for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}})
        if (code[i] < '0' || code[i] > '9') return false;
    const int c = code[0] - '0';
    const int n = (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0');
    if (!ValidContinent(c) || n > HighestCountry(c)) return false;
    continent = c;
    number = n;
    return true;
}

}  // namespace rovan::shell
