/*
 * Builds the ordered key list of each web call and reads each reply into its record, using the
 * framing helpers of reply.h (markers, single and list records, lenient numbers). The functions
 * share no state; each request is paired with a parser, or with a marker check done by the caller.
 * The account game is kept as a running rating. ChargeGame is saved when a counted game starts and
 * FinishGame when it ends, and FinishGame needs both the record read then and the one read at the
 * start.
 */
#include "web/records.h"

#include <algorithm>
#include <cmath>

namespace rovan::web {

namespace {

std::string Num(long long v) { return std::to_string(v); }

// Field `n` (1-based) of a record, or `fallback` when the record is shorter.
std::string Field(const std::vector<std::string>& f, std::size_t n, std::string fallback = {}) {
    // An out-of-range n, including 0, gives the fallback, so a short reply leaves a record's
    // defaults in place; ParseLogin, for example, keeps City as "#" when the reply has no first
    // field.
    return n >= 1 && n <= f.size() ? f[n - 1] : fallback;
}

}  // namespace

// Ids up to 80 pass unchanged and larger ones are shifted by 720, so 80 stays 80 and 81 becomes
// 801.
int ServiceGameId(int gameId) { return gameId <= 80 ? gameId : gameId + 720; }

// Keys go in the order shown; Sex is cut to its first character and the three integer fields are
// sent as decimal text.
KeyValues RegisterRequest(const TVokUser& u) {
    return {{"nick", u.Nick},         {"pw", u.Pw},
            {"city", u.City},         {"country1", u.Country1},
            {"country2", u.Country2}, {"sex", u.Sex.substr(0, 1)},
            {"email", u.EMail},       {"dater", u.DateR},
            {"R01", u.R01},           {"R02", u.R02},
            {"R03", u.R03},           {"R04", Num(u.R04)},
            {"R05", Num(u.R05)},      {"R06", Num(u.R06)}};
}

KeyValues LoginRequest(const std::string& nick, const std::string& pw) {
    return {{"nick", nick}, {"pw", pw}, {"label0", "0"}};
}

KeyValues ReadProfileRequest(const std::string& nick) { return {{"nick", nick}, {"labelinforead", "0"}}; }

KeyValues SaveProfileRequest(const std::string& nick, const TInfo14& i) {
    return {{"nick", nick},
            {"labelinfosave", "0"},
            {"namei", i.Name1},
            {"name2", i.Name2},
            {"about", i.About},
            {"telephone", i.Telephone},
            {"emailo", i.EMailO},
            {"website", i.WebSite},
            {"skype", i.Skype},
            {"ok", i.OK},
            {"vk", i.VK},
            {"telegram", i.Telegram},
            {"facebook", i.FaceBook},
            {"twitter", i.Twitter},
            {"instagramm", i.Instagramm},
            {"youtube", i.YouTube}};
}

KeyValues AccountCountRequest() { return {{"label1", "0"}}; }

KeyValues ReadBalanceRequest(const std::string& nick) { return {{"nick", nick}, {"labelvokread", "0"}}; }

KeyValues ReadAccountRecordRequest(const std::string& nick, const std::string& pw) {
    // The key is RecordKey with "best" appended, the same prefix every account-record call below
    // uses.
    return {{"nick", nick}, {"pw", pw}, {std::string(RecordKey) + "best", "0"}};
}

// Rating goes out through RealText, so a rating within 0.00001 of zero is sent as "0"; R2 is sent
// as its text.
KeyValues SaveAccountRecordRequest(const std::string& nick, const std::string& pw, const TVokGame& g) {
    const std::string k = RecordKey;
    return {{"nick", nick},
            {"pw", pw},
            {k + "kon", Num(g.Kon)},
            {k + "best", Num(g.Best)},
            {k + "rating", RealText(g.Rating)},
            {k + "ses", Num(g.Sessions)},
            {k + "konl", Num(g.KonL)},
            {k + "score", Num(g.Score)},
            {k + "R1", Num(g.R1)},
            {k + "R2", g.R2}};
}

KeyValues RatingPlaceRequest(double rating) { return {{std::string(RecordKey) + "rating", RealText(rating)}}; }

KeyValues AccountTopTenRequest() { return {{std::string(RecordKey) + "kon", "0"}}; }

KeyValues WorldListRequest(int gid) { return {{"gid", Num(gid)}}; }

KeyValues WorldGamesCountRequest(int gid) { return {{"rgid", Num(gid)}}; }

KeyValues OwnPlaceRequest(int gid, const std::string& nick, const std::string& city) {
    return {{"gid", Num(gid)}, {"nick", nick}, {"city", city}};
}

KeyValues SendWorldResultRequest(const WorldResult& r) {
    return {
        {"gid", Num(r.Gid)}, {"nick", r.Nick},       {"city", r.City}, {"country", r.Country}, {"score", Num(r.Score)},
        {"R7", r.Sex},       {"R8", ProgramVersion}, {"R9", "0"},      {"R10", "0*"}};  // the body ends in "*"
}

KeyValues InstallationRequest(int gid, bool firstReport) {
    // firstReport only switches stat2 between "1" and "0"; stat1 is always "1".
    return {{"gid", Num(gid)}, {"stat1", "1"}, {"stat2", firstReport ? "1" : "0"}};
}

KeyValues LikeRequest(int gid, const std::string& nick) { return {{"gid", Num(gid)}, {"stat3", "1"}, {"stat4", nick}}; }

KeyValues GameStatisticsRequest(int gid, const std::array<int, 13>& r) {
    KeyValues pairs = {{"gid", Num(gid)}};
    // Index 0 of r is never sent: keys R1..R12 carry r[1]..r[12], after gid.
    for (int i = 1; i <= 12; ++i) pairs.emplace_back("R" + Num(i), Num(r[static_cast<std::size_t>(i)]));
    return pairs;
}

KeyValues ReadStatisticsRequest(int gid) { return {{"gid", Num(gid)}}; }

// A "no" in the head refuses before the record is looked at. Fields missing from the end keep the
// TVokUser defaults through Field's fallback, while the three integers fall back to 0.
std::optional<TVokUser> ParseLogin(std::string_view reply, const std::string& nick, const std::string& pw) {
    if (HasMarker(reply, "no")) return std::nullopt;
    const auto f = SingleRecord(reply);
    if (!f) return std::nullopt;
    TVokUser u;
    u.Nick = nick;
    u.Pw = pw;
    u.City = Field(*f, 1, u.City);
    u.Country1 = Field(*f, 2, u.Country1);
    u.Country2 = Field(*f, 3, u.Country2);
    // Only the first character of the sex field is kept; an empty field becomes "#", the same as
    // the default.
    u.Sex = Field(*f, 4, u.Sex).substr(0, 1);
    if (u.Sex.empty()) u.Sex = "#";
    u.EMail = Field(*f, 5, u.EMail);
    u.DateR = Field(*f, 6, u.DateR);
    u.R01 = Field(*f, 7, u.R01);
    u.R02 = Field(*f, 8, u.R02);
    u.R03 = Field(*f, 9, u.R03);
    u.R04 = IntField(Field(*f, 10), 0);
    u.R05 = IntField(Field(*f, 11), 0);
    u.R06 = IntField(Field(*f, 12), 0);
    return u;
}

// The profile record splits at "~", so its fields may contain blanks; field n fills the n-th
// member in the array's order, and missing ones stay empty.
std::optional<TInfo14> ParseProfile(std::string_view reply) {
    if (HasMarker(reply, "no")) return std::nullopt;
    const auto f = ProfileRecord(reply);
    if (!f) return std::nullopt;
    TInfo14 i;
    std::string* fields[] = {&i.Name1, &i.Name2, &i.About,    &i.Telephone, &i.EMailO,  &i.WebSite,    &i.Skype,
                             &i.OK,    &i.VK,    &i.Telegram, &i.FaceBook,  &i.Twitter, &i.Instagramm, &i.YouTube};
    for (std::size_t n = 1; n <= std::size(fields); ++n) *fields[n - 1] = Field(*f, n);
    return i;
}

// Rating is read with LenientReal, so a comma separator is accepted, and R2 defaults to "#". The
// check after parsing rejects counts that FinishGame never writes, such as KonL 20 or a negative
// Sessions.
std::optional<TVokGame> ParseAccountRecord(std::string_view reply) {
    if (HasMarker(reply, "no")) return std::nullopt;
    const auto f = SingleRecord(reply);
    if (!f) return std::nullopt;
    TVokGame g;
    g.Kon = IntField(Field(*f, 1), 0);
    g.Best = IntField(Field(*f, 2), 0);
    g.Rating = LenientReal(Field(*f, 3));
    g.Sessions = IntField(Field(*f, 4), 0);
    g.KonL = IntField(Field(*f, 5), 0);
    g.Score = IntField(Field(*f, 6), 0);
    g.R1 = IntField(Field(*f, 7), 0);
    g.R2 = Field(*f, 8, "#");
    // A series holds 0..19 counted games; anything else is a damaged record.
    if (g.Kon < 0 || g.KonL < 0 || g.KonL > 19 || g.Sessions < 0) return std::nullopt;
    return g;
}

std::vector<TVokTop10> ParseTopTen(std::string_view reply) {
    // Field 1 is skipped. At most ListLimit records are read before entries without a nick are
    // dropped, so the list may hold fewer than ten.
    std::vector<TVokTop10> list;
    for (const auto& f : ListRecords(reply, ListLimit)) {
        TVokTop10 t;
        t.Nick = Field(f, 2);
        t.City = Field(f, 3);
        t.Country = Field(f, 4);
        if (const std::string later = Field(f, 5); !later.empty()) t.Country = later;  // the later wins
        t.Sex = Field(f, 6);
        t.Rating = LenientReal(Field(f, 7));
        if (t.Nick.empty()) continue;
        list.push_back(std::move(t));
    }
    return list;
}

std::vector<TVokRecord> ParseWorldList(std::string_view reply) {
    // Field 2 is not read; records with an empty nick (field 4) are dropped after the limit has
    // been applied.
    std::vector<TVokRecord> list;
    for (const auto& f : ListRecords(reply, ListLimit)) {
        TVokRecord r;
        r.Place = IntField(Field(f, 1), 0);
        r.Score = IntField(Field(f, 3), 0);
        r.Nick = Field(f, 4);
        r.Country = Field(f, 5);
        r.City = Field(f, 6);
        r.R07 = Field(f, 7);
        r.R08 = Field(f, 8);
        r.R09 = Field(f, 9);
        r.R10 = Field(f, 10);
        if (r.Nick.empty()) continue;
        list.push_back(std::move(r));
    }
    return list;
}

// Only the first list record is read, and it must have at least four fields. Fields 5..16 fill
// StatX[1..12] and fields 17 and 18 fill StatY and StatZ, with 0 for any missing or non-numeric
// integer.
std::optional<TVokStat> ParseStatistics(std::string_view reply) {
    const auto records = ListRecords(reply, 1);
    if (records.empty()) return std::nullopt;
    const auto& f = records[0];
    if (f.size() < 4) return std::nullopt;
    TVokStat s;
    s.Stat1 = IntField(Field(f, 1), 0);
    s.Stat2 = IntField(Field(f, 2), 0);
    s.Stat3 = IntField(Field(f, 3), 0);
    s.Stat4 = Field(f, 4);
    for (std::size_t i = 1; i <= 12; ++i) s.StatX[i] = IntField(Field(f, 4 + i), 0);
    s.StatY = IntField(Field(f, 17), 0);
    s.StatZ = IntField(Field(f, 18), 0);
    return s;
}

std::optional<int> ParseBalance(std::string_view reply) {
    // Unlike the other parsers, this one searches for "no" in the whole reply, head and figure
    // alike.
    if (reply.find("no") != std::string_view::npos) return std::nullopt;
    const std::size_t open = reply.find('$');
    if (open == std::string_view::npos) return std::nullopt;
    std::string_view figure = reply.substr(open + 1);
    figure = figure.substr(0, figure.find('$'));
    while (!figure.empty() && figure.front() == ' ') figure.remove_prefix(1);
    while (!figure.empty() && (figure.back() == ' ' || figure.back() == '\r' || figure.back() == '\n'))
        figure.remove_suffix(1);
    if (figure.empty()) return std::nullopt;
    // The int minimum is IntField's fallback here, which tells an unparsable figure from a real
    // one; "$12a$" gives none.
    constexpr int Unset = -2147483647 - 1;
    const int v = IntField(figure, Unset);
    if (v == Unset) return std::nullopt;
    return v;
}

// Rating minus kon/20 is the average result. It is multiplied back into a total, s is added, and
// the new average gets (kon+1)/20 added. Example: kon 3 and rating 10.15 give average 10 and total
// 30; s 14 makes 44 over 4 games, and 11 + 0.2 = 11.2.
double AddGameRating(int kon, double rating, double s) {
    const double n = kon;
    const double n1 = n + 1;
    return n1 / 20.0 + (n * (rating - n / 20.0) + s) / n1;
}

// Kon rises by one here, so the later FinishGame divides by the same count. Example: kon 3, rating
// 10.15 and stake 200 give (30 - 200) / 4 + 0.2 = -42.3.
TVokGame ChargeGame(const TVokGame& read) {
    TVokGame g = read;
    g.Rating = AddGameRating(read.Kon, read.Rating, -GameStake);
    g.Kon = read.Kon + 1;
    g.KonL = 0;
    g.Score = 0;
    return g;
}

TVokGame FinishGame(const TVokGame& stored, const TVokGame& atStart, int result, int seriesScore) {
    TVokGame g = stored;
    // The stored record already counts the game, so the count stays. Continuing the example, Kon 4
    // and rating -42.3 give a total of 4 * (-42.5) + 200 + 14 = 44, and 44 / 4 + 0.2 = 11.2, the
    // same as adding result 14 directly.
    if (stored.Kon > 0) {
        const double n = stored.Kon;
        const double total = n * (stored.Rating - n / 20.0) + GameStake + result;
        g.Rating = n / 20.0 + total / n;
    } else {
        // The charge is not in the account: add the game itself.
        g.Rating = AddGameRating(0, 0.0, result);
        g.Kon = 1;
    }
    // Best and Sessions take the larger of the two reads, so neither drops when the records
    // disagree.
    g.Best = std::max(stored.Best, atStart.Best);
    g.Sessions = std::max(stored.Sessions, atStart.Sessions);
    // KonL 19 at the start makes this the twentieth game: the series closes, its score may raise
    // Best, and the next series starts at 0. Otherwise the series goes on with seriesScore as its
    // total.
    if (atStart.KonL + 1 >= 20) {
        g.Best = std::max(g.Best, seriesScore);
        g.Sessions += 1;
        g.KonL = 0;
        g.Score = 0;
    } else {
        g.KonL = atStart.KonL + 1;
        g.Score = seriesScore;
    }
    return g;
}

std::array<int, 13> GameStatisticsFields(const GameStatistics& g) {
    // Index 0 and indexes 7..12 stay 0. Only a local game against the computer fills 1..4: its
    // score goes to 3 when positive and to 4 as a magnitude when negative, so -5 sets r[4] to 5.
    std::array<int, 13> r{};
    r[1] = g.LocalWithComputer ? 1 : 0;
    r[2] = g.LocalWithComputer && g.SeriesComplete ? 1 : 0;
    if (g.LocalWithComputer && g.Score > 0) r[3] = g.Score;
    if (g.LocalWithComputer && g.Score < 0) r[4] = -g.Score;
    r[5] = g.HostedOnLan ? 1 : 0;
    r[6] = g.Tournament ? 1 : 0;
    return r;
}

int DynamicIq(const TVokStat& stat) {
    // The sum is taken in long long before adding, and no decided games gives 0. Example: StatX[3]
    // 3 and StatX[4] 1 give 100 * 1 / 4 = 25.
    const long long decided = static_cast<long long>(stat.StatX[3]) + stat.StatX[4];
    if (decided == 0) return 0;
    return static_cast<int>(std::llround(100.0 * stat.StatX[4] / static_cast<double>(decided)));
}

}  // namespace rovan::web
