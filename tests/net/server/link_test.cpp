// The server link over real TCP on 127.0.0.1: the client against a small
// relaying table in the same process. Every wait is bounded.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "arena.h"
#include "net/server/server_link.h"
#include "policies.h"
#include "relay_table.h"
#include "session/game_session.h"

namespace rovan::server {
namespace {

// Bound in milliseconds on every WaitFor: a test fails after 10 seconds instead of hanging on the
// network.
constexpr int WaitMs = 10'000;

// Keeps the events a session sent.
struct Recorder : EngineListener {
    // Keeps every event in arrival order; All<T> later filters by variant alternative.
    void OnEvent(const EngineEvent& e) override { Events.push_back(e); }
    // Copies out, in order, each event holding alternative T.
    template <class T>
    std::vector<T> All() const {
        std::vector<T> found;
        for (const EngineEvent& e : Events)
            if (const auto* t = std::get_if<T>(&e)) found.push_back(*t);
        return found;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const SoundCue& s : All<SoundCue>()) names.emplace_back(s.Name);
        return names;
    }
    std::vector<EngineEvent> Events;
};

// A headless client at a table: its session, its link, seat 4 played by a
// random legal card.
struct Client {
    // Members initialize in declaration order, so Session exists before the ServerLink built on it
    // and before the policy that drives it.
    Client(int seat, int table, quint16 port, std::uint64_t seed = 3)
        : Session(seed), Link(new ServerLink(Session)), Policy(arena::MakePolicy("random", seed + 10)) {
        arena::MakeHeadless(Session);
        Session.SetSoundOn(true);  // the clock's sounds are under test
        // The clock advances only when a test calls ClockTick, so tick counts in the tests are
        // exact.
        Session.SetClockByTimer(false);
        for (int s = 1; s <= 4; ++s) Policies[s] = Policy.get();
        Session.AddObserver(&Seen);
        // The lambda's context object is Link, so the connection goes away with the link.
        QObject::connect(Link, &ServerLink::ChatLine, Link,
                         [this](int player, const QString& text) { Chat.emplace_back(player, text.toStdString()); });
        NewGame game;
        game.Career.Name = "Player" + std::to_string(seat);
        game.Career.GamesBefore = 10;
        ServerTableSeat at;
        at.ServerSeat = seat;
        at.ServerTable = table;
        for (int p = 1; p <= 4; ++p) at.NamesByPlayer[p] = "P" + std::to_string(p);
        // Only the start of the connection is checked here; Alone::Seat waits for the announcement
        // itself.
        EXPECT_TRUE(Link->Connect(QStringLiteral("127.0.0.1"), port, at, game));
    }
    // Runs before any member is destroyed, so the session stops calling Seen while Seen still
    // exists.
    ~Client() { Session.RemoveObserver(&Seen); }
    const GameState& G() const { return Session.State(); }

    session::GameSession Session;
    ServerLink* Link;  // the session's child
    std::unique_ptr<SeatPolicy> Policy;
    Array1<SeatPolicy*, 4> Policies{};
    Recorder Seen;
    std::vector<std::pair<int, std::string>> Chat;
};

// Keeps processing Qt events while polling done. It returns false if done is still false after
// WaitMs.
bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, WaitMs); }

// The relay's next deal, with its first leader replaced by the test's choice.
ServerDeal DealOf(test::RelayTable& table, int leader) {
    ServerDeal d = table.NextDeal();
    d.FirstLeaderPlayer = leader;
    return d;
}

