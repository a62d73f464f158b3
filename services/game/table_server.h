#pragma once

// One table of the game server: a listening socket on the table's own port,
// up to four seated players, and the game they play.
//
// The server is the authority at its tables. It deals, checks every record a
// player sends against its own run of the game before passing it on, keeps
// every player's move clock, and ends the game when a player breaks the
// rules, leaves, or lets the clock run out. Everything runs on the thread of
// the event loop that owns the table.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "game/store.h"
#include "game/table_model.h"

class QTcpServer;
class QTcpSocket;
class QHostAddress;

namespace rovan::game {

struct ServerLimits {
    int MoveMs = 26'000;         // the players' move clock
    int GraceMs = 10'000;        // what the server adds for the way there and back
    int HelloMs = 30'000;        // a new connection must announce its seat by then
    int ChatLines = 8;           // at most this many chat lines ...
    int ChatWindowMs = 10'000;   // ... in this window
    int MaxConnections = 8;      // open connections per table, seated or not
    int ReadChunk = 4096;        // bytes taken from a socket at a time
    int MaxUnsent = 256 * 1024;  // bytes waiting for a player that does not read
};

// What a process has done, for logs and the load benchmark.
struct ServerStats {
    std::uint64_t RecordsIn = 0;
    std::uint64_t RecordsRelayed = 0;  // counted once per receiving player
    std::uint64_t GamesStarted = 0;
    std::uint64_t GamesCompleted = 0;
    std::uint64_t GamesEnded = 0;  // left, timed out, or a broken rule
    std::uint64_t Violations = 0;
};

class TableServer : public QObject {
    Q_OBJECT
public:
    TableServer(int table, TableStore& store, const ServerLimits& limits, ServerStats& stats, std::uint64_t seed,
                QObject* parent = nullptr);
    ~TableServer() override;

    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const;
    int Table() const { return TableNo; }
    bool Playing() const { return GameOn; }
    int SeatedCount() const;
    void SetVerbose(bool on) { Verbose = on; }

private:
    struct Player {
        QTcpSocket* Socket = nullptr;
        RecordCutter Cutter;
        std::uint64_t Serial = 0;  // names the connection to its timers
        int Seat = 0;              // 0 until "connect" is accepted
        QString Nick;
        std::deque<qint64> ChatTimes;
        bool Gone = false;
    };

    void Accept();
    void Read(Player* p);
    void Handle(Player* p, std::string_view bytes);
    void HandleMove(Player* p, const ClientRecord& r);
    bool AdmitChat(Player* p);
    // Drops a player that broke the rules (or vanished): during a game the
    // others get "a" with its number and the game ends.
    void Drop(Player* p, const char* why);
    void Gone(Player* p);
    void SendTo(int seat, const std::string& bytes);
    void Relay(const ClientRecord& r);
    void StartGame();
    void Deal(bool first);
    void ArmClock();
    void ClockRanOut();
    void RecordFinishedGame(const QString& report);
    // Ends the game (or the wait for players): closes every connection once
    // its last record is written and frees the table.
    void EndTable(const char* why);
    void Remove(Player* p, bool flush);
    void Purge();
    void Log(const QString& text) const;

    int TableNo;
    TableStore& Store;
    ServerLimits Limits;
    ServerStats& Stats;
    std::mt19937_64 Rng;
    QTcpServer* Listener;
    std::vector<std::unique_ptr<Player>> Players;
    Array1<Player*, 4> Seats{};
    TableModel Model;
    bool GameOn = false;
    bool Recorded = false;
    QTimer MoveClock;
    bool Verbose = true;
    std::uint64_t NextSerial = 1;
};

}  // namespace rovan::game
