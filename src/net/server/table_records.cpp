/*
 * Builds the key-value requests a client sends to the tournament web service and parses its
 * replies. Every request carries TournamentGameId, as "gid" or inside its command key. Parsers
 * read records through web::ListRecords and SingleRecord and fill missing fields with placeholders
 * ("X", "#", "M" or 0), so most short replies give defaults instead of failing. SeatButtonOf then
 * turns a parsed table into what one seat's button shows.
 */
#include "net/server/table_records.h"

namespace rovan::server {

namespace {

std::string Id() { return std::to_string(TournamentGameId); }

// An absent or empty field gives the fallback.
std::string Field(const std::vector<std::string>& f, std::size_t i, const std::string& fallback) {
    return i < f.size() && !f[i].empty() ? f[i] : fallback;
}

int Number(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? web::IntField(f[i], 0) : 0; }

}  // namespace

TVokClient EmptyClient(const std::string& sex) {
    TVokClient c;
    c.Sex = sex;
    return c;
}

web::KeyValues ReadTablesRequest() { return {{"readtable410", Id()}, {"gid", Id()}}; }

web::KeyValues ServerInfoRequest() { return {{"serverinforead", "0"}, {"gid", Id()}}; }

web::KeyValues ReadSeatRequest(int seat, int table) {
    return {{"readclient" + std::to_string(seat), "0"}, {"gid", Id()}, {"num", std::to_string(table)}};
}

// Each seat field's key ends in the seat, for example "nick2" for seat 2; the command key joins
// form and seat, as in "client1on2".
web::KeyValues RegisterSeatRequest(int form, int seat, int table, int code, const TVokClient& r) {
    const std::string s = std::to_string(seat);
    return {{"client" + std::to_string(form) + "on" + s, "0"},
            {"gid", Id()},
            {"num", std::to_string(table)},
            {"can", std::to_string(code)},
            {"nick" + s, r.Nick},
            {"score" + s, std::to_string(r.Score)},
            {"kon" + s, std::to_string(r.Kon)},
            {"rating" + s, std::to_string(r.Rating)},
            {"country" + s, r.Country},
            {"city" + s, r.City},
            {"sex" + s, r.Sex},
            {"ip" + s, r.IP}};
}

web::KeyValues ReadStandingRequest(const std::string& nick) { return {{"readrating" + Id(), "0"}, {"nick", nick}}; }

web::KeyValues ReadPlaceRequest(char category, int value) {
    // 'r' sends the value as "rating1", 'k' as "kon1", and any other letter as "score1".
    const char* key = category == 'r' ? "rating1" : category == 'k' ? "kon1" : "score1";
    return {{std::string("place") + category + Id(), "0"}, {key, std::to_string(value)}};
}

web::KeyValues ReadTopTenRequest(char category) {
    return {{std::string("top10") + category + Id(), "0"}, {"nick", "z"}};
}

TableList ParseTables(std::string_view reply) {
    TableList tables;
    const auto records = web::ListRecords(reply, TableCount);
    // Records fill the tables from the last backwards: the first becomes table TableCount, the
    // next TableCount - 1, and the loop ends after table 1. A record under 38 fields (6 for the
    // table, 8 for each of 4 seats) is skipped without using a table.
    int table = TableCount;
    for (const auto& f : records) {
        if (f.size() < 38) continue;
        TVokTable_4& t = tables[static_cast<std::size_t>(table - 1)];
        t.IP = Field(f, 1, "0.0.0.0");
        t.Port = Number(f, 2);
        t.Free = Field(f, 3, "X");
        t.R1 = Number(f, 4);
        t.R2 = Field(f, 5, "X");
        for (std::size_t s = 0; s < 4; ++s) {
            // Seat s starts at field 6 + 8s: seat 0 at 6, seat 3 at 30, ending at 37.
            const std::size_t at = 6 + 8 * s;
            TVokClient& c = t.Seats[s];
            c.Nick = Field(f, at, "X");
            c.Score = Number(f, at + 1);
            c.Kon = Number(f, at + 2);
            c.Rating = Number(f, at + 3);
            c.Country = Field(f, at + 4, "X");
            c.City = Field(f, at + 5, "X");
            c.Sex = Field(f, at + 6, "M");
            c.IP = Field(f, at + 7, "X");
        }
        if (--table == 0) break;
    }
    return tables;
}

std::optional<ServerInfo> ParseServerInfo(std::string_view reply) {
    const auto f = web::SingleRecord(reply);
    // Without a first field there is no info; ServerOn keeps only that field's first character.
    if (!f || f->empty() || (*f)[0].empty()) return std::nullopt;
    ServerInfo info;
    info.ServerOn = (*f)[0][0];
    info.WelcomeText = f->size() > 1 ? (*f)[1] : std::string();
    for (char& c : info.WelcomeText)
        if (c == '_') c = ' ';
    return info;
}

TVokClient ParseSeat(std::string_view reply) {
    TVokClient c;
    c.Nick.clear();
    c.Country.clear();
    c.City.clear();
    c.IP.clear();
    c.Rating = 0;
    c.Sex = "M";
    const auto f = web::SingleRecord(reply);
    // Under 8 fields the seat stays empty with Sex "M" and rating 0; Score and Kon keep
    // TVokClient's own defaults.
    if (!f || f->size() < 8) return c;
    c.Nick = (*f)[0];
    c.Score = Number(*f, 1);
    c.Kon = Number(*f, 2);
    c.Rating = Number(*f, 3);
    c.Country = (*f)[4];
    c.City = (*f)[5];
    c.Sex = (*f)[6].empty() ? "M" : (*f)[6].substr(0, 1);
    c.IP = (*f)[7];
    return c;
}

int RegisterSeatResult(std::string_view reply) {
    // "is" is checked before "ok", so a reply with both gives 2; one with neither gives 1.
    if (web::HasMarker(reply, "is")) return 2;
    if (web::HasMarker(reply, "ok")) return 0;
    return 1;
}

Standing ParseStanding(std::string_view reply) {
    Standing s;
    const auto f = web::SingleRecord(reply);
    if (!f || f->size() < 3) return s;
    s.Score = Number(*f, 0);
    s.Kon = Number(*f, 1);
    s.Rating = Number(*f, 2);
    return s;
}

std::vector<TopTenEntry> ParseTopTen(std::string_view reply) {
    std::vector<TopTenEntry> entries;
    for (const auto& f : web::ListRecords(reply, 10)) {
        TopTenEntry e;
        e.Place = Number(f, 0);
        e.Nick = Field(f, 1, "#");
        e.City = Field(f, 2, "#");
        e.Country = Field(f, 3, "#");
        e.Sex = Field(f, 4, "#");
        e.Value = Number(f, 5);
        entries.push_back(e);
    }
    return entries;
}

SeatButton SeatButtonOf(const TVokTable_4& t, int table, int seat, int seatedTable, int seatedSeat, bool serverOn) {
    SeatButton b;
    if (!serverOn) {
        b.Shows = SeatButton::Off;
        return b;
    }
    const bool own = table == seatedTable && seat == seatedSeat;
    // Own seats 1..3 offer LogOff; an own seat 4 falls through and shows Held.
    if (own && seat <= 3) {
        b.Shows = SeatButton::LogOff;
        b.Enabled = true;
        return b;
    }
    if (!t.SeatFree(seat) || own) {
        b.Shows = SeatButton::Held;
        b.Nick = t.Seat(seat).Nick;
        b.Score = t.Seat(seat).Score;
        return b;
    }
    // A free seat is offered only as seat 1 or behind a held seat, so seats fill in order: with
    // seat 1 free, seat 2 shows Free. Take is enabled only while the user sits at no table
    // (seatedTable 0).
    if (seat == 1 || !t.SeatFree(seat - 1)) {
        b.Shows = SeatButton::Take;
        b.Enabled = seatedTable == 0;
        return b;
    }
    b.Shows = SeatButton::Free;
    return b;
}

std::vector<std::pair<std::string, std::string>> TableRules(int table) {
    // Tables 6 and up play ordered; of the rest, 1..3 allow "All" games and 4 and 5 do not.
    if (table >= 6) return {{"Ordered Rovan", "Yes"}, {"Long", "No"}};
    return {{"Ordered Rovan", "No"}, {"Long", "No"}, {"Games \"All\"", table <= 3 ? "Yes" : "No"}};
}

}  // namespace rovan::server
