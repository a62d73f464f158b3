/*
 * Runs a LAN card game over TCP. One machine listens as host, player 1, and up to three guests
 * connect, taking seats 2 to 4 in join order. Each connection is a Peer whose reader cuts bytes
 * into records for HostRecord or GuestRecord. Play and deal records go to the session, which
 * checks and applies them, and the host relays accepted ones to the other guests. A 250 ms ticker
 * sends keep-alives and drops silent peers. Lost turns any fault into a teardown and, while a game
 * runs, an interruption. State moves from Idle to Waiting, then Seated on a guest, then Playing,
 * and back to Idle on Teardown.
 */
#include "net/lan/lan_link.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "session/game_session.h"

namespace rovan::lan {

// One connection: its bytes cut into records, its chat and keep-alive count,
// the player at its other end (0 on the host until the guest is seated) and
// when it last sent and received.
struct LanLink::Peer {
    // QPointer goes null once Drop's deleteLater has deleted the socket; OnReadable and Write
    // check it.
    QPointer<QTcpSocket> Socket;
    RecordReader In;
    FloodGuard Flood;
    // On a guest the only peer is the host, player 1.
    int Player = 0;
    // Set only by Drop. A gone Peer stays in Peers until OnTick erases it, so the raw pointers in
    // its socket lambdas stay valid until then.
    bool Gone = false;
    QElapsedTimer LastIn;
    QElapsedTimer LastOut;
    // Limits a waiting guest's silence warning to one WaitError per connection.
    bool WaitErrorShown = false;
};

bool IsDottedAddress(const std::string& address) {
    int groups = 0, digits = 0, value = 0;
    for (char c : address) {
        if (c == '.') {
            if (digits == 0) return false;
            ++groups;
            digits = value = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return false;
            value = value * 10 + (c - '0');
            if (value > 255) return false;
        } else {
            return false;
        }
    }
    // Three dots, and digits in the last group.
    return groups == 3 && digits > 0;
}

// Parented to the session, so it is deleted with it. As an observer it receives engine events in
// OnEvent. The ticker starts only in Listen or Join.
LanLink::LanLink(session::GameSession& session) : QObject(&session), Session(session) {
    Session.AddObserver(this);
    Clock.start();
    Ticker.setInterval(250);
    connect(&Ticker, &QTimer::timeout, this, &LanLink::OnTick);
}

// Stops engine events first, then closes every connection.
LanLink::~LanLink() {
    Session.RemoveObserver(this);
    Teardown();
}

quint16 LanLink::ListeningPort() const { return Server && Server->isListening() ? Server->serverPort() : 0; }

// The link must be Playing and the session must hold an active, unfinished LAN game.
bool LanLink::GameRunning() const {
    const GameState& g = Session.State();
    return State == Phase::Playing && g.LanMode && g.GameActive && !g.GameOver;
}

// Gone peers never match. A host's unseated peers have Player 0, so a seat number 1 to 4 finds
// only seated ones.
LanLink::Peer* LanLink::PeerOfPlayer(int player) {
    for (auto& p : Peers)
        if (!p->Gone && p->Player == player) return p.get();
    return nullptr;
}

// ---------------------------------------------------------------- host

bool LanLink::Listen(quint16 port, const std::string& ownName, QString* error, const QHostAddress& address) {
    // Ends any earlier host or guest link first, so Listen may be called again.
    Teardown();
    Server = std::make_unique<QTcpServer>();
    if (!Server->listen(address, port)) {
        if (error) *error = Server->errorString();
        // On failure State stays Idle, as Teardown left it.
        Server.reset();
        return false;
    }
    connect(Server.get(), &QTcpServer::newConnection, this, &LanLink::OnNewConnection);
    Own = 1;
    GuestCount = 0;
    OwnName = WireName(ownName);
    // Seats 2 to 4 hold the placeholder "PC  " until a guest's hello names them.
    for (int p = 1; p <= 4; ++p) Names[p] = "PC  ";
    Names[1] = OwnName;
    State = Phase::Waiting;
    Ticker.start();
    return true;
}

void LanLink::OnNewConnection() {
    while (Server && Server->hasPendingConnections()) {
        QTcpSocket* socket = Server->nextPendingConnection();
        // Detaches the socket from the server so that resetting the server does not delete it;
        // Drop ends its life instead.
        socket->setParent(nullptr);
        // Records are small and each one waits for an answer: no Nagle delay.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto peer = std::make_unique<Peer>();
        peer->Socket = socket;
        peer->LastIn.start();
        peer->LastOut.start();
        Peer* raw = peer.get();
        Peers.push_back(std::move(peer));
        // The raw Peer pointer is safe because Drop disconnects these lambdas before OnTick frees
        // the Peer.
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { OnReadable(raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, raw] { OnDisconnected(raw); });
        // Bytes that came before readyRead was connected would otherwise wait for the next
        // readyRead.
        if (socket->bytesAvailable() > 0) OnReadable(raw);
    }
}

bool LanLink::StartHostGame(const NewGame& game) {
    // Needs at least one seated guest and no game already started.
    if (Own != 1 || State != Phase::Waiting || GuestCount < 1) return false;
    // A guest that left while the host waited is noticed now.
    for (int p = 2; p <= GuestCount + 1; ++p) {
        // Seats run 2 to GuestCount+1. A guest that left before the start was dropped by Lost, so
        // its seat has no peer.
        if (!PeerOfPlayer(p)) {
            Teardown();
            emit Interrupted(p, QStringLiteral("a guest left before the start"));
            return false;
        }
    }
    State = Phase::Playing;
    Session.StartLanGame(game, {1, GuestCount, Names});
    return true;
}

void LanLink::Seat(Peer& peer, const LanRecord& hello) {
    if (hello.GameId != GameIdNumber || hello.Protocol != ProtocolNumber) {
        // A wrong game or protocol number is dropped without a reply.
        Drop(&peer);  // another game or another protocol: no reply
        return;
    }
    if (State != Phase::Waiting || GuestCount >= 3) {
        // A fifth player, or one who comes when the game is on: told so.
        Write(peer, EncodeRefusal(Names));
        Drop(&peer);
        return;
    }
    ++GuestCount;
    // Example: the first guest gets seat 2 and the third gets seat 4. GuestCount is then 3, so a
    // further hello is refused.
    peer.Player = GuestCount + 1;
    Names[peer.Player] = hello.Name;
    Write(peer, EncodeSeatGrant(peer.Player, Names));
    // Earlier guests learn of the newcomer; the newcomer gets every name in its grant.
    for (int p = 2; p < peer.Player; ++p)
        if (Peer* earlier = PeerOfPlayer(p)) Write(*earlier, EncodeTableUpdate(peer.Player, Names));
    emit GuestJoined(GuestCount, QString::fromLatin1(hello.Name.c_str()));
}

void LanLink::HostRecord(Peer& peer, const LanRecord& r) {
    // An unseated connection must open with a hello.
    if (peer.Player == 0) {
        if (r.Kind == RecordKind::Hello) Seat(peer, r);
        else Drop(&peer);  // not a guest of this game
        return;
    }
    switch (r.Kind) {
        case RecordKind::Play:
        case RecordKind::Deal: {
            // The session checks and applies the record. Only an accepted record is relayed, to
            // every guest except its sender.
            const Verdict v = Session.ReceiveLanRecord(peer.Player, r);
            if (v != Verdict::Accept) {
                Lost(peer, QString::fromLatin1(VerdictText(v)) + ": " + QString::fromLatin1(Encode(r).c_str()), true);
                return;
            }
            const std::string bytes = Encode(r);
            ToGuests(bytes, peer.Player);
            return;
        }
        case RecordKind::Chat:
            // A guest may speak only for its own seat.
            if (r.Sender != peer.Player) return Lost(peer, QStringLiteral("chat line with a wrong sender"), true);
            if (!peer.Flood.Admit(r.Kind, Clock.elapsed())) return Lost(peer, QStringLiteral("chat flood"), true);
            ToGuests(Encode(r), peer.Player);
            // The host shows the line as well.
            ShowChat(r.Sender, r.Text);
            return;
        case RecordKind::KeepAlive:
            if (r.Sender != peer.Player) return Lost(peer, QStringLiteral("keep-alive with a wrong sender"), true);
            if (!peer.Flood.Admit(r.Kind, Clock.elapsed())) return Lost(peer, QStringLiteral("keep-alive flood"), true);
            return;
        default:
            // A second hello, a grant, a deal direction that only the host sends.
            Lost(peer, QStringLiteral("record out of turn"), true);
            return;
    }
}

void LanLink::ToGuests(const std::string& bytes, int exceptPlayer) {
    for (std::size_t i = 0; i < Peers.size(); ++i) {
        Peer& p = *Peers[i];
        // Player below 2 leaves out unseated connections; exceptPlayer 0 sends to every seated
        // guest.
        if (p.Gone || p.Player < 2 || p.Player == exceptPlayer) continue;
        Write(p, bytes);
        // Counts only copies forwarded for a guest, one for each receiver.
        if (exceptPlayer >= 2) ++Relayed;
    }
}

// ---------------------------------------------------------------- guest

bool LanLink::Join(const std::string& address, quint16 port, const std::string& ownName) {
    Teardown();
    // A rejected address or port 0 returns false with State Idle and no peer.
    if (!IsDottedAddress(address) || port == 0) return false;
    auto peer = std::make_unique<Peer>();
    auto* socket = new QTcpSocket();
    peer->Socket = socket;
    peer->Player = 1;
    peer->LastIn.start();
    peer->LastOut.start();
    Peer* raw = peer.get();
    Peers.push_back(std::move(peer));
    // Seat 2 is provisional until the grant gives the real seat.
    Own = 2;
    GuestCount = 0;
    OwnName = WireName(ownName);
    State = Phase::Waiting;
    // The hello goes out once the connection is made.
    connect(socket, &QTcpSocket::connected, this, [this, raw] {
        raw->Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Write(*raw, EncodeHello(OwnName));
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { OnReadable(raw); });
    connect(socket, &QTcpSocket::disconnected, this, [this, raw] { OnDisconnected(raw); });
    // While waiting for a seat, an error ends the attempt with WaitError and no interruption.
    // Later it counts as a disconnect.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, raw](QAbstractSocket::SocketError) {
        if (raw->Gone) return;
        if (State == Phase::Waiting) {
            Drop(raw);
            State = Phase::Idle;
            emit WaitError();
        } else {
            OnDisconnected(raw);
        }
    });
    Ticker.start();
    // Connecting is asynchronous: true means only that the attempt began.
    socket->connectToHost(QHostAddress(QString::fromStdString(address)), port);
    return true;
}