// One client seated alone at the relay, which the test speaks for.
struct Alone : ::testing::Test {
    // Each call replaces both relay and client. AutoDeal is off, so the test sends the deals
    // itself. The wait needs the link Announced and exactly one join seen by the relay.
    void Seat(int seat, int table = 1) {
        Relay = std::make_unique<test::RelayTable>();
        Relay->AutoDeal = false;
        Me = std::make_unique<Client>(seat, table, Relay->Port());
        ASSERT_TRUE(WaitFor([&] { return Me->Link->State() == ServerLink::Announced && Relay->Joined() == 1; }));
        Own = seat;
    }
    void Send(const std::string& bytes) { Relay->SendTo(Own, bytes); }
    // RoundNo is read before sending, so the wait sees the new round and not one that already
    // existed.
    void Deal(int leader) {
        Dealt = DealOf(*Relay, leader);
        const int rounds = Me->G().RoundNo;
        Send(EncodeServerDeal(Dealt));
        ASSERT_TRUE(WaitFor([&] { return Me->G().ServerMode && Me->G().RoundNo > rounds; }));
    }
    // The player at local seat `seat` of the client.
    int PlayerAt(int seat) const {
        for (int p = 1; p <= 4; ++p)
            if (LocalSeatOfPlayer(Own, p) == seat) return p;
        return 0;
    }
    // First place at seat that CheckMove calls legal, or 0 if none is.
    int LegalPlace(int seat) const {
        for (int i = 1; i <= Me->G().HandSize[seat]; ++i)
            if (CheckMove(Me->G(), seat, i) == MoveLegal) return i;
        return 0;
    }
    std::unique_ptr<test::RelayTable> Relay;
    std::unique_ptr<Client> Me;
    ServerDeal Dealt;
    int Own = 0;
};

TEST_F(Alone, AnnouncesItselfWithItsSeat) {
    Seat(2);
    ASSERT_FALSE(Relay->SentBy(2).empty());
    // The first record the relay got from seat 2 is its announcement; no deal means no server mode
    // yet.
    EXPECT_EQ(Relay->SentBy(2).front(), Announcement(2));
    EXPECT_FALSE(Me->G().ServerMode);
}

TEST_F(Alone, SeatThreeTakesSliceTwoAndGivesSliceOneToSeatTwo) {
    Seat(3);
    QSignalSpy started(Me->Link, &ServerLink::GameStarted);
    Deal(1);
    EXPECT_EQ(started.count(), 1);
    const auto sameCards = [&](int seat, int slice) {
        std::vector<int> dealt, held;
        for (int i = 1; i <= 8; ++i) {
            // Slice s covers deal places 8s-7 to 8s: slice 3 is places 17 to 24. Sorting compares
            // the cards as sets, whatever the hand order.
            dealt.push_back(DeckNumberOf(Dealt.Cards[8 * slice - 8 + i]));
            held.push_back(DeckNumberOf(Me->G().Hand[seat][i]));
        }
        std::sort(dealt.begin(), dealt.end());
        std::sort(held.begin(), held.end());
        return dealt == held;
    };
    EXPECT_TRUE(sameCards(2, 1));  // player 4
    EXPECT_TRUE(sameCards(4, 2));  // the own cards
    EXPECT_TRUE(sameCards(1, 3));  // player 2
    EXPECT_TRUE(sameCards(3, 4));  // player 1
    // Player 1 leads: on player 3's machine that is local seat 3, whose clock runs.
    EXPECT_EQ(Me->G().TurnState, 3);
    EXPECT_EQ(Me->Session.ClockSeat(), 3);
    // The clock of the seat to move starts at 26 seconds.
    EXPECT_EQ(Me->Session.ClockSeconds(), 26);
}

TEST_F(Alone, TheTableNumberFixesTheOptions) {
    struct Case {
        int Table;
        bool Ordered, Eralash;
    };
    for (const Case c : {Case{2, false, true}, Case{4, false, false}, Case{7, true, true}}) {
        Seat(1, c.Table);
        Deal(1);
        EXPECT_EQ(Me->G().OrderedMode, c.Ordered) << c.Table;
        EXPECT_EQ(Me->G().EralashOn, c.Eralash) << c.Table;
        EXPECT_FALSE(Me->G().LongMatch) << c.Table;
        // The client is destroyed before the next Seat replaces the relay.
        Me.reset();
    }
}

