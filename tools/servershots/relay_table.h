#pragma once

// A small game-server table for the client's tests: it listens on
// 127.0.0.1, takes four players by their "connect" + n, deals when the table
// is complete and when player 1 asks for the next round, passes each
// player's "h", "s" and "TOut" records on to the other three, answers
// player 1's "o" with "e", and tells the others "a" when a player goes.
// It checks nothing: the clients' own checks are under test.

#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "net/server/server_records.h"

namespace rovan::server::test {

class RelayTable : public QObject {
public:
    explicit RelayTable(std::uint64_t seed = 7);
    quint16 Port() const { return Listener.serverPort(); }
    // Sends the same bytes to player p (1..4) as they are, one write.
    void SendTo(int player, const std::string& bytes);
    // The records each player sent, whole.
    const std::vector<std::string>& SentBy(int player) const { return Sent[static_cast<std::size_t>(player - 1)]; }
    int Joined() const;
    int Deals() const { return DealCount; }
    // Deals on its own when the table is complete (default on).
    bool AutoDeal = true;
    // The deal the table sends next; random cards unless set.
    ServerDeal NextDeal();
    void Deal();

private:
    void OnConnection();
    void OnReadable(QTcpSocket* socket);
    void Relay(int from, const std::string& record);

    QTcpServer Listener;
    std::array<QTcpSocket*, 4> Players{};
    std::array<std::string, 4> Buffers;
    std::array<std::vector<std::string>, 4> Sent;
    std::vector<std::pair<QTcpSocket*, std::string>> Unknown;
    std::mt19937_64 Rng;
    int DealCount = 0;
    int Leader = 1;
};

}  // namespace rovan::server::test
