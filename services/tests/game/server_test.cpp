// The game server over real TCP on 127.0.0.1, in one process: a server with
// its SQLite database in a temporary folder and four test players per table.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "bot_client.h"
#include "game/game_server.h"

namespace rovan::game {
namespace {

using testing::BotClient;
using testing::EndSeen;
using testing::Fault;

// Runs the event loop until `done` or the time is up; false on time-out.
template <typename Done>
bool RunUntil(Done done, int ms = 20'000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        QString error;
        // PostgreSQL when ROVAN_TEST_PG names one (a schema of this test's
        // own, dropped at its end), else SQLite in the temporary folder.
        QString url = qEnvironmentVariable("ROVAN_TEST_PG");
        if (!url.isEmpty()) {
            Schema = QStringLiteral("g_%1").arg(std::random_device{}() % 1'000'000'000u);
            url += (url.contains('?') ? "&schema=" : "?schema=") + Schema;
        }
        Db = services::Database::Open(url, Folder.path(), &error);
        ASSERT_TRUE(Db) << error.toStdString();
        ServerConfig config;
        config.Listen = QHostAddress::LocalHost;
        config.Verbose = qEnvironmentVariableIsSet("ROVAN_TEST_VERBOSE");
        config.Limits.MoveMs = 2'000;
        config.Limits.GraceMs = 500;
        config.Limits.HelloMs = 1'500;
        config.Limits.ChatLines = 5;
        Adjust(config.Limits);
        // A base port picked at random; another one when it is taken.
        std::mt19937 pick(std::random_device{}());
        for (int attempt = 0; attempt < 8 && !Server; ++attempt) {
            config.BasePort = 20'000 + static_cast<int>(pick() % 30'000);
            auto server = std::make_unique<GameServer>(*Db);
            if (server->Start(config, &error)) Server = std::move(server);
        }
        ASSERT_TRUE(Server) << error.toStdString();
        Base = config.BasePort;
    }

    // A fixture of its own may change the limits before the server starts.
    virtual void Adjust(ServerLimits&) {}

    void TearDown() override {
        Server.reset();
        if (Db && !Schema.isEmpty()) Db->Run("DROP SCHEMA " + Schema + " CASCADE");
    }

    void Register(int table, int seat, const QString& nick) {
        ASSERT_TRUE(Db->Run("INSERT INTO game_seats (table_no, seat, nick, country, city, sex) VALUES (?, ?, ?, "
                            "'1-000', 'Town', 'M')",
                            {table, seat, nick})
                        .Ok);
    }
    QString Nick(int table, int seat) const { return QStringLiteral("t%1s%2").arg(table).arg(seat); }

    // Four players seated and connected; `faulty` breaks the rules.
    std::vector<std::unique_ptr<BotClient>> Seat(int table, int faulty = 0, Fault fault = Fault::None, int round = 1,
                                                 bool fragmented = false) {
        std::vector<std::unique_ptr<BotClient>> bots;
        for (int seat = 1; seat <= 4; ++seat) {
            Register(table, seat, Nick(table, seat));
            BotClient::Options o;
            o.Table = table;
            o.Seat = seat;
            o.Port = static_cast<quint16>(Base + table);
            o.Seed = static_cast<std::uint64_t>(table * 10 + seat + Games);
            o.Fragmented = fragmented;
            o.ChatRounds = ChatRounds;
            if (seat == faulty) {
                o.Break = fault;
                o.BreakRound = round;
            }
            bots.push_back(std::make_unique<BotClient>(o));
        }
        for (auto& b : bots) b->Connect();
        ++Games;
        return bots;
    }

    static bool AllFinished(const std::vector<std::unique_ptr<BotClient>>& bots) {
        for (const auto& b : bots)
            if (!b->Finished()) return false;
        return true;
    }

    int Count(const QString& sql) {
        auto r = Db->Run(sql);
        return r.Next() ? r.Value(0).toInt() : -1;
    }

