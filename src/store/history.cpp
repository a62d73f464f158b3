/*
 * Encodes, checks, repairs and appends the numbered history files. HistoryContent builds the
 * 99-character content of a record, HistoryLine adds its three five-digit sums, and
 * HistoryFileBytes adds the end line and the totals line. CheckHistoryBytes reads that layout back
 * and accepts a file only when its totals match. AppendHistoryContent walks the file numbers from
 * 1, passing over full or unreadable files. It salvages a damaged file through IntactHistoryLines
 * after copying it aside, then writes the chosen file whole. HistoryAppendDone checks afterwards
 * whether a planned append is on disk.
 */
#include "store/history.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "store/file_io.h"
#include "store/settings.h"

namespace rovan {

namespace {

constexpr std::size_t ContentLength = 99;
// 99 content characters plus three five-digit sums; a shorter line makes CheckHistoryBytes fail
// and is dropped by IntactHistoryLines.
constexpr std::size_t LineLength = 114;
constexpr std::size_t TotalsLength = 30;

using Sums = std::array<std::int64_t, 3>;

// S1 over content positions 1..99, S2 over the even ones, S3 over the multiples of three.
Sums ContentSums(std::string_view line) {
    Sums s{};
    // Only the first 99 bytes count, so a full 114-character line gives the same sums as its
    // content. Example: content "AB" gives S1 = 65 + 66 = 131, S2 = 66 (position 2), S3 = 0. Each
    // sum is at most 99 × 255 = 25 245, which fits five digits.
    const std::size_t n = std::min(line.size(), ContentLength);
    for (std::size_t i = 0; i < n; ++i) {
        // Read unsigned so Windows-1251 letters above 127 add their code, not a negative value.
        const auto b = static_cast<std::uint8_t>(line[i]);
        const std::size_t position = i + 1;
        s[0] += b;
        if (position % 2 == 0) s[1] += b;
        if (position % 3 == 0) s[2] += b;
    }
    return s;
}

std::string ZeroPadded(std::int64_t value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    return buffer;
}

std::string Fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string RightText(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

std::int64_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value < low ? low : value > high ? high : value;
}

std::string DateText(const std::tm& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    return buffer;
}

// Accepts only a non-empty run of ASCII digits, with no sign; the callers pass at most ten digits,
// which fit in int64.
bool ParseDigits(std::string_view text, std::int64_t& value) {
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

// The leading "$" is what CheckHistoryBytes stops at and what IntactHistoryLines skips.
std::string EndLineContent() {
    std::string content = "$";
    content += static_cast<char>(GameId + 100);
    content += '}';
    content.resize(ContentLength, '#');
    return content;
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string Trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

// Non-finite ratings become 0, and the clamp keeps the text within "-99,99". Example: 0.125 × 100
// = 12.5 rounds to 12 under the default rounding mode, giving "0,12". The sign is printed apart
// from the digits, so -0.5 gives hundredths -50 and "-0,50".
std::string HistoryRatingText(double rating) {
    if (!std::isfinite(rating)) rating = 0.0;
    rating = std::clamp(rating, -99.99, 99.99);
    const auto hundredths = static_cast<long long>(std::nearbyint(rating * 100.0));  // halves to even
    const long long a = hundredths < 0 ? -hundredths : hundredths;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld,%02lld", hundredths < 0 ? "-" : "", a / 100, a % 100);
    return buffer;
}

std::string HistoryKindTag(int kind) {
    const char tag = kind == AccountGame ? 'A' : kind == ServerGame ? 'T' : kind == LanGame ? 'N' : 'L';
    return tag + std::string(9, '#');
}

std::string HistoryContent(const HistoryRecord& record, const std::tm& when) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", when.tm_hour % 100, when.tm_min % 100);
    // Line ends in the name become spaces so a record can never split into two lines when
    // SplitLines reads the file back.
    std::string name = record.HName.substr(0, 51);
    for (char& c : name)
        if (c == '\r' || c == '\n') c = ' ';
    // Widths 5 + 10 + 51 + 3 + 10 + 10 + 10 = 99; the clamps keep games within 3 characters and
    // the result within 10.
    std::string content = time;
    content += RightText(DateText(when), 10);
    content += Fitted(name, 51);
    content += RightText(std::to_string(Clamp(record.HKon, -99, 999)), 3);
    content += RightText(std::to_string(Clamp(record.HRes, -999'999'999, 9'999'999'999)), 10);
    content += RightText(HistoryRatingText(record.HRei), 10);
    content += HistoryKindTag(record.Ac);
    return content;
}

std::string HistoryLine(std::string_view content) {
    std::string line = Fitted(std::string(content.substr(0, ContentLength)), ContentLength);
    for (std::int64_t sum : ContentSums(line)) line += ZeroPadded(sum, 5);
    return line;
}

// Each data line is rebuilt from its first 99 characters, so lines taken from CheckHistoryBytes
// get fresh checksums. The totals add the sums of the data lines and of the end line; 841 lines
// give at most 21 231 045, within ten digits.
std::string HistoryFileBytes(const std::vector<std::string>& dataLines) {
    std::vector<std::string> lines;
    Sums totals{};
    const auto add = [&](std::string line) {
        const Sums s = ContentSums(line);
        for (std::size_t k = 0; k < 3; ++k) totals[k] += s[k];
        lines.push_back(std::move(line));
    };
    for (const std::string& data : dataLines) add(HistoryLine(data));
    add(HistoryLine(EndLineContent()));
    lines.push_back(ZeroPadded(totals[0], 10) + ZeroPadded(totals[1], 10) + ZeroPadded(totals[2], 10));
    return JoinLines(lines);
}

// Any failure returns a default check, not valid and with no lines. Every line up to the first one
// starting with "$" must be at least 114 characters and adds to the totals. Each line's own
// checksum is not compared here.
HistoryFileCheck CheckHistoryBytes(std::string_view bytes) {
    HistoryFileCheck check;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    Sums totals{};
    std::size_t i = 0;
    for (;; ++i) {
        if (i >= lines.size()) return {};  // no end line
        const std::string_view line = lines[i];
        if (line.size() < LineLength) return {};
        const Sums s = ContentSums(line);
        for (std::size_t k = 0; k < 3; ++k) totals[k] += s[k];
        if (line[0] == '$') break;
        check.DataLines.emplace_back(line);
    }
    // The totals line must follow the end line at once; only its first 30 characters are read.
    if (++i >= lines.size() || lines[i].size() < TotalsLength) return {};
    for (std::size_t k = 0; k < 3; ++k) {
        std::int64_t stored = 0;
        if (!ParseDigits(lines[i].substr(k * 10, 10), stored) || stored != totals[k]) return {};
    }
    check.Valid = true;
    check.Records = static_cast<int>(check.DataLines.size());
    return check;
}

// Reads fields at the offsets HistoryContent writes (0, 5, 15, 66, 69, 79, 89); a short line
// yields empty fields and kind 'L'.
HistoryRow ParseHistoryLine(std::string_view line) {
    const auto field = [&](std::size_t from, std::size_t width) {
        return from < line.size() ? line.substr(from, width) : std::string_view{};
    };
    HistoryRow row;
    row.Time = std::string(field(0, 5));
    row.Date = Trimmed(field(5, 10));
    std::string name(field(15, 51));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    row.Name = name;
    row.Games = Trimmed(field(66, 3));
    row.Result = Trimmed(field(69, 10));
    row.Rating = Trimmed(field(79, 10));
    const std::string_view tag = field(89, 1);
    row.Kind = tag.empty() ? 'L' : tag[0];
    return row;
}

std::filesystem::path HistoryFolder(const std::filesystem::path& dataFolder) { return dataFolder / "History"; }

std::filesystem::path HistoryFilePath(const std::filesystem::path& dataFolder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Rovan4_I%04d.hst", number);
    return HistoryFolder(dataFolder) / name;
}

HistoryFileCheck CheckHistoryFile(const std::filesystem::path& dataFolder, int number) {
    const std::filesystem::path path = HistoryFilePath(dataFolder, number);
    // A valid file of 840 records is under 100 000 bytes; anything far larger is damage.
    const std::optional<std::string> bytes = ReadWholeFile(path, 4u << 20);
    if (!bytes) return {};
    HistoryFileCheck check = CheckHistoryBytes(*bytes);
    struct stat info {};
    if (check.Valid && ::stat(path.c_str(), &info) == 0) {
        std::tm t{};
        localtime_r(&info.st_mtime, &t);
        check.Date = DateText(t);
    }
    return check;
}

std::vector<int> ListHistoryFiles(const std::filesystem::path& dataFolder) {
    // The names in the folder, not a walk from 1 that stops at the first gap.
    std::vector<int> numbers;
    std::error_code error;
    // An error opening or reading the folder, as when it is missing, ends the scan.
    for (std::filesystem::directory_iterator it(HistoryFolder(dataFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // "Rovan4_I" + four digits + ".hst"
        if (name.size() != 16 || name.compare(0, 8, "Rovan4_I") != 0 || name.compare(12, 4, ".hst") != 0) continue;
        std::int64_t number = 0;
        if (!ParseDigits(std::string_view(name).substr(8, 4), number) || number < 1) continue;
        numbers.push_back(static_cast<int>(number));
    }
    // Directory order is unspecified, so the numbers are sorted before each file is read and
    // checked.
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> valid;
    for (int number : numbers)
        if (CheckHistoryFile(dataFolder, number).Valid) valid.push_back(number);
    return valid;
}

std::vector<std::string> IntactHistoryLines(std::string_view bytes) {
    std::vector<std::string> kept;
    for (std::string_view line : SplitLines(bytes)) {
        // Short lines and the end line are skipped; the 30-character totals line falls out by
        // length.
        if (line.size() < LineLength || line[0] == '$') continue;
        const std::string content(line.substr(0, ContentLength));
        // The line's own checksum, recomputed from its content, must match.
        if (HistoryLine(content) != line.substr(0, LineLength)) continue;
        kept.push_back(content);
    }
    return kept;
}

namespace {

// Copies a damaged file's bytes beside it under a name that was never used:
// "<name>.damaged-YYYYMMDD-HHMMSS" and, when taken, "-2", "-3"...
std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view bytes) {
    const std::tm t = LocalNow();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    for (int k = 1; k <= 1000; ++k) {
        std::filesystem::path aside = path;
        aside += stamp;
        if (k > 1) aside += "-" + std::to_string(k);
        if (WriteNewFile(aside, bytes)) return aside;
        std::error_code error;
        // WriteNewFile fails on a taken name and on other errors alike. When the name still does
        // not exist after a failure, the cause is not a clash, so no further suffix is tried and
        // an empty path is returned.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) return {};
    }
    return {};
}

StoreMessage DamagedMessage(const std::filesystem::path& path, std::size_t kept, const std::filesystem::path& aside) {
    StoreMessage message = StoreMessage::Word(WordHistoryFile);
    message.Pieces.push_back({" \"" + path.string() + "\"", false});
    message.Pieces.push_back({WordHistoryDamaged, true});
    message.Pieces.push_back({" ", false});
    message.Pieces.push_back({WordGamesKept, true});
    message.Pieces.push_back({" " + std::to_string(kept) + ".\n", false});
    message.Pieces.push_back({WordDamagedSavedAs, true});
    message.Pieces.push_back({" \"" + aside.string() + "\".", false});
    return message;
}

}  // namespace

StoreResult AppendHistoryContent(const std::filesystem::path& dataFolder, const std::vector<std::string>& contents,
                                 bool write, HistoryAppendPlan* plan, std::vector<StoreMessage>* notes) {
    if (write) {
        std::error_code error;
        const bool existed = std::filesystem::is_directory(HistoryFolder(dataFolder), error);
        if (!existed && !CreateFolders(HistoryFolder(dataFolder))) return StoreResult::Failed(WordCantSaveHistory);
    }
    // Example: file 1 valid with 840 records is skipped; file 2 valid with 300 records takes one
    // new record and the plan is {2, 301}.
    for (int number = 1; number <= HistoryLastFile; ++number) {
        const std::filesystem::path path = HistoryFilePath(dataFolder, number);
        std::vector<std::string> lines;
        std::error_code error;
        // symlink_status does not follow a link, so a link in the file's place counts as existing.
        const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
        if (exists) {
            // A valid file of 840 records is under 100 000 bytes; anything far larger is damage.
            const std::optional<std::string> bytes = ReadWholeFile(path, 4u << 20);
            if (!bytes) continue;  // unreadable: left as it is, never replaced
            HistoryFileCheck check = CheckHistoryBytes(*bytes);
            if (check.Valid) {
                if (check.Records >= HistoryRecordsPerFile) continue;
                lines = std::move(check.DataLines);
            } else {
                // With `write` false the salvage still runs, so the plan matches the repaired file
                // although nothing is copied aside.
                lines = IntactHistoryLines(*bytes);
                if (write) {
                    const std::filesystem::path aside = SetAside(path, *bytes);
                    if (aside.empty()) continue;  // the original cannot be kept: it is not replaced
                    if (notes) notes->push_back(DamagedMessage(path, lines.size(), aside));
                }
                if (lines.size() >= static_cast<std::size_t>(HistoryRecordsPerFile)) {
                    // No room left in the repaired file: it is written as it is and
                    // the new records go on to the next number.
                    if (write && !WriteWholeFile(path, HistoryFileBytes(lines)))
                        return StoreResult::Failed(WordCantSaveHistory);
                    continue;
                }
            }
        }
        for (const std::string& content : contents) lines.push_back(content);
        // Set before the write, so the plan is filled in even when that write fails.
        if (plan) *plan = {number, static_cast<int>(lines.size())};
        if (write && !WriteWholeFile(path, HistoryFileBytes(lines))) return StoreResult::Failed(WordCantSaveHistory);
        return {};
    }
    // Every number 1..9999 was full, unreadable or could not be set aside.
    return StoreResult::Failed(WordCantSaveHistory);
}

// Done only when the file is valid, holds exactly RecordsAfter records and its last data line
// begins with the same 99 characters as `content`.
bool HistoryAppendDone(const std::filesystem::path& dataFolder, const HistoryAppendPlan& plan,
                       std::string_view content) {
    if (plan.Number < 1 || plan.Number > HistoryLastFile) return false;
    const HistoryFileCheck check = CheckHistoryFile(dataFolder, plan.Number);
    return check.Valid && check.Records == plan.RecordsAfter && !check.DataLines.empty() &&
           std::string_view(check.DataLines.back()).substr(0, ContentLength) == content.substr(0, ContentLength);
}

// All records of one call share `when`, so they get the same time and date.
StoreResult AppendHistory(const std::filesystem::path& dataFolder, const std::vector<HistoryRecord>& records,
                          const std::tm& when, std::vector<StoreMessage>* notes) {
    std::vector<std::string> contents;
    for (const HistoryRecord& record : records) contents.push_back(HistoryContent(record, when));
    return AppendHistoryContent(dataFolder, contents, true, nullptr, notes);
}

// Uses the current local time and drops any notes about damaged files.
StoreResult AppendHistory(const std::filesystem::path& dataFolder, const std::vector<HistoryRecord>& records) {
    return AppendHistory(dataFolder, records, LocalNow());
}

}  // namespace rovan
