/*
 * Answers the table service's POST calls on /tables from state held in memory, on a port the
 * system picks on 127.0.0.1. Each request body is recorded, split into decoded key/value pairs and
 * answered by Answer, which tests request key prefixes in a fixed order: readtable,
 * serverinforead, readclient, client, readrating, place, top10; anything else gets "no". Replies
 * put "$" before each record and separate its fields by spaces, with "*" after each record of a
 * list. The 40 seats are addressed through Index by table 1..10 and seat 1..4, and the header's
 * setters fill the state the answers read.
 */
#include "local_tables.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QUrl>

namespace rovan::server::local {

namespace {

// Splits a form body on '&' and percent-decodes both sides of the first '='; pieces without '='
// are dropped and a repeated key keeps its last value, so "a=1&b&a=2" gives {a: "2"}.
std::map<std::string, std::string> Pairs(const std::string& body) {
    std::map<std::string, std::string> pairs;
    for (const QByteArray& pair : QByteArray::fromStdString(body).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0) continue;
        pairs[QByteArray::fromPercentEncoding(pair.left(eq)).toStdString()] =
            QByteArray::fromPercentEncoding(pair.mid(eq + 1)).toStdString();
    }
    return pairs;
}

// Keys are visited in the map's sorted order, so when several start with the prefix the smallest
// one is reported in key.
bool Starts(const std::map<std::string, std::string>& pairs, const std::string& prefix, std::string* key = nullptr) {
    for (const auto& [k, v] : pairs)
        if (k.rfind(prefix, 0) == 0) {
            if (key) *key = k;
            return true;
        }
    return false;
}

std::string ClientFields(const TVokClient& c) {
    return c.Nick + " " + std::to_string(c.Score) + " " + std::to_string(c.Kon) + " " + std::to_string(c.Rating) + " " +
           c.Country + " " + c.City + " " + c.Sex + " " + c.IP;
}

}  // namespace

LocalTables::LocalTables() {
    // The body is stored before the Down check, so Calls() also lists the calls answered with 503
    // Service Unavailable.
    Http.route("/tables", QHttpServerRequest::Method::Post, [this](const QHttpServerRequest& request) {
        const std::string body = request.body().toStdString();
        Received.push_back(body);
        if (Down) return QHttpServerResponse(QHttpServerResponder::StatusCode::ServiceUnavailable);
        return QHttpServerResponse(QByteArray::fromStdString(Answer(body)));
    });
    // Port 0 lets the system choose a free port; Address() reports whichever port listen returned.
    Port = Http.listen(QHostAddress::LocalHost, 0);
}

QString LocalTables::Address() const { return QStringLiteral("http://127.0.0.1:%1/tables").arg(Port); }

void LocalTables::SetGameServer(const std::string& ip, int basePort) {
    Ip = ip;
    BasePort = basePort;
}

std::string LocalTables::Answer(const std::string& body) {
    const auto pairs = Pairs(body);
    std::string key;
    if (Starts(pairs, "readtable")) {
        std::string reply;
        for (int t = 10; t >= 1; --t) {
            reply += "$" + std::to_string(t) + " " + Ip + " " + std::to_string(BasePort + t) + " X 0 X";
            for (int s = 1; s <= 4; ++s) reply += " " + ClientFields(At(t, s));
            reply += "*";
        }
        return reply;
    }
    if (Starts(pairs, "serverinforead")) {
        std::string text = Welcome;
        // Spaces become underscores so the welcome line stays one field after "$Y" or "$N".
        for (char& c : text)
            if (c == ' ') c = '_';
        return std::string("$") + (On ? "Y" : "N") + " " + text;
    }
    if (Starts(pairs, "readclient", &key)) {
        // The seat is the number after the 10 characters of "readclient": key "readclient3" gives
        // seat 3; no digits give 0 and the answer "no".
        const int seat = std::atoi(key.c_str() + 10);
        const int table = std::atoi(pairs.count("num") ? pairs.at("num").c_str() : "0");
        if (seat < 1 || seat > 4 || table < 1 || table > 10) return "no";
        return "$" + ClientFields(At(table, seat));
    }
    if (Starts(pairs, "client", &key)) {
        const auto on = key.find("on");
        // The seat number follows "on" in the key, as in "clienton2"; a key without "on" gives
        // seat 0 and "no".
        const int seat = on == std::string::npos ? 0 : std::atoi(key.c_str() + on + 2);
        const int table = std::atoi(pairs.count("num") ? pairs.at("num").c_str() : "0");
        // Without a "can" field the value is 9, which, like every value other than 1, empties the
        // seat.
        const int can = std::atoi(pairs.count("can") ? pairs.at("can").c_str() : "9");
        if (seat < 1 || seat > 4 || table < 1 || table > 10) return "no";
        const std::string s = std::to_string(seat);
        TVokClient& c = Seats[Index(table, seat)];
        if (can == 1) {
            // A seat counts as free only while its Nick is "X"; taking it reads all eight fields
            // suffixed with the seat number, such as nick2, through at(), so each must be present.
            if (c.Nick != "X") return "is";
            c.Nick = pairs.at("nick" + s);
            c.Score = std::atoi(pairs.at("score" + s).c_str());
            c.Kon = std::atoi(pairs.at("kon" + s).c_str());
            c.Rating = std::atoi(pairs.at("rating" + s).c_str());
            c.Country = pairs.at("country" + s);
            c.City = pairs.at("city" + s);
            c.Sex = pairs.at("sex" + s);
            c.IP = pairs.at("ip" + s);
            return "ok";
        }
        c = TVokClient{};
        return "ok";
    }
    if (Starts(pairs, "readrating")) {
        // A request without a nick field is looked up as the empty name.
        const auto it = Standings.find(pairs.count("nick") ? pairs.at("nick") : "");
        if (it == Standings.end()) return "no";
        return "$" + std::to_string(it->second.Score) + " " + std::to_string(it->second.Kon) + " " +
               std::to_string(it->second.Rating);
    }
    if (Starts(pairs, "place")) return "$" + std::to_string(Place);
    if (Starts(pairs, "top10")) {
        std::string reply;
        for (const TopTenEntry& e : Top)
            reply += "$" + std::to_string(e.Place) + " " + e.Nick + " " + e.City + " " + e.Country + " " + e.Sex + " " +
                     std::to_string(e.Value) + "*";
        return reply;
    }
    return "no";
}

}  // namespace rovan::server::local
