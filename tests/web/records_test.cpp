// The records of the services read from their replies, the keys of the
// requests, and the account game's arithmetic.

#include "web/records.h"

#include <gtest/gtest.h>

namespace rovan::web {
namespace {

// Collects the keys in order so tests compare names and order, not values.
std::vector<std::string> Keys(const KeyValues& pairs) {
    std::vector<std::string> keys;
    for (const auto& p : pairs) keys.push_back(p.first);
    return keys;
}

// Key lists are compared whole, so adding, dropping or reordering a key fails here.
TEST(Requests, KeepTheirKeyOrderAndTheRecordKeyInFrontOfOperations) {
    EXPECT_EQ(Keys(LoginRequest("ann", "pass")), (std::vector<std::string>{"nick", "pw", "label0"}));
    EXPECT_EQ(Keys(ReadAccountRecordRequest("a", "b")), (std::vector<std::string>{"nick", "pw", "crdrovan4best"}));
    EXPECT_EQ(
        Keys(SaveAccountRecordRequest("a", "b", {})),
        (std::vector<std::string>{"nick", "pw", "crdrovan4kon", "crdrovan4best", "crdrovan4rating", "crdrovan4ses",
                                  "crdrovan4konl", "crdrovan4score", "crdrovan4R1", "crdrovan4R2"}));
    // Plain style writes 12.5 as "12.5" with no escaping.
    EXPECT_EQ(BuildBody(BodyStyle::Plain, RatingPlaceRequest(12.5)), "crdrovan4rating=12.5");
    EXPECT_EQ(Keys(RegisterRequest({})).size(), 14u);
    EXPECT_EQ(Keys(SaveProfileRequest("a", {})).size(), 16u);
    EXPECT_EQ(Keys(SaveProfileRequest("a", {}))[2], "namei");
    const std::string world =
        BuildBody(BodyStyle::Plain, SendWorldResultRequest({29, "ann", "Oslo", "1-033", "W", 120}));
    // The fifth argument "W" goes out as R7, after score, followed by fixed fields and a closing
    // "*".
    EXPECT_EQ(world, "gid=29&nick=ann&city=Oslo&country=1-033&score=120&R7=W&R8=5.7f&R9=0&R10=0*");
    EXPECT_EQ(BuildBody(BodyStyle::Plain, InstallationRequest(29, true)), "gid=29&stat1=1&stat2=1");
    EXPECT_EQ(ServiceGameId(29), 29);
    // 29 passes through unchanged; 81 becomes 801.
    EXPECT_EQ(ServiceGameId(81), 801);
}

TEST(Login, ReadsTheRecordOverTheClearedOneAndRefusesOnNo) {
    // The nick comes from the argument; the record after "$" gives City Paris, Country1 1-013, Sex
    // W, DateR 01.02.2024 and R06 7 from the last token.
    const auto user = ParseLogin("$Paris 1-013 France W ann@x.fr 01.02.2024 xxx xxx xxx 0 0 7", "ann", "pw12");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Nick, "ann");
    EXPECT_EQ(user->City, "Paris");
    EXPECT_EQ(user->Country1, "1-013");
    EXPECT_EQ(user->Sex, "W");
    EXPECT_EQ(user->DateR, "01.02.2024");
    EXPECT_EQ(user->R06, 7);
    // Fields that do not occur keep the cleared values.
    const auto shortRecord = ParseLogin("$Oslo", "bo", "pw12");
    ASSERT_TRUE(shortRecord);
    EXPECT_EQ(shortRecord->Sex, "#");
    EXPECT_EQ(shortRecord->DateR, "00.00.0000");
    EXPECT_FALSE(ParseLogin("no", "a", "b"));
    EXPECT_FALSE(ParseLogin("", "a", "b"));
    // A plain "no", an empty reply and a page without "$" all give no user.
    EXPECT_FALSE(ParseLogin("<html>", "a", "b"));
    // A country token "Unknown" inside the record is no refusal.
    EXPECT_TRUE(ParseLogin("$Town Unknown 1-000 M a@b.c", "a", "b"));
}

TEST(Profile, KeepsBlanksInsideFieldsAndPadsMissingOnes) {
    // Fields split on "~", not on blanks; "$" opens and closes the record, and trailing fields
    // that never occur come back empty.
    const auto info = ParseProfile("$Ann Marie~Lee~Plays at night~~a@b.c$");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name1, "Ann Marie");
    EXPECT_EQ(info->About, "Plays at night");
    EXPECT_EQ(info->EMailO, "a@b.c");
    EXPECT_EQ(info->YouTube, "");
    EXPECT_FALSE(ParseProfile("no"));
}