void LanLink::StartGuestGame(const NewGame& game) {
    // Only after a seat grant, and only once.
    if (Own < 2 || State != Phase::Seated) return;
    // Playing must be set before draining, or OnReadable would hold the records again.
    State = Phase::Playing;
    Session.StartLanGame(game, {Own, GuestCount, Names});
    // Records that came behind the seat grant wait in the reader.
    for (auto& p : Peers)
        if (!p->Gone) OnReadable(p.get());
}

void LanLink::GuestRecord(Peer& peer, const LanRecord& r) {
    switch (r.Kind) {
        case RecordKind::SeatGrant:
            if (State != Phase::Waiting) return Lost(peer, QStringLiteral("seat grant out of turn"), true);
            // Example: seat 3 makes GuestCount 2, counting seats 2 and 3.
            Own = r.Player;
            GuestCount = r.Player - 1;
            Names = r.Names;
            State = Phase::Seated;
            emit Seated(Own);
            return;
        case RecordKind::Refusal:
            if (State != Phase::Waiting) return Lost(peer, QStringLiteral("refusal out of turn"), true);
            Drop(&peer);
            State = Phase::Idle;
            emit WaitError();
            return;
        case RecordKind::TableUpdate: {
            // Only the next seat after the known ones is accepted, and only above our own seat.
            // During a running game it comes only before the first deal. Example: Own 2 with
            // GuestCount 1 accepts only player 3.
            const bool due = State != Phase::Waiting && r.Player == GuestCount + 2 && r.Player > Own &&
                             !(GameRunning() && !Session.State().AwaitingFirstDeal);
            if (!due) return Lost(peer, QStringLiteral("table update out of turn"), true);
            GuestCount = r.Player - 1;
            Names = r.Names;
            // Before Playing the names are only kept, and StartGuestGame hands them to the
            // session.
            if (State == Phase::Playing) Session.UpdateLanTable(GuestCount, Names);
            return;
        }
        case RecordKind::Play:
        case RecordKind::Deal: {
            // Every game record reaches a guest through the host, so it is checked as coming from
            // player 1.
            const Verdict v = Session.ReceiveLanRecord(1, r);
            if (v != Verdict::Accept)
                Lost(peer, QString::fromLatin1(VerdictText(v)) + ": " + QString::fromLatin1(Encode(r).c_str()), true);
            return;
        }
        case RecordKind::Chat:
            // The host never echoes a guest's own line, and a line must name a known seat.
            if (r.Sender == Own || r.Sender < 1 || r.Sender > GuestCount + 1)
                return Lost(peer, QStringLiteral("chat line with a wrong sender"), true);
            if (!peer.Flood.Admit(r.Kind, Clock.elapsed())) return Lost(peer, QStringLiteral("chat flood"), true);
            ShowChat(r.Sender, r.Text);
            return;
        case RecordKind::KeepAlive:
            // A guest's only connection is to the host.
            if (r.Sender != 1) return Lost(peer, QStringLiteral("keep-alive with a wrong sender"), true);
            if (!peer.Flood.Admit(r.Kind, Clock.elapsed())) return Lost(peer, QStringLiteral("keep-alive flood"), true);
            return;
        // Not counted as refused; Lost blames no one for this text.
        case RecordKind::Abort: Lost(peer, QStringLiteral("a guest left the game"), false); return;
        default: Lost(peer, QStringLiteral("record out of turn"), true); return;
    }
}

