#pragma once

// A table service on this machine, in memory, over real HTTP on 127.0.0.1:
// the tournament's tables and seats, the server's state and welcome line,
// standings, places and the top ten, answered in the service's reply forms.
// For the tests and the screenshots of the tournament windows; the real
// service lives in rovan-services.

#include <QHttpServer>
#include <QString>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "net/server/table_records.h"

namespace rovan::server::local {

class LocalTables {
public:
    LocalTables();
    QString Address() const;

    // The game server each table names: every table at `ip`, table t at base + t.
    void SetGameServer(const std::string& ip, int basePort);
    void SetServer(bool on, const std::string& welcome) {
        On = on;
        Welcome = welcome;
    }
    void Sit(int table, int seat, const TVokClient& client) { Seats[Index(table, seat)] = client; }
    const TVokClient& At(int table, int seat) const { return Seats[Index(table, seat)]; }
    void SetStanding(const std::string& nick, int score, int kon, int rating) {
        Standings[nick] = {score, kon, rating};
    }
    void SetPlace(int place) { Place = place; }
    void SetTopTen(const std::vector<TopTenEntry>& entries) { Top = entries; }
    // Every call fails (the service is away) while set.
    void SetDown(bool down) { Down = down; }
    // The bodies received, in order.
    const std::vector<std::string>& Calls() const { return Received; }

private:
    static std::size_t Index(int table, int seat) { return static_cast<std::size_t>((table - 1) * 4 + seat - 1); }
    std::string Answer(const std::string& body);

    QHttpServer Http;
    quint16 Port = 0;
    std::string Ip = "127.0.0.1";
    int BasePort = 25700;
    bool On = true;
    bool Down = false;
    std::string Welcome = "Welcome";
    std::array<TVokClient, 40> Seats;
    std::map<std::string, Standing> Standings;
    int Place = 11;
    std::vector<TopTenEntry> Top;
    std::vector<std::string> Received;
};

}  // namespace rovan::server::local
