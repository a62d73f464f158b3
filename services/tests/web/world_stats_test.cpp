// World lists, statistics, the directory and the public address over HTTP.

#include "service_fixture.h"

namespace rovan::services::testing {
namespace {

// Exercises the world list, statistics and directory calls over HTTP through the fixture's Post
// and Get, which run with rate limits on. Result builds a world result body with a fixed city,
// country and trailing fields, so tests vary only the list number, nick and score. Each reply is
// checked byte for byte against the wire format.
class WorldAndStats : public ServiceFixture {};

QByteArray Result(const QByteArray& gid, const QByteArray& nick, int score) {
    return "gid=" + gid + "&nick=" + nick + "&city=Oslo&country=1-030&score=" + QByteArray::number(score) +
           "&R7=W&R8=5.7f&R9=&R10=*";
}

TEST_F(WorldAndStats, WorldResultsKeepEachNicksBestAndAnswerThePlace) {
    EXPECT_EQ(Call("/world", "gid=29"), "$*");
    EXPECT_EQ(Call("/world", Result("29", "ann", 120)), "$1");
    EXPECT_EQ(Call("/world", Result("29", "ben", 300)), "$1");
    // The reply gives the place of ann's kept entry: 120, behind ben's 300.
    EXPECT_EQ(Call("/world", Result("29", "ann", 50)), "$2");   // a lower score keeps the old entry
    EXPECT_EQ(Call("/world", Result("29", "cid", 120)), "$3");  // equal scores: the earlier first
    EXPECT_EQ(Call("/world", Result("129", "dan", 10)), "$1");  // another list
    // Each entry is "$place gid score nick country city", then R7, R8 and two '#' fields, and it
    // ends in '*'.
    EXPECT_EQ(Call("/world", "gid=29"),
              "$1 29 300 ben 1-030 Oslo W 5.7f # #*$2 29 120 ann 1-030 Oslo W 5.7f # #*$3 29 120 cid 1-030 Oslo W "
              "5.7f # #*");
    EXPECT_EQ(Call("/world", "rgid=29"), "$4");
    // Naming a nick and city returns that nick's entry alone; an unknown nick gets "no".
    EXPECT_EQ(Call("/world", "gid=29&nick=ann&city=Oslo"), "$2 29 120 ann 1-030 Oslo W 5.7f # #*");
    EXPECT_EQ(Call("/world", "gid=29&nick=zed&city=Oslo"), "no");
}

TEST_F(WorldAndStats, TheWorldListStopsAtTen) {
    // Scores run from 0 to 11; only ten entries come back, led by p11 with 11.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Call("/world", Result("29", "p" + QByteArray::number(i), i)).startsWith("$"));
    const QByteArray list = Call("/world", "gid=29");
    EXPECT_EQ(list.count('$'), 10);
    EXPECT_TRUE(list.startsWith("$1 29 11 p11 "));
}

TEST_F(WorldAndStats, AMalformedResultIsRefusedAndNotCounted) {
    // Four malformed results: a score with a letter, a nick with a space, list number 0, and a
    // city holding '$', the reply's entry marker.
    for (const QByteArray& body :
         {QByteArray(Result("29", "ann", 1)).replace("score=1", "score=1x"), QByteArray(Result("29", "a n", 1)),
          QByteArray(Result("0", "ann", 1)), QByteArray(Result("29", "ann", 1)).replace("city=Oslo", "city=Os$lo")})
        ExpectRefusal(Post("/world", body), 400);
    // None of the four refused results was counted.
    EXPECT_EQ(Call("/world", "rgid=29"), "$0");
}

TEST_F(WorldAndStats, WorldResultsAreLimitedPerAddress) {
    // Thirty results from one address are accepted; the thirty-first gets 429.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(Call("/world", Result("29", "n" + QByteArray::number(i), i)).startsWith("$"));
    ExpectRefusal(Post("/world", Result("29", "late", 1)), 429);
}

TEST_F(WorldAndStats, CountersLikesAndGameReportsAddUp) {
    // An unused list answers all zeros, with '#' where the liked nick later appears.
    EXPECT_EQ(Call("/stat", "gid=29"), "$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 0*");
    EXPECT_EQ(Call("/stat", "gid=29&stat1=1&stat2=1"), "$1ok#");
    // A second unique start from the same address the same day is answered but not counted.
    EXPECT_EQ(Call("/stat", "gid=29&stat1=1&stat2=1"), "$1ok#");
    EXPECT_EQ(Call("/stat", "gid=29&stat1=1&stat2=0"), "$1ok#");
    EXPECT_EQ(Call("/stat", "gid=29&R1=1&R2=0&R3=0&R4=40&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"), "$1ok#");
    EXPECT_EQ(Call("/stat", "gid=29&R1=1&R2=1&R3=25&R4=0&R5=1&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"), "$1ok#");
    EXPECT_EQ(Call("/stat", "gid=29&stat3=1&stat4=Fan"), "$1ok#");
    // One like per nick, and one a day per address.
    ExpectRefusal(Post("/stat", "gid=29&stat3=1&stat4=Fan"), 409);
    // The same nick liking twice gets 409; a different nick from the same address on the same day
    // gets 429.
    ExpectRefusal(Post("/stat", "gid=29&stat3=1&stat4=Other"), 429);
    ExpectRefusal(Post("/stat", "gid=29&stat3=1&stat4=Incognito"), 400);
    EXPECT_EQ(Call("/stat", "gid=29"), "$3 1 1 Fan 2 1 25 40 1 0 0 0 0 0 0 0 0 0*");
}

TEST_F(WorldAndStats, GameReportsBeyondTheirRangeAreRefused) {
    const QByteArray tail = "&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0";
    // An R1 of 2, a negative R3 and an R3 of 999999999 are each out of range.
    for (const QByteArray& head : {QByteArray("gid=29&R1=2&R2=0&R3=0&R4=0"), QByteArray("gid=29&R1=1&R2=0&R3=-5&R4=0"),
                                   QByteArray("gid=29&R1=1&R2=0&R3=999999999&R4=0")})
        ExpectRefusal(Post("/stat", head + tail), 400);
    // The stats stay as they were before any report.
    EXPECT_EQ(Call("/stat", "gid=29"), "$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 0*");
}

TEST_F(WorldAndStats, TheDirectoryNamesTheServicesAndGetIpTheCaller) {
    const HttpResult directory = Get("/directory.txt");
    ASSERT_EQ(directory.Status, 200);
    // Url("") is the service's own base address.
    const QByteArray base = Url("");
    for (const QByteArray& entry :
         {"WTGamesPatt=" + base + "/world#", "StatPath=" + base + "/stat#", "AccPath=" + base + "/acc#"})
        EXPECT_TRUE(directory.Body.contains(entry)) << entry.toStdString();
    EXPECT_FALSE(directory.Body.contains("WTGamesPause"));
    // The body is the caller's address and nothing else.
    EXPECT_EQ(Get("/get_ip.php").Body, "127.0.0.1");
}

}  // namespace
}  // namespace rovan::services::testing
