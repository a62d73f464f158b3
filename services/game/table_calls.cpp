// The calls of the tournament window. Tables and seats live in the database
// the game servers share: a game server writes where each table is served and
// the games it saw; this service seats the players and reads it all back.
//
// Every reply is a framed text: records start with "$", list records end
// with "*", fields are blank-separated. Values never hold a blank: the fields
// checks refuse them on the way in.

#include "game/table_calls.h"

#include <QDateTime>

#include "common/fields.h"
#include "game/game_schema.h"
#include "game/standings.h"
#include "web/service.h"

namespace rovan::services {

namespace {

using game::TournamentTables;

constexpr const char* TablePath = "/tables";
const QByteArray GameIdText = "29";

qint64 Now() { return QDateTime::currentSecsSinceEpoch(); }

QByteArray Field(const QVariant& v) {
    QByteArray text = ToWire(v.toString());
    if (text.isEmpty()) return "X";
    text.replace(' ', '_');
    return text;
}

std::optional<int> IntField(const FormFields& f, const QByteArray& key, int lo, int hi) {
    const auto v = FieldValue(f, key);
    if (!v) return std::nullopt;
    const auto n = ParseInt(*v);
    if (!n || *n < lo || *n > hi) return std::nullopt;
    return n;
}

bool GameIdIs29(const FormFields& f) { return FieldValue(f, "gid").value_or(QByteArray()) == GameIdText; }

// A seat's eight fields: nick, score, games, rating, country, city, sex, address.
QByteArray SeatFields(Database::Result& r) {
    QByteArray out;
    for (int i = 0; i < 8; ++i) {
        if (i) out += ' ';
        out += Field(r.Value(i));
    }
    return out;
}
const QByteArray FreeSeat = "X 0 0 0 X X M X";
const QString SeatColumns = QStringLiteral("nick, score, kon, rating, country, city, sex, ip");

bool TablePlaying(Database& db, int table) {
    auto r = db.Run("SELECT playing FROM game_tables WHERE table_no = ?", {table});
    return r.Next() && r.Value(0).toInt() != 0;
}

std::optional<QString> SeatNickKey(Database& db, int table, int seat) {
    auto r = db.Run("SELECT nick FROM game_seats WHERE table_no = ? AND seat = ?", {table, seat});
    if (!r.Next()) return std::nullopt;
    return QString::fromLatin1(NickKey(ToWire(r.Value(0).toString())));
}

Reply ReadTables(Service& service) {
    Database& db = service.Db();
    QByteArray out;
    // The program fills table 10 from the first record, 9 from the next, ...
    for (int t = TournamentTables; t >= 1; --t) {
        auto row = db.Run("SELECT ip, port, playing, games, seen_at FROM game_tables WHERE table_no = ?", {t});
        QByteArray ip = "0.0.0.0", port = "0", free = "X", games = "0", served = "N";
        if (row.Next()) {
            games = QByteArray::number(row.Value(3).toInt());
            if (row.Value(4).toLongLong() >= Now() - game::ServedWithinSeconds) {
                ip = Field(row.Value(0));
                port = QByteArray::number(row.Value(1).toInt());
                free = row.Value(2).toInt() ? "N" : "Y";
                served = "Y";
            }
        }
        out += '$' + QByteArray::number(t) + ' ' + ip + ' ' + port + ' ' + free + ' ' + games + ' ' + served;
        for (int s = 1; s <= 4; ++s) {
            auto seat = db.Run("SELECT " + SeatColumns + " FROM game_seats WHERE table_no = ? AND seat = ?", {t, s});
            out += ' ' + (seat.Next() ? SeatFields(seat) : FreeSeat);
        }
        out += '*';
    }
    return Reply::Text(out);
}

Reply ReadServerInfo(Service& service) {
    Database& db = service.Db();
    auto info = db.Run("SELECT status, welcome FROM game_info WHERE id = 1");
    QByteArray status = "X", welcome = "Welcome!";
    if (info.Next()) {
        status = ToWire(info.Value(0).toString()).left(1);
        welcome = Field(info.Value(1));
    }
    auto served = db.Run("SELECT COUNT(*) FROM game_tables WHERE table_no <= ? AND seen_at >= ?",
                         {TournamentTables, Now() - game::ServedWithinSeconds});
    // On only when the operator says so and a game server is running.
    if (!served.Next() || served.Value(0).toInt() == 0) status = "X";
    return Reply::Text('$' + status + ' ' + welcome);
}

Reply ReadSeat(Service& service, int seat, const FormFields& f) {
    const auto table = IntField(f, "num", 1, TournamentTables);
    if (!table || !GameIdIs29(f)) return Reply::Refuse(400, "bad table");
    auto r =
        service.Db().Run("SELECT " + SeatColumns + " FROM game_seats WHERE table_no = ? AND seat = ?", {*table, seat});
    return Reply::Text('$' + (r.Next() ? SeatFields(r) : FreeSeat));
}

// Codes: 1 takes the seat for the logged-in player, 2 gives up the own seat,
// 0 clears a seat (the own, or one left behind when a seat before it was given
// up). No seat changes while the table's game is on.
Reply RegisterSeat(Service& service, int seat, const FormFields& f, const Request& request) {
    Database& db = service.Db();
    const auto table = IntField(f, "num", 1, TournamentTables);
    const auto code = IntField(f, "can", 0, 2);
    if (!table || !code || !GameIdIs29(f)) return Reply::Refuse(400, "bad table or code");
    if (request.SessionNick.isEmpty()) return Reply::Refuse(403, "log in first: session required");
    const QString own = QString::fromLatin1(request.SessionNick);
    if (TablePlaying(db, *table)) return Reply::Refuse(409, "the game at this table has begun");
    const QByteArray n = QByteArray::number(seat);
    const std::optional<QString> holder = SeatNickKey(db, *table, seat);

    if (*code == 2) {
        if (holder != own) return Reply::Refuse(403, "not your seat");
        db.Run("DELETE FROM game_seats WHERE table_no = ? AND seat = ?", {*table, seat});
        return Reply::Text("ok");
    }
    if (*code == 0) {
        if (!holder) return Reply::Text("ok");
        // Seats are taken in order; one whose earlier seat is free was left
        // behind, and anybody logged in may clear it. Else only its holder or
        // a player at an earlier seat (who leads the table) may.
        bool allowed = holder == own;
        for (int s = 1; s < seat && !allowed; ++s) {
            const auto before = SeatNickKey(db, *table, s);
            allowed = !before || *before == own;
        }
        if (!allowed) return Reply::Refuse(403, "the seat belongs to a player");
        db.Run("DELETE FROM game_seats WHERE table_no = ? AND seat = ?", {*table, seat});
        return Reply::Text("ok");
    }

    // Take the seat with the player's own record.
    const QByteArray nick = FieldValue(f, "nick" + n).value_or(QByteArray());
    const QByteArray country = FieldValue(f, "country" + n).value_or(QByteArray());
    const QByteArray city = FieldValue(f, "city" + n).value_or(QByteArray());
    const QByteArray sex = FieldValue(f, "sex" + n).value_or(QByteArray());
    if (!CheckField(nick, FieldKind::Nick) || NickKey(nick) != request.SessionNick)
        return Reply::Refuse(403, "the nick is not the logged-in player");
    if (!CheckField(country, FieldKind::CountryCode) && !CheckField(country, FieldKind::Token))
        return Reply::Refuse(400, "bad country");
    if (!CheckField(city, FieldKind::City) && city != "X") return Reply::Refuse(400, "bad city");
    if (!CheckField(sex, FieldKind::Sex)) return Reply::Refuse(400, "bad sex");
    if (holder) return Reply::Text(*holder == own ? "ok" : "is");
    if (seat > 1 && !SeatNickKey(db, *table, seat - 1)) return Reply::Refuse(409, "take the seats in order");
    // One seat per player in the whole tournament.
    auto elsewhere = db.Run("SELECT table_no, seat, nick FROM game_seats");
    while (elsewhere.Next())
        if (NickKey(ToWire(elsewhere.Value(2).toString())) == request.SessionNick) return Reply::Text("is");
    // Score, games and rating come from the standings, never from the caller;
    // the address is the one the request came from.
    game::Standing standing;
    auto st = db.Run("SELECT score, kon, rating FROM game_standings WHERE nick = ?", {FromWire(nick)});
    if (st.Next()) standing = {st.Value(0).toInt(), st.Value(1).toInt(), st.Value(2).toInt()};
    auto in = db.Run(
        "INSERT INTO game_seats (table_no, seat, nick, score, kon, rating, country, city, sex, ip, "
        "session, taken_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {*table, seat, FromWire(nick), standing.Score, standing.Kon, standing.Rating, FromWire(country), FromWire(city),
         FromWire(sex), QString::fromLatin1(request.Client), own, Now()});
    // Two players at once: the primary key lets only one in.
    return Reply::Text(in.Ok ? "ok" : "is");
}

Reply ReadStanding(Service& service, const FormFields& f) {
    const QByteArray nick = FieldValue(f, "nick").value_or(QByteArray());
    if (!CheckField(nick, FieldKind::Nick)) return Reply::Refuse(400, "bad nick");
    auto r = service.Db().Run("SELECT score, kon, rating FROM game_standings WHERE nick = ?", {FromWire(nick)});
    if (!r.Next()) return Reply::Text("no record");
    return Reply::Text('$' + QByteArray::number(r.Value(0).toInt()) + ' ' + QByteArray::number(r.Value(1).toInt()) +
                       ' ' + QByteArray::number(r.Value(2).toInt()));
}

// The column of a category letter: "s" score, "r" rating, "k" games.
const char* ColumnOf(char category) {
    switch (category) {
        case 's': return "score";
        case 'r': return "rating";
        case 'k': return "kon";
    }
    return nullptr;
}

Reply ReadPlace(Service& service, char category, const FormFields& f, const QByteArray& key) {
    const auto value = FieldValue(f, key);
    const auto n = value ? ParseInt(*value) : std::nullopt;
    if (!n) return Reply::Refuse(400, "bad value");
    auto r = service.Db().Run(
        QStringLiteral("SELECT COUNT(*) FROM game_standings WHERE %1 > ?").arg(QLatin1String(ColumnOf(category))),
        {*n});
    const int above = r.Next() ? r.Value(0).toInt() : 0;
    return Reply::Text('$' + QByteArray::number(above + 1));
}

Reply ReadTopTen(Service& service, char category) {
    const QString column = QLatin1String(ColumnOf(category));
    auto r = service.Db().Run(
        QStringLiteral("SELECT nick, city, country, sex, %1 FROM game_standings ORDER BY %1 DESC, nick LIMIT 10")
            .arg(column));
    QByteArray out;
    for (int place = 1; r.Next(); ++place)
        out += '$' + QByteArray::number(place) + ' ' + Field(r.Value(0)) + ' ' + Field(r.Value(1)) + ' ' +
               Field(r.Value(2)) + ' ' + Field(r.Value(3)) + ' ' + QByteArray::number(r.Value(4).toInt()) + '*';
    return Reply::Text(out);
}

}  // namespace

