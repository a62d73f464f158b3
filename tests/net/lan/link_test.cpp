// The LAN link over real TCP on 127.0.0.1: sessions in one process, and raw
// sockets where a peer must misbehave. Every wait is bounded.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "arena.h"
#include "net/lan/lan_link.h"
#include "policies.h"
#include "session/game_session.h"

namespace rovan::lan {
namespace {

// Upper bound in milliseconds for each wait on a socket, signal or condition in these tests.
constexpr int WaitMs = 5000;

// A headless session with its link, seat 4 played by the first legal card.
struct Machine {
    // One random policy with seed 9 fills all four entries of Policies and seats 1 to 3 of the
    // session. Session is declared before Link, so it is already built when LanLink takes it.
    Machine() : Session(5), Link(new LanLink(Session)), Policy(arena::MakePolicy("random", 9)) {
        arena::MakeHeadless(Session);
        for (int s = 1; s <= 4; ++s) Policies[s] = Policy.get();
        for (int s = 1; s <= 3; ++s) Session.SetSeatPolicy(s, Policy.get());
        // As soon as this machine is seated at a host's table, it starts its guest game with
        // default settings.
        QObject::connect(Link, &LanLink::Seated, Link, [this] { Link->StartGuestGame(NewGame{}); });
    }
    // Advances the session by one step using the four seat policies. The loops below read Stuck
    // and Finished from the result.
    arena::StepResult Step() { return arena::StepOnce(Session, Policies); }

    session::GameSession Session;
    // Not deleted here, since it belongs to the session.
    LanLink* Link;  // the session's child
    std::unique_ptr<SeatPolicy> Policy;
    Array1<SeatPolicy*, 4> Policies{};
};

struct Host : Machine {
    // Listening on port 0 lets the system pick a free port, which Port() then reports.
    Host() { EXPECT_TRUE(Link->Listen(0, "Host", nullptr, QHostAddress::LocalHost)); }
    quint16 Port() const { return Link->ListeningPort(); }
};

// A raw connection that speaks the protocol by hand.
struct RawGuest {
    explicit RawGuest(quint16 port) {
        Socket.connectToHost(QHostAddress::LocalHost, port);
        // Connecting blocks for at most WaitMs.
        EXPECT_TRUE(Socket.waitForConnected(WaitMs));
    }
    void Send(const std::string& bytes) {
        Socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Flushing writes the bytes at once, without waiting for the event loop.
        Socket.flush();
    }
    // Waits until `n` bytes have come.
    std::string Receive(std::size_t n) {
        // qWaitFor keeps the event loop running while it polls, so bytes keep arriving into
        // Buffer.
        const bool came = QTest::qWaitFor(
            [&] {
                Buffer += Socket.readAll().toStdString();
                return Buffer.size() >= n;
            },
            WaitMs);
        EXPECT_TRUE(came) << "waited for " << n << " bytes, have " << Buffer.size();
        // Returns at most n bytes, fewer after a timeout. Anything beyond n stays in Buffer for
        // the next call.
        std::string head = Buffer.substr(0, std::min(n, Buffer.size()));
        Buffer.erase(0, head.size());
        return head;
    }
    QTcpSocket Socket;
    std::string Buffer;
};

TEST(LanLink, OnlyDottedAddressesAreContacted) {
    struct Case {
        const char* Address;
        bool Ok;
    };
    const Case cases[] = {{"127.0.0.1", true},    {"999.1.1.1", false}, {"10.0.0", false},
                          {"1.2.3.", false},      {"1..2.3", false},    {"example.com", false},
                          {"192.168.1.20", true}, {"1.2.3.4.5", false}, {"", false}};
    // An address counts as dotted only with exactly four numeric parts, each within byte range.
    // Names and empty text are rejected.
    for (const Case& c : cases) EXPECT_EQ(IsDottedAddress(c.Address), c.Ok) << c.Address;
    Machine guest;
    // Join refuses a host name, and the link stays idle.
    EXPECT_FALSE(guest.Link->Join("localhost", 25666, "Gst"));
    EXPECT_EQ(guest.Link->CurrentPhase(), LanLink::Phase::Idle);
}

TEST(LanLink, TheFifthPlayerIsToldTheTableIsFull) {
    Host host;
    Machine guests[3];
    for (Machine& g : guests) ASSERT_TRUE(g.Link->Join("127.0.0.1", host.Port(), "Gst"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Link->Guests() == 3; }, WaitMs));
    // The guests hold players 2, 3 and 4 in the order they came, and each
    // heard of the guests after it.
    for (Machine& g : guests) ASSERT_TRUE(QTest::qWaitFor([&] { return g.Link->Guests() == 3; }, WaitMs));
    int players = 0;
    // Sets one bit per player number held. Players 2, 3 and 4 each held once give binary 11100,
    // and any repeat or gap changes the mask.
    for (Machine& g : guests) players |= 1 << g.Link->OwnPlayer();
    EXPECT_EQ(players, (1 << 2) | (1 << 3) | (1 << 4));

