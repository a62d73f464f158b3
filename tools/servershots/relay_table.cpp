/*
 * Each accepted socket waits in Unknown with its own buffer until a "connect" record gives it a
 * player number 1..4; it then moves to Players and Buffers. Incoming bytes are cut into records of
 * RecordLength and handled in arrival order, and a partial record stays buffered for the next
 * read. A disconnect frees the seat and sends an "a" record with the player's number to the other
 * seats. Deals come from Rng, so one seed gives one sequence of deals, and the leader moves on by
 * one seat after each deal.
 */
#include "relay_table.h"

#include <algorithm>

namespace rovan::server::test {

// Port 0: the system picks a free port, which Port() reports.
RelayTable::RelayTable(std::uint64_t seed) : Rng(seed) {
    Listener.listen(QHostAddress::LocalHost, 0);
    connect(&Listener, &QTcpServer::newConnection, this, &RelayTable::OnConnection);
}

int RelayTable::Joined() const {
    return static_cast<int>(std::count_if(Players.begin(), Players.end(), [](QTcpSocket* s) { return s != nullptr; }));
}

void RelayTable::OnConnection() {
    while (Listener.hasPendingConnections()) {
        QTcpSocket* socket = Listener.nextPendingConnection();
        // Turns off send batching so each short record goes out at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Unknown.emplace_back(socket, std::string());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            for (int p = 1; p <= 4; ++p) {
                if (Players[static_cast<std::size_t>(p - 1)] != socket) continue;
                Players[static_cast<std::size_t>(p - 1)] = nullptr;
                // Player 2 leaving, for example, sends ServerFill("a####2") to players 1, 3 and 4.
                const std::string left = ServerFill("a####" + std::to_string(p));
                for (int q = 1; q <= 4; ++q)
                    if (q != p) SendTo(q, left);
            }
        });
    }
}

void RelayTable::SendTo(int player, const std::string& bytes) {
    QTcpSocket* s = Players[static_cast<std::size_t>(player - 1)];
    if (s) s->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

ServerDeal RelayTable::NextDeal() {
    // Numbers 1..32 in shuffled order: position p of the deal takes the card and rank index of the
    // p-th number.
    std::array<int, 32> numbers{};
    for (int i = 0; i < 32; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), Rng);
    ServerDeal d;
    for (int p = 1; p <= 32; ++p) {
        d.Cards[p] = CardOfDeckNumber(numbers[static_cast<std::size_t>(p - 1)]);
        d.Ranks[p] = RankIndexOfDeckNumber(numbers[static_cast<std::size_t>(p - 1)]);
    }
    d.FirstLeaderPlayer = Leader;
    return d;
}

void RelayTable::Deal() {
    const std::string deal = EncodeServerDeal(NextDeal());
    // The deal just made names the old leader; the next names the seat after it, with 4 going back
    // to 1.
    Leader = Leader % 4 + 1;
    ++DealCount;
    for (int p = 1; p <= 4; ++p) SendTo(p, deal);
}

void RelayTable::Relay(int from, const std::string& record) {
    for (int q = 1; q <= 4; ++q)
        if (q != from) SendTo(q, record);
}

void RelayTable::OnReadable(QTcpSocket* socket) {
    int player = 0;
    for (int p = 1; p <= 4; ++p)
        if (Players[static_cast<std::size_t>(p - 1)] == socket) player = p;
    std::string* buffer = nullptr;
    if (player) buffer = &Buffers[static_cast<std::size_t>(player - 1)];
    else
        for (auto& [s, b] : Unknown)
            if (s == socket) buffer = &b;
    // Bytes from a socket found in neither list are not read.
    if (!buffer) return;
    *buffer += socket->readAll().toStdString();
    while (buffer->size() >= RecordLength) {
        const std::string record = buffer->substr(0, RecordLength);
        buffer->erase(0, RecordLength);
        if (!player) {
            // Until a socket is seated, any record other than "connect" is dropped.
            if (record.rfind("connect", 0) != 0) continue;
            // The player number is the record's last character: '3' gives player 3; an
            // out-of-range digit or a seat already taken leaves the socket unseated.
            const int p = record[RecordLength - 1] - '0';
            if (p < 1 || p > 4 || Players[static_cast<std::size_t>(p - 1)]) continue;
            Players[static_cast<std::size_t>(p - 1)] = socket;
            player = p;
            // Bytes after the connect record in the same read move with the socket to its player
            // buffer, so this loop handles them as that player's records.
            Buffers[static_cast<std::size_t>(p - 1)] = *buffer;
            buffer = &Buffers[static_cast<std::size_t>(p - 1)];
            Sent[static_cast<std::size_t>(p - 1)].push_back(record);
            // With AutoDeal off, the table waits for Deal() to be called.
            if (Joined() == 4 && AutoDeal) Deal();
            continue;
        }
        Sent[static_cast<std::size_t>(player - 1)].push_back(record);
        // Only player 1 can ask for the next deal with "bnext", and its "o" sends "e" to players 2
        // to 4, since Relay skips the sender; all other records are only kept in Sent.
        if (record[0] == 'h' || record[0] == 's' || record.rfind("TOut", 0) == 0) Relay(player, record);
        else if (record.rfind("bnext", 0) == 0 && player == 1) Deal();
        else if (record[0] == 'o' && player == 1) Relay(player, ServerFill("e"));
    }
}

}  // namespace rovan::server::test
