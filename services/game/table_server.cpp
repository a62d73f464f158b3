/*
 * Serves one table over TCP. Each connection is seated after its announcement, once the store
 * confirms a registered nick, and a game starts when all four seats are held. Each move record is
 * parsed, checked against the TableModel, relayed to the other seats and applied; the server deals
 * each round from its seeded generator and runs one move clock. A violation, a disconnect during
 * play, a time-out or a summed-up game ends the table: every remaining connection is closed, the
 * model is reset and the store learns the table is free. Players owns the Player objects, and only
 * the queued Purge erases them, so a Player pointer stays valid while the current event is
 * handled.
 */
#include "game/table_server.h"

#include <QDateTime>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

namespace rovan::game {

namespace {

// A socket that is closed after its last bytes are written gives up waiting
// for a peer that does not read after this long.
constexpr int CloseWaitMs = 5'000;

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

TableServer::TableServer(int table, TableStore& store, const ServerLimits& limits, ServerStats& stats,
                         std::uint64_t seed, QObject* parent)
    : QObject(parent),
      TableNo(table),
      Store(store),
      Limits(limits),
      Stats(stats),
      Rng(seed),
      Listener(new QTcpServer(this)),
      Model(table) {
    // One timer serves the whole table; each ArmClock restarts it for the next step.
    MoveClock.setSingleShot(true);
    connect(&MoveClock, &QTimer::timeout, this, &TableServer::ClockRanOut);
    connect(Listener, &QTcpServer::newConnection, this, &TableServer::Accept);
}

TableServer::~TableServer() {
    // Cutting the sockets' connections keeps their signals from reaching a server being destroyed.
    for (auto& p : Players)
        if (p->Socket) p->Socket->disconnect(this);
}

bool TableServer::Listen(const QHostAddress& address, quint16 port) {
    Listener->setMaxPendingConnections(Limits.MaxConnections);
    return Listener->listen(address, port);
}

quint16 TableServer::Port() const { return Listener->serverPort(); }

int TableServer::SeatedCount() const {
    int n = 0;
    for (Player* p : Seats)
        if (p) ++n;
    return n;
}

void TableServer::Log(const QString& text) const {
    if (Verbose) qInfo().noquote() << QStringLiteral("table %1: %2").arg(TableNo).arg(text);
}

void TableServer::Accept() {
    while (QTcpSocket* socket = Listener->nextPendingConnection()) {
        // Gone players stay in Players until Purge runs, so only the others count.
        const auto open = std::count_if(Players.begin(), Players.end(), [](const auto& p) { return !p->Gone; });
        if (GameOn || open >= Limits.MaxConnections) {
            // A table in play, or more connections than seats and a spare:
            // nothing to say to it.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto player = std::make_unique<Player>();
        Player* p = player.get();
        p->Socket = socket;
        // The hello timer below finds the player by serial because the Player may be purged before
        // it fires.
        p->Serial = NextSerial++;
        // Qt stops reading from the network once this much waits unread, so
        // a sender cannot make the process hold more than this per player.
        socket->setReadBufferSize(Limits.ReadChunk);
        // Records are small and answered at once: no waiting to fill a packet.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Players.push_back(std::move(player));
        connect(socket, &QTcpSocket::readyRead, this, [this, p] { Read(p); });
        connect(socket, &QTcpSocket::disconnected, this, [this, p] { Gone(p); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, p](QAbstractSocket::SocketError) { Gone(p); });
        // A connection still unseated after HelloMs is dropped; seated or gone ones are left
        // alone.
        QTimer::singleShot(Limits.HelloMs, this, [this, serial = p->Serial] {
            for (auto& q : Players)
                if (q->Serial == serial && !q->Gone && q->Seat == 0) Drop(q.get(), "no announcement in time");
        });
    }
}

void TableServer::Read(Player* p) {
    char chunk[4096];
    const qint64 size = std::min<qint64>(static_cast<qint64>(sizeof chunk), Limits.ReadChunk);
    while (!p->Gone) {
        const qint64 n = p->Socket->read(chunk, size);
        // 0 means nothing more is buffered and -1 an error; either waits for the next readyRead.
        if (n <= 0) break;
        p->Cutter.Append(std::string_view(chunk, static_cast<std::size_t>(n)));
        // Handle may drop the player; its remaining bytes are then ignored.
        for (std::string_view r = p->Cutter.Next(); !r.empty() && !p->Gone; r = p->Cutter.Next()) Handle(p, r);
    }
}

void TableServer::Handle(Player* p, std::string_view bytes) {
    ++Stats.RecordsIn;
    ClientRecord r;
    std::string why;
    if (!ParseClientRecord(bytes, r, &why)) {
        Drop(p, VerdictText(Verdict::Malformed));
        return;
    }
    if (p->Seat == 0) {
        if (r.Kind != ClientKind::Connect) return Drop(p, "a record before the announcement");
        const int seat = r.Sender;
        // A seat held by another connection, or any announcement during a game, is refused.
        if (GameOn || Seats[seat]) return Drop(p, "the seat is held");
        const std::optional<QString> nick = Store.SeatNick(TableNo, seat);
        // The store decides who may sit: a free seat or a failed read gives no nick.
        if (!nick) return Drop(p, "the seat is not registered");
        p->Seat = seat;
        p->Nick = *nick;
        Seats[seat] = p;
        Log(QStringLiteral("player %1 (%2) seated").arg(seat).arg(p->Nick));
        // The fourth announcement starts the game from within its own handling.
        if (SeatedCount() == 4) StartGame();
        return;
    }
    if (r.Sender != p->Seat) return Drop(p, VerdictText(Verdict::WrongSender));
    switch (r.Kind) {
        case ClientKind::Connect: return Drop(p, VerdictText(Verdict::OutOfTurn));
        case ClientKind::Chat:
            if (!AdmitChat(p)) return Drop(p, VerdictText(Verdict::Flood));
            Relay(r);
            return;
        case ClientKind::Leave:
            // Leaving mid-game ends the table through Drop; before a game only the seat is freed.
            if (GameOn) return Drop(p, "left the running game");
            Log(QStringLiteral("player %1 left the seat").arg(p->Seat));
            Seats[p->Seat] = nullptr;
            Remove(p, false);
            return;
        case ClientKind::TimeOut:
            if (!GameOn) return Drop(p, VerdictText(Verdict::OutOfTurn));
            // The player's own clock ran out: the others learn it from the
            // record itself.
            Relay(r);
            Log(QStringLiteral("player %1 reports its time is up").arg(p->Seat));
            EndTable("time out");
            return;
        default: HandleMove(p, r); return;
    }
}

void TableServer::HandleMove(Player* p, const ClientRecord& r) {
    if (!GameOn) return Drop(p, VerdictText(Verdict::OutOfTurn));
    const Verdict v = Model.Check(r);
    if (v != Verdict::Accept) return Drop(p, VerdictText(v));
    switch (r.Kind) {
        // bnext is not relayed; the new deal record sent to all four seats takes its place.
        case ClientKind::Next: Deal(false); return;
        case ClientKind::Report: {
            const std::string counted = ReportBody(Model.Totals()).substr(1);
            // A mismatch is only logged; the table ends the same way.
            if (r.Text != counted)
                Log(QStringLiteral("player 1 reports \"%1\", the server counted \"%2\"")
                        .arg(QString::fromLatin1(r.Text.c_str()), QString::fromLatin1(counted.c_str())));
            for (int seat = 2; seat <= 4; ++seat) SendTo(seat, EncodeSummedUp());
            // Does nothing if the closing round end already recorded the game.
            RecordFinishedGame(QString::fromLatin1(r.Text.c_str()));
            EndTable("game over");
            return;
        }
        default: break;
    }
    Relay(r);
    Model.Apply(r);
    // The clock stays with the opener while it begins and orders; every
    // other step hands it to whoever acts next.
    if (r.Kind != ClientKind::Begin && r.Kind != ClientKind::Order) ArmClock();
    // The game is recorded as soon as its last round closes, so it is kept even if player 1 never
    // sends "o".
    if (r.Kind == ClientKind::RoundEnd && Model.Complete()) RecordFinishedGame({});
}

bool TableServer::AdmitChat(Player* p) {
    const qint64 now = NowMs();
    while (!p->ChatTimes.empty() && now - p->ChatTimes.front() >= Limits.ChatWindowMs) p->ChatTimes.pop_front();
    if (static_cast<int>(p->ChatTimes.size()) >= Limits.ChatLines) return false;
    p->ChatTimes.push_back(now);
    return true;
}

void TableServer::SendTo(int seat, const std::string& bytes) {
    Player* p = Seats[seat];
    if (!p || p->Gone) return;
    if (p->Socket->bytesToWrite() > Limits.MaxUnsent) {
        // A player that reads nothing cannot make the server hold its records.
        Drop(p, "does not read");
        return;
    }
    p->Socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TableServer::Relay(const ClientRecord& r) {
    for (int seat = 1; seat <= 4; ++seat) {
        if (seat == r.Sender || !Seats[seat] || Seats[seat]->Gone) continue;
        SendTo(seat, r.Bytes);
        // Counted per recipient, even when SendTo then drops that recipient.
        ++Stats.RecordsRelayed;
    }
}

void TableServer::StartGame() {
    GameOn = true;
    // Reset here so that each new game can be recorded once.
    Recorded = false;
    ++Stats.GamesStarted;
    Store.TablePlaying(TableNo, true);
    Log(QStringLiteral("game begins"));
    Deal(true);
}

void TableServer::Deal(bool first) {
    // The generator is seeded once, so a given seed yields the same sequence of decks.
    const Array1<CardCode, 32> deck = TableModel::Shuffle(Rng);
    if (first) Model.StartGame(deck);
    else Model.DealNext(deck);
    // Built from what the model kept, so players get exactly the deck and leader it plays.
    const std::string record = EncodeDeal(Model.LastDeck(), Model.LastLeader());
    for (int seat = 1; seat <= 4; ++seat) SendTo(seat, record);
    ArmClock();
}

void TableServer::ArmClock() { MoveClock.start(Limits.MoveMs + Limits.GraceMs); }

void TableServer::ClockRanOut() {
    if (!GameOn) return;
    // Read before anything changes; for the collect, round-end and next steps this is player 1.
    const int late = Model.Actor();
    if (Model.Due() == Step::Report) {
        // The game is complete and counted; player 1 only did not sum it up.
        for (int seat = 2; seat <= 4; ++seat) SendTo(seat, EncodeSummedUp());
        // The game was already recorded when its last round closed.
        EndTable("summed up by the server");
        return;
    }
    Log(QStringLiteral("player %1 ran out of time").arg(late));
    const std::string record = EncodeTimedOut(late);
    for (int seat = 1; seat <= 4; ++seat)
        if (seat != late) SendTo(seat, record);
    EndTable("time out");
}

void TableServer::RecordFinishedGame(const QString& report) {
    // Each game is recorded at most once, by whichever path gets here first.
    if (Recorded) return;
    Recorded = true;
    ++Stats.GamesCompleted;
    FinishedGame game;
    game.Table = TableNo;
    // A seat whose player has gone is recorded with an empty nick.
    for (int seat = 1; seat <= 4; ++seat) game.Nicks[seat] = Seats[seat] ? Seats[seat]->Nick : QString();
    game.Totals = Model.Totals();
    game.Rounds = Model.RoundNo();
    game.Report = report;
    if (!Store.RecordGame(game)) Log(QStringLiteral("the game could not be recorded"));
}

void TableServer::Drop(Player* p, const char* why) {
    if (p->Gone) return;
    // Every drop counts, even one of a connection not yet seated.
    ++Stats.Violations;
    const int seat = p->Seat;
    Log(QStringLiteral("player %1 dropped: %2").arg(seat).arg(QString::fromLatin1(why)));
    Remove(p, false);
    if (seat == 0) return;
    Seats[seat] = nullptr;
    if (!GameOn) return;
    const std::string record = EncodeLeft(seat);
    // The dropped seat is already empty, so only the other seats get the record.
    for (int s = 1; s <= 4; ++s) SendTo(s, record);
    EndTable("a player left");
}

void TableServer::Gone(Player* p) {
    // Like Drop, but it counts no violation.
    if (p->Gone) return;
    const int seat = p->Seat;
    Remove(p, false);
    if (seat == 0) return;
    Seats[seat] = nullptr;
    Log(QStringLiteral("player %1 disconnected").arg(seat));
    if (!GameOn) return;
    const std::string record = EncodeLeft(seat);
    for (int s = 1; s <= 4; ++s) SendTo(s, record);
    EndTable("a player left");
}

void TableServer::EndTable(const char* why) {
    const bool wasOn = GameOn;
    GameOn = false;
    MoveClock.stop();
    if (wasOn) {
        // GamesEnded counts only games that end unrecorded.
        if (!Recorded) ++Stats.GamesEnded;
        Log(QStringLiteral("game ends: %1").arg(QString::fromLatin1(why)));
    }
    for (auto& p : Players) {
        if (p->Gone) continue;
        if (p->Seat) Seats[p->Seat] = nullptr;
        // Flushed, so that the final records just sent can still reach the players.
        Remove(p.get(), true);
    }
    Seats.fill(nullptr);
    // A fresh model lets the next four start from no game.
    Model = TableModel(TableNo);
    // Only a table that was in play is reported free.
    if (wasOn) Store.TablePlaying(TableNo, false);
}

void TableServer::Remove(Player* p, bool flush) {
    if (p->Gone) return;
    // Marked first, so every path that checks Gone ignores this player from now on, even within a
    // running loop.
    p->Gone = true;
    QTcpSocket* socket = p->Socket;
    socket->disconnect(this);
    if (flush && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0) {
        // The socket deletes itself when the close completes. Otherwise the timer aborts it after
        // CloseWaitMs; the timer is cancelled if the socket, its context, is deleted first.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(CloseWaitMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
    } else {
        if (flush) socket->disconnectFromHost();
        else socket->abort();
        socket->deleteLater();
    }
    // Erasing is queued because EndTable loops over Players and Read still uses p after Handle
    // returns.
    QMetaObject::invokeMethod(this, &TableServer::Purge, Qt::QueuedConnection);
}

void TableServer::Purge() {
    std::erase_if(Players, [](const auto& p) { return p->Gone; });
}

}  // namespace rovan::game
