#pragma once

// The LAN table's connections: a host listening for up to three guests, or a
// guest connected to its host, on the user-interface thread.
//
// The link watches the session's events for the records to send (the own
// moves, the host's deals) and hands what arrives to the session as commands,
// after the checks of the receiver. A guest's record reaches the others
// through the host, which passes it on once it has accepted it. A peer that
// sends something invalid, falls silent or goes away ends the game with the
// error box on the machine that noticed it.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "net/lan/lan_records.h"
#include "net/lan/lan_referee.h"

class QTcpServer;
class QTcpSocket;

namespace rovan::session {
class GameSession;
}

namespace rovan::lan {

// Whether a guest may contact `address`: four dotted groups of one to three
// digits, each at most 255. Nothing else is looked up or contacted.
bool IsDottedAddress(const std::string& address);

class LanLink : public QObject, private EngineListener {
    Q_OBJECT

public:
    enum class Phase { Idle, Waiting, Seated, Playing };

    // Silence: a keep-alive goes out on every connection that sent nothing
    // for a second; a connection with nothing in for `SilenceMs` is lost.
    static constexpr int KeepAliveMs = 1000;
    static constexpr int DefaultSilenceMs = 5000;
    // Tests shorten the silence that counts as a lost connection.
    void SetSilenceMs(int ms) { SilenceMs = ms; }

    // The link belongs to the session (its QObject parent) and lives as long.
    explicit LanLink(session::GameSession& session);
    ~LanLink() override;

    // ---- Host ----
    // Listens on `port` of `address` (every IPv4 interface by default) and
    // seats guests until StartHostGame. False (with the reason) when the port
    // cannot be had.
    bool Listen(quint16 port, const std::string& ownName, QString* error = nullptr,
                const QHostAddress& address = QHostAddress::AnyIPv4);
    // Starts the game with the guests seated (at least one).
    bool StartHostGame(const NewGame& game);

    // ---- Guest ----
    // Connects to the host and says hello; Seated or WaitError follow.
    bool Join(const std::string& address, quint16 port, const std::string& ownName);
    // The table as the seat grant gave it; the caller answers Seated with it.
    void StartGuestGame(const NewGame& game);

    // ---- Both ----
    // Sends a chat line (at most 15 bytes of the code page) and shows it here.
    void SendChat(const std::string& text);
    // Leaves the table: the host stops listening and closes every guest, a
    // guest closes its connection. Nothing is shown.
    void Close();

    Phase CurrentPhase() const { return State; }
    int OwnPlayer() const { return Own; }
    int Guests() const { return GuestCount; }
    const Array1<std::string, 4>& NamesByPlayer() const { return Names; }
    quint16 ListeningPort() const;
    // Records passed on by the host, and records refused, since the link was made.
    long long RecordsRelayed() const { return Relayed; }
    long long RecordsRejected() const { return Rejected; }

signals:
    // Host: the k-th guest was seated (its name four bytes).
    void GuestJoined(int count, QString name);
    // Guest: the host gave this machine its seat.
    void Seated(int player);
    // Guest: no game is open to it (no host, a refusal, a lost connection
    // before the seat grant).
    void WaitError();
    // A chat line; `text` holds the line's code-page bytes one to a character.
    void ChatLine(int player, QString text);
    // The game ended because of `player` (0: unknown); `why` is for the log.
    void Interrupted(int player, QString why);

private:
    struct Peer;

    void OnEvent(const EngineEvent& event) override;
    void OnNewConnection();
    void OnReadable(Peer* peer);
    void OnDisconnected(Peer* peer);
    void OnTick();
    void HostRecord(Peer& peer, const LanRecord& r);
    void GuestRecord(Peer& peer, const LanRecord& r);
    void Seat(Peer& peer, const LanRecord& hello);
    void Write(Peer& peer, const std::string& bytes);
    void ToGuests(const std::string& bytes, int exceptPlayer);
    // A peer that broke the rules or went away: the game ends here.
    void Lost(Peer& peer, const QString& why, bool refused);
    void Drop(Peer* peer);
    void Teardown();
    void ShowChat(int player, const std::string& text);
    bool GameRunning() const;
    Peer* PeerOfPlayer(int player);

    session::GameSession& Session;
    std::unique_ptr<QTcpServer> Server;
    std::vector<std::unique_ptr<Peer>> Peers;  // the host's guests in join order; a guest's host
    QTimer Ticker;
    Phase State = Phase::Idle;
    int Own = 0;
    int GuestCount = 0;
    Array1<std::string, 4> Names;
    std::string OwnName;
    long long Relayed = 0;
    long long Rejected = 0;
    int SilenceMs = DefaultSilenceMs;
    QElapsedTimer Clock;
};

}  // namespace rovan::lan
