/*
 * Tests the history store: the fixed-width content of one game record, the checksums HistoryLine
 * adds to it, and files built from such lines. At and Record build the time and the record that
 * each test passes to HistoryContent or AppendHistory. CheckHistoryFile and CheckHistoryBytes then
 * say whether the bytes form a valid file and return its data lines for ParseHistoryLine. The
 * damage cases spoil a five-record file and expect the next append to keep the intact records, set
 * the original aside under a .damaged- name and report it. Other cases cover a full file, a file
 * too large to read, and the list of files.
 */
#include "store/history.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/file_io.h"
#include "temp_folder.h"

namespace rovan {
namespace {

std::tm At(int hour, int minute) {
    // Only the date fields and the hour and minute are set; seconds and the other fields stay
    // zero.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// The kind defaults to a local game. Tests pass LanGame or AccountGame to change the letter that
// is written.
HistoryRecord Record(std::string name, std::int32_t result, double rating, int kind = LocalGame) {
    HistoryRecord r;
    r.HName = std::move(name);
    r.HRes = result;
    r.HRei = rating;
    r.Ac = kind;
    return r;
}

TEST(HistoryLine, RatingTextRoundsHalvesToEven) {
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {0.0, "0,00"},   {0.05, "0,05"},  {0.5, "0,50"},   {12.34, "12,34"}, {-0.05, "-0,05"},
        {0.125, "0,12"}, {0.375, "0,38"}, {-7.5, "-7,50"}, {99.99, "99,99"}, {-150.0, "-99,99"},
    };
    // Ties round to even, so 0.125 gives 0,12 and 0.375 gives 0,38. A value beyond the field, such
    // as -150, is clamped to -99,99.
    for (const Case& c : cases) EXPECT_EQ(HistoryRatingText(c.value), c.text) << c.value;
}

TEST(HistoryLine, ContentHasItsFieldsInPlace) {
    const std::string content = HistoryContent(Record("Ann", -135, 0.125, LanGame), At(9, 5));
    // The 99 bytes split as 5 time, 10 date, 51 name, a 3-byte field, then 10 each for result,
    // rating and kind with its '#' filler.
    ASSERT_EQ(content.size(), 99u);
    EXPECT_EQ(content.substr(0, 5), "09:05");
    EXPECT_EQ(content.substr(5, 10), "03.12.2026");
    EXPECT_EQ(content.substr(15, 51), "Ann" + std::string(48, ' '));
    EXPECT_EQ(content.substr(66, 3), "  1");
    EXPECT_EQ(content.substr(69, 10), "      -135");
    EXPECT_EQ(content.substr(79, 10), "      0,12");
    EXPECT_EQ(content.substr(89, 10), "N#########");

    // The parser gives back the trimmed name, the result and rating as text, and the kind letter.
    const HistoryRow row = ParseHistoryLine(HistoryLine(content));
    EXPECT_EQ(row.Name, "Ann");
    EXPECT_EQ(row.Result, "-135");
    EXPECT_EQ(row.Rating, "0,12");
    EXPECT_EQ(row.Kind, 'N');
}

TEST(HistoryLine, LongNameIsCutTo51) {
    const std::string name(60, 'x');
    const std::string content = HistoryContent(Record(name, 0, 0), At(0, 0));
    EXPECT_EQ(content.size(), 99u);
    EXPECT_EQ(content.substr(15, 51), std::string(51, 'x'));
    // The 60-character name is cut to 51, and the next field still begins at offset 66.
    EXPECT_EQ(content[66], ' ');
}

TEST(HistoryLine, LineChecksumsSumTheContent) {
    // The checksums are 99 × 65 = 6435, 49 × 65 = 3185 and 33 × 65 = 2145, each written as five
    // digits.
    const std::string content(99, 'A');  // 65 each: 99, 49 and 33 of them
    EXPECT_EQ(HistoryLine(content), content +
                                        "06435"
                                        "03185"
                                        "02145");
}

TEST(HistoryFile, AppendedRecordsMakeAValidFile) {
    testing::TempFolder folder;
    // Each append adds to the same file 0001, so two appends give two records.
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("One", 10, 0.5)}, At(10, 0)).Ok);
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Two", -20, -0.5, AccountGame)}, At(11, 0)).Ok);

    const HistoryFileCheck check = CheckHistoryFile(folder.Path, 1);
    EXPECT_TRUE(check.Valid);
    EXPECT_EQ(check.Records, 2);
    EXPECT_EQ(check.Date.size(), 10u);
    EXPECT_EQ(ParseHistoryLine(check.DataLines[1]).Name, "Two");

    const std::string bytes = testing::ReadBytes(HistoryFilePath(folder.Path, 1));
    const auto lines = SplitLines(bytes);
    // Two records give four lines. The two record lines come first, then another 114-byte line,
    // then a 30-byte totals line. 114 is the 99 content bytes plus three five-digit checksums.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 114u);
    EXPECT_EQ(lines[2].substr(0, 3), "$\x81}");
    EXPECT_EQ(lines[2].size(), 114u);
    EXPECT_EQ(lines[3].size(), 30u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(HistoryFile, AFullFileOpensTheNext) {
    testing::TempFolder folder;
    // The test writes 840 identical records directly and treats that file as full. The next append
    // must leave it at 840 and start file 2.
    std::vector<std::string> full(840, HistoryContent(Record("Old", 1, 1.0), At(8, 0)));
    std::filesystem::create_directories(HistoryFolder(folder.Path));
    testing::WriteBytes(HistoryFilePath(folder.Path, 1), HistoryFileBytes(full));
    ASSERT_EQ(CheckHistoryFile(folder.Path, 1).Records, 840);

    ASSERT_TRUE(AppendHistory(folder.Path, {Record("New", 2, 2.0)}, At(9, 0)).Ok);
    EXPECT_EQ(CheckHistoryFile(folder.Path, 1).Records, 840);
    const HistoryFileCheck second = CheckHistoryFile(folder.Path, 2);
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(second.Records, 1);
}

// One way of damaging a file of five records, and how many of them hold.
struct HistoryDamage {
    const char* Name;
    std::string (*Damage)(std::string bytes);
    // How many of the five records must survive the damage.
    int Kept;
};

class DamagedHistory : public ::testing::TestWithParam<HistoryDamage> {};

// Five appends of one name, with results 1 to 5 and ratings 0.25 to 1.25, at minutes 1 to 5. It
// returns the bytes of file 0001.
std::string FiveRecords(const testing::TempFolder& folder) {
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(AppendHistory(folder.Path, {Record("Alice", k, 0.25 * k)}, At(12, k)).Ok);
    return testing::ReadBytes(HistoryFilePath(folder.Path, 1));
}

// The history's files beside file 0001: its originals set aside.
std::vector<std::filesystem::path> SetAside(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> found;
    // Only names containing ".damaged-" count. Sorting keeps the order of the result stable.
    for (const auto& entry : std::filesystem::directory_iterator(HistoryFolder(data)))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST_P(DamagedHistory, KeepsTheIntactRecordsSetsTheOriginalAsideAndSaysSo) {
    testing::TempFolder folder;
    const auto path = HistoryFilePath(folder.Path, 1);
    const std::string damaged = GetParam().Damage(FiveRecords(folder));
    testing::WriteBytes(path, damaged);
    ASSERT_FALSE(CheckHistoryFile(folder.Path, 1).Valid);

    std::vector<StoreMessage> notes;
    // The append must succeed on the damaged file. It keeps the intact records, puts Bob last, and
    // adds exactly one note.
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Bob", 1, 0.05)}, At(13, 0), &notes).Ok);
    const HistoryFileCheck check = CheckHistoryFile(folder.Path, 1);
    ASSERT_TRUE(check.Valid);
    ASSERT_EQ(check.Records, GetParam().Kept + 1);
    EXPECT_EQ(ParseHistoryLine(check.DataLines.back()).Name, "Bob");
    for (int k = 0; k < GetParam().Kept; ++k) EXPECT_EQ(ParseHistoryLine(check.DataLines[k]).Name, "Alice");

    // The original, byte for byte, under a new name; the message names both.
    const auto aside = SetAside(folder.Path);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadBytes(aside[0]), damaged);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].Text(), "The history file \"" + path.string() +
                                   "\" was damaged. Games kept: " + std::to_string(GetParam().Kept) +
                                   ".\nThe damaged file was saved as \"" + aside[0].string() + "\".");

    // The next damage keeps its own original: no name is used twice.
    testing::WriteBytes(path, damaged);
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Carl", 1, 0.05)}, At(13, 1), &notes).Ok);
    const auto both = SetAside(folder.Path);
    ASSERT_EQ(both.size(), 2u);
    // Both set-aside files still hold the damaged bytes, so the second did not overwrite the
    // first.
    for (const auto& file : both) EXPECT_EQ(testing::ReadBytes(file), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    HistoryFile, DamagedHistory,
    ::testing::Values(HistoryDamage{"OneCharacterOfTheSecondName",
                                    [](std::string b) {
                                        // 116 is one 114-byte line plus CRLF, and 15 is where the
                                        // name starts within the content. The change breaks only
                                        // record 2's checksums, so the four other records are
                                        // kept.
                                        b[116 + 15] = 'E';  // "Alice" of record 2 becomes "Elice"
                                        return b;
                                    },
                                    4},
                      HistoryDamage{"TotalsLineLost", [](std::string b) { return b.substr(0, b.size() - 32); }, 5},
                      HistoryDamage{"CutInTheFourthRecord", [](std::string b) { return b.substr(0, 116 * 3 + 50); }, 3},
                      HistoryDamage{"TotalsChanged",
                                    [](std::string b) {
                                        // The third-last byte is the last totals character before
                                        // CRLF. Every data line still checks, so all five are
                                        // kept.
                                        b[b.size() - 3] ^= 1;
                                        return b;
                                    },
                                    5},
                      HistoryDamage{"NothingButNoise", [](std::string b) { return std::string(b.size(), 'x'); }, 0}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(HistoryFile, AFileThatCannotBeReadIsNeverReplaced) {
    testing::TempFolder folder;
    std::filesystem::create_directories(HistoryFolder(folder.Path));
    // Far larger than any history file: not read, so not set aside either.
    const std::string huge(5u << 20, '#');
    testing::WriteBytes(HistoryFilePath(folder.Path, 1), huge);
    // The append writes file 2 instead, and file 1 stays byte for byte as it was.
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Bob", 1, 0.05)}, At(13, 0)).Ok);
    EXPECT_EQ(testing::ReadBytes(HistoryFilePath(folder.Path, 1)), huge);
    EXPECT_EQ(CheckHistoryFile(folder.Path, 2).Records, 1);
}

TEST(HistoryFile, TheListShowsTheFilesAfterADamagedOrMissingOne) {
    testing::TempFolder folder;
    std::filesystem::create_directories(HistoryFolder(folder.Path));
    const std::string one = HistoryFileBytes({HistoryContent(Record("A", 1, 1.0), At(1, 1))});
    std::string broken = one;
    // Byte 20 lies in the name field of the only record, so its checksums fail and file 1 is not
    // valid.
    broken[20] ^= 1;
    testing::WriteBytes(HistoryFilePath(folder.Path, 1), broken);
    testing::WriteBytes(HistoryFilePath(folder.Path, 2), one);
    testing::WriteBytes(HistoryFilePath(folder.Path, 4), one);
    // A set-aside name is not a history file, so 5 is not listed. File 3 is missing and file 1 is
    // damaged, which leaves 2 and 4.
    testing::WriteBytes(HistoryFolder(folder.Path) / "Rovan4_I0005.hst.damaged-20261203-120000", one);
    EXPECT_EQ(ListHistoryFiles(folder.Path), (std::vector<int>{2, 4}));
    EXPECT_TRUE(ListHistoryFiles(folder.Path / "none").empty());
}

TEST(HistoryFile, WhatIsNotValid) {
    const std::vector<std::string> one = {HistoryContent(Record("A", 1, 1.0), At(1, 1))};
    const std::string good = HistoryFileBytes(one);
    ASSERT_TRUE(CheckHistoryBytes(good).Valid);
    const auto lines = SplitLines(good);
    // From a valid one-record file: the totals line dropped, the totals cut to 29 bytes, the
    // record line cut to 113 bytes, and one totals digit flipped. Each of these, and the empty
    // string, must be refused.
    const std::string withoutTotals = std::string(lines[0]) + "\r\n" + std::string(lines[1]) + "\r\n";
    const std::string shortTotals = withoutTotals + std::string(lines[2].substr(0, 29)) + "\r\n";
    const std::string shortData =
        std::string(lines[0].substr(0, 113)) + "\r\n" + std::string(lines[1]) + "\r\n" + std::string(lines[2]) + "\r\n";
    std::string changedTotals = good;
    changedTotals[changedTotals.size() - 3] ^= 1;
    for (const std::string& bad : {std::string(), withoutTotals, shortTotals, shortData, changedTotals})
        EXPECT_FALSE(CheckHistoryBytes(bad).Valid);
    // A folder that does not exist gives an invalid result.
    EXPECT_FALSE(CheckHistoryFile(std::filesystem::path("/nonexistent"), 1).Valid);
}

}  // namespace
}  // namespace rovan