void RegisterTableCalls(Service& service) {
    service.AddSchema(QString::fromLatin1(game::SchemaModule), game::GameMigrations());
    Service* s = &service;
    service.AddCall(TablePath,
                    {"table list", BodyStyle::List, {"readtable410", "gid"}, [s](const FormFields& f, const Request&) {
                         if (!GameIdIs29(f)) return Reply::Refuse(400, "bad game");
                         return ReadTables(*s);
                     }});
    service.AddCall(TablePath,
                    {"server info", BodyStyle::List, {"serverinforead", "gid"}, [s](const FormFields&, const Request&) {
                         return ReadServerInfo(*s);
                     }});
    for (int seat = 1; seat <= 4; ++seat) {
        const QByteArray n = QByteArray::number(seat);
        service.AddCall(TablePath, {"seat " + n,
                                    BodyStyle::List,
                                    {"readclient" + n, "gid", "num"},
                                    [s, seat](const FormFields& f, const Request&) { return ReadSeat(*s, seat, f); }});
        for (const QByteArray& form : {QByteArray("3"), QByteArray("4")}) {
            service.AddCall(
                TablePath, {"seat registration " + form + n,
                            BodyStyle::Plain,
                            {"client" + form + "on" + n, "gid", "num", "can", "nick" + n, "score" + n, "kon" + n,
                             "rating" + n, "country" + n, "city" + n, "sex" + n, "ip" + n},
                            [s, seat](const FormFields& f, const Request& r) { return RegisterSeat(*s, seat, f, r); }});
        }
    }
    service.AddCall(TablePath, {"standing",
                                BodyStyle::Plain,
                                {"readrating" + GameIdText, "nick"},
                                [s](const FormFields& f, const Request&) { return ReadStanding(*s, f); }});
    for (const char category : {'s', 'r', 'k'}) {
        const QByteArray key = category == 's' ? "score1" : category == 'r' ? "rating1" : "kon1";
        service.AddCall(TablePath, {"place " + QByteArray(1, category),
                                    BodyStyle::Plain,
                                    {"place" + QByteArray(1, category) + GameIdText, key},
                                    [s, category, key](const FormFields& f, const Request&) {
                                        return ReadPlace(*s, category, f, key);
                                    }});
        service.AddCall(TablePath,
                        {"top ten " + QByteArray(1, category),
                         BodyStyle::List,
                         {"top10" + QByteArray(1, category) + GameIdText, "nick"},
                         [s, category](const FormFields&, const Request&) { return ReadTopTen(*s, category); }});
    }
}

}  // namespace rovan::services
