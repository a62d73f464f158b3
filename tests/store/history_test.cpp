#include "store/history.h"

#include <gtest/gtest.h>

#include "store/file_io.h"
#include "temp_folder.h"

namespace rovan {
namespace {

std::tm At(int hour, int minute) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

HistoryRecord Record(std::string name, std::int32_t result, double rating, int kind = LocalGame) {
    HistoryRecord r;
    r.HName = std::move(name);
    r.HRes = result;
    r.HRei = rating;
    r.Ac = kind;
    return r;
}

TEST(HistoryLine, RatingTextRoundsHalvesToEven) {
    struct Case { double value; const char* text; } const cases[] = {
        {0.0, "0,00"}, {0.05, "0,05"}, {0.5, "0,50"}, {12.34, "12,34"}, {-0.05, "-0,05"},
        {0.125, "0,12"}, {0.375, "0,38"}, {-7.5, "-7,50"}, {99.99, "99,99"}, {-150.0, "-99,99"},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryRatingText(c.value), c.text) << c.value;
}

TEST(HistoryLine, ContentHasItsFieldsInPlace) {
    const std::string content = HistoryContent(Record("Ann", -135, 0.125, LanGame), At(9, 5));
    ASSERT_EQ(content.size(), 99u);
    EXPECT_EQ(content.substr(0, 5), "09:05");
    EXPECT_EQ(content.substr(5, 10), "03.12.2026");
    EXPECT_EQ(content.substr(15, 51), "Ann" + std::string(48, ' '));
    EXPECT_EQ(content.substr(66, 3), "  1");
    EXPECT_EQ(content.substr(69, 10), "      -135");
    EXPECT_EQ(content.substr(79, 10), "      0,12");
    EXPECT_EQ(content.substr(89, 10), "N#########");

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
    EXPECT_EQ(content[66], ' ');
}

TEST(HistoryLine, LineChecksumsSumTheContent) {
    const std::string content(99, 'A');  // 65 each: 99, 49 and 33 of them
    EXPECT_EQ(HistoryLine(content), content + "06435" "03185" "02145");
}

TEST(HistoryFile, AppendedRecordsMakeAValidFile) {
    testing::TempFolder folder;
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("One", 10, 0.5)}, At(10, 0)).Ok);
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Two", -20, -0.5, AccountGame)}, At(11, 0)).Ok);

    const HistoryFileCheck check = CheckHistoryFile(folder.Path, 1);
    EXPECT_TRUE(check.Valid);
    EXPECT_EQ(check.Records, 2);
    EXPECT_EQ(check.Date.size(), 10u);
    EXPECT_EQ(ParseHistoryLine(check.DataLines[1]).Name, "Two");

    const std::string bytes = testing::ReadBytes(HistoryFilePath(folder.Path, 1));
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 114u);
    EXPECT_EQ(lines[2].substr(0, 3), "$\x81}");
    EXPECT_EQ(lines[2].size(), 114u);
    EXPECT_EQ(lines[3].size(), 30u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(HistoryFile, AFullFileOpensTheNext) {
    testing::TempFolder folder;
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

TEST(HistoryFile, AChangedCharacterInvalidatesAndTheNextGameReplacesIt) {
    testing::TempFolder folder;
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Alice", 5, 0.25)}, At(12, 0)).Ok);
    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Alice", 7, 0.3)}, At(12, 30)).Ok);
    const auto path = HistoryFilePath(folder.Path, 1);
    std::string bytes = testing::ReadBytes(path);
    bytes[15] = 'E';  // "Alice" becomes "Elice"
    testing::WriteBytes(path, bytes);
    EXPECT_FALSE(CheckHistoryFile(folder.Path, 1).Valid);

    ASSERT_TRUE(AppendHistory(folder.Path, {Record("Bob", 1, 0.05)}, At(13, 0)).Ok);
    const HistoryFileCheck check = CheckHistoryFile(folder.Path, 1);
    EXPECT_TRUE(check.Valid);
    ASSERT_EQ(check.Records, 1);
    EXPECT_EQ(ParseHistoryLine(check.DataLines[0]).Name, "Bob");
    EXPECT_FALSE(CheckHistoryFile(folder.Path, 2).Valid);
    // The damaged file was kept aside, not lost.
    EXPECT_EQ(testing::ReadBytes(std::filesystem::path(path) += ".bad"), bytes);
}

TEST(HistoryFile, WhatIsNotValid) {
    const std::vector<std::string> one = {HistoryContent(Record("A", 1, 1.0), At(1, 1))};
    const std::string good = HistoryFileBytes(one);
    ASSERT_TRUE(CheckHistoryBytes(good).Valid);
    const auto lines = SplitLines(good);
    const std::string withoutTotals = std::string(lines[0]) + "\r\n" + std::string(lines[1]) + "\r\n";
    const std::string shortTotals = withoutTotals + std::string(lines[2].substr(0, 29)) + "\r\n";
    const std::string shortData = std::string(lines[0].substr(0, 113)) + "\r\n" + std::string(lines[1]) +
                                  "\r\n" + std::string(lines[2]) + "\r\n";
    std::string changedTotals = good;
    changedTotals[changedTotals.size() - 3] ^= 1;
    for (const std::string& bad : {std::string(), withoutTotals, shortTotals, shortData, changedTotals})
        EXPECT_FALSE(CheckHistoryBytes(bad).Valid);
    EXPECT_FALSE(CheckHistoryFile(std::filesystem::path("/nonexistent"), 1).Valid);
}

}  // namespace
}  // namespace rovan
