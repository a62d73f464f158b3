/*
 * Tests the club file: its bytes and layout, the fixed-width fields of a member line, and how
 * damage is told apart. A change of shape (a line's length or the count of lines) reads as Faulty.
 * A change of content that the shape survives (a digit, the mark, the checksum) reads as
 * Incorrect. The tests also cover logging in as a member or as a new player, and how a finished
 * game or series moves members by rating and enters records by score. The last test covers the
 * table captions, which are shortened to fit a measured width.
 */
#include "store/club.h"

#include <gtest/gtest.h>

#include "engine/cp1251.h"
#include "engine/game_end.h"
#include "store/file_io.h"

namespace rovan {
namespace {

// The 44 characters the engine builds for a member after a game.
std::string Profile(const std::string& name, double rating, int games, int score) {
    // The profile is 20 + 10 + 7 + 1 + 6 = 44 characters: the name blank-padded to 20, the rating
    // with six decimals and a decimal comma in 10, the games in 7, a blank, and the score in 6.
    std::string padded = name;
    padded.resize(20, ' ');
    return padded + CommaDecimal(rating, 6, 10) + RightAligned(games, 7) + " " + RightAligned(score, 6);
}

// Each member line is its 44-character profile followed by the enciphered password; tests that
// don't care about the password get "pw".
MemberLine Member(const std::string& name, double rating, int games, int score, const std::string& password = "pw") {
    return MakeMemberLine(Profile(name, rating, games, score), EncipherPassword(password));
}

// Only trailing blanks are removed, which undoes the padding of names to 20 characters.
std::string Trim(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The 17 lines hold 5 member lines, 10 record lines of 26 characters, the line with the mark, and
// a 28-character checksum line; an empty slot is written as '#' characters.
TEST(ClubFile, FreshFileIsValidAndLaidOut) {
    const std::string bytes = FormatClubFile(NewClubFile());
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "##################################### #####################");
    EXPECT_EQ(lines[5], std::string(26, '#'));
    EXPECT_EQ(lines[15].substr(0, 2), "\x81}");
    EXPECT_EQ(lines[16].size(), 28u);
    ClubFile club;
    EXPECT_EQ(ParseClubFile(bytes, club), ClubCheckResult::Ok);
    EXPECT_TRUE(club.Members[1].Empty());
    EXPECT_TRUE(club.Records[10].Empty());
    EXPECT_FALSE(club.StartsInRussian());
    EXPECT_EQ(club.DistributionLabel(), "rvt");
}

TEST(ClubFile, MemberLineFields) {
    const MemberLine m = Member(Utf8ToCp1251("Иван"), -1.25, 1234, -57, "ab");
    // 59 = 44 profile characters + 15 for the password: "ab" padded with three blanks gives
    // 97+234=331, 98+234=332, then 32+234=266 three times.
    ASSERT_EQ(m.Text.size(), 59u);
    EXPECT_EQ(m.Text.substr(20, 10), " -1,250000");
    EXPECT_EQ(m.Text.substr(44), "331332266266266");  // each character's code + 234
    EXPECT_FALSE(m.Empty());
    EXPECT_EQ(Cp1251ToUtf8(Trim(m.Name())), "Иван");
    EXPECT_DOUBLE_EQ(m.Rating(), -1.25);
    EXPECT_EQ(m.Games(), 1234);
    EXPECT_EQ(m.SeriesScore(), -57);
    // A zero rating is right-aligned in the same 10 characters.
    EXPECT_EQ(Member("Zero", 0.0, 0, 0).Text.substr(20, 10), "  0,000000");
}

TEST(ClubFile, DamageIsFound) {
    ClubFile club = NewClubFile();
    club.Members[1] = Member("Ann", 1.5, 3, 20);
    club.Records[1] = MakeRecordLine("Ann", 345);
    const std::string good = FormatClubFile(club);
    ClubFile read;
    ASSERT_EQ(ParseClubFile(good, read), ClubCheckResult::Ok);
    EXPECT_EQ(read.Members[1].Text, club.Members[1].Text);

    struct Case {
        const char* what;
        std::string bytes;
        ClubCheckResult result;
    };
    std::string shortMember = good;
    // Index 58 is the last character of the first line, which then has 58 characters before its
    // line break.
    shortMember.erase(58, 1);  // a member line of 58 characters
    std::string changedScore = good;
    // A record's 345 becomes 346: the shape is untouched, so only the content check can catch it.
    changedScore[good.find("   345") + 5] = '6';
    std::string wrongMark = good;
    wrongMark[good.find("\x81}")] = 'x';
    std::string badDigits = good;
    // The file ends in "\r\n", so size - 3 is the last character of the checksum line.
    badDigits[good.size() - 3] = 'x';
    const Case cases[] = {
        {"58-character member line", shortMember, ClubCheckResult::Faulty},
        {"16 lines", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2), ClubCheckResult::Faulty},
        {"18 lines", good + "x\r\n", ClubCheckResult::Faulty},
        {"a score digit changed", changedScore, ClubCheckResult::Incorrect},
        {"line 16 without the mark", wrongMark, ClubCheckResult::Incorrect},
        {"checksum not a number", badDigits, ClubCheckResult::Incorrect},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseClubFile(c.bytes, read), c.result) << c.what;
}

// Slots 1 to 5 log in as members by password alone, and an empty slot gives IncorrectName. Slot 6
// is a new player, who needs a name that isn't blank and the same password typed twice. A password
// typed with trailing blanks still matches.
TEST(MemberLogin, Checks) {
    ClubFile club = NewClubFile();
    club.Members[1] = Member("Ann", 2.0, 1234, 15, "abc");
    struct Case {
        const char* what;
        int slot;
        const char* name;
        const char* password;
        const char* again;
        LoginResult result;
    } const cases[] = {
        {"member, right password", 1, "", "abc", "", LoginResult::Ok},
        {"member, password blank-filled", 1, "", "abc  ", "", LoginResult::Ok},
        {"member, wrong password", 1, "", "abd", "", LoginResult::IncorrectPassword},
        {"empty slot", 2, "", "", "", LoginResult::IncorrectName},
        {"new player", 6, "Bob", "x1", "x1", LoginResult::Ok},
        {"new player, empty name", 6, "", "x1", "x1", LoginResult::IncorrectName},
        {"new player, blank name", 6, "   ", "x1", "x1", LoginResult::IncorrectName},
        {"new player, passwords differ", 6, "Bob", "x1", "x2", LoginResult::PasswordsDiffer},
    };
    for (const Case& c : cases) {
        const MemberLogin login = LoginMember(club, c.slot, c.name, c.password, c.again);
        EXPECT_EQ(login.Result, c.result) << c.what;
        // A message is present exactly when the login fails.
        EXPECT_EQ(login.Message.Empty(), c.result == LoginResult::Ok) << c.what;
    }
    EXPECT_EQ(LoginMember(club, 1, "", "abd").Message.Key(), "The incorrect password!");

    const MemberLogin member = LoginMember(club, 1, "", "abc");
    EXPECT_EQ(member.ProfileSlot, 1);
    EXPECT_EQ(member.PlayerName, "Ann");
    EXPECT_EQ(member.Career.GamesBefore, 1234);  // 1234 games read back
    EXPECT_EQ(member.Career.Score, 15);
    EXPECT_DOUBLE_EQ(member.Career.Rating, 2.0);

    const MemberLogin fresh = LoginMember(club, 6, "Bob", "x1", "x1");
    // A new player gets the guest slot, a name padded to 20 and a career of zero games.
    EXPECT_EQ(fresh.ProfileSlot, GuestSlot);
    EXPECT_EQ(fresh.ProfileName, "Bob" + std::string(17, ' '));
    EXPECT_EQ(fresh.Password, EncipherPassword("x1"));
    EXPECT_EQ(fresh.Career.GamesBefore, 0);

    EXPECT_EQ(FindMember(club, "Ann"), 1);
    EXPECT_EQ(FindMember(club, "Bob"), 0);
}

// UpdateMember drops the member's old line and inserts the new one by rating, so the count of
// members is unchanged. Low (-1.0 at slot 3) reaching Mid's 1.0 goes above Mid to slot 2, Mid
// moves down to 3, and slot 4 stays empty. With the series flag false, no record is entered, and
// the score passed in is stored as the series score.
TEST(MemberUpdate, RemovesAndInsertsByRating) {
    ClubFile club = NewClubFile();
    club.Members[1] = Member("Top", 5.0, 10, 0);
    club.Members[2] = Member("Mid", 1.0, 10, 0);
    club.Members[3] = Member("Low", -1.0, 10, 0);

    // Low climbs to an equal rating with Mid: it goes above the older line.
    MemberUpdate u = UpdateMember(club, Member("Low", 1.0, 11, 40, "pw"), false, 40);
    EXPECT_EQ(u.NewSlot, 2);
    EXPECT_EQ(u.SeriesPlace, 0);
    EXPECT_EQ(Trim(club.Members[2].Name()), "Low");
    EXPECT_EQ(club.Members[2].Games(), 11);
    EXPECT_EQ(club.Members[2].SeriesScore(), 40);
    EXPECT_EQ(Trim(club.Members[3].Name()), "Mid");
    EXPECT_TRUE(club.Members[4].Empty());

    // A new player below everyone takes the first empty slot.
    u = UpdateMember(club, Member("New", -3.0, 1, -60, "q"), false, -60);
    // Ratings are 5, 1, 1, so -3 goes below them all, into slot 4.
    EXPECT_EQ(u.NewSlot, 4);
    EXPECT_EQ(club.Members[4].Password(), EncipherPassword("q"));

    // With five members, a better new player pushes the fifth out.
    club.Members[5] = Member("Last", -9.0, 1, 0);
    // Star's 9.0 takes slot 1 and the others shift down; Last at -9 drops out and New (-3) becomes
    // fifth.
    u = UpdateMember(club, Member("Star", 9.0, 1, 180, "s"), false, 180);
    EXPECT_EQ(u.NewSlot, 1);
    EXPECT_EQ(Trim(club.Members[5].Name()), "New");
    // And a worse one finds no place.
    u = UpdateMember(club, Member("Weak", -50.0, 1, -999, "w"), false, -999);
    // Weak's -50 is below the fifth member's -3, so no slot is given and the club is unchanged.
    EXPECT_EQ(u.NewSlot, 0);
    EXPECT_EQ(FindMember(club, "Weak"), 0);
}

TEST(MemberUpdate, SeriesEntersTheRecords) {
    ClubFile club = NewClubFile();
    club.Members[1] = Member("Ann", 1.0, 19, 100);
    for (std::size_t r = 1; r <= 10; ++r)
        club.Records[r] = MakeRecordLine("R" + std::to_string(r), static_cast<std::int32_t>(1000 - 100 * r));
    // Records hold 900, 800, ..., 0. A score equal to the tenth enters at place 10.
    MemberUpdate u = UpdateMember(club, Member("Ann", 1.0, 20, 0, "pw"), true, 0);
    // Ann's 0 ties the tenth record and takes place 10; the old 0 drops out and the ninth keeps
    // 100.
    EXPECT_EQ(u.SeriesPlace, 10);
    EXPECT_EQ(u.SeriesScore, 0);
    EXPECT_EQ(Trim(club.Records[10].Name()), "Ann");
    EXPECT_EQ(club.Records[9].Score(), 100);

    // A lower one does not enter; the series score starts again at 0 anyway.
    u = UpdateMember(club, Member("Ann", 1.0, 40, -1, "pw"), true, -1);
    EXPECT_EQ(u.SeriesPlace, 0);
    EXPECT_EQ(u.SeriesScore, -1);
    EXPECT_EQ(Trim(club.Records[10].Name()), "Ann");
    EXPECT_EQ(club.Members[1].SeriesScore(), 0);
    EXPECT_EQ(club.Members[1].Games(), 40);

    // The best score shifts every record down; the tenth drops out.
    u = UpdateMember(club, Member("Ann", 1.0, 60, 950, "pw"), true, 950);
    EXPECT_EQ(u.SeriesPlace, 1);
    EXPECT_EQ(club.Records[1].Score(), 950);
    EXPECT_EQ(club.Records[2].Score(), 900);
    EXPECT_EQ(club.Records[10].Score(), 100);

    // Empty records take any score.
    ClubFile fresh = NewClubFile();
    u = UpdateMember(fresh, Member("Neg", -2.0, 20, -300, "n"), true, -300);
    EXPECT_EQ(u.SeriesPlace, 1);
    // The record line is the name padded so that the right-aligned score ends at character 26.
    EXPECT_EQ(fresh.Records[1].Text, "Neg                   -300");
}

TEST(ClubTable, CaptionsAndShortening) {
    ClubFile club = NewClubFile();
    club.Members[1] = Member("Anna Karenina Long N", 1.234, 47, 88);
    club.Records[1] = MakeRecordLine("Ann", 345);
    const auto narrow = [](const std::string& text) { return static_cast<int>(text.size()) * 9; };
    // Table 1 heads its columns Games and Score; table 2 shows the full game count and the rating
    // with two decimals and a comma. Empty slots show '#' columns.
    ClubTable table = MakeClubTable(club, 1, narrow, narrow);
    EXPECT_EQ(table.MemberCaptions[1], "Anna Karenina Long N      7        88");
    EXPECT_EQ(table.MemberCaptions[2], "####################    ###    ######");
    EXPECT_EQ(table.RecordCaptions[1], "Ann                   345");
    EXPECT_EQ(table.Heading, " The members of club    Games    Score ");

    table = MakeClubTable(club, 2, narrow, narrow);
    EXPECT_EQ(table.MemberCaptions[1], "Anna Karenina Long N       47    1,23");

    // Too wide: name characters go from the 20th back, and "..." shows the cut.
    const auto wide = [](const std::string& text) { return static_cast<int>(text.size()) * 12; };
    // At 12 per character the 37-character member caption measures 444 and is cut to 30 characters
    // (360). The record caption loses 5 of its 19 blanks, going from 26 to 20 characters.
    table = MakeClubTable(club, 1, wide, wide);
    EXPECT_EQ(table.MemberCaptions[1], "Anna Karen...      7        88");
    // Blanks alone are cut without a mark.
    EXPECT_EQ(table.RecordCaptions[1], "Ann" + std::string(14, ' ') + "345");
}

}  // namespace
}  // namespace rovan
