// rovan-servershots: pictures of the online tournament without a display.
//
// A table service and a game-server table run in this process on
// 127.0.0.1. Saves tournament.png (the tournament window with players
// seated), server-game.png (a game at a server table: the move clocks and
// the chat box), tournament-top-ten.png and world-tournament.png (the world
// lists window's tournament view).

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "arena.h"
#include "local_tables.h"
#include "net/server/server_link.h"
#include "policies.h"
#include "relay_table.h"
#include "shell/lan_table.h"
#include "shell/tournament_window.h"
#include "shell/world_lists_window.h"
#include "table/table_screen.h"
#include "web/web_client.h"

namespace {

using namespace rovan;

// Prints "wrote" or "FAILED" with the path and returns the result, so main can fold it into ok.
bool Save(const QPixmap& picture, const QString& path) {
    const bool ok = picture.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

// Kon and Rating are derived from the score by integer division: 412 gives Kon 412/7 + 12 = 70 and
// Rating 412/20 = 20.
server::TVokClient Player(const char* nick, int score, const char* city, const char* sex = "M") {
    server::TVokClient c;
    c.Nick = nick;
    c.Score = score;
    c.Kon = score / 7 + 12;
    c.Rating = score / 20;
    c.Country = "1-001";
    c.City = city;
    c.Sex = sex;
    c.IP = "10.0.0.9";
    return c;
}

// A headless seat of the game.
struct Bot {
    // Joins the relay as `seat` with one heuristic policy, seeded by the seat number and answering
    // for every seat index, and with the same four names by player that the own table uses.
    Bot(int seat, quint16 port) : Session(seat), Link(new server::ServerLink(Session)) {
        arena::MakeHeadless(Session);
        Session.SetClockByTimer(false);
        Policy = arena::MakePolicy("heuristic", static_cast<std::uint64_t>(seat));
        for (int s = 1; s <= 4; ++s) Policies[s] = Policy.get();
        ServerTableSeat at{seat, 2, {}};
        for (int p = 1; p <= 4; ++p) at.NamesByPlayer[p] = Names[p - 1];
        NewGame game;
        game.Career.Name = Names[seat - 1];
        Link->Connect(QStringLiteral("127.0.0.1"), port, at, game);
    }
    // Indexed by player number minus one; player 4, Piet, is the own seat in the server game.
    static constexpr const char* Names[4] = {"Vasilisa", "Boris", "Olga", "Piet"};
    session::GameSession Session;
    server::ServerLink* Link;
    std::unique_ptr<SeatPolicy> Policy;
    Array1<SeatPolicy*, 4> Policies{};
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    bool ok = true;

    server::local::LocalTables service;
    service.SetServer(true, "Welcome to the world online tournament! Ten tables, four seats each.");
    // Table 1 gets three players and table 6 two, leaving table 6's third seat free for Piet
    // below.
    service.Sit(1, 1, Player("Vasilisa", 412, "Kazan", "W"));
    service.Sit(1, 2, Player("Boris", 380, "Omsk"));
    service.Sit(1, 3, Player("Olga", 288, "Perm", "W"));
    service.Sit(3, 1, Player("Hans", 512, "Bremen"));
    service.Sit(6, 1, Player("Marie", 96, "Lyon", "W"));
    service.Sit(6, 2, Player("Tomas", 150, "Brno"));
    service.SetStanding("Piet", 231, 40, 11);
    service.SetPlace(4);
    service.SetTopTen({{1, "Hans", "Bremen", "1-017", "M", 512},
                       {2, "Vasilisa", "Kazan", "1-001", "W", 412},
                       {3, "Boris", "Omsk", "1-001", "M", 380},
                       {4, "Piet", "Utrecht", "1-033", "M", 231},
                       {5, "Olga", "Perm", "1-001", "W", 188},
                       {6, "Tomas", "Brno", "1-011", "M", 150},
                       {7, "Marie", "Lyon", "1-016", "W", 96}});
    web::WebClient client;
    // Every window below reads the tournament through this one client pointed at the local
    // service.
    server::TableService tables(client, service.Address());

    // The tournament window: Piet has taken the third seat of table 6.
    {
        server::test::RelayTable gameServer(3);
        // Only Piet's window joins this table, and no deal is wanted for the picture.
        gameServer.AutoDeal = false;
        // Tables advertise BasePort + t, so a base of the relay's port minus 6 makes table 6 point
        // at this relay: a relay on port 40006 gives base 40000.
        service.SetGameServer("127.0.0.1", gameServer.Port() - 6);
        session::GameSession session(1);
        auto* link = new server::ServerLink(session);
        shell::TournamentPlayer me{"Piet", "1-033", "Utrecht", "M", "10.0.0.7"};
        shell::TFTour4 window(tables, *link, me, [] { return NewGame{}; });
        window.SetQuiet(true);
        window.resize(980, 560);
        window.show();
        // Each wait gives up after 10 s; a timeout only clears ok, and the steps after it still
        // run.
        ok = QTest::qWaitFor([&] { return window.Refreshes() >= 1; }, 10'000) && ok;
        window.SeatClicked(6, 3);
        // Being seated is checked on both sides: the window's table and the relay's count of
        // joined players.
        ok = QTest::qWaitFor([&] { return window.SeatedTable() == 6 && gameServer.Joined() == 1; }, 10'000) && ok;
        const int refreshes = window.Refreshes();
        // Waits for one more read of the tables after sitting, so the picture shows the tables as
        // read after the seat was taken.
        ok = QTest::qWaitFor([&] { return window.Refreshes() > refreshes; }, 10'000) && ok;
        QTest::qWait(200);
        ok = Save(window.grab(), out + "/tournament.png") && ok;

        // The top ten reads through the same service, for the window's own player.
        shell::TFormTourTop top(tables, window.Own());
        top.show();
        ok = QTest::qWaitFor([&] { return top.Reads() >= 1; }, 10'000) && ok;
        QTest::qWait(100);
        ok = Save(top.grab(), out + "/tournament-top-ten.png") && ok;

        // The world lists window's tournament view reads the same list.
        web::WebServices web;
        Settings settings;
        ClubFile club;
        shell::TFormServerRead lists(web, &tables, settings, club, club, 5);
        lists.show();
        // Saved once the window no longer waits for its read.
        ok = QTest::qWaitFor([&] { return !lists.Waiting(); }, 10'000) && ok;
        ok = Save(lists.grab(), out + "/world-tournament.png") && ok;
    }

    // A server game: the own table shows seat 4 (player 4); three bots play the rest.
    {
        // AutoDeal is left on: the relay deals as soon as the own link and the three bots have
        // joined.
        server::test::RelayTable relay(11);
        session::GameSession own(4);
        table::TableScreen screen;
        screen.SetSession(&own);
        screen.SetInstantPlay(true);  // the picture shows where the game is, not a flight
        // The own clock is moved by hand with ClockTick below rather than by a timer.
        own.SetClockByTimer(false);
        auto* link = new server::ServerLink(own);
        auto* chat = new shell::ChatBox(&screen);
        chat->setGeometry(490, 8, 262, 120);
        // Each chat line the link receives is shown in the box over the table.
        QObject::connect(link, &server::ServerLink::ChatLine, chat,
                         [chat](int player, const QString& text) { chat->ShowLine(player, text); });
        ServerTableSeat at{4, 2, {}};
        for (int p = 1; p <= 4; ++p) at.NamesByPlayer[p] = Bot::Names[p - 1];
        NewGame game;
        game.Career.Name = "Piet";
        link->Connect(QStringLiteral("127.0.0.1"), relay.Port(), at, game);
        std::vector<std::unique_ptr<Bot>> bots;
        // Bots take seats 1 to 3; with the own seat 4 the table is full.
        for (int s = 1; s <= 3; ++s) bots.push_back(std::make_unique<Bot>(s, relay.Port()));
        screen.show();
        chat->show();
        // The own session reports ServerMode once its link has joined; the bots are stepped only
        // after this.
        ok = QTest::qWaitFor([&] { return own.State().ServerMode; }, 10'000) && ok;
        auto policy = arena::MakePolicy("heuristic", 4);
        Array1<SeatPolicy*, 4> mine{};
        for (int s = 1; s <= 4; ++s) mine[s] = policy.get();
        // Into the second trick, until the own human is to play: its clock runs.
        for (int step = 0; step < 4000; ++step) {
            const GameState& g = own.State();
            // Stops when trick 2 or later has at least two cards, it is seat 4's turn and the
            // round is in play.
            if (g.TrickNo >= 2 && g.TrickPos >= 2 && g.TurnState == 4 && g.RoundState == RoundInPlay) break;
            for (auto& b : bots) arena::StepOnce(b->Session, b->Policies);
            // The own seat is played by its own heuristic policy through trick 1 and whenever it
            // is not seat 4's turn, so from trick 2 on its turn is left open and its clock runs.
            if (!(g.TrickNo >= 2 && g.TurnState == 4)) arena::StepOnce(own, mine);
            QTest::qWait(5);
        }
        // Lines from all four players, in this order, for the chat box.
        bots[0]->Link->SendChat("Good luck all!");
        bots[1]->Link->SendChat("hi from Omsk");
        link->SendChat("Thanks :)");
        bots[2]->Link->SendChat("ready?");
        QTest::qWait(200);
        // Nine ticks move the own clock on, since no timer drives it.
        for (int i = 0; i < 9; ++i) own.ClockTick();
        QTest::qWait(300);
        ok = Save(screen.grab(), out + "/server-game.png") && ok;
        // The own seat leaves the game before the bots, chat, screen and relay of this block are
        // destroyed at its end.
        own.AbandonGame();
    }
    return ok ? 0 : 1;
}