// ---------------------------------------------------------------- both

void LanLink::OnReadable(Peer* peer) {
    if (peer->Gone || !peer->Socket) return;
    const QByteArray bytes = peer->Socket->readAll();
    // Only a read that brings bytes resets the silence clock.
    if (!bytes.isEmpty()) peer->LastIn.restart();
    peer->In.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    LanRecord r;
    // Handles at most 100000 records per call, and stops once a handler drops the peer.
    for (int guard = 0; guard < 100'000 && !peer->Gone; ++guard) {
        // A guest holds what follows its seat grant until its game is on.
        if (Own >= 2 && State == Phase::Seated) return;
        const DecodeResult d = peer->In.Next(r);
        if (d.Status == DecodeStatus::NeedMore) return;
        if (d.Status == DecodeStatus::Malformed) {
            Lost(*peer, QStringLiteral("malformed record: ") + QString::fromStdString(d.Why), true);
            return;
        }
        if (Own == 1) HostRecord(*peer, r);
        else GuestRecord(*peer, r);
    }
}

void LanLink::OnDisconnected(Peer* peer) {
    if (peer->Gone) return;
    // A closed connection is not counted as refused.
    Lost(*peer, QStringLiteral("connection closed"), false);
}

void LanLink::OnTick() {
    for (std::size_t i = 0; i < Peers.size(); ++i) {
        Peer& p = *Peers[i];
        if (p.Gone) continue;
        // The host counts a guest as seated once it has a seat; a guest counts itself seated once
        // past Waiting. Keep-alives start only then.
        const bool seated = Own == 1 ? p.Player >= 2 : State != Phase::Waiting;
        // LastOut restarts on every write, so keep-alives go out only after KeepAliveMs with
        // nothing else sent.
        if (seated && p.LastOut.elapsed() >= KeepAliveMs) Write(p, EncodeKeepAlive(Own));
        if (p.LastIn.elapsed() < SilenceMs) continue;
        // A waiting guest's silence is not fatal.
        if (Own >= 2 && State == Phase::Waiting) {
            // No answer to the hello: the user may wait on or cancel.
            if (!p.WaitErrorShown) emit WaitError();
            p.WaitErrorShown = true;
            continue;
        }
        // Lost may tear everything down; the loop then skips the peers that are now gone.
        Lost(p, QStringLiteral("silent for %1 ms").arg(SilenceMs), false);
    }
    // Connections already closed are forgotten; the others keep join order.
    std::erase_if(Peers, [](const std::unique_ptr<Peer>& p) { return p->Gone; });
}