TEST_F(Alone, MoveAndChatInOneReadAreBothTaken) {
    Seat(3);
    Deal(4);  // player 4 leads: local seat 2
    ASSERT_EQ(Me->G().TurnState, 2);
    // Player 4 begins the round and leads; player 1 chats: one read.
    Send(ServerFill("h80", '4'));
    ASSERT_TRUE(WaitFor([&] { return Me->G().RoundState == RoundInPlay; }));
    const int place = LegalPlace(2);
    ASSERT_GT(place, 0);
    // Two records in one Send, so the client may get both in a single read and must handle both.
    Send(ServerFill("h9" + std::to_string(place), '4') + ServerFill("shello", '1'));
    // A hand going from 8 to 7 shows the move was applied.
    ASSERT_TRUE(WaitFor([&] { return Me->G().HandSize[2] == 7 && !Me->Chat.empty(); }));
    EXPECT_EQ(Me->Chat.front(), std::make_pair(1, std::string("hello")));
    // Next to play is player 1 (local seat 3): its clock runs.
    EXPECT_EQ(Me->G().TurnState, 3);
    EXPECT_EQ(Me->Session.ClockSeat(), 3);
    EXPECT_EQ(Me->Link->RecordsRejected(), 0);
}

TEST_F(Alone, WhatComesBehindADealIsTakenAfterItAndJunkIsDropped) {
    Seat(1);
    Dealt = DealOf(*Relay, 2);
    // The deal, junk, then player 2 begins the round: one write.
    Send(EncodeServerDeal(Dealt) + ServerFill("zzz", '2') + ServerFill("h80", '2'));
    ASSERT_TRUE(WaitFor([&] { return Me->G().RoundState == RoundInPlay; }));
    EXPECT_TRUE(Me->G().ServerMode);
    // Exactly one rejection, the "zzz" record: the deal before it and the begin after it were both
    // taken.
    EXPECT_EQ(Me->Link->RecordsRejected(), 1);
    EXPECT_EQ(Me->Link->LastRejection(), "unknown record");
}

TEST_F(Alone, MovesThatAreNotDueOrNotLegalAreDropped) {
    Seat(1);
    Deal(2);                       // player 2 leads: local seat 2
    Send(ServerFill("h80", '3'));  // player 3 does not open this round
    Send(ServerFill("h91", '2'));  // play before the round began
    Send(ServerFill("ha0", '2'));  // nothing to collect
    Send(ServerFill("h80", '1'));  // the own number
    // The four refusals must all be counted, and the round must still wait to begin.
    ASSERT_TRUE(WaitFor([&] { return Me->Link->RecordsRejected() == 4; }));
    EXPECT_EQ(Me->G().RoundState, RoundWaitsToBegin);
    Send(ServerFill("h80", '2'));
    ASSERT_TRUE(WaitFor([&] { return Me->G().RoundState == RoundInPlay; }));
    Send(ServerFill("h99", '2'));  // no ninth card
    ASSERT_TRUE(WaitFor([&] { return Me->Link->RecordsRejected() == 5; }));
    // The refused ninth card leaves the hand at 8.
    EXPECT_EQ(Me->G().HandSize[2], 8);
}

TEST_F(Alone, TheOwnClockTicksWithItsSoundsAndRunsOutOnce) {
    Seat(3);
    Deal(3);  // the own player leads
    ASSERT_EQ(Me->Session.ClockSeat(), 4);
    Me->Seen.Events.clear();
    // 26 seconds minus 17 ticks leaves 9.
    for (int i = 0; i < 17; ++i) Me->Session.ClockTick();
    EXPECT_EQ(Me->Session.ClockSeconds(), 9);
    Me->Seen.Events.clear();
    Me->Session.ClockTick();  // 8
    EXPECT_EQ(Me->Seen.Sounds(), std::vector<std::string>{"STimerA"});
    Me->Seen.Events.clear();
    Me->Session.ClockTick();  // 7
    EXPECT_EQ(Me->Seen.Sounds(), std::vector<std::string>{"STimerB"});
    const auto drawn = Me->Seen.All<MoveClockDrawn>();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Seat, 4);
    EXPECT_EQ(drawn[0].Seconds, 7);
    // Twelve ticks from 7 go past zero; the time-out must still be reported once.
    for (int i = 0; i < 12; ++i) Me->Session.ClockTick();  // to 0 and beyond
    EXPECT_EQ(Me->Link->State(), ServerLink::Ended);
    ASSERT_TRUE(WaitFor([&] { return Relay->Joined() == 0; }));
    int timeOuts = 0;
    // Counts only TOut records among all that seat 3 sent.
    for (const std::string& r : Relay->SentBy(3)) timeOuts += r == ServerRecord("TOut", 3);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(Me->Session.ClockOn());
    const auto notices = Me->Seen.All<AttentionShown>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Text, "Your time is up!");
    EXPECT_TRUE(Me->G().Button8.Enabled);
}

