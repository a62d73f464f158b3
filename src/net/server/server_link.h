#pragma once

// The connection of a game-server table, on the user-interface thread.
//
// The link watches the session's events for the records to send (the own
// moves, the chat, the final report, the time-out) and hands what arrives to
// the session after the receiver's checks: a record that is not of the
// protocol, a move that is not due or not legal here, a deal that is not due
// is dropped and counted. The server relays the other players' records; it
// is trusted with nothing.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <string>

#include "engine/engine.h"
#include "net/server/server_records.h"

class QTcpSocket;

namespace rovan::session {
class GameSession;
}

namespace rovan::server {

class ServerLink : public QObject, private EngineListener {
    Q_OBJECT

public:
    // The life of the connection.
    enum LinkState {
        NoGame = 0,      // no server game
        Connecting = 1,  // seat taken, connecting
        Announced = 2,   // connected and "connect" sent
        Ended = 10,      // the game was summed up, a peer left or timed out, the own clock ran out
    };

    // Chat lines shown at most per window; more are dropped unseen.
    static constexpr int ChatLines = 8;
    static constexpr qint64 ChatWindowMs = 10'000;
    // Records dropped before the connection counts as broken.
    static constexpr int RejectedMax = 200;

    // The link belongs to the session (its QObject parent) and lives as long.
    explicit ServerLink(session::GameSession& session);
    ~ServerLink() override;

    // Takes a seat: the game is prepared on the session and the connection
    // made to the table's address. False for an address that is not one.
    bool Connect(const QString& address, quint16 port, const ServerTableSeat& table, const NewGame& game);
    // Leaves the seat before the game: "disA", then the connection closes.
    void Leave();
    // Closes the connection; nothing is shown or sent.
    void Close();
    // Sends a chat line and shows it here (the own number's colour).
    void SendChat(const std::string& typed);

    int State() const { return Link; }
    int Seat() const { return Table.ServerSeat; }
    int TableNo() const { return Table.ServerTable; }
    bool Open() const;
    long long RecordsReceived() const { return Received; }
    long long RecordsRejected() const { return Rejected; }
    // Why the last record was dropped, for the log.
    const std::string& LastRejection() const { return RejectedWhy; }

signals:
    // "connect" went out.
    void ConnectedToTable();
    // The first deal arrived: the game is on the table (the tournament
    // window closes).
    void GameStarted();
    // A chat line; `text` holds the line's code-page bytes one to a character.
    void ChatLine(int player, QString text);
    // The link reached `Ended` or closed: the chat input is disabled.
    void ChatClosed();
    // A socket error, or the connection closed before the game began: the
    // tournament window frees the seat.
    void ConnectionError();

private:
    void OnEvent(const EngineEvent& event) override;
    void OnReadable();
    void OnClosed();
    void Take(const std::string& record);
    void Write(const std::string& record);
    void Reject(const std::string& why);
    void EndHere();
    void Drop();
    bool GameOnTable() const;

    session::GameSession& Session;
    QPointer<QTcpSocket> Socket;
    ServerReceiver In;
    ServerTableSeat Table;
    int Link = NoGame;
    long long Received = 0;
    long long Rejected = 0;
    std::string RejectedWhy;
    QElapsedTimer Clock;
    std::deque<qint64> ChatTimes;
};

}  // namespace rovan::server