    void ExpectCompleteGame(int table) {
        auto bots = Seat(table);
        ASSERT_TRUE(RunUntil([&] { return AllFinished(bots); }, 60'000)) << "table " << table;
        const TableModel& first = bots[0]->Model();
        EXPECT_EQ(first.RoundNo(), first.GameLength());
        for (const auto& b : bots) {
            EXPECT_TRUE(b->Error().isEmpty()) << b->Error().toStdString();
            EXPECT_TRUE(b->Model().Complete());
            EXPECT_EQ(b->Model().Totals(), first.Totals());
        }
        EXPECT_EQ(bots[0]->End(), EndSeen::Reported);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(bots[i]->End(), EndSeen::SummedUp);
        // The database has the game with the totals the players counted.
        auto g = Db->Run(
            "SELECT total1, total2, total3, total4, nick1, rounds, report FROM game_games WHERE table_no = ? "
            "ORDER BY id DESC",
            {table});
        ASSERT_TRUE(g.Next());
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(g.Value(p - 1).toInt(), first.Totals()[p]);
        EXPECT_EQ(g.Value(4).toString(), Nick(table, 1));
        EXPECT_EQ(g.Value(5).toInt(), first.GameLength());
        // Player 1's own figures are kept beside the server's count.
        EXPECT_EQ(g.Value(6).toString().toStdString(), ReportBody(first.Totals()).substr(1));
        auto s = Db->Run("SELECT score FROM game_standings WHERE nick = ?", {Nick(table, 3)});
        ASSERT_TRUE(s.Next());
        // The seats are free for the next four.
        EXPECT_TRUE(RunUntil([&] { return !Server->Table(table)->Playing(); }));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM game_seats WHERE table_no = %1").arg(table)), 0);
    }

    QTemporaryDir Folder;
    QString Schema;
    std::unique_ptr<services::Database> Db;
    std::unique_ptr<GameServer> Server;
    int Base = 0;
    int Games = 0;
    int ChatRounds = 0;
};

class FullGame : public GameServerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullGame, FourPlayersPlayToTheEndAndTheServerCountsTheSameTotals) {
    ExpectCompleteGame(GetParam());
    // The same table plays again with four new players.
    ExpectCompleteGame(GetParam());
    EXPECT_EQ(Server->Stats().GamesCompleted, 2u);
    EXPECT_EQ(Count("SELECT kon FROM game_standings WHERE nick = 't" + QString::number(GetParam()) + "s1'"), 2);
}

// Tables 1-3 with the Eralash rounds, 4-5 without, 6-10 the short ordered game.
INSTANTIATE_TEST_SUITE_P(TableKinds, FullGame, ::testing::Values(2, 5, 8));

TEST_F(GameServerTest, RecordsSplitAcrossReadsAndSeveralInOneReadAreTakenWhole) {
    // Every player writes its records in 23-byte pieces a millisecond apart,
    // and a player's run of records (a card and the collect) in one burst.
    auto bots = Seat(6, 0, Fault::None, 1, true);
    ASSERT_TRUE(RunUntil([&] { return AllFinished(bots); }, 90'000));
    for (const auto& b : bots) {
        EXPECT_TRUE(b->Error().isEmpty()) << b->Error().toStdString();
        EXPECT_TRUE(b->Model().Complete());
    }
    EXPECT_EQ(Server->Stats().Violations, 0u);
}

struct FaultCase {
    const char* Name;
    Fault Break;
    int Table;
    int Seat;
    int Round;
    EndSeen Others;  // what the other three see
};

class FaultyPlayer : public GameServerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyPlayer, TheOthersGetTheEndRecordAndTheTablePlaysOnAfterwards) {
    const FaultCase& c = GetParam();
    auto bots = Seat(c.Table, c.Seat, c.Break, c.Round);
    ASSERT_TRUE(RunUntil([&] { return AllFinished(bots); })) << c.Name;
    for (int seat = 1; seat <= 4; ++seat) {
        const BotClient& b = *bots[static_cast<std::size_t>(seat - 1)];
        EXPECT_TRUE(b.Error().isEmpty()) << b.Error().toStdString();
        if (seat == c.Seat) {
            EXPECT_TRUE(b.Broke()) << "the fault never came";
            continue;
        }
        EXPECT_EQ(b.End(), c.Others) << "player " << seat;
        EXPECT_EQ(b.EndPlayer(), c.Seat) << "player " << seat;
        EXPECT_FALSE(b.Model().Complete());
    }
    // Nothing was recorded for the broken game, and the table is free again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM game_games"), 0);
    EXPECT_TRUE(RunUntil([&] { return !Server->Table(c.Table)->Playing(); }));
    ExpectCompleteGame(c.Table);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyPlayer,
                         ::testing::Values(FaultCase{"Garbage", Fault::Garbage, 1, 3, 2, EndSeen::Left},
                                           FaultCase{"IllegalCard", Fault::IllegalCard, 4, 2, 1, EndSeen::Left},
                                           FaultCase{"OutOfTurn", Fault::OutOfTurn, 7, 4, 1, EndSeen::Left},
                                           FaultCase{"WrongSender", Fault::WrongSender, 3, 1, 3, EndSeen::Left},
                                           FaultCase{"FloodChat", Fault::FloodChat, 9, 2, 2, EndSeen::Left},
                                           FaultCase{"Silent", Fault::Silent, 10, 3, 2, EndSeen::TimedOut},
                                           FaultCase{"DropMidRound", Fault::Drop, 5, 4, 3, EndSeen::Left}),
                         [](const ::testing::TestParamInfo<FaultCase>& c) { return std::string(c.param.Name); });

// A raw connection that says what the test wants.
class RawPlayer {
public:
    explicit RawPlayer(int port) {
        Socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        Connected = Socket.waitForConnected(3000);
    }
    void Send(const std::string& body, int sender) {
        const std::string r = EncodeClientRecord(body, sender);
        Socket.write(r.data(), static_cast<qint64>(r.size()));
        Socket.flush();
    }
    bool Closed() { return Socket.state() == QAbstractSocket::UnconnectedState; }
    QTcpSocket Socket;
    bool Connected = false;
};

TEST_F(GameServerTest, OnlyARegisteredFreeSeatIsTakenAndAnUnannouncedConnectionGoes) {
    const int port = Base + 2;
    Register(2, 1, "alice");
    RawPlayer unregistered(port);
    ASSERT_TRUE(unregistered.Connected);
    unregistered.Send("connect2", 2);  // seat 2 is not registered
    EXPECT_TRUE(RunUntil([&] { return unregistered.Closed(); }, 5000));

    RawPlayer first(port), second(port), silent(port);
    first.Send("connect1", 1);
    ASSERT_TRUE(RunUntil([&] { return Server->Table(2)->SeatedCount() == 1; }, 5000));
    second.Send("connect1", 1);  // the seat is held
    EXPECT_TRUE(RunUntil([&] { return second.Closed(); }, 5000));
    // Says nothing: gone after the announcement time.
    EXPECT_TRUE(RunUntil([&] { return silent.Closed(); }, 5000));
    EXPECT_FALSE(first.Closed());

    // Leaving before the game frees the seat for the next player.
    first.Send("disA", 1);
    EXPECT_TRUE(RunUntil([&] { return first.Closed() && Server->Table(2)->SeatedCount() == 0; }, 5000));
    RawPlayer again(port);
    again.Send("connect1", 1);
    EXPECT_TRUE(RunUntil([&] { return Server->Table(2)->SeatedCount() == 1; }, 5000));
}

TEST_F(GameServerTest, ChatIsPassedOnToTheOtherThree) {
    // Each player says one line at each of the first three deals.
    ChatRounds = 3;
    auto bots = Seat(3);
    ASSERT_TRUE(RunUntil([&] { return AllFinished(bots); }, 60'000));
    for (const auto& b : bots) {
        EXPECT_TRUE(b->Model().Complete());
        EXPECT_EQ(b->ChatLinesSeen(), 9);
    }
}

// Chat without a limit, so that one player can send more than another reads.
class UnlimitedChat : public GameServerTest {
    void Adjust(ServerLimits& limits) override { limits.ChatLines = 1'000'000; }
};

// A connection that announces its seat and then reads nothing, with a small
// receive buffer so that what is sent to it soon waits on the server's side.
class DeafPlayer {
public:
    DeafPlayer(int port, int seat) {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(Fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(Fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return;
        const std::string hello = EncodeClientRecord("connect" + std::to_string(seat), seat);
        Connected = ::send(Fd, hello.data(), hello.size(), 0) == static_cast<ssize_t>(hello.size());
    }
    ~DeafPlayer() { ::close(Fd); }
    DeafPlayer(const DeafPlayer&) = delete;
    DeafPlayer& operator=(const DeafPlayer&) = delete;
    bool Connected = false;

private:
    int Fd = -1;
};

TEST_F(UnlimitedChat, APlayerThatReadsNothingIsDroppedWhenTooMuchWaitsForIt) {
    const int port = Base + 6;
    Register(6, 1, "talker");
    Register(6, 2, "deaf");
    RawPlayer talker(port);
    DeafPlayer deaf(port, 2);
    ASSERT_TRUE(talker.Connected && deaf.Connected);
    talker.Send("connect1", 1);
    ASSERT_TRUE(RunUntil([&] { return Server->Table(6)->SeatedCount() == 2; }, 5000));
    // Chat before the game, 50 kilobytes at a time, up to four megabytes:
    // more than the system's buffers and the server's limit for one player hold.
    const std::string line = EncodeClientRecord("shello", 1);
    std::string burst;
    for (int i = 0; i < 1000; ++i) burst += line;
    for (int i = 0; i < 80 && Server->Table(6)->SeatedCount() == 2; ++i) {
        talker.Socket.write(burst.data(), static_cast<qint64>(burst.size()));
        RunUntil([&] { return talker.Socket.bytesToWrite() == 0; }, 5000);
    }
    EXPECT_TRUE(RunUntil([&] { return Server->Table(6)->SeatedCount() == 1; }, 10'000));
    EXPECT_FALSE(talker.Closed());
    // The server goes on: the seat is free for the next player.
    ASSERT_TRUE(Db->Run("DELETE FROM game_seats WHERE table_no = 6 AND seat = 2").Ok);
    Register(6, 2, "next");
    RawPlayer next(port);
    next.Send("connect2", 2);
    EXPECT_TRUE(RunUntil([&] { return Server->Table(6)->SeatedCount() == 2; }, 5000));
}

}  // namespace
}  // namespace rovan::game
