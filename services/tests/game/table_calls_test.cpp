// The table service inside rovan-services over HTTP on 127.0.0.1: the table
// list, the server's welcome line, the seats and their registration under the
// login's session, the standings, places and top tens; and a whole game from
// the seats taken at the service to the standings read back from it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include "bot_client.h"
#include "game/game_server.h"
#include "service_fixture.h"

namespace rovan::services::testing {
namespace {

using game::testing::BotClient;

// Each test player keeps its own network access manager. Calls made as that player swap it in as
// the fixture's current client, so sessions never mix between players.
class TableCalls : public ServiceFixture {
protected:
    // A registered, logged-in player on a machine of its own.
    struct Player {
        // The client that logged in, which carries this player's session.
        std::unique_ptr<QNetworkAccessManager> Jar;
    };
    // Registers with the current client, then logs in on a fresh one; a login reply starts with
    // "$". The logged-in client moves into the Player, and another fresh client is made so that
    // later plain calls have no session.
    Player Login(const QByteArray& nick) {
        EXPECT_EQ(Call("/acc", RegisterBody(nick)), "ok");
        NewClient();
        EXPECT_TRUE(Call("/acc", "nick=" + nick + "&pw=secret1&label0=0").startsWith("$"));
        Player p{std::move(Client)};
        NewClient();
        return p;
    }
    // Swapping twice puts the player's client in place for exactly one call and gives the fixture
    // its own client back.
    QByteArray As(Player& p, const QByteArray& path, const QByteArray& body) {
        std::swap(Client, p.Jar);
        const QByteArray reply = Call(path, body);
        std::swap(Client, p.Jar);
        return reply;
    }
    // `code` goes into "can": the tests use 1 to take a seat, 2 to give up one's own seat and 0 to
    // clear a seat. SeatBody(3, 1, 1, "alice") starts
    // "client4on1=0&gid=29&num=3&can=1&nick1=alice". The score, kon, rating and address fields
    // carry values the service does not store, as the seat read in the first test shows.
    static QByteArray SeatBody(int table, int seat, int code, const QByteArray& nick, const QByteArray& form = "4") {
        const QByteArray n = QByteArray::number(seat);
        return "client" + form + "on" + n + "=0&gid=29&num=" + QByteArray::number(table) +
               "&can=" + QByteArray::number(code) + "&nick" + n + "=" + nick + "&score" + n + "=999&kon" + n +
               "=5&rating" + n + "=3000&country" + n + "=1-010&city" + n + "=Paris&sex" + n + "=M&ip" + n + "=1.2.3.4";
    }
    QByteArray Take(Player& p, int table, int seat, const QByteArray& nick) {
        return As(p, "/tables", SeatBody(table, seat, 1, nick));
    }
    // Sent with the fixture's client, which has no session.
    QByteArray ReadSeat(int table, int seat) {
        return Call("/tables", "readclient" + QByteArray::number(seat) + "=0&gid=29&num=" + QByteArray::number(table));
    }
    // Marks the table as served at loopback on `port` and seen now. The table list then gives its
    // address until seen_at is cleared.
    void Serve(int table, int port) {
        ASSERT_TRUE(Server->Db()
                        .Run("UPDATE game_tables SET ip = '127.0.0.1', port = ?, seen_at = ? WHERE table_no = ?",
                             {port, QDateTime::currentSecsSinceEpoch(), table})
                        .Ok);
    }
};

TEST_F(TableCalls, SeatsAreTakenInOrderByTheLoggedInPlayerWithTheStandingsOfTheService) {
    Player alice = Login("alice"), bob = Login("bob"), carol = Login("carol");
    EXPECT_EQ(Take(alice, 3, 1, "alice"), "ok");
    // The record holds the service's numbers and the request's address, not the caller's.
    EXPECT_EQ(ReadSeat(3, 1), "$alice 0 0 1500 1-010 Paris M 127.0.0.1");
    EXPECT_EQ(Take(bob, 3, 1, "bob"), "is");
    ExpectRefusal(Post("/tables", SeatBody(3, 3, 1, "bob")), 403);  // no session on this machine
    // Seats are taken in order: seat 3 is refused while seat 2 is free.
    EXPECT_TRUE(Take(bob, 3, 3, "bob").startsWith("no"));           // seat 2 is still free
    EXPECT_TRUE(Take(bob, 3, 2, "alice").startsWith("no"));         // another player's nick
    EXPECT_EQ(Take(bob, 3, 2, "bob"), "ok");
    EXPECT_EQ(Take(alice, 5, 1, "alice"), "is");  // one seat per player
    // Carol may not clear a seat of a table whose earlier seats are held ...
    EXPECT_TRUE(As(carol, "/tables", SeatBody(3, 2, 0, "X")).startsWith("no"));
    // ... nor give up a seat that is not hers.
    EXPECT_TRUE(As(carol, "/tables", SeatBody(3, 1, 2, "X")).startsWith("no"));
    // Alice leaves seat 1; bob's seat 2 is left behind and may be cleared.
    EXPECT_EQ(As(alice, "/tables", SeatBody(3, 1, 2, "X")), "ok");
    // Form "3" in the field name is accepted for clearing too.
    EXPECT_EQ(As(carol, "/tables", SeatBody(3, 2, 0, "X", "3")), "ok");
    // A free seat reads back as placeholders.
    EXPECT_EQ(ReadSeat(3, 2), "$X 0 0 0 X X M X");
    // No seat changes while the table's game is on.
    EXPECT_EQ(Take(carol, 3, 1, "carol"), "ok");
    // The game is marked as on directly in the database, with no game server running.
    Server->Db().Run("UPDATE game_tables SET playing = 1 WHERE table_no = 3");
    EXPECT_TRUE(As(carol, "/tables", SeatBody(3, 1, 2, "X")).startsWith("no"));
}

TEST_F(TableCalls, TheListGivesTenTablesFromTenDownWithTheAddressOfEachServedTable) {
    Player alice = Login("alice");
    Serve(1, 25701);
    Serve(7, 40007);
    ASSERT_EQ(Take(alice, 7, 1, "alice"), "ok");
    const QByteArray list = Call("/tables", "readtable410=29&gid=29");
    const QList<QByteArray> records = list.split('*');
    ASSERT_EQ(records.size(), 11) << list.toStdString();  // ten records and what follows the last "*"
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(records[i].startsWith('$'));
        // Each record carries 38 space-separated fields.
        EXPECT_EQ(records[i].mid(1).split(' ').size(), 38) << records[i].toStdString();
    }
    EXPECT_TRUE(records[0].startsWith("$10 0.0.0.0 0 X ")) << records[0].toStdString();
    EXPECT_TRUE(records[3].startsWith("$7 127.0.0.1 40007 Y 0 Y alice 0 0 1500 ")) << records[3].toStdString();
    EXPECT_TRUE(records[9].startsWith("$1 127.0.0.1 25701 Y ")) << records[9].toStdString();
    EXPECT_EQ(Call("/tables", "serverinforead=0&gid=29"), "$Y Welcome_to_the_world_online_tournament!");
    // A table whose server stopped beating is no longer given out.
    Server->Db().Run("UPDATE game_tables SET seen_at = 0");
    // With seen_at cleared, table 1 lists like a table that was never served.
    EXPECT_TRUE(Call("/tables", "readtable410=29&gid=29").contains("$1 0.0.0.0 0 X "));
    EXPECT_TRUE(Call("/tables", "serverinforead=0&gid=29").startsWith("$X "));
}

// Player pi has score 10i, kon 13-i and rating 1500+i. p4 therefore has 40, 9 and 1504.
TEST_F(TableCalls, StandingsPlacesAndTopTens) {
    for (int i = 1; i <= 12; ++i)
        Server->Db().Run(
            "INSERT INTO game_standings (nick, score, kon, rating, country, city, sex) VALUES (?, ?, ?, ?, "
            "'1-010', 'Paris', 'W')",
            {QStringLiteral("p%1").arg(i), i * 10, 13 - i, 1500 + i});
    EXPECT_EQ(Call("/tables", "readrating29=0&nick=p4"), "$40 9 1504");
    EXPECT_FALSE(Call("/tables", "readrating29=0&nick=nobody").contains('$'));
    // p5 to p12, eight players, score above 40, so 40 takes place 9.
    EXPECT_EQ(Call("/tables", "places29=0&score1=40"), "$9");
    // The most kon anyone has is p1's 12, so place 1.
    EXPECT_EQ(Call("/tables", "placek29=0&kon1=12"), "$1");
    // A rating of 1400 is below all twelve, so place 13.
    EXPECT_EQ(Call("/tables", "placer29=0&rating1=1400"), "$13");
    const QByteArray top = Call("/tables", "top10s29=0&nick=z");
    const QList<QByteArray> records = top.split('*');
    ASSERT_EQ(records.size(), 11);
    // Sorted by score: p12 with 120 comes first and p3 with 30 comes tenth.
    EXPECT_EQ(records[0], "$1 p12 Paris 1-010 W 120");
    EXPECT_EQ(records[9], "$10 p3 Paris 1-010 W 30");
    EXPECT_TRUE(Call("/tables", "top10k29=0&nick=z").startsWith("$1 p1 Paris 1-010 W 12*"));
}

TEST_F(TableCalls, AGameFromTheSeatsTakenHereToTheStandingsReadBackHere) {
    std::vector<Player> players;
    for (const char* nick : {"north", "south", "east", "west"}) players.push_back(Login(nick));
    QString error;
    // The game server uses the service's own database, so its table rows and finished games land
    // where the service's calls read them.
    auto serverDb = Database::Open(Server->Options().DatabaseUrl, Data.path(), &error);
    ASSERT_TRUE(serverDb) << error.toStdString();
    game::GameServer gameServer(*serverDb);
    game::ServerConfig config;
    config.Listen = QHostAddress::LocalHost;
    config.Verbose = false;
    bool started = false;
    for (int attempt = 0; attempt < 8 && !started; ++attempt) {
        // Tries spread by pid and attempt: with pid 1234, 1234 % 500 = 234 and the first try is
        // 21000 + 234*40 = 30360; each retry adds 997.
        config.BasePort = 21'000 + attempt * 997 + static_cast<int>(QCoreApplication::applicationPid() % 500) * 40;
        started = gameServer.Start(config, &error);
    }
    ASSERT_TRUE(started) << error.toStdString();

    const QByteArray list = Call("/tables", "readtable410=29&gid=29");
    // Table 4 is served at base + 4 only once the game server has written its row to the shared
    // database.
    const QByteArray expected = "$4 127.0.0.1 " + QByteArray::number(config.BasePort + 4) + " Y 0 Y";
    ASSERT_TRUE(list.contains(expected)) << list.toStdString();
    const QByteArray nicks[] = {"north", "south", "east", "west"};
    for (int s = 1; s <= 4; ++s) ASSERT_EQ(Take(players[static_cast<std::size_t>(s - 1)], 4, s, nicks[s - 1]), "ok");

    std::vector<std::unique_ptr<BotClient>> bots;
    for (int s = 1; s <= 4; ++s) {
        BotClient::Options o;
        o.Table = 4;
        o.Seat = s;
        o.Port = static_cast<quint16>(config.BasePort + 4);
        o.Seed = static_cast<std::uint64_t>(s);
        bots.push_back(std::make_unique<BotClient>(o));
        bots.back()->Connect();
    }
    QElapsedTimer clock;
    clock.start();
    auto finished = [&] {
        for (const auto& b : bots)
            if (!b->Finished()) return false;
        return true;
    };
    while (!finished() && clock.elapsed() < 30'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(finished());
    const auto totals = bots[0]->Model().Totals();
    for (int s = 1; s <= 4; ++s) {
        const QByteArray standing = Call("/tables", "readrating29=0&nick=" + nicks[s - 1]);
        // Each standing starts with the player's game total and a kon of 1 for the one game
        // played.
        EXPECT_TRUE(standing.startsWith("$" + QByteArray::number(totals[s]) + " 1 ")) << standing.toStdString();
    }
    // After the game, seat 1 is free again.
    EXPECT_EQ(ReadSeat(4, 1), "$X 0 0 0 X X M X");
    // Each record ends with '*', so four stars mean four players in the standings.
    EXPECT_EQ(Call("/tables", "top10k29=0&nick=z").count('*'), 4);
}

}  // namespace
}  // namespace rovan::services::testing
