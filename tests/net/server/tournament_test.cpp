// The tournament window and its top ten, offscreen, against a table service
// and a game-server table on 127.0.0.1. Every wait is bounded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "local_tables.h"
#include "net/server/server_link.h"
#include "relay_table.h"
#include "shell/tournament_window.h"
#include "table/table_screen.h"
#include "web/web_client.h"

namespace rovan::server {
namespace {

// Every qWaitFor below gives up after this many milliseconds, so a service that never answers
// fails the test rather than hanging it.
constexpr int WaitMs = 10'000;

TVokClient Held(const char* nick, int score = 10) {
    TVokClient c;
    c.Nick = nick;
    c.Score = score;
    c.IP = "10.1.1.1";
    return c;
}

TEST(TableRecords, OneListedTableFillsTableTen) {
    std::string record = "$1 10.0.0.5 25710 X 0 X";
    // Of the three numbers after each nick, the third is read as the seat's Rating: seat 4 shows
    // 7.
    for (int s = 1; s <= 4; ++s) record += " N" + std::to_string(s) + " 5 6 7 1-001 City M 1.2.3.4";
    const TableList t = ParseTables(record + "*");
    EXPECT_EQ(t[9].IP, "10.0.0.5");
    EXPECT_EQ(t[9].Port, 25710);
    EXPECT_EQ(t[9].Seat(3).Nick, "N3");
    EXPECT_EQ(t[9].Seat(4).Rating, 7);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t[static_cast<std::size_t>(i)].IP, "0.0.0.0");
        EXPECT_EQ(t[static_cast<std::size_t>(i)].Port, 0);
        EXPECT_TRUE(t[static_cast<std::size_t>(i)].SeatFree(1));
    }
    // Underscores in the server-info welcome become spaces, and the letter after '$' is the
    // server-on flag.
    const auto info = ParseServerInfo("$Y Hello_tournament_players");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ServerOn, 'Y');
    EXPECT_EQ(info->WelcomeText, "Hello tournament players");
}

// Table 1 has Ann in seat 1. Each case gives a seat, where the own player sits (0, 0 for nowhere),
// and whether the server is on. The cases show these rules: only the first free seat is offered;
// later seats show Free and are disabled; while seated elsewhere, Take shows but is disabled; the
// own seat among 1..3 offers Log off.
TEST(TableRecords, SeatButtonsFollowTheSeatingRules) {
    TVokTable_4 t;
    t.Seats[0] = Held("Ann");
    struct Case {
        int Seat, SeatedTable, SeatedSeat;
        bool On;
        SeatButton::Kind Shows;
        bool Enabled;
        const char* What;
    };
    const Case cases[] = {
        {1, 0, 0, true, SeatButton::Held, false, "another's seat"},
        {2, 0, 0, true, SeatButton::Take, true, "the next seat is offered"},
        {3, 0, 0, true, SeatButton::Free, false, "a seat after a free one"},
        {4, 0, 0, true, SeatButton::Free, false, "the last seat"},
        {2, 5, 1, true, SeatButton::Take, false, "not while a seat is held elsewhere"},
        {1, 1, 1, true, SeatButton::LogOff, true, "the own seat 1..3"},
        {1, 0, 0, false, SeatButton::Off, false, "server off"},
    };
    for (const Case& c : cases) {
        const SeatButton b = SeatButtonOf(t, 1, c.Seat, c.SeatedTable, c.SeatedSeat, c.On);
        EXPECT_EQ(b.Shows, c.Shows) << c.What;
        EXPECT_EQ(b.Enabled, c.Enabled) << c.What;
    }
    // With seats 1..3 filled and the own player in seat 4 of table 1, the button stays Held and
    // disabled but shows the own score, 42.
    t.Seats[1] = t.Seats[2] = Held("Bo");
    t.Seats[3] = Held("Own", 42);
    const SeatButton own4 = SeatButtonOf(t, 1, 4, 1, 4, true);
    EXPECT_EQ(own4.Shows, SeatButton::Held);  // the fourth seat cannot be left
    EXPECT_FALSE(own4.Enabled);
    EXPECT_EQ(own4.Score, 42);
}