void LanLink::Write(Peer& peer, const std::string& bytes) {
    if (peer.Gone || !peer.Socket) return;
    // Qt buffers the bytes, so the call does not wait for the network.
    peer.Socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    peer.LastOut.restart();
}

void LanLink::Drop(Peer* peer) {
    if (peer->Gone) return;
    peer->Gone = true;
    if (QTcpSocket* socket = peer->Socket) {
        // Cutting every connection to this link means no readyRead, disconnected or error lambda
        // runs for the peer again.
        socket->disconnect(this);
        socket->disconnectFromHost();
        // Deletion is deferred, so a signal handler still running on this socket is not left on a
        // deleted object.
        socket->deleteLater();
    }
}

void LanLink::Lost(Peer& peer, const QString& why, bool refused) {
    if (peer.Gone) return;
    // Counts faults the peer caused, not closures or silence.
    if (refused) ++Rejected;
    const int player = peer.Player;
    if (Own == 1) {
        if (!GameRunning()) {
            // Before the start (or after the end) a guest that goes away
            // changes nothing shown; the start notices a missing guest.
            Drop(&peer);
            return;
        }
        Drop(&peer);
        // The abort goes only where another guest remains. The lost peer is already gone, so
        // ToGuests skips it.
        if (GuestCount >= 2) ToGuests(EncodeAbort(), 0);
        // All connections close and State returns to Idle before the session hears of it.
        Teardown();
        Session.InterruptLanGame(player);
        emit Interrupted(player, why);
        return;
    }
    // Read before Teardown sets State to Idle. A seated guest whose game has not started is
    // interrupted too.
    const bool running = GameRunning() || State == Phase::Seated;
    const bool waiting = State == Phase::Waiting;
    Teardown();
    if (waiting) {
        emit WaitError();  // the host went away before it gave a seat
    } else if (running) {
        // An abort names no one: the host tells that some guest left.
        const int blamed = why == QStringLiteral("a guest left the game") ? 0 : 1;
        Session.InterruptLanGame(blamed);
        emit Interrupted(blamed, why);
    }
    // After the last round: nothing to show.
}

