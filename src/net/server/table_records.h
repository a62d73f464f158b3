#pragma once

// The table service of the online tournament: the records of the tables and
// their players, the request of each call as its ordered key list, and each
// reply read into its record. Pure functions over Windows-1251 bytes; the
// calls themselves go through the program's one web client
// (table_service.h).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/reply.h"

namespace rovan::server {

inline constexpr int TournamentGameId = 29;
inline constexpr int TableCount = 10;
// The tournament's operator: exempt from the same-address rule and given a
// field for the game server's address. This program names none.
inline constexpr std::string_view OperatorNick = "";
inline bool IsOperator(std::string_view nick) { return !OperatorNick.empty() && nick == OperatorNick; }

// One player at a table, or the own player.
struct TVokClient {
    std::string Nick = "X";  // "X": an empty seat
    int Score = 0;
    int Kon = 0;
    int Rating = 0;
    std::string Country = "X";
    std::string City = "X";
    std::string Sex = "M";
    std::string IP = "X";
};

// One table as the service lists it.
struct TVokTable_4 {
    std::string IP = "0.0.0.0";
    int Port = 0;
    std::string Free = "X";
    int R1 = 0;
    std::string R2 = "X";
    std::array<TVokClient, 4> Seats;  // seats 1..4 at 0..3

    bool SeatFree(int seat) const { return Seats[static_cast<std::size_t>(seat - 1)].Nick == "X"; }
    const TVokClient& Seat(int seat) const { return Seats[static_cast<std::size_t>(seat - 1)]; }
};

using TableList = std::array<TVokTable_4, TableCount>;  // tables 1..10 at 0..9

// A record that clears a seat: nick, country, city and address "X", numbers
// 0, and `sex` ("X", or "M" in the clearing after a connection error).
TVokClient EmptyClient(const std::string& sex = "X");

// ---- Requests ----
web::KeyValues ReadTablesRequest();
web::KeyValues ServerInfoRequest();
web::KeyValues ReadSeatRequest(int seat, int table);
// `form` is 4 in every use but the clearing of a switched-off server (3);
// code 1 takes the seat, 2 gives up the own seat, 0 clears one.
web::KeyValues RegisterSeatRequest(int form, int seat, int table, int code, const TVokClient& record);
web::KeyValues ReadStandingRequest(const std::string& nick);
// Category "s" score, "r" rating, "k" games.
web::KeyValues ReadPlaceRequest(char category, int value);
web::KeyValues ReadTopTenRequest(char category);

// ---- Replies ----
// The first record fills table 10, the next table 9 and so on; tables not
// filled keep their defaults. A record too short to hold a table is skipped.
TableList ParseTables(std::string_view reply);
struct ServerInfo {
    char ServerOn = 'X';      // "Y" when the game server is on
    std::string WelcomeText;  // every "_" read as a blank
};
std::optional<ServerInfo> ParseServerInfo(std::string_view reply);
// A seat's record; a failed read leaves an empty record (never the own address).
TVokClient ParseSeat(std::string_view reply);
// 0 when "ok" is found (and "is" not), 2 when "is" is found, 1 otherwise.
int RegisterSeatResult(std::string_view reply);
struct Standing {
    int Score = -1;  // -1: no record
    int Kon = 0;
    int Rating = 0;
};
Standing ParseStanding(std::string_view reply);

// One line of the tournament top ten.
struct TopTenEntry {
    int Place = 0;
    std::string Nick = "#", City = "#", Country = "#", Sex = "#";
    int Value = 0;
};
std::vector<TopTenEntry> ParseTopTen(std::string_view reply);

// What a seat button of the tournament window shows. Seats are taken in
// order 1, 2, 3, 4; the player holds at most one seat (`seatedTable` 0: none).
struct SeatButton {
    enum Kind { LogOff, Held, Take, Free, Off } Shows = Free;
    bool Enabled = false;
    std::string Nick;  // Held: the holder's nick
    int Score = 0;
};
SeatButton SeatButtonOf(const TVokTable_4& t, int table, int seat, int seatedTable, int seatedSeat, bool serverOn);

// The options of table t for its hint, items as name ": " value.
std::vector<std::pair<std::string, std::string>> TableRules(int table);

}  // namespace rovan::server