    Machine fifth;
    // The spy records WaitError from the moment it is created, so the refusal cannot be missed.
    QSignalSpy refused(fifth.Link, &LanLink::WaitError);
    ASSERT_TRUE(fifth.Link->Join("127.0.0.1", host.Port(), "Late"));
    EXPECT_TRUE(refused.wait(WaitMs));
    // The refused fifth player is not counted, and its link returns to idle.
    EXPECT_EQ(host.Link->Guests(), 3);
    EXPECT_EQ(fifth.Link->CurrentPhase(), LanLink::Phase::Idle);
}

TEST(LanLink, AHostAndTwoGuestsPlayAWholeGameAndAgree) {
    Host host;
    Machine guests[2];
    for (Machine& g : guests) ASSERT_TRUE(g.Link->Join("127.0.0.1", host.Port(), "Gst"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Link->Guests() == 2; }, WaitMs));
    QTest::qWait(50);
    NewGame game;
    game.OrderedMode = true;
    ASSERT_TRUE(host.Link->StartHostGame(game));
    // Until every machine has left the finished game (bounded in steps and time).
    QElapsedTimer clock;
    clock.start();
    int finished = 0;
    bool done[3] = {};
    // Stops after 200,000 steps or 30 seconds, so a game that never ends fails instead of hanging.
    // A Stuck result fails at once.
    for (int steps = 0; finished < 3 && steps < 200'000 && clock.elapsed() < 30'000; ++steps) {
        Machine* all[3] = {&host, &guests[0], &guests[1]};
        for (int i = 0; i < 3; ++i) {
            if (done[i]) continue;
            const arena::StepResult r = all[i]->Step();
            ASSERT_NE(r, arena::StepResult::Stuck);
            // The comma joins marking this machine done with counting it, so each machine is
            // counted once.
            if (r == arena::StepResult::Finished) done[i] = true, ++finished;
        }
        // All three machines share one thread, so their socket traffic moves only while events are
        // processed here.
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(finished, 3);
    EXPECT_EQ(host.Link->RecordsRejected(), 0);
    EXPECT_GT(host.Link->RecordsRelayed(), 0);
    // Each machine numbers the seats from its own player, so totals are compared per player. The
    // host is player 1.
    for (Machine* m : {&guests[0], &guests[1]}) {
        const GameState& g = m->Session.State();
        EXPECT_EQ(m->Session.EndValues().History.Ac, LanGame);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(g.GameTotal[LocalSeatOfPlayer(g.NetPlayerNo, p)],
                      host.Session.State().GameTotal[LocalSeatOfPlayer(1, p)]);
    }
}

TEST(LanLink, ARecordOutOfTurnEndsTheGameOnEveryMachineAndNamesItsSender) {
    Host host;
    RawGuest raw(host.Port());
    raw.Send(EncodeHello("Bad!"));
    // The first 26 bytes the host sends back must begin with "connect2+2".
    EXPECT_EQ(raw.Receive(26).substr(0, 10), "connect2+2");
    Machine honest;
    ASSERT_TRUE(honest.Link->Join("127.0.0.1", host.Port(), "Good"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Link->Guests() == 2; }, WaitMs));
    QSignalSpy hostEnded(host.Link, &LanLink::Interrupted);
    QSignalSpy guestEnded(honest.Link, &LanLink::Interrupted);
    ASSERT_TRUE(host.Link->StartHostGame(NewGame{}));
    // Waits until the honest guest has received its deal, so the game is under way before the bad
    // record is sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !honest.Session.State().AwaitingFirstDeal; }, WaitMs));
    const GameState before = host.Session.State();
    // A guest closes a round that is not over.
    raw.Send(EncodePlay(PlayRoundEnd, 0, 2));
    ASSERT_TRUE(hostEnded.wait(WaitMs));
    // The host names player 2, the raw guest, as the one who broke the game, rejects one record
    // and leaves the totals unchanged.
    EXPECT_EQ(hostEnded.front().at(0).toInt(), 2);
    EXPECT_EQ(host.Link->RecordsRejected(), 1);
    EXPECT_EQ(host.Session.State().GameTotal, before.GameTotal);
    EXPECT_FALSE(host.Session.State().GameActive);
    // The honest guest was told ("abort") and ends too, blaming no one in particular.
    ASSERT_TRUE(guestEnded.count() > 0 || guestEnded.wait(WaitMs));
    EXPECT_EQ(guestEnded.front().at(0).toInt(), 0);
    EXPECT_FALSE(honest.Session.State().GameActive);
}

TEST(LanLink, ASilentGuestIsNoticedWithinTheSilenceTime) {
    Host host;
    // Silence is cut to 400 ms so the test can require that the silent guest is noticed within 2
    // seconds.
    host.Link->SetSilenceMs(400);
    RawGuest raw(host.Port());
    raw.Send(EncodeHello("Mute"));
    // Reads the host's 26-byte reply and discards it.
    raw.Receive(26);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Link->Guests() == 1; }, WaitMs));
    QSignalSpy ended(host.Link, &LanLink::Interrupted);
    ASSERT_TRUE(host.Link->StartHostGame(NewGame{}));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ended.wait(WaitMs));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(ended.front().at(0).toInt(), 2);
    EXPECT_FALSE(host.Session.State().GameActive);
}

