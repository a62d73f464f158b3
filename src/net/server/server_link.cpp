/*
 * Connects one seat of a game-server table and ties it to the session as an engine observer.
 * Connect prepares the game and opens the socket; once connected, the announcement goes out and
 * Link moves from Connecting to Announced. Each read is cut into records by the ServerReceiver,
 * decoded, checked against Link and the session, then applied or counted as rejected. Outgoing
 * records come from SendRecord events. The summing up, a time-out, a peer leaving or a lost
 * connection move Link to Ended.
 */
#include "net/server/server_link.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "session/game_session.h"

namespace rovan::server {

ServerLink::ServerLink(session::GameSession& session) : QObject(&session), Session(session) {
    Session.AddObserver(this);
    Clock.start();
}

ServerLink::~ServerLink() {
    Session.RemoveObserver(this);
    Drop();
}

bool ServerLink::Open() const { return Socket && Socket->state() == QAbstractSocket::ConnectedState; }

bool ServerLink::GameOnTable() const {
    const GameState& g = Session.State();
    return g.ServerMode && g.GameActive;
}

// The address must be a literal IP, the seat 1..4 and the table 1..10; a refused call has still
// closed any earlier connection.
bool ServerLink::Connect(const QString& address, quint16 port, const ServerTableSeat& table, const NewGame& game) {
    Close();
    const QHostAddress host(address);
    if (host.isNull() || port == 0 || table.ServerSeat < 1 || table.ServerSeat > 4 || table.ServerTable < 1 ||
        table.ServerTable > 10)
        return false;
    Table = table;
    Received = Rejected = 0;
    RejectedWhy.clear();
    ChatTimes.clear();
    Session.PrepareServerGame(game, table);
    Link = Connecting;
    auto* socket = new QTcpSocket();
    Socket = socket;
    connect(socket, &QTcpSocket::connected, this, [this] {
        if (!Socket || Link != Connecting) return;
        // Records are small and each one waits for an answer: no Nagle delay.
        Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Write(Announcement(Table.ServerSeat));
        Link = Announced;
        emit ConnectedToTable();
    });
    connect(socket, &QTcpSocket::readyRead, this, &ServerLink::OnReadable);
    connect(socket, &QTcpSocket::disconnected, this, &ServerLink::OnClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) { OnClosed(); });
    socket->connectToHost(host, port);
    return true;
}

void ServerLink::Leave() {
    // Once a game runs, the seat cannot be left here; "disA" is sent only after the announcement.
    if (GameOnTable()) return;
    if (Open() && Link == Announced) Write(ServerRecord("disA", Table.ServerSeat));
    Close();
}

void ServerLink::Close() {
    Drop();
    Link = NoGame;
    In = {};
}