TEST_F(Alone, APeerLeavingEndsTheGameWithItsName) {
    Seat(1);
    Deal(1);
    Send(ServerFill("a####3"));
    ASSERT_TRUE(WaitFor([&] { return Me->Link->State() == ServerLink::Ended; }));
    const auto gone = Me->Seen.All<ServerPeerGone>();
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].Player, 3);
    // The name comes from the NamesByPlayer the client sent when connecting.
    EXPECT_EQ(gone[0].Name, "P3");
    EXPECT_FALSE(gone[0].TimeOut);
    EXPECT_TRUE(Me->G().GameOver);
    EXPECT_EQ(Me->G().TurnState, TurnRoundOver);
    EXPECT_FALSE(Me->G().Button7.Enabled);
    EXPECT_EQ(Me->G().Button8.Caption, "Exit to menu");
    EXPECT_FALSE(Me->Session.ClockOn());
    // "Exit to menu" leaves the server game.
    Me->Session.Exit();
    EXPECT_FALSE(Me->G().ServerMode);
    EXPECT_EQ(Me->Link->State(), ServerLink::NoGame);
}

TEST_F(Alone, ALostConnectionEndsTheGameWithItsNotice) {
    Seat(2);
    Deal(1);
    QSignalSpy closed(Me->Link, &ServerLink::ChatClosed);
    // Destroying the relay closes the TCP connection in the middle of a game.
    Relay.reset();  // the server goes away
    ASSERT_TRUE(WaitFor([&] { return Me->Link->State() == ServerLink::Ended; }));
    const auto notices = Me->Seen.All<AttentionShown>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Text, "Lost connection with the server!");
    EXPECT_TRUE(Me->G().Button8.Enabled);
    EXPECT_GE(closed.count(), 1);
}

TEST_F(Alone, AClosedConnectionBeforeTheGameIsAnError) {
    Seat(4);
    QSignalSpy error(Me->Link, &ServerLink::ConnectionError);
    Relay.reset();
    // Before any deal, a closed connection is reported by the ConnectionError signal, not as an
    // ended game.
    ASSERT_TRUE(WaitFor([&] { return error.count() == 1; }));
    EXPECT_EQ(Me->Link->State(), ServerLink::NoGame);
}

