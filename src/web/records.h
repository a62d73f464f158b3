#pragma once

// The records the web services exchange with the program, the request of
// each call as its ordered key list, and each reply read into its record.
// Pure functions over Windows-1251 bytes; the Qt calls in services.h put
// them on the wire.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "web/reply.h"

namespace rovan::web {

// Put in front of the operation keys of this game's account records.
inline constexpr char RecordKey[] = "crdrovan4";
// The program version sent with a world result.
inline constexpr char ProgramVersion[] = "5.7f";
// A counted game is charged this stake when it starts and refunded at its end.
inline constexpr int GameStake = 200;
// Records read of a world list or the account top ten.
inline constexpr std::size_t ListLimit = 10;

// The game number the services know this game by; world lists use it plus
// 100 (the maker's Android version) or plus 300 (account results).
int ServiceGameId(int gameId);

// The public profile; every field text.
struct TInfo14 {
    std::string Name1, Name2, About, Telephone, EMailO, WebSite, Skype, OK, VK, Telegram, FaceBook, Twitter, Instagramm,
        YouTube;
};

// The account of the logged-in player.
struct TVokUser {
    std::string Nick, Pw;
    std::string City = "#", Country1 = "#", Country2 = "#";
    std::string Sex = "#";
    std::string EMail = "#";
    std::string DateR = "00.00.0000";
    std::string R01 = "#", R02 = "#", R03 = "#";
    int R04 = 0, R05 = 0, R06 = 0;
    TInfo14 Info;
};

// The account record of one player for this game.
struct TVokGame {
    int Kon = 0;        // games counted in total
    int Score = 0;      // score of the current series
    int Sessions = 0;   // completed series of 20 games
    double Rating = 0;  // running average of the results plus Kon / 20
    int R1 = 0;
    std::string R2 = "#";
    int Place = 0;  // in the rating list, from the place call
    int Best = 0;   // best series score
    int KonL = 0;   // games counted in the current series, 0..19
};

// One entry of the account rating list.
struct TVokTop10 {
    std::string Nick, City, Country, Sex;
    double Rating = 0;
};

// One entry of a world list.
struct TVokRecord {
    std::string RID, GID;
    int Score = 0;
    std::string Nick, Country, City, R07, R08, R09, R10;
    int Place = 0;
};

// The world statistics of this game.
struct TVokStat {
    int GID = 0, Stat1 = 0, Stat2 = 0, Stat3 = 0;
    std::string Stat4;
    std::array<int, 13> StatX{};  // 1..12 used
    int StatY = 0, StatZ = 0;
};

// ---- Requests: the keys of each call in their order ----

KeyValues RegisterRequest(const TVokUser& user);
KeyValues LoginRequest(const std::string& nick, const std::string& pw);
KeyValues ReadProfileRequest(const std::string& nick);
KeyValues SaveProfileRequest(const std::string& nick, const TInfo14& info);
KeyValues AccountCountRequest();
KeyValues ReadBalanceRequest(const std::string& nick);
KeyValues ReadAccountRecordRequest(const std::string& nick, const std::string& pw);
KeyValues SaveAccountRecordRequest(const std::string& nick, const std::string& pw, const TVokGame& game);
KeyValues RatingPlaceRequest(double rating);
KeyValues AccountTopTenRequest();
KeyValues WorldListRequest(int gid);
KeyValues WorldGamesCountRequest(int gid);
KeyValues OwnPlaceRequest(int gid, const std::string& nick, const std::string& city);
struct WorldResult {
    int Gid = 0;
    std::string Nick, City, Country, Sex;
    int Score = 0;
};
KeyValues SendWorldResultRequest(const WorldResult& result);
KeyValues InstallationRequest(int gid, bool firstReport);
KeyValues LikeRequest(int gid, const std::string& nick);
KeyValues GameStatisticsRequest(int gid, const std::array<int, 13>& r);
KeyValues ReadStatisticsRequest(int gid);

// ---- Replies ----

// The log-in: "no" refuses; otherwise the first record, its fields over the
// cleared record of `nick` and `pw`. No record: refused.
std::optional<TVokUser> ParseLogin(std::string_view reply, const std::string& nick, const std::string& pw);
std::optional<TInfo14> ParseProfile(std::string_view reply);
std::optional<TVokGame> ParseAccountRecord(std::string_view reply);
std::vector<TVokTop10> ParseTopTen(std::string_view reply);
std::vector<TVokRecord> ParseWorldList(std::string_view reply);
std::optional<TVokStat> ParseStatistics(std::string_view reply);
// The balance: "no" anywhere fails; else the integer between the first "$"
// and the next "$" (or the end).
std::optional<int> ParseBalance(std::string_view reply);

// ---- The account game ----

// The rating after adding a game with result `s` to `kon` games of rating
// `rating`: the average result per game is rating - kon / 20.
double AddGameRating(int kon, double rating, double s);
// The record saved when a counted game starts: one more game, charged with
// the stake, series figures sent as 0.
TVokGame ChargeGame(const TVokGame& read);
// The record saved when the counted game ends with `result`, the series
// score being `seriesScore`. Games and rating come from the record read now
// (`stored`, which holds the charge): the stake is refunded and the result
// added. The series figures come from the record read when the game started
// (`atStart`), since the charge sent them as 0 so that a game left unfinished
// ends its series; the twentieth game of a series closes it.
TVokGame FinishGame(const TVokGame& stored, const TVokGame& atStart, int result, int seriesScore);

// The statistics of a finished game.
struct GameStatistics {
    bool LocalWithComputer = false;
    bool SeriesComplete = false;
    int Score = 0;  // the game total, local games only
    bool HostedOnLan = false;
    bool Tournament = false;
};
std::array<int, 13> GameStatisticsFields(const GameStatistics& g);

// ---- The information board ----

// Page 1's figure: the percentage of losses among the decided games.
int DynamicIq(const TVokStat& stat);

}  // namespace rovan::web