void LanLink::Teardown() {
    // Drop ignores peers already gone. Gone peers stay in Peers until an OnTick erases them.
    for (auto& p : Peers) Drop(p.get());
    if (Server) {
        Server->close();
        Server.reset();
    }
    Ticker.stop();
    State = Phase::Idle;
}

void LanLink::Close() { Teardown(); }

void LanLink::SendChat(const std::string& text) {
    // Chat is sent only during play.
    if (State != Phase::Playing || text.empty()) return;
    const std::string line = EncodeChat(Own, text);
    // The host sends to every guest; a guest sends to its host.
    if (Own == 1) ToGuests(line, 0);
    else if (!Peers.empty()) Write(*Peers.front(), line);
    LanRecord r;
    // The local copy shows the text decoded back from the record, as the others receive it.
    Decode(line, r);
    ShowChat(Own, r.Text);
}

void LanLink::ShowChat(int player, const std::string& text) {
    // Chat bytes are shown as Latin-1.
    emit ChatLine(player, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void LanLink::OnEvent(const EngineEvent& event) {
    if (State != Phase::Playing) return;
    // A GameEnded event tears the link down once the game is recorded.
    if (const auto* send = std::get_if<SendRecord>(&event)) {
        // Records meant for a server are not LAN traffic.
        if (send->ToServer) return;
        if (Own == 1) ToGuests(send->Text, 0);
        else if (PeerOfPlayer(1)) Write(*PeerOfPlayer(1), send->Text);
    } else if (const auto* deal = std::get_if<DealMessageDue>(&event)) {
        if (Own != 1) return;
        // The leader record is sent just ahead of the deal in one write, matching
        // ReceiveGameRecord, which keeps the leader for the next deal.
        ToGuests(EncodePlay(PlayLeader, deal->FirstLeaderPlayer, 1) +
                     EncodeDeal(deal->Deck, deal->EralashOn, deal->OrderedMode, deal->LongMatch),
                 0);
    } else if (std::holds_alternative<GameEnded>(event)) {
        // The finished game is recorded on every machine; the table closes.
        Teardown();
    }
}

}  // namespace rovan::lan
