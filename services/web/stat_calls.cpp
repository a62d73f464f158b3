// World statistics of the installation base: start counters, likes, and the
// sums of the game reports.

#include "web/calls.h"

#include "common/fields.h"
#include "web/service.h"

#include <QDateTime>

namespace rovan::services {

namespace {

// All four stat calls share this one path, and the service tells them apart by their keys, trying
// them in the order RegisterStatCalls adds them.
const QByteArray StatPath = "/stat";
// The status the program looks for after the last "$": its 2nd and 3rd
// characters are "ok"; "#" ends it.
const QByteArray Accepted = "$1ok#";

// Counting limits per address: reports beyond them are answered "ok" (so a
// client does not retry) but not counted.
constexpr int StartsPerAddressHour = 10;
// With a window of 86400 seconds, one address adds at most one unique start a day; a second one
// within the day is still answered Accepted but adds nothing to stat2.
constexpr int UniqueStartsPerAddressDay = 1;
constexpr int GameReportsPerAddressHour = 60;
// Unlike the other limits, this one is checked against the likes table in the database rather than
// the in-memory limiter.
constexpr int LikesPerAddressDay = 1;

// A single step, numbered 1, creates both tables. The loop builds the twelve sum columns x1..x12,
// which match the twelve R keys of a game report. stat4 holds a nick and defaults to "#". likes
// keeps one row per (gid, nick_key), which is what holds a nick to one like, and its address index
// serves the per-day count by address.
std::vector<Migration> StatSchema() {
    QString sums;
    for (int i = 1; i <= 12; ++i) sums += QStringLiteral(", x%1 BIGINT NOT NULL DEFAULT 0").arg(i);
    return {
        {1,
         {"CREATE TABLE game_stats (gid INTEGER PRIMARY KEY, stat1 BIGINT NOT NULL DEFAULT 0, stat2 BIGINT NOT NULL "
          "DEFAULT 0, stat3 BIGINT NOT NULL DEFAULT 0, stat4 VARCHAR(40) NOT NULL DEFAULT '#'" +
              sums + ", staty BIGINT NOT NULL DEFAULT 0, statz BIGINT NOT NULL DEFAULT 0)",
          "CREATE TABLE likes (gid INTEGER NOT NULL, nick_key VARCHAR(40) NOT NULL, address VARCHAR(64) NOT NULL, "
          "at BIGINT NOT NULL, PRIMARY KEY (gid, nick_key))",
          "CREATE INDEX likes_address ON likes (address, at)"}},
    };
}

// A missing key reads as an empty value, so the checks that follow treat an absent key and an
// empty one alike.
QByteArray Value(const FormFields& fields, const char* key) { return FieldValue(fields, key).value_or(QByteArray()); }

// Only game numbers from 1 to 100000 pass; zero, negatives, larger numbers and non-numbers give
// nullopt, and each handler then refuses before touching the database.
std::optional<int> Gid(const FormFields& f) {
    const auto gid = ParseInt(Value(f, "gid"));
    if (!gid || *gid < 1 || *gid > 100000) return std::nullopt;
    return gid;
}

// Creates the game's row with every counter at its default if the row is missing, and leaves an
// existing row untouched, so the UPDATEs that follow have a row to change. The result is true only
// if the statement ran.
bool EnsureRow(Database& db, int gid) {
    return db.Run(QStringLiteral("INSERT INTO game_stats (gid) VALUES (?) ON CONFLICT (gid) DO NOTHING"), {gid}).Ok;
}

// stat1 and stat2 must each be 0 or 1, and each flag set to 1 is counted only if its own limiter
// allows it. Example: stat1=1, stat2=1 from an address that already had its unique start today
// adds 1 to stat1 and 0 to stat2, and the reply is Accepted either way.
Reply InstallCounter(Service& service, const FormFields& f, const Request& request) {
    const auto gid = Gid(f);
    const auto starts = ParseInt(Value(f, "stat1")), unique = ParseInt(Value(f, "stat2"));
    if (!gid || !starts || !unique || *starts < 0 || *starts > 1 || *unique < 0 || *unique > 1)
        return Reply::Refuse(400, "bad counter");
    const bool limited = service.RateLimited();
    // The && short-circuits, so Allow, which also notes the event, runs only when the flag is 1
    // and limits are on.
    const bool countStart =
        *starts == 1 && (!limited || service.Limits().Allow("start:" + request.Client, StartsPerAddressHour, 3600));
    const bool countUnique = *unique == 1 && (!limited || service.Limits().Allow("unique:" + request.Client,
                                                                                 UniqueStartsPerAddressDay, 86400));
    Database& db = service.Db();
    // The row is made even when neither flag counts, so a later read of this gid finds a row.
    if (!EnsureRow(db, *gid)) return Reply::Refuse(503, "try again later");
    if (countStart || countUnique) {
        auto r = db.Run(QStringLiteral("UPDATE game_stats SET stat1 = stat1 + ?, stat2 = stat2 + ? WHERE gid = ?"),
                        {countStart ? 1 : 0, countUnique ? 1 : 0, *gid});
        if (!r.Ok) return Reply::Refuse(503, "try again later");
    }
    return Reply::Text(Accepted);
}

// The checks run in this order: the nick has already liked this gid (409), then the address has
// already liked within the last day (429), then the insert.
Reply Like(Service& service, const FormFields& f, const Request& request) {
    const auto gid = Gid(f);
    const auto one = ParseInt(Value(f, "stat3"));
    const QByteArray nick = Value(f, "stat4");
    if (!gid || !one || *one != 1) return Reply::Refuse(400, "bad vote");
    if (!CheckField(nick, FieldKind::Token, 20) || nick == "Incognito") return Reply::Refuse(400, "bad field stat4");
    Database& db = service.Db();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // One like per nick for ever, and one per address a day.
    auto voted = db.Run(QStringLiteral("SELECT COUNT(*) FROM likes WHERE gid = ? AND nick_key = ?"),
                        {*gid, FromWire(NickKey(nick))});
    if (voted.Next() && voted.Value(0).toInt() > 0) return Reply::Refuse(409, "the nick has voted already");
    if (service.RateLimited()) {
        auto recent = db.Run(QStringLiteral("SELECT COUNT(*) FROM likes WHERE address = ? AND at > ?"),
                             {QString::fromLatin1(request.Client), now - 86400});
        if (recent.Next() && recent.Value(0).toInt() >= LikesPerAddressDay)
            return Reply::Refuse(429, "one vote a day from one address");
    }
    // The like row and the counter update run in one transaction, and the reply is Accepted only
    // after Commit succeeds.
    Database::Transaction transaction(db);
    auto vote = db.Run(QStringLiteral("INSERT INTO likes (gid, nick_key, address, at) VALUES (?, ?, ?, ?) ON CONFLICT "
                                      "(gid, nick_key) DO NOTHING"),
                       {*gid, FromWire(NickKey(nick)), QString::fromLatin1(request.Client), now});
    if (!vote.Ok) return Reply::Refuse(503, "try again later");
    // A second like that got past the SELECT above hits ON CONFLICT DO NOTHING and affects zero
    // rows, so it gets the same 409.
    if (vote.RowsAffected() != 1) return Reply::Refuse(409, "the nick has voted already");
    // stat4 is overwritten on each like, so it holds the nick of the latest liker.
    if (!EnsureRow(db, *gid) ||
        !db.Run(QStringLiteral("UPDATE game_stats SET stat3 = stat3 + 1, stat4 = ? WHERE gid = ?"),
                {FromWire(nick), *gid})
             .Ok ||
        !transaction.Commit())
        return Reply::Refuse(503, "try again later");
    return Reply::Text(Accepted);
}

// All twelve R values are checked before the rate limit, so a malformed report gets 400 and is not
// noted against the address. A valid report beyond 60 an hour is answered Accepted and dropped.
Reply GameReport(Service& service, const FormFields& f, const Request& request) {
    const auto gid = Gid(f);
    if (!gid) return Reply::Refuse(400, "bad field gid");
    QVariantList values;
    for (int i = 1; i <= 12; ++i) {
        const auto v = ParseInt(Value(f, ("R" + QByteArray::number(i)).constData()));
        // Flags are 0 or 1; the game score fields (3, 4) are bounded by a game's points.
        const int high = (i == 3 || i == 4) ? 100000 : 1;
        if (!v || *v < 0 || *v > high) return Reply::Refuse(400, "bad report");
        values << *v;
    }
    if (service.RateLimited() && !service.Limits().Allow("report:" + request.Client, GameReportsPerAddressHour, 3600))
        return Reply::Text(Accepted);
    Database& db = service.Db();
    if (!EnsureRow(db, *gid)) return Reply::Refuse(503, "try again later");
    // Builds "x1 = x1 + ?, ..., x12 = x12 + ?". The twelve checked values bind in that order, and
    // the gid appended next binds the WHERE.
    QString set;
    for (int i = 1; i <= 12; ++i)
        set += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("x%1 = x%1 + ?").arg(i);
    values << *gid;
    if (!db.Run(QStringLiteral("UPDATE game_stats SET ") + set + QStringLiteral(" WHERE gid = ?"), values).Ok)
        return Reply::Refuse(503, "try again later");
    return Reply::Text(Accepted);
}

// The reply is "$", then 18 space-separated fields in the SELECT's order, then "*": stat1, stat2,
// stat3, stat4, x1..x12, staty, statz. An unknown gid gets the same shape, with "0" in each field
// and "#" in the fourth, and no row is created.
Reply ReadStats(Service& service, const FormFields& f) {
    const auto gid = Gid(f);
    if (!gid) return Reply::Refuse(400, "bad field gid");
    QString columns = QStringLiteral("stat1, stat2, stat3, stat4");
    for (int i = 1; i <= 12; ++i) columns += QStringLiteral(", x%1").arg(i);
    columns += QStringLiteral(", staty, statz");
    auto r = service.Db().Run(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM game_stats WHERE gid = ?"),
                              {*gid});
    if (!r.Ok) return Reply::Refuse(503, "try again later");
    QByteArray out = "$";
    const bool found = r.Next();
    for (int i = 0; i < 18; ++i) {
        if (i > 0) out += ' ';
        out += found ? ToWire(r.Value(i).toString()) : (i == 3 ? QByteArray("#") : QByteArray("0"));
    }
    return Reply::Text(out + '*');
}

}  // namespace

// The three plain calls differ in their key lists: gid with stat1 and stat2, gid with stat3 and
// stat4, and gid with R1..R12. The read call takes a list body holding gid.
void RegisterStatCalls(Service& service) {
    service.AddSchema(QStringLiteral("stats"), StatSchema());
    // Each handler keeps this plain pointer to the service that stores it.
    Service* s = &service;
    service.AddCall(StatPath, {"installation counter",
                               BodyStyle::Plain,
                               {"gid", "stat1", "stat2"},
                               [s](const FormFields& f, const Request& r) { return InstallCounter(*s, f, r); }});
    service.AddCall(StatPath, {"like vote",
                               BodyStyle::Plain,
                               {"gid", "stat3", "stat4"},
                               [s](const FormFields& f, const Request& r) { return Like(*s, f, r); }});
    QList<QByteArray> reportKeys = {"gid"};
    for (int i = 1; i <= 12; ++i) reportKeys << "R" + QByteArray::number(i);
    service.AddCall(StatPath, {"game statistics", BodyStyle::Plain, reportKeys,
                               [s](const FormFields& f, const Request& r) { return GameReport(*s, f, r); }});
    service.AddCall(StatPath,
                    {"read world statistics", BodyStyle::List, {"gid"}, [s](const FormFields& f, const Request&) {
                         return ReadStats(*s, f);
                     }});
}

}  // namespace rovan::services