// Four clients play a whole game through the relay.
void PlayTable(int table, int dropAfterCards) {
    test::RelayTable relay(table);
    std::vector<std::unique_ptr<Client>> clients;
    for (int seat = 1; seat <= 4; ++seat)
        clients.push_back(std::make_unique<Client>(seat, table, relay.Port(), 20 + seat));
    // All four in server mode means the relay's first deal reached every client.
    ASSERT_TRUE(WaitFor(
        [&] { return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->G().ServerMode; }); }));
    int cards = 0;
    bool dropped = false;
    for (int step = 0; step < 200'000; ++step) {
        bool finished = true, acted = false;
        for (auto& c : clients) {
            if (!c) continue;
            const bool before = c->G().GameActive;
            // A smaller own hand after the step means that client played a card; cards counts
            // these over all clients.
            const int hand = c->G().HandSize[4];
            const arena::StepResult r = arena::StepOnce(c->Session, c->Policies);
            acted = acted || r == arena::StepResult::Acted;
            if (c->G().HandSize[4] < hand) ++cards;
            ASSERT_NE(r, arena::StepResult::Stuck);
            finished = finished && (!before || r == arena::StepResult::Finished || !c->G().GameActive);
        }
        // Once enough cards have been played, the client of seat 3 (index 2) is destroyed, once
        // only.
        if (dropAfterCards > 0 && cards >= dropAfterCards && !dropped) {
            clients[2].reset();  // player 3 goes away mid-round
            dropped = true;
        }
        bool allDone = true;
        for (auto& c : clients)
            if (c && c->G().GameActive) allDone = false;
        if (allDone) break;
        // When nobody acted, 2 ms of waiting lets network data arrive; otherwise pending events
        // are processed.
        if (!acted) QTest::qWait(2);
        else QCoreApplication::processEvents();
    }
    // With a drop, the other three clients must each report exactly one departure, naming player
    // 3.
    if (dropAfterCards > 0) {
        for (int i : {0, 1, 3}) {
            const auto gone = clients[static_cast<std::size_t>(i)]->Seen.All<ServerPeerGone>();
            ASSERT_EQ(gone.size(), 1u) << "player " << i + 1;
            EXPECT_EQ(gone[0].Player, 3);
        }
        return;
    }
    // Every machine agrees on the totals by player; player 1 reported them.
    SeatInts byPlayer{};
    // Player 1's totals, converted to player numbers, must sum to zero and match every other
    // client's view.
    for (int p = 1; p <= 4; ++p) byPlayer[p] = clients[0]->G().GameTotal[LocalSeatOfPlayer(1, p)];
    std::int64_t sum = 0;
    for (int p = 1; p <= 4; ++p) sum += byPlayer[p];
    EXPECT_EQ(sum, 0);
    for (int seat = 2; seat <= 4; ++seat)
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(clients[static_cast<std::size_t>(seat - 1)]->G().GameTotal[LocalSeatOfPlayer(seat, p)],
                      byPlayer[p]);
    // Seat 1's last record to the relay is the final report of these totals.
    EXPECT_EQ(relay.SentBy(1).back(), ServerRecord(FinalReportText(byPlayer), 1));
    const NewGame options = ServerTableOptions(table);
    // The relay dealt as many times as the game length for this table's options.
    EXPECT_EQ(relay.Deals(), GameLength(options.OrderedMode, options.EralashOn, options.LongMatch));
    for (auto& c : clients) {
        EXPECT_EQ(c->Link->RecordsRejected(), 0) << c->Link->LastRejection();
        EXPECT_EQ(c->Session.EndValues().History.Ac, ServerGame);
    }
}

TEST(ServerTable, FourClientsPlayAWholeGameAtEveryKindOfTable) {
    for (int table : {1, 4, 6}) {
        SCOPED_TRACE(table);
        PlayTable(table, 0);
    }
}

// The drop comes after three cards have been played.
TEST(ServerTable, APlayerDroppingMidRoundEndsTheGameForTheOthers) { PlayTable(1, 3); }

TEST(ServerTable, ALeavingRecordAfterTheSummingUpIsIgnored) {
    test::RelayTable relay(5);
    std::vector<std::unique_ptr<Client>> clients;
    for (int seat = 1; seat <= 4; ++seat) clients.push_back(std::make_unique<Client>(seat, 4, relay.Port(), seat));
    ASSERT_TRUE(WaitFor(
        [&] { return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->G().ServerMode; }); }));
    // Everybody plays until the summing up has reached player 2.
    for (int step = 0; step < 200'000 && clients[1]->Link->State() != ServerLink::Ended; ++step) {
        bool acted = false;
        for (auto& c : clients) {
            if (c->G().Button8.Enabled) continue;  // stays on the final panels
            acted = arena::StepOnce(c->Session, c->Policies) == arena::StepResult::Acted || acted;
        }
        if (!acted) QTest::qWait(2);
    }
    ASSERT_EQ(clients[1]->Link->State(), ServerLink::Ended);
    // A leaving record that arrives after the link has ended must produce no ServerPeerGone; the
    // summing-up button stays enabled.
    relay.SendTo(2, ServerFill("a####3"));
    // 100 ms gives the record time to arrive before the checks.
    QTest::qWait(100);
    EXPECT_TRUE(clients[1]->Seen.All<ServerPeerGone>().empty());
    EXPECT_TRUE(clients[1]->G().Button7.Enabled);  // "To sum up of game" on its own machine
}

}  // namespace
}  // namespace rovan::server