TEST(AccountRecord, ReadsItsFieldsAndRefusesAnImpossibleSeries) {
    // Blank-separated after "$": Kon 12, Best 340, Rating 3.25 from the comma form "3,25",
    // Sessions 1, KonL 11, Score 95.
    const auto g = ParseAccountRecord("$12 340 3,25 1 11 95 0 #");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Kon, 12);
    EXPECT_EQ(g->Best, 340);
    EXPECT_DOUBLE_EQ(g->Rating, 3.25);
    EXPECT_EQ(g->Sessions, 1);
    EXPECT_EQ(g->KonL, 11);
    EXPECT_EQ(g->Score, 95);
    EXPECT_FALSE(ParseAccountRecord("$1 0 0 0 20 0 0 #"));  // a series has at most 19 games before this one
    EXPECT_FALSE(ParseAccountRecord("$-5 0 0 0 0 0 0 #"));
    EXPECT_FALSE(ParseAccountRecord("no"));
    // A cut record keeps what it has, Kon 7, and leaves the missing KonL at zero.
    const auto truncated = ParseAccountRecord("$7 1");
    ASSERT_TRUE(truncated);
    EXPECT_EQ(truncated->Kon, 7);
    EXPECT_EQ(truncated->KonL, 0);
}

TEST(TopTen, TakesTheLaterCountryAndACommaRating) {
    // Records end with "*"; the first has two countries and keeps the later, 2-005, and both
    // "12,5" and "3.5" read as ratings.
    const auto list = ParseTopTen("$1 ann Oslo 1-001 2-005 W 12,5*$2 bo Rome 1-020  M 3.5*");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Country, "2-005");
    EXPECT_DOUBLE_EQ(list[0].Rating, 12.5);
    // The double blank yields an empty field, so blanks separate fields one by one and Sex still
    // reads M.
    EXPECT_EQ(list[1].Country, "1-020");  // an empty later field leaves the first
    EXPECT_EQ(list[1].Sex, "M");
}

TEST(WorldList, ReadsPlacesAndStopsAtTen) {
    std::string reply;
    // Record i reads "$i 29 (1000 - i) nicki 1-001 City M 5.7f 0 0*", giving fifteen entries of
    // which only ten may come back.
    for (int i = 1; i <= 15; ++i)
        reply += "$" + std::to_string(i) + " 29 " + std::to_string(1000 - i) + " nick" + std::to_string(i) +
                 " 1-001 City M 5.7f 0 0*";
    const auto list = ParseWorldList(reply);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0].Place, 1);
    EXPECT_EQ(list[0].Score, 999);
    EXPECT_EQ(list[9].Nick, "nick10");
    EXPECT_EQ(list[0].R07, "M");
    EXPECT_TRUE(ParseWorldList("").empty());
    // An empty reply and a record cut before the nick both give no entries.
    EXPECT_TRUE(ParseWorldList("$1 29*").empty());  // a record without a nick is no entry
}

TEST(Statistics, ReadsTheEighteenFieldsAndFailsOnAShortRecord) {
    // Eighteen fields: Stat1 100, two more numbers, Stat4 ann, StatX[1] to StatX[6] as 1 to 6, six
    // zeros, then StatY 9 and StatZ 8.
    const auto s = ParseStatistics("$100 80 7 ann 1 2 3 4 5 6 0 0 0 0 0 0 9 8*");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Stat1, 100);
    EXPECT_EQ(s->Stat4, "ann");
    EXPECT_EQ(s->StatX[1], 1);
    EXPECT_EQ(s->StatX[6], 6);
    EXPECT_EQ(s->StatY, 9);
    EXPECT_EQ(s->StatZ, 8);
    // Two fields are too few, and text without "$" fails too.
    EXPECT_FALSE(ParseStatistics("$1 2*"));
    EXPECT_FALSE(ParseStatistics("no connect"));
}

