// Build-time generator: turns the word tables (tab-separated text, UTF-8, one word a
// line, ten columns English ... Korean) into C++ arrays for the catalogue. Several
// tables are read one after another as one catalogue.
//
// Table rules: lines that are empty or start with '#' are skipped; every other line
// has exactly ten fields; "\n", "\r", "\t" and "\\" in a field are escapes. The
// English field is the word's key; a key that repeats an earlier English text ends
// in "#2", "#3", ..., a suffix that the English entry itself does not show. A key
// that appears twice stops the build, and so does an empty entry: every word is
// shown in all ten languages. Only a table that is knowingly incomplete (the test
// table of the catalogue's fallback) is read with --allow-gaps.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr const char* kLanguages[kColumns] = {"English", "Russian", "German", "French",   "Spanish",
                                              "Chinese", "Italian", "Czech",  "Japanese", "Korean"};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size()) return false;
        switch (in[++i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

// "tricks#2" -> "tricks"; text without a numeric suffix is returned whole.
std::string WithoutSuffix(const std::string& key) {
    const std::size_t hash = key.rfind('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == key.size()) return key;
    for (std::size_t i = hash + 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return key;
    }
    return key.substr(0, hash);
}

std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char digits[] = "01234567";
            out += '\\';
            out += digits[(c >> 6) & 7];
            out += digits[(c >> 3) & 7];
            out += digits[c & 7];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool allowGaps = false;
    if (argc > 1 && std::string(argv[1]) == "--allow-gaps") {
        allowGaps = true;
        ++first;
    }
    if (argc - first < 2) {
        std::cerr << "usage: langgen [--allow-gaps] WORDS.tsv [MORE.tsv ...] OUT.cpp\n";
        return 2;
    }
    const char* outName = argv[argc - 1];
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> keys;
    std::set<std::string> seen;
    bool ok = true;
    for (int input = first; input < argc - 1; ++input) {
        const char* inName = argv[input];
        std::ifstream in(inName, std::ios::binary);
        if (!in) {
            std::cerr << "langgen: cannot read " << inName << '\n';
            return 1;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A byte order mark written by some editors is not part of the first line.
            if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            if (line.empty() || line[0] == '#') continue;
            auto fields = Split(line);
            if (fields.size() != kColumns) {
                std::cerr << inName << ':' << number << ": " << fields.size() << " fields, want " << kColumns << '\n';
                ok = false;
                continue;
            }
            std::vector<std::string> row(kColumns);
            for (int c = 0; c < kColumns; ++c) {
                if (!Unescape(fields[c], row[c])) {
                    std::cerr << inName << ':' << number << ": bad escape in column " << c + 1 << '\n';
                    ok = false;
                }
            }
            const std::string key = row[0];
            for (int c = 1; c < kColumns && !allowGaps && !key.empty(); ++c) {
                if (row[c].empty()) {
                    std::cerr << inName << ':' << number << ": no " << kLanguages[c] << " entry for \"" << key
                              << "\"\n";
                    ok = false;
                }
            }
            if (key.empty() || !seen.insert(key).second) {
                std::cerr << inName << ':' << number << ": empty or repeated key \"" << key << "\"\n";
                ok = false;
                continue;
            }
            row[0] = WithoutSuffix(key);
            keys.push_back(key);
            rows.push_back(std::move(row));
        }
    }
    if (!ok) return 1;

    std::vector<std::pair<std::string, int>> sorted;
    for (std::size_t i = 0; i < keys.size(); ++i) sorted.emplace_back(keys[i], static_cast<int>(i));
    std::sort(sorted.begin(), sorted.end());

    std::ostringstream out;
    out << "// Generated by langgen from the word table. Do not edit.\n"
        << "#include \"lang/words_table.h\"\n\n"
        << "namespace rovan::lang::detail {\n\n"
        << "using namespace std::string_view_literals;\n\n"
        << "const int kWordCount = " << rows.size() << ";\n\n"
        << "const std::string_view kWords[][10] = {\n";
    for (const auto& row : rows) {
        out << "    {";
        for (int c = 0; c < kColumns; ++c) out << (c ? ", " : "") << Literal(row[c]) << "sv";
        out << "},\n";
    }
    if (rows.empty()) out << "    {},\n";
    out << "};\n\nconst KeyIndex kSortedKeys[] = {\n";
    for (const auto& [key, index] : sorted) out << "    {" << Literal(key) << "sv, " << index << "},\n";
    if (sorted.empty()) out << "    {\"\"sv, 0},\n";
    out << "};\n\n}  // namespace rovan::lang::detail\n";

    // Write only when the text changed, so an unchanged table rebuilds nothing.
    const std::string text = out.str();
    {
        std::ifstream old(outName, std::ios::binary);
        std::stringstream buffer;
        buffer << old.rdbuf();
        if (old && buffer.str() == text) return 0;
    }
    std::ofstream file(outName, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        std::cerr << "langgen: cannot write " << outName << '\n';
        return 1;
    }
    return 0;
}