TEST(LanLink, AChatLineIsPassedOnUnchangedToTheOtherGuestsOnly) {
    Host host;
    RawGuest second(host.Port());
    second.Send(EncodeHello("Two "));
    second.Receive(26);
    RawGuest third(host.Port());
    third.Send(EncodeHello("Thre"));
    third.Receive(26);
    // Before the game starts, player 2 reads the 25-byte update sent when the third player joins.
    second.Receive(25);  // the table update
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Link->Guests() == 2; }, WaitMs));
    QSignalSpy shown(host.Link, &LanLink::ChatLine);
    ASSERT_TRUE(host.Link->StartHostGame(NewGame{}));
    // The chat text looks like a game record, which checks that it is passed on as chat and not
    // read as a move.
    third.Send(EncodeChat(3, "h93#20000 hi"));
    ASSERT_TRUE(shown.wait(WaitMs));
    EXPECT_EQ(shown.front().at(0).toInt(), 3);
    EXPECT_EQ(shown.front().at(1).toString(), "h93#20000 hi");
    // Player 2 gets the leader, the deal, then the line as it was sent.
    EXPECT_EQ(second.Receive(9 + DealLength + ChatLength).substr(9 + DealLength), EncodeChat(3, "h93#20000 hi"));
    EXPECT_EQ(third.Receive(9 + DealLength).size(), 9 + DealLength);
    QTest::qWait(100);
    // After 100 ms, nothing beyond the leader record and the deal has reached the sender, in its
    // buffer or on its socket.
    EXPECT_EQ(third.Buffer + third.Socket.readAll().toStdString(), "");  // nothing back to its sender
}

}  // namespace
}  // namespace rovan::lan

namespace rovan::lan {
namespace {

// A host by hand: it seats the guest as player 2 of a one-guest table and
// deals, then does only what the test says.
struct RawHost {
    // Listens on localhost with a port chosen by the system.
    RawHost() { EXPECT_TRUE(Server.listen(QHostAddress::LocalHost, 0)); }
    void SeatAndDeal(Machine& guest) {
        ASSERT_TRUE(guest.Link->Join("127.0.0.1", Server.serverPort(), "Gst"));
        ASSERT_TRUE(Server.waitForNewConnection(WaitMs));
        Socket = Server.nextPendingConnection();
        // Waits for the guest's first 19 bytes and then discards them, since this host answers
        // without reading them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Socket->bytesAvailable() >= 19; }, WaitMs));
        Socket->readAll();
        Array1<std::string, 4> names;
        names[1] = "Host";
        names[2] = "Gst ";
        // Each name is padded to four characters.
        names[3] = names[4] = "PC  ";
        Array1<CardCode, 36> deck;
        deck.fill(EmptyCard);
        // Slots 1 to 32 hold the cards in deck-number order, and the remaining slots stay empty.
        for (int p = 1; p <= 32; ++p) deck[p] = CardOfDeckNumber(p);
        // The seat grant, the leader record and the deal are sent in one write.
        Send(EncodeSeatGrant(2, names) + EncodePlay(PlayLeader, 3, 1) + EncodeDeal(deck, false, false, false));
        // The guest counts as seated and dealt once it is in LAN mode and no longer awaiting its
        // first deal.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return guest.Session.State().LanMode && !guest.Session.State().AwaitingFirstDeal; }, WaitMs));
    }
    void Send(const std::string& bytes) {
        Socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        Socket->flush();
    }
    QTcpServer Server;
    QTcpSocket* Socket = nullptr;
};

TEST(LanLinkGuest, AHostThatFallsSilentIsNoticed) {
    RawHost host;
    Machine guest;
    guest.Link->SetSilenceMs(400);
    host.SeatAndDeal(guest);
    // Player 3, a computer seat of the host, leads: the guest waits for it.
    EXPECT_EQ(guest.Session.State().FirstLeader, LocalSeatOfPlayer(2, 3));
    QSignalSpy ended(guest.Link, &LanLink::Interrupted);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ended.wait(WaitMs));
    EXPECT_LT(clock.elapsed(), 2000);
    // The guest blames player 1, the host, whose silence went past the 400 ms limit.
    EXPECT_EQ(ended.front().at(0).toInt(), 1);
    EXPECT_FALSE(guest.Session.State().GameActive);
}

TEST(LanLinkGuest, AMalformedRecordFromTheHostEndsTheGameAndClosesTheConnection) {
    RawHost host;
    Machine guest;
    host.SeatAndDeal(guest);
    QSignalSpy ended(guest.Link, &LanLink::Interrupted);
    // The third character of this record is not what the guest accepts, so the record is rejected.
    host.Send("h9x#10000");
    ASSERT_TRUE(ended.wait(WaitMs));
    EXPECT_EQ(guest.Link->RecordsRejected(), 1);
    EXPECT_FALSE(guest.Session.State().GameActive);
    // The guest closed its end: the host sees its socket disconnected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.Socket->state() == QAbstractSocket::UnconnectedState; }, WaitMs));
}

}  // namespace
}  // namespace rovan::lan