TEST(Balance, IsTheIntegerAfterTheFirstDollarAndNoAnywhereFails) {
    EXPECT_EQ(ParseBalance("$250$"), 250);
    EXPECT_EQ(ParseBalance("$250"), 250);
    EXPECT_EQ(ParseBalance("$-3"), -3);
    // A "no" after the number fails, as do a non-number, "$$", and a number with no "$".
    EXPECT_FALSE(ParseBalance("$250 no"));
    EXPECT_FALSE(ParseBalance("$abc"));
    EXPECT_FALSE(ParseBalance("$$"));
    EXPECT_FALSE(ParseBalance("250"));
}

// Charging an empty record makes Kon 1 and Rating 1/20 − 200 = −199.95; finishing with 100 gives
// 100 / 1 + 1/20 = 100.05, with KonL 1 and Score 100.
TEST(AccountGame, AFirstWinOfOneHundredGivesOneHundredPointZeroFive) {
    const TVokGame start{};  // Kon 0
    const TVokGame charged = ChargeGame(start);
    EXPECT_EQ(charged.Kon, 1);
    EXPECT_NEAR(charged.Rating, 1.0 / 20 - 200, 1e-9);
    const TVokGame end = FinishGame(charged, start, 100, 100);
    EXPECT_EQ(end.Kon, 1);
    EXPECT_NEAR(end.Rating, 100.05, 1e-9);
    EXPECT_EQ(end.KonL, 1);
    EXPECT_EQ(end.Score, 100);
}

// Kon 39 with KonL 19 makes this the twentieth game of the series; start.Rating is an average of 5
// plus 39/20.
TEST(AccountGame, TheTwentiethGameClosesTheSeriesAndKeepsTheBetterBest) {
    TVokGame start;
    start.Kon = 39;
    start.Rating = 39.0 / 20 + 5;
    start.KonL = 19;
    start.Score = 300;
    start.Best = 250;
    start.Sessions = 1;
    const TVokGame charged = ChargeGame(start);
    EXPECT_EQ(charged.KonL, 0);  // a game left unfinished ends the series
    const TVokGame end = FinishGame(charged, start, 40, 340);
    EXPECT_EQ(end.KonL, 0);
    EXPECT_EQ(end.Score, 0);
    // Closing the series puts KonL and Score back to 0 and raises Sessions from 1 to 2.
    EXPECT_EQ(end.Sessions, 2);
    EXPECT_EQ(end.Best, 340);
    EXPECT_EQ(end.Kon, 40);
    // 39 games averaging 5, then one of 40: (39 * 5 + 40) / 40 = 5.875, plus 40 / 20.
    EXPECT_NEAR(end.Rating, 2.0 + 5.875, 1e-9);
    start.Best = 900;
    // Best keeps the larger value: 340 beats 250, but 900 stays against 340.
    EXPECT_EQ(FinishGame(charged, start, 40, 340).Best, 900);
}

TEST(AccountGame, AChargeThatNeverReachedTheAccountIsNotRefunded) {
    const TVokGame start{};
    // The stored record still holds no game: the end adds the game itself.
    const TVokGame end = FinishGame(start, start, 100, 100);
    EXPECT_EQ(end.Kon, 1);
    EXPECT_NEAR(end.Rating, 100.05, 1e-9);
}

TEST(GameStatistics, CountOnlyLocalScoresAndTheSeries) {
    // A local game with −35 sets fields 1 and 2 to 1, leaves 3 at 0 and puts 35 in field 4.
    const auto local = GameStatisticsFields({true, true, -35, false, false});
    EXPECT_EQ(local[1], 1);
    EXPECT_EQ(local[2], 1);
    EXPECT_EQ(local[3], 0);
    EXPECT_EQ(local[4], 35);
    // With the first flag false, fields 2 and 3 stay 0, and the fourth flag sets field 5 to 1.
    const auto lan = GameStatisticsFields({false, true, 80, true, false});
    EXPECT_EQ(lan[2], 0);
    EXPECT_EQ(lan[3], 0);
    EXPECT_EQ(lan[5], 1);
}

TEST(Board, DynamicIqIsTheShareOfThePeoplesLosses) {
    TVokStat s;
    // An empty statistics record gives 0.
    EXPECT_EQ(DynamicIq(s), 0);
    s.StatX[3] = 1;
    s.StatX[4] = 3;
    // StatX[3] of 1 and StatX[4] of 3 give 75, which is 3 out of 1 + 3 as a percentage.
    EXPECT_EQ(DynamicIq(s), 75);
}

}  // namespace
}  // namespace rovan::web
