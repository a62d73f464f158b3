// World lists: results sent under a passport nick, kept per game number
// (Windows, Android and account lists are three numbers), best score per nick.

#include "web/calls.h"

#include "common/fields.h"
#include "web/service.h"

#include <QDateTime>

namespace rovan::services {

namespace {

// The four world calls share this path and are told apart by their keys.
const QByteArray WorldPath = "/world";
// The count is kept per client address in the in-memory limiter. Past it, a result is refused with
// 429, and neither an entry nor a game is counted.
constexpr int ResultsPerAddressHour = 30;
// A list reply holds at most this many entries, but a place reported by SendResult or OwnPlace can
// lie beyond it.
constexpr int ListLength = 10;

// world_results keeps one row per (gid, nick_key), holding that nick's best result in that list.
// The (gid, score) index serves the ordered list and the place counts. world_games holds, per gid,
// the number of results sent, including those that did not raise a best score.
std::vector<Migration> WorldSchema() {
    return {
        {1,
         {"CREATE TABLE world_results (gid INTEGER NOT NULL, nick_key VARCHAR(40) NOT NULL, nick VARCHAR(40) NOT NULL, "
          "country VARCHAR(40) NOT NULL, city VARCHAR(40) NOT NULL, score INTEGER NOT NULL, r07 VARCHAR(40) NOT NULL, "
          "r08 VARCHAR(40) NOT NULL, r09 VARCHAR(40) NOT NULL, r10 VARCHAR(40) NOT NULL, at BIGINT NOT NULL, "
          "PRIMARY KEY (gid, nick_key))",
          "CREATE INDEX world_results_score ON world_results (gid, score)",
          "CREATE TABLE world_games (gid INTEGER PRIMARY KEY, games BIGINT NOT NULL)"}},
    };
}

QByteArray Value(const FormFields& fields, const char* key) { return FieldValue(fields, key).value_or(QByteArray()); }

// GamesCount reads its number from rgid and the other calls from gid, with the same 1 to 100000
// range.
std::optional<int> Gid(const FormFields& f, const char* key = "gid") {
    const auto gid = ParseInt(Value(f, key));
    if (!gid || *gid < 1 || *gid > 100000) return std::nullopt;
    return gid;
}

// A text field of a world result: a word without blanks or framing, or "#"
// for "nothing".
bool CheckWord(const QByteArray& value, int limit) {
    return value == "#" || CheckField(value, FieldKind::Token, limit);
}

// Reads the first nine columns of r in EntryColumns order, so a tenth column (at, in OwnPlace) is
// ignored. Example: place 3 gives "$3 gid score nick country city r07 r08 r09 r10*".
QByteArray Entry(int place, const Database::Result& r) {
    // place, gid, score, nick, country, city, R07..R10
    QByteArray out = '$' + QByteArray::number(place);
    for (int i = 0; i < 9; ++i) out += ' ' + ToWire(r.Value(i).toString());
    return out + '*';
}

// Entry depends on this order, and so do OwnPlace's indexes: score is column 1, and the at
// appended after these nine is column 9.
const QString EntryColumns = QStringLiteral("gid, score, nick, country, city, r07, r08, r09, r10");

// Equal scores are ordered by the time they were reached, then by nick, as
// the list is.
int PlaceOf(Database& db, int gid, int score, qint64 at, const QString& nickKey) {
    // Counts the entries ranked ahead: a higher score, an equal score reached earlier, or an equal
    // score and time with a smaller nick key. The place is that count plus one, and -1 when no row
    // comes back. Example: 900 and an earlier 800 are ahead of this nick's 800, so it gets place
    // 3.
    auto r = db.Run(QStringLiteral("SELECT COUNT(*) FROM world_results WHERE gid = ? AND (score > ? OR (score = ? AND "
                                   "(at < ? OR (at = ? AND nick_key < ?))))"),
                    {gid, score, score, at, at, nickKey});
    return r.Next() ? r.Value(0).toInt() + 1 : -1;
}

// The ordering matches PlaceOf's, so a listed entry's place agrees with what PlaceOf gives for it.
// Entries are joined with no separator beyond each one's "$...*" framing.
Reply WorldList(Service& service, const FormFields& f) {
    const auto gid = Gid(f);
    if (!gid) return Reply::Refuse(400, "bad field gid");
    auto r = service.Db().Run(QStringLiteral("SELECT ") + EntryColumns +
                                  QStringLiteral(" FROM world_results WHERE gid = ? ORDER BY score DESC, at, nick_key "
                                                 "LIMIT %1")
                                      .arg(ListLength),
                              {*gid});
    QByteArray out;
    for (int place = 1; r.Next(); ++place) out += Entry(place, r);
    // An empty list answers "$*" rather than an empty body.
    return Reply::Text(out.isEmpty() ? QByteArray("$*") : out);
}

Reply GamesCount(Service& service, const FormFields& f) {
    const auto gid = Gid(f, "rgid");
    if (!gid) return Reply::Refuse(400, "bad field rgid");
    auto r = service.Db().Run(QStringLiteral("SELECT games FROM world_games WHERE gid = ?"), {*gid});
    // A gid with no results sent yet answers "$0".
    return Reply::Text('$' + QByteArray::number(r.Next() ? r.Value(0).toLongLong() : 0));
}

// Every failure, including a nick with no entry, answers a plain "no" with status 200 rather than
// a refusal. city is one of the call's keys but is never read.
Reply OwnPlace(Service& service, const FormFields& f) {
    const auto gid = Gid(f);
    const QByteArray nick = Value(f, "nick");
    if (!gid || !CheckField(nick, FieldKind::Token, 20)) return Reply::Text("no");
    auto r = service.Db().Run(QStringLiteral("SELECT ") + EntryColumns +
                                  QStringLiteral(", at FROM world_results WHERE gid = ? AND nick_key = ?"),
                              {*gid, FromWire(NickKey(nick))});
    if (!r.Next()) return Reply::Text("no");
    // Column 1 holds the score and column 9 the time that orders equal scores.
    const int place = PlaceOf(service.Db(), *gid, r.Value(1).toInt(), r.Value(9).toLongLong(), FromWire(NickKey(nick)));
    // PlaceOf ran another query; read the entry again for its fields.
    auto again = service.Db().Run(QStringLiteral("SELECT ") + EntryColumns +
                                      QStringLiteral(", at FROM world_results WHERE gid = ? AND nick_key = ?"),
                                  {*gid, FromWire(NickKey(nick))});
    if (!again.Next()) return Reply::Text("no");
    return Reply::Text(Entry(place, again));
}

// Validates every field, then checks the rate limit, then in one transaction upserts the entry and
// adds one game. The reply is the place of the nick's best score, not of the score just sent.
// Example: with 500 stored, sending 300 leaves the entry alone, adds a game, and answers the place
// of 500.
Reply SendResult(Service& service, const FormFields& f, const Request& request) {
    const auto gid = Gid(f);
    if (!gid) return Reply::Refuse(400, "bad field gid");
    const QByteArray nick = Value(f, "nick"), city = Value(f, "city"), country = Value(f, "country");
    QByteArray r10 = Value(f, "R10");
    // The request ends with a "*" after the last value (or as a last pair).
    if (r10.endsWith("&*")) r10.chop(2);
    else if (r10.endsWith('*')) r10.chop(1);
    const auto score = ParseInt(Value(f, "score"));
    if (!CheckField(nick, FieldKind::Token, 20)) return Reply::Refuse(400, "bad field nick");
    if (!CheckWord(city, 20)) return Reply::Refuse(400, "bad field city");
    if (!CheckWord(country, 40)) return Reply::Refuse(400, "bad field country");
    // Scores from -10000000 to 10000000 are accepted, so negative results can be listed.
    if (!score || *score < -10000000 || *score > 10000000) return Reply::Refuse(400, "bad field score");
    const QByteArray r7 = Value(f, "R7"), r8 = Value(f, "R8"), r9 = Value(f, "R9");
    for (const QByteArray* v : std::initializer_list<const QByteArray*>{&r7, &r8, &r9, &r10})
        if (!v->isEmpty() && !CheckWord(*v, 40)) return Reply::Refuse(400, "bad field R7..R10");
    if (service.RateLimited() && !service.Limits().Allow("world:" + request.Client, ResultsPerAddressHour, 3600))
        return Reply::Refuse(429, "too many results from one address, wait an hour");

    // Stores an empty field as "#", the same "nothing" that CheckWord accepts.
    auto word = [](const QByteArray& v) { return FromWire(v.isEmpty() ? QByteArray("#") : v); };
    // The time is in milliseconds, so results sent within the same second still order by when they
    // arrived.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Database& db = service.Db();
    Database::Transaction transaction(db);
    // One entry per nick and list: a better score replaces the old one (and
    // its time, which orders equal scores); a lower one only counts as a game.
    auto saved = db.Run(
        QStringLiteral("INSERT INTO world_results (gid, nick_key, nick, country, city, score, r07, r08, r09, r10, at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (gid, nick_key) DO UPDATE SET nick = "
                       "excluded.nick, country = excluded.country, city = excluded.city, score = excluded.score, r07 = "
                       "excluded.r07, r08 = excluded.r08, r09 = excluded.r09, r10 = excluded.r10, at = excluded.at "
                       "WHERE excluded.score > world_results.score"),
        {*gid, FromWire(NickKey(nick)), FromWire(nick), word(country), word(city), *score, word(r7), word(r8), word(r9),
         word(r10), now});
    // A game is counted for every accepted result, whether or not the upsert changed the entry.
    auto counted = db.Run(QStringLiteral("INSERT INTO world_games (gid, games) VALUES (?, 1) ON CONFLICT (gid) DO "
                                         "UPDATE SET games = world_games.games + 1"),
                          {*gid});
    // Both results are checked only after both statements have run.
    if (!saved.Ok || !counted.Ok) return Reply::Refuse(503, "try again later");
    // Reads back the stored best, which may be an older, higher score than the one just sent.
    auto entry = db.Run(QStringLiteral("SELECT score, at FROM world_results WHERE gid = ? AND nick_key = ?"),
                        {*gid, FromWire(NickKey(nick))});
    if (!entry.Next()) return Reply::Refuse(503, "try again later");
    const int bestScore = entry.Value(0).toInt();
    const qint64 at = entry.Value(1).toLongLong();
    const int place = PlaceOf(db, *gid, bestScore, at, FromWire(NickKey(nick)));
    // The place is computed inside the transaction, before Commit, so it reflects this call's own
    // write.
    if (!transaction.Commit()) return Reply::Refuse(503, "try again later");
    return Reply::Text('$' + QByteArray::number(place));
}

}  // namespace

// The three list calls differ in their key sets ({gid}, {rgid}, {gid, nick, city}), while the
// plain call takes its nine keys in order.
void RegisterWorldCalls(Service& service) {
    service.AddSchema(QStringLiteral("world"), WorldSchema());
    Service* s = &service;
    service.AddCall(WorldPath, {"world list", BodyStyle::List, {"gid"}, [s](const FormFields& f, const Request&) {
                                    return WorldList(*s, f);
                                }});
    service.AddCall(WorldPath,
                    {"world games count", BodyStyle::List, {"rgid"}, [s](const FormFields& f, const Request&) {
                         return GamesCount(*s, f);
                     }});
    service.AddCall(WorldPath,
                    {"own place", BodyStyle::List, {"gid", "nick", "city"}, [s](const FormFields& f, const Request&) {
                         return OwnPlace(*s, f);
                     }});
    service.AddCall(WorldPath, {"send world result",
                                BodyStyle::Plain,
                                {"gid", "nick", "city", "country", "score", "R7", "R8", "R9", "R10"},
                                [s](const FormFields& f, const Request& r) { return SendResult(*s, f, r); }});
}

}  // namespace rovan::services