// Clearing Socket and disconnecting its signals first keeps OnReadable and OnClosed from running
// again for this socket.
void ServerLink::Drop() {
    if (!Socket) return;
    QTcpSocket* socket = Socket;
    Socket = nullptr;
    socket->disconnect(this);
    // What was written still goes out before the connection closes: the
    // socket goes once it is closed, or after a few seconds at most.
    socket->flush();
    // Otherwise the socket is deleted on its disconnected signal or after 5 s, whichever comes
    // first, so a peer that never closes cannot keep it.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(5000, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void ServerLink::SendChat(const std::string& typed) {
    if (Link != Announced || !GameOnTable()) return;
    const std::string text = ChatText(typed);
    if (text.empty()) return;
    Write(ServerRecord("s" + text, Table.ServerSeat));
    emit ChatLine(Table.ServerSeat, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ServerLink::Write(const std::string& record) {
    if (!Socket) return;
    Socket->write(record.data(), static_cast<qint64>(record.size()));
}

void ServerLink::OnReadable() {
    if (!Socket) return;
    const QByteArray bytes = Socket->readAll();
    // Bytes that would leave more than PendingMax unread end the connection as if it had closed.
    if (!In.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        Reject("more unread bytes than any table sends");
        OnClosed();
        return;
    }
    std::string record;
    // Each pass takes one whole record; a deal is applied before what came
    // behind it in the same read.
    for (int guard = 0; guard < 10'000 && Socket; ++guard) {
        if (In.Next(record) != ServerReceiver::Status::Record) return;
        Take(record);
        // A stream this wrong cannot be followed any further.
        if (Rejected > RejectedMax) return OnClosed();
    }
}

void ServerLink::Reject(const std::string& why) {
    ++Rejected;
    RejectedWhy = why;
}

void ServerLink::Take(const std::string& record) {
    ++Received;
    ServerMessage m;
    std::string why;
    if (!DecodeServerRecord(record, m, &why)) return Reject(why);
    switch (m.Kind) {
        case MessageKind::Chat: {
            if (m.Sender == Table.ServerSeat) return Reject("a chat line in the own name");
            // A flood of lines is not shown (nor heard): a few a second at most.
            const qint64 now = Clock.elapsed();
            while (!ChatTimes.empty() && now - ChatTimes.front() >= ChatWindowMs) ChatTimes.pop_front();
            // With 8 lines per 10000 ms, a ninth line inside the window is counted as rejected and
            // not shown; an empty line still takes a slot.
            if (static_cast<int>(ChatTimes.size()) >= ChatLines) return Reject("chat flood");
            ChatTimes.push_back(now);
            if (m.Text.empty()) return;
            emit ChatLine(m.Sender, QString::fromLatin1(m.Text.data(), static_cast<qsizetype>(m.Text.size())));
            return;
        }
        case MessageKind::Deal: {
            if (Link != Announced || !Session.ServerDealDue()) return Reject("deal not due");
            // ServerMode is read before the deal is applied: off means this is the game's first
            // deal, and GameStarted follows only if the game then runs.
            const bool first = !Session.State().ServerMode;
            Session.ReceiveServerDeal(m.Deal);
            if (first && GameOnTable()) emit GameStarted();
            return;
        }
        case MessageKind::Move:
            if (Link != Announced) return Reject("move after the end");
            if (!Session.ReceiveServerMove(m.Move, m.Arg, m.Sender)) Reject("move not due or not legal");
            return;
        case MessageKind::Summed: {
            const GameState& g = Session.State();
            if (Link == Ended) return;
            if (!GameOnTable() || g.TurnState != TurnGameOver || g.ServerSeat == 1) return Reject("summing up not due");
            Link = Ended;
            Session.ServerGameSummed();
            emit ChatClosed();
            return;
        }
        case MessageKind::Left:
        case MessageKind::TimedOut:
            // After the end of the game a peer's leaving changes nothing.
            if (Link == Ended) return;
            if (m.Player == Table.ServerSeat) return Reject("the own number as a leaving player");
            // Before the game runs, a leaving player only frees a seat, so the link stays open.
            if (!GameOnTable()) return;  // the table was not complete: the seats stay
            Link = Ended;
            emit ChatClosed();
            Session.ServerPeerEnded(m.Player, m.Kind == MessageKind::TimedOut);
            Drop();
            return;
    }
}

// Runs for a disconnect and for any socket error; Drop clears Socket, so a second call for the
// same socket does nothing. During a running game the session learns the connection was lost;
// before it, ConnectionError lets the seat be freed.
void ServerLink::OnClosed() {
    if (!Socket) return;
    Drop();
    In = {};
    if (GameOnTable() && Link != Ended) {
        Link = Ended;
        emit ChatClosed();
        Session.ServerConnectionLost();
        return;
    }
    if (!GameOnTable() && (Link == Connecting || Link == Announced)) {
        Link = NoGame;
        emit ConnectionError();
        return;
    }
    emit ChatClosed();
}

void ServerLink::OnEvent(const EngineEvent& event) {
    if (Link == NoGame) return;
    if (const auto* send = std::get_if<SendRecord>(&event)) {
        if (!send->ToServer) return;
        // The own time-out and the final report end the game here first.
        const bool last = send->Text == "TOut" || (!send->Text.empty() && send->Text[0] == 'o');
        if (last) {
            if (Link != Announced) return;
            Link = Ended;
            Write(ServerRecord(send->Text, Table.ServerSeat));
            emit ChatClosed();
            return;
        }
        // Before the announcement and after Ended, other records are dropped.
        if (Link == Announced) Write(ServerRecord(send->Text, Table.ServerSeat));
    } else if (std::holds_alternative<ServerConnectionClosed>(event)) {
        Drop();
    } else if (std::holds_alternative<ReturnedToMenu>(event)) {
        // "Exit to menu", or the game left: the table's connection goes.
        Close();
    }
}

}  // namespace rovan::server