// The window with its own session and link, against the local services.
struct Window : ::testing::Test {
    void SetUp() override {
        Relay = std::make_unique<test::RelayTable>();
        Relay->AutoDeal = false;
        // The game server's base is set three below the relay's port, so table 3, three above the
        // base, reaches the relay.
        Service.SetGameServer("127.0.0.1", Relay->Port() - 3);  // table 3 is at the relay
        Service.SetServer(true, "Hello players of the tournament");
        Service.SetStanding("Me", 120, 30, 6);
        Tables = std::make_unique<TableService>(Client, Service.Address());
        Link = new ServerLink(Session);
    }
    void Open() {
        shell::TournamentPlayer me{"Me", "1-001", "Kazan", "M", "10.9.9.9"};
        W = std::make_unique<shell::TFTour4>(*Tables, *Link, me, [] { return NewGame{}; });
        W->SetQuiet(true);
        W->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return W->Refreshes() >= 1; }, WaitMs));
    }
    // Asks for a new refresh and waits until the counter passes its old value, so that checks see
    // seats the service changed since.
    void Refreshed() {
        const int n = W->Refreshes();
        W->Refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return W->Refreshes() > n; }, WaitMs));
    }
    local::LocalTables Service;
    web::WebClient Client;
    std::unique_ptr<TableService> Tables;
    session::GameSession Session{1};
    ServerLink* Link = nullptr;
    std::unique_ptr<test::RelayTable> Relay;
    std::unique_ptr<shell::TFTour4> W;
};

// Ann sits in seat 1 of table 3 with score 77, so her button reads "Ann : 77" and is disabled.
// Seat 2 there is offered, seat 3 is not, and seat 1 of empty table 5 is offered. The result lines
// come from SetStanding: result 1 shows 120 and result 4 shows 30.
TEST_F(Window, ShowsTheTablesTheServerAndMyResults) {
    Service.Sit(3, 1, Held("Ann", 77));
    Open();
    EXPECT_TRUE(W->ServerIsOn());
    EXPECT_EQ(W->WelcomeLine()->text(), "Hello players of the tournament");
    EXPECT_EQ(W->SeatButtonAt(3, 1)->text(), "Ann : 77");
    EXPECT_FALSE(W->SeatButtonAt(3, 1)->isEnabled());
    EXPECT_TRUE(W->SeatButtonAt(3, 2)->isEnabled());
    EXPECT_FALSE(W->SeatButtonAt(3, 3)->isEnabled());
    EXPECT_TRUE(W->SeatButtonAt(5, 1)->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->ResultValue(1)->text() == "120"; }, WaitMs));
    EXPECT_EQ(W->ResultValue(4)->text(), "30");
}

TEST_F(Window, ASeatHeldConnectsAndKeepsTheWindowOpen) {
    Service.Sit(3, 1, Held("Ann"));
    Open();
    W->SeatClicked(3, 2);
    // The wait needs both the window's seated table and the relay's join, since the seat and the
    // connection arrive separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->SeatedTable() == 3 && Relay->Joined() == 1; }, WaitMs));
    EXPECT_EQ(Service.At(3, 2).Nick, "Me");
    EXPECT_EQ(Relay->SentBy(2).front(), Announcement(2));
    Refreshed();
    // While seated, the window must stay open: Close and Refresh are disabled, and Escape is
    // ignored.
    EXPECT_EQ(W->SeatButtonAt(3, 2)->text(), "Log off");
    EXPECT_FALSE(W->CloseButton()->isEnabled());
    EXPECT_FALSE(W->RefreshButton()->isEnabled());
    QTest::keyClick(W.get(), Qt::Key_Escape);
    EXPECT_TRUE(W->isVisible());
    W->CloseButton()->click();  // disabled: nothing
    EXPECT_TRUE(W->isVisible());
    // The first deal closes the window: the game is on.
    ServerDeal d = Relay->NextDeal();
    Relay->SendTo(2, EncodeServerDeal(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !W->isVisible(); }, WaitMs));
    // Closing on the deal clears the seated table and leaves the session in server mode.
    EXPECT_EQ(W->SeatedTable(), 0);
    EXPECT_TRUE(Session.State().ServerMode);
}

// The own player takes seat 1, then Bo and Cy sit at seats 2 and 3. Logging off from seat 1 resets
// all three seats to "X" on the service. The relay loses the join, and the last record the link
// sent is ServerRecord("disA", 1).
TEST_F(Window, LeavingSeatOneClearsTheSeatsBehindIt) {
    Open();
    W->SeatClicked(3, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->SeatedTable() == 3 && Relay->Joined() == 1; }, WaitMs));
    Service.Sit(3, 2, Held("Bo"));
    Service.Sit(3, 3, Held("Cy"));
    Refreshed();
    W->SeatClicked(3, 1);  // "Log off"
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->SeatedTable() == 0 && Service.At(3, 3).Nick == "X"; }, WaitMs));
    EXPECT_EQ(Service.At(3, 1).Nick, "X");
    EXPECT_EQ(Service.At(3, 2).Nick, "X");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Relay->Joined() == 0; }, WaitMs));
    ASSERT_FALSE(Relay->SentBy(1).empty());
    EXPECT_EQ(Relay->SentBy(1).back(), ServerRecord("disA", 1));
}

