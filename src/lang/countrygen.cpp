// Build-time generator: the country names of ISO 3166-1 in the ten languages of the
// catalogue, from Debian's iso-codes (the JSON list and its gettext translations).
//
//   countrygen ISO_3166-1.json LOCALE_DIR OUT.cpp
//
// LOCALE_DIR holds <locale>/LC_MESSAGES/iso_3166-1.mo. A country's name is its
// common name where ISO gives one ("Bolivia" rather than "Bolivia, Plurinational
// State of"), translated where the language's catalogue has it; otherwise the
// official short name, translated; otherwise the English. A missing translation
// file stops the build: a language would silently show English names.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The gettext locale of each catalogue language (English is the JSON itself).
constexpr const char* kLocales[10] = {"", "ru", "de", "fr", "es", "zh_CN", "it", "cs", "ja", "ko"};

using Translations = std::map<std::string, std::string>;

std::uint32_t Read32(const QByteArray& data, qsizetype at, bool swap) {
    std::uint32_t v = 0;
    std::memcpy(&v, data.constData() + at, 4);
    if (swap) v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return v;
}

// A gettext .mo file: a header, then two tables of (length, offset) pairs, the
// originals and their translations in the same order.
bool ReadMo(const QString& path, Translations& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    if (data.size() < 28) return false;
    const std::uint32_t magic = Read32(data, 0, false);
    const bool swap = magic == 0xde120495u;
    if (!swap && magic != 0x950412deu) return false;
    const std::uint32_t count = Read32(data, 8, swap);
    const std::uint32_t originals = Read32(data, 12, swap);
    const std::uint32_t translations = Read32(data, 16, swap);
    auto string = [&](std::uint32_t table, std::uint32_t i, std::string& text) {
        const qsizetype entry = qsizetype(table) + qsizetype(i) * 8;
        if (entry + 8 > data.size()) return false;
        const std::uint32_t length = Read32(data, entry, swap);
        const std::uint32_t offset = Read32(data, entry + 4, swap);
        if (qsizetype(offset) + qsizetype(length) > data.size()) return false;
        text.assign(data.constData() + offset, length);
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string original, translation;
        if (!string(originals, i, original) || !string(translations, i, translation)) return false;
        if (!original.empty() && !translation.empty()) out[original] = translation;
    }
    return true;
}

std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: countrygen ISO_3166-1.json LOCALE_DIR OUT.cpp\n";
        return 2;
    }
    QFile json(QString::fromLocal8Bit(argv[1]));
    if (!json.open(QIODevice::ReadOnly)) {
        std::cerr << "countrygen: cannot read " << argv[1] << '\n';
        return 1;
    }
    const QJsonArray countries = QJsonDocument::fromJson(json.readAll()).object().value("3166-1").toArray();
    if (countries.isEmpty()) {
        std::cerr << "countrygen: no countries in " << argv[1] << '\n';
        return 1;
    }
    Translations translations[10];
    for (int language = 1; language < 10; ++language) {
        const QString path = QString::fromLocal8Bit(argv[2]) + '/' + kLocales[language] + "/LC_MESSAGES/iso_3166-1.mo";
        if (!ReadMo(path, translations[language]) || translations[language].empty()) {
            std::cerr << "countrygen: cannot read " << path.toStdString() << '\n';
            return 1;
        }
    }

    struct Row {
        std::string Code;
        std::string Names[10];
    };
    std::vector<Row> rows;
    for (const QJsonValue& value : countries) {
        const QJsonObject country = value.toObject();
        Row row;
        row.Code = country.value("alpha_2").toString().toStdString();
        const std::string name = country.value("name").toString().toStdString();
        const std::string common = country.value("common_name").toString().toStdString();
        if (row.Code.size() != 2 || name.empty()) continue;
        row.Names[0] = common.empty() ? name : common;
        for (int language = 1; language < 10; ++language) {
            const Translations& t = translations[language];
            auto found = common.empty() ? t.end() : t.find(common);
            if (found == t.end()) found = t.find(name);
            row.Names[language] = found != t.end() ? found->second : row.Names[0];
        }
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Code < b.Code; });

    std::ostringstream out;
    out << "// Generated by countrygen from iso-codes. Do not edit.\n"
        << "#include \"lang/country_names.h\"\n\n"
        << "namespace rovan::lang::detail {\n\n"
        << "using namespace std::string_view_literals;\n\n"
        << "const int kCountryCount = " << rows.size() << ";\n\n"
        << "const CountryRow kCountries[] = {\n";
    for (const Row& row : rows) {
        out << "    {" << Literal(row.Code) << "sv, {";
        for (int language = 0; language < 10; ++language)
            out << (language ? ", " : "") << Literal(row.Names[language]) << "sv";
        out << "}},\n";
    }
    out << "};\n\n}  // namespace rovan::lang::detail\n";

    const std::string text = out.str();
    {
        std::ifstream old(argv[3], std::ios::binary);
        std::stringstream buffer;
        buffer << old.rdbuf();
        if (old && buffer.str() == text) return 0;
    }
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        std::cerr << "countrygen: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