TEST_F(Window, ATakenSeatIsRefusedAndTheSameAddressTooElsewhere) {
    Service.SetGameServer("10.0.0.1", 25700);  // not the loop-back: the address rule holds
    TVokClient twin = Held("Twin");
    twin.IP = "10.9.9.9";
    // Twin holds seat 1 of table 4 from the own address 10.9.9.9. Taking seat 2 there is refused
    // with the notice, and nothing is seated.
    Service.Sit(4, 1, twin);
    Open();
    W->SeatClicked(4, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !W->LastNotice().isEmpty(); }, WaitMs));
    EXPECT_EQ(W->LastNotice(), "This table is already occupied by a player with your IP!");
    EXPECT_EQ(W->SeatedTable(), 0);
    EXPECT_EQ(Service.At(4, 2).Nick, "X");
}

TEST_F(Window, NoServiceShowsServerOffAndNoConnect) {
    // With the service down, every read fails. Seat buttons read "Server Off" and are disabled,
    // and the welcome line reads "No Connect".
    Service.SetDown(true);
    Open();
    EXPECT_FALSE(W->ServerIsOn());
    EXPECT_EQ(W->SeatButtonAt(1, 1)->text(), "Server Off");
    EXPECT_FALSE(W->SeatButtonAt(1, 1)->isEnabled());
    EXPECT_EQ(W->WelcomeLine()->text(), "No Connect");
}

TEST_F(Window, TopTenShowsItsLinesAndTheOwnPlace) {
    // Three lines are given. The own place is checked both inside the top ten (4) and outside it
    // (11), and each time it must be shown without a failure.
    Service.SetTopTen(
        {{1, "A", "X", "1-001", "M", 90}, {2, "B", "Y", "1-001", "W", 80}, {3, "C", "Z", "1-001", "M", 70}});
    TVokClient own = Held("Me", 75);
    for (int place : {4, 11}) {
        Service.SetPlace(place);
        shell::TFormTourTop top(*Tables, own);
        top.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return top.Reads() >= 1; }, WaitMs));
        EXPECT_EQ(top.LinesShown(), 3);
        EXPECT_EQ(top.PlaceShown(), place);
        EXPECT_FALSE(top.Failed());
    }
}

// The own player is seat 2 and leads the first deal, so only screen seat 4 shows a clock; the
// others show −1 for none. The clock starts at 26 and, after 19 ticks, shows 7.
TEST(ServerTableScreen, TheMoveClocksAreDrawnAndTick) {
    test::RelayTable relay;
    relay.AutoDeal = false;
    session::GameSession session(2);
    table::TableScreen screen;
    screen.SetSession(&session);
    screen.SetInstantPlay(true);
    // With the timer off, only ClockTick advances the clock, so the count after 19 ticks is exact.
    session.SetClockByTimer(false);
    auto* link = new ServerLink(session);
    ServerTableSeat at{2, 1, {}};
    ASSERT_TRUE(link->Connect(QStringLiteral("127.0.0.1"), relay.Port(), at, NewGame{}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.Joined() == 1; }, WaitMs));
    ServerDeal d = relay.NextDeal();
    d.FirstLeaderPlayer = 2;  // the own player leads: seat 4's clock
    relay.SendTo(2, EncodeServerDeal(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.State().ServerMode; }, WaitMs));
    // Lets the screen repaint from the session's new state before it is read.
    QApplication::processEvents();
    EXPECT_EQ(screen.ShownClock(4), 26);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(screen.ShownClock(s), -1);
    for (int i = 0; i < 19; ++i) session.ClockTick();
    QApplication::processEvents();
    EXPECT_EQ(screen.ShownClock(4), 7);
    // The picture shows it: the clock's square is no longer the background.
    const QImage shot = screen.grab().toImage();
    const QRect clock = screen.Layout().MoveClock(4);
    // Compares the clock's centre pixel with the one a clock height below it.
    EXPECT_NE(shot.pixel(clock.center()), shot.pixel(clock.center() + QPoint(0, clock.height())));
    // A peer leaves: every clock is cleared.
    relay.SendTo(2, ServerFill("a####3"));
    // A peer leaving ends the link, and ending clears the clocks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link->State() == ServerLink::Ended; }, WaitMs));
    QApplication::processEvents();
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(screen.ShownClock(s), -1);
}

}  // namespace
}  // namespace rovan::server

// The offscreen platform must be set before QApplication is built, because the platform is chosen
// when it is constructed. Windows can then be shown without a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
