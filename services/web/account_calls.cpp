// Accounts, profiles, the account game records of this game, their rating
// list, and the account photos.

#include "web/calls.h"

#include "common/fields.h"
#include "web/photo.h"
#include "web/service.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <memory>

namespace rovan::services {

namespace {

// Serves the account calls under /acc: registration, login, profiles, this game's account records
// and their rating list, balances, and photo upload and download. RegisterAccountCalls adds the
// tables as one migration and registers each call with the form keys that pick it out. Each
// handler holds a pointer to the service for its database, rate limiter and sessions. Calls that
// take a nick and password pass through CheckLogin, which counts failures per nick and per address
// before any password is compared. Profile saves and photo uploads instead require the session
// cookie set by registration or login. A record save writes the record, and the account world list
// when a series completes, in one transaction.
const QByteArray AccPath = "/acc";
// The operation keys of this game's account records carry this prefix; the
// records are stored under the game name after it.
const QByteArray RecordKey = "crdrovan4";
const QString RecordGame = QStringLiteral("rovan4");
// The world list that shows account results: this game's number + 300.
constexpr int AccountWorldGid = 29 + 300;

// Login and password checks: at most this many failures per nick and per
// address in the window; beyond it the call is refused without looking at the
// password, so guessing costs the guesser time, not the service.
constexpr int FailuresPerNick = 5;
constexpr int FailuresPerAddress = 20;
// Windows are in seconds: 15 * 60 = 900 for login failures. The per-hour limits below are applied
// with a 3600 s window.
constexpr int FailureWindow = 15 * 60;
constexpr int RegistrationsPerAddressHour = 10;
constexpr int RecordSavesPerNickHour = 200;
constexpr int ProfileSavesPerNickHour = 60;
constexpr int PhotosPerNickHour = 10;

// The fourteen profile fields in the order of the reply, with their limits.
struct ProfileField {
    const char* Column;
    int Limit;
};
// The order is the wire order: AccountSchema makes one column per entry, with its limit as the
// VARCHAR length. ReadProfile joins the fields with '~' in this order, and SaveProfile checks each
// value against the limit at the same place.
constexpr std::array<ProfileField, 14> ProfileFields = {{{"name1", 20},
                                                         {"name2", 20},
                                                         {"about", 50},
                                                         {"telephone", 20},
                                                         {"emailo", 50},
                                                         {"website", 50},
                                                         {"skype", 50},
                                                         {"ok", 50},
                                                         {"vk", 50},
                                                         {"telegram", 50},
                                                         {"facebook", 50},
                                                         {"twitter", 50},
                                                         {"instagramm", 50},
                                                         {"youtube", 50}}};

// A single migration, number 1, creates the four tables. Each profile entry adds a column such as
// ", name1 VARCHAR(20) NOT NULL DEFAULT ''". account_records is keyed by game and nick key, with
// an index on game and rating for the rating queries.
std::vector<Migration> AccountSchema() {
    QString profileColumns;
    for (const ProfileField& f : ProfileFields)
        profileColumns +=
            QStringLiteral(", %1 VARCHAR(%2) NOT NULL DEFAULT ''").arg(QLatin1String(f.Column)).arg(f.Limit);
    return {
        {1,
         {"CREATE TABLE accounts (nick_key VARCHAR(12) PRIMARY KEY, nick VARCHAR(12) NOT NULL, "
          "pw_hash VARCHAR(200) NOT NULL, city VARCHAR(15) NOT NULL, country1 VARCHAR(40) NOT NULL, "
          "country2 VARCHAR(5) NOT NULL, sex CHAR(1) NOT NULL, email VARCHAR(30) NOT NULL, dater VARCHAR(40) NOT NULL, "
          "r01 VARCHAR(40) NOT NULL, r02 VARCHAR(40) NOT NULL, r03 VARCHAR(40) NOT NULL, r04 INTEGER NOT NULL, "
          "r05 INTEGER NOT NULL, r06 INTEGER NOT NULL, voks INTEGER NOT NULL DEFAULT 0, created_at BIGINT NOT NULL)",
          "CREATE TABLE profiles (nick_key VARCHAR(12) PRIMARY KEY REFERENCES accounts (nick_key)" + profileColumns +
              ")",
          "CREATE TABLE account_records (nick_key VARCHAR(12) NOT NULL REFERENCES accounts (nick_key), "
          "game VARCHAR(20) NOT NULL, kon INTEGER NOT NULL, best INTEGER NOT NULL, rating {real} NOT NULL, "
          "ses INTEGER NOT NULL, konl INTEGER NOT NULL, score INTEGER NOT NULL, r1 INTEGER NOT NULL, "
          "r2 VARCHAR(40) NOT NULL, PRIMARY KEY (game, nick_key))",
          "CREATE INDEX account_records_rating ON account_records (game, rating)",
          "CREATE TABLE photos (nick_key VARCHAR(12) PRIMARY KEY REFERENCES accounts (nick_key), "
          "name VARCHAR(80) NOT NULL, jpeg {blob} NOT NULL)"}},
    };
}

// One account row as the calls need it. Record holds the twelve columns from city to r06, each
// passed through ToWire and joined by spaces; this is what a login returns after '$'.
struct Account {
    QByteArray NickKey;
    QByteArray PwHash;
    QByteArray Record;  // the login reply's record, wire bytes
    int Voks = 0;
};

// Looks the account up by NickKey(nick), not by the nick as given; the nick column itself is not
// read.
std::optional<Account> FindAccount(Service& service, const QByteArray& nick) {
    auto r = service.Db().Run(
        QStringLiteral("SELECT nick_key, pw_hash, city, country1, country2, sex, email, dater, r01, r02, r03, r04, "
                       "r05, r06, voks FROM accounts WHERE nick_key = ?"),
        {QString::fromLatin1(NickKey(nick))});
    if (!r.Next()) return std::nullopt;
    Account a;
    a.NickKey = r.Value(0).toString().toLatin1();
    a.PwHash = r.Value(1).toString().toLatin1();
    QList<QByteArray> fields;
    for (int i = 2; i <= 13; ++i) fields << ToWire(r.Value(i).toString());
    a.Record = fields.join(' ');
    a.Voks = r.Value(14).toInt();
    return a;
}

// A missing key gives an empty value, which the field checks then judge like any other.
QByteArray Value(const FormFields& fields, const char* key) { return FieldValue(fields, key).value_or(QByteArray()); }

Reply BadField(const char* key) { return Reply::Refuse(400, QByteArray("bad field ") + key); }

// The password check every call with "nick" and "pw" goes through, rate
// limited by failures per nick and per address. On success the account.
struct Checked {
    std::optional<Account> Found;
    std::optional<Reply> Refusal;
};

// Order matters. A badly formed nick or password is answered "no" without counting. The limits are
// then checked before the database is touched, so a nick with 5 failures, or an address with 20,
// in the last 900 s gets 429 even with the right password.
Checked CheckLogin(Service& service, const Request& request, const QByteArray& nick, const QByteArray& pw) {
    Checked c;
    if (!CheckField(nick, FieldKind::Nick) || !CheckField(pw, FieldKind::Password)) {
        c.Refusal = Reply::Text("no");
        return c;
    }
    const QByteArray nickBucket = "login-nick:" + NickKey(nick);
    const QByteArray addressBucket = "login-address:" + request.Client;
    // With rate limits off the check is skipped, but failures are still noted.
    if (service.RateLimited() && (service.Limits().Count(nickBucket, FailureWindow) >= FailuresPerNick ||
                                  service.Limits().Count(addressBucket, FailureWindow) >= FailuresPerAddress)) {
        c.Refusal = Reply::Refuse(429, "too many attempts, wait a quarter of an hour");
        return c;
    }
    auto account = FindAccount(service, nick);
    // An unknown nick and a wrong password get the same "no", and both count against the nick and
    // the address.
    if (!account || !service.CheckPassword(account->NickKey, account->PwHash, pw)) {
        service.Limits().Note(nickBucket);
        service.Limits().Note(addressBucket);
        c.Refusal = Reply::Text("no");
        return c;
    }
    // Success clears only the nick's failures; the address keeps its count for the rest of the
    // window.
    service.Limits().Forget(nickBucket);
    c.Found = std::move(account);
    return c;
}

qint64 Now() { return QDateTime::currentSecsSinceEpoch(); }

// --- the calls -------------------------------------------------------------

Reply Register(Service& service, const FormFields& f, const Request& request) {
    struct Check {
        const char* Key;
        FieldKind Kind;
        int Limit;
    };
    // Fields are checked in this order, and the first failing key names the refusal, as in "bad
    // field email".
    static constexpr std::array<Check, 11> checks = {{{"nick", FieldKind::Nick, 0},
                                                      {"pw", FieldKind::Password, 0},
                                                      {"city", FieldKind::City, 0},
                                                      {"country1", FieldKind::Token, 40},
                                                      {"country2", FieldKind::CountryCode, 0},
                                                      {"sex", FieldKind::Sex, 0},
                                                      {"email", FieldKind::Email, 0},
                                                      {"dater", FieldKind::Token, 20},
                                                      {"R01", FieldKind::Token, 40},
                                                      {"R02", FieldKind::Token, 40},
                                                      {"R03", FieldKind::Token, 40}}};
    for (const Check& c : checks)
        if (!CheckField(Value(f, c.Key), c.Kind, c.Limit)) return BadField(c.Key);
    std::array<int, 3> counters{};
    // R04, R05 and R06 must parse as integers; i = 0 builds the key "R04".
    for (int i = 0; i < 3; ++i) {
        const QByteArray key = "R0" + QByteArray::number(i + 4);
        const auto v = ParseInt(Value(f, key.constData()));
        if (!v) return BadField("R04..R06");
        counters[std::size_t(i)] = *v;
    }
    // The registration limit is consulted only after the fields pass, so a malformed request is
    // refused before it reaches the limiter.
    if (service.RateLimited() &&
        !service.Limits().Allow("register:" + request.Client, RegistrationsPerAddressHour, 3600))
        return Reply::Refuse(429, "too many new accounts from one address");

    const QByteArray nick = Value(f, "nick");
    // A taken nick is answered "is" before any hashing is done.
    if (FindAccount(service, nick)) return Reply::Text("is");
    const QByteArray hash = HashPassword(Value(f, "pw"), service.Options().PasswordCost);
    // An empty hash means the hashing failed, and the client is told to retry.
    if (hash.isEmpty()) return Reply::Refuse(503, "try again later");
    auto r = service.Db().Run(
        QStringLiteral("INSERT INTO accounts (nick_key, nick, pw_hash, city, country1, country2, sex, email, dater, "
                       "r01, r02, r03, r04, r05, r06, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?)"),
        {QString::fromLatin1(NickKey(nick)), FromWire(nick), QString::fromLatin1(hash), FromWire(Value(f, "city")),
         FromWire(Value(f, "country1")), FromWire(Value(f, "country2")), FromWire(Value(f, "sex")),
         FromWire(Value(f, "email")), FromWire(Value(f, "dater")), FromWire(Value(f, "R01")), FromWire(Value(f, "R02")),
         FromWire(Value(f, "R03")), counters[0], counters[1], counters[2], Now()});
    // Two registrations of one nick at once: the second one's insert fails on the key.
    if (!r.Ok) return FindAccount(service, nick) ? Reply::Text("is") : Reply::Refuse(503, "try again later");
    Reply reply = Reply::Text("ok");
    // Registration logs the new account in: the reply sets the session cookie for its nick key.
    reply.Headers.append({"Set-Cookie", service.OpenSession(NickKey(nick))});
    return reply;
}

Reply Login(Service& service, const FormFields& f, const Request& request) {
    Checked c = CheckLogin(service, request, Value(f, "nick"), Value(f, "pw"));
    if (c.Refusal) return *c.Refusal;
    // The reply is '$' followed by the twelve account fields, and the session cookie comes with
    // it.
    Reply reply = Reply::Text('$' + c.Found->Record);
    reply.Headers.append({"Set-Cookie", service.OpenSession(c.Found->NickKey)});
    return reply;
}

Reply ReadProfile(Service& service, const FormFields& f) {
    const QByteArray nick = Value(f, "nick");
    // Needs no password or session; an unknown or malformed nick gets a plain "no".
    if (!CheckField(nick, FieldKind::Nick)) return Reply::Text("no");
    // One query: the account must exist; its profile may not have been saved yet.
    static const QString sql = [] {
        QString columns;
        for (const ProfileField& p : ProfileFields) columns += QStringLiteral(", p.") + QLatin1String(p.Column);
        return QStringLiteral("SELECT a.nick_key") + columns +
               QStringLiteral(" FROM accounts a LEFT JOIN profiles p ON p.nick_key = a.nick_key WHERE a.nick_key = ?");
    }();
    auto r = service.Db().Run(sql, {QString::fromLatin1(NickKey(nick))});
    // There is no row only when the account itself is missing; an account without a saved profile
    // still yields a row.
    if (!r.Next()) return Reply::Text("no");
    QByteArray out = "$";
    // Column 0 is the nick key and is left out; columns 1 to 14 follow ProfileFields.
    for (int i = 1; i <= int(ProfileFields.size()); ++i) {
        if (i > 1) out += '~';
        out += ToWire(r.Value(i).toString());
    }
    return Reply::Text(out + '$');
}

Reply SaveProfile(Service& service, const FormFields& f, const Request& request) {
    const QByteArray nick = Value(f, "nick");
    if (!CheckField(nick, FieldKind::Nick)) return BadField("nick");
    // The call carries no password: the session of the login must be this nick's.
    if (request.SessionNick.isEmpty() || request.SessionNick != NickKey(nick))
        return Reply::Refuse(403, "log in first: session required");
    QVariantList values{QString::fromLatin1(NickKey(nick))};
    // The first profile key is "namei" or "name1"; the rest follow in the reply's order.
    for (std::size_t i = 0; i < ProfileFields.size(); ++i) {
        // Taken by position: the call's keys list nick and labelinfosave first, so profile field i
        // is entry i + 2.
        const QByteArray& value = f[i + 2].second;
        // Named by its place: one profile key is "ok", which no refusal may hold.
        if (!CheckField(value, FieldKind::Free, ProfileFields[i].Limit))
            return Reply::Refuse(400, "bad profile field " + QByteArray::number(i + 1));
        values << FromWire(value);
    }
    // The save limit is checked only after every field has passed.
    if (service.RateLimited() && !service.Limits().Allow("profile:" + NickKey(nick), ProfileSavesPerNickHour, 3600))
        return Reply::Refuse(429, "too many saves, wait an hour");
    // Builds the upsert from ProfileFields. updates reads "name1 = excluded.name1, name2 =
    // excluded.name2, ..." so a second save replaces every column.
    QString columns, marks, updates;
    for (const ProfileField& p : ProfileFields) {
        columns += QStringLiteral(", ") + QLatin1String(p.Column);
        marks += QStringLiteral(", ?");
        updates += (updates.isEmpty() ? "" : ", ") + QLatin1String(p.Column) + QStringLiteral(" = excluded.") +
                   QLatin1String(p.Column);
    }
    auto r =
        service.Db().Run(QStringLiteral("INSERT INTO profiles (nick_key") + columns + QStringLiteral(") VALUES (?") +
                             marks + QStringLiteral(") ON CONFLICT (nick_key) DO UPDATE SET ") + updates,
                         values);
    return r.Ok ? Reply::Text("ok") : Reply::Refuse(503, "try again later");
}

Reply AccountCount(Service& service) {
    auto r = service.Db().Run(QStringLiteral("SELECT COUNT(*) FROM accounts"));
    if (!r.Next()) return Reply::Refuse(503, "try again later");
    return Reply::Text('$' + QByteArray::number(r.Value(0).toLongLong()));
}

Reply ReadRecord(Service& service, const FormFields& f, const Request& request) {
    Checked c = CheckLogin(service, request, Value(f, "nick"), Value(f, "pw"));
    if (c.Refusal) return *c.Refusal;
    auto r = service.Db().Run(QStringLiteral("SELECT kon, best, rating, ses, konl, score, r1, r2 FROM account_records "
                                             "WHERE game = ? AND nick_key = ?"),
                              {RecordGame, QString::fromLatin1(c.Found->NickKey)});
    // An account with no record yet reads as zeros, with '#' for R2.
    if (!r.Next()) return Reply::Text("$0 0 0 0 0 0 0 #");
    QByteArray out = "$";
    for (int i = 0; i < 8; ++i) {
        if (i > 0) out += ' ';
        // Column 2 is the rating, written by FormatReal; the others go through ToWire.
        out += i == 2 ? FormatReal(r.Value(i).toDouble()) : ToWire(r.Value(i).toString());
    }
    return Reply::Text(out);
}

// The rating list is read far more often than it changes: its reply is kept
// for a short while and dropped at once when this process saves a record.
// Another process's save shows here within TopTenLifetime.
struct CachedTopTen {
    QByteArray Body;
    qint64 MadeAt = 0;  // ms since the epoch; 0 = nothing kept
};
constexpr qint64 TopTenLifetime = 2000;

Reply SaveRecord(Service& service, const FormFields& f, const Request& request, CachedTopTen& topTen) {
    Checked c = CheckLogin(service, request, Value(f, "nick"), Value(f, "pw"));
    if (c.Refusal) return *c.Refusal;
    // Each record key is RecordKey plus the name, so kon is read from "crdrovan4kon".
    auto number = [&](const char* key) { return ParseInt(Value(f, (RecordKey + key).constData())); };
    const auto kon = number("kon"), best = number("best"), ses = number("ses"), konl = number("konl"),
               score = number("score"), r1 = number("R1");
    const auto rating = ParseReal(Value(f, (RecordKey + "rating").constData()));
    const QByteArray r2 = Value(f, (RecordKey + "R2").constData());
    // Ranges: kon, ses and konl may not be negative, and konl is at most 19. R2 is "#" or a token
    // of up to 40 bytes. The rest need only parse.
    if (!kon || *kon < 0) return BadField("kon");
    if (!best) return BadField("best");
    if (!rating) return BadField("rating");
    if (!ses || *ses < 0) return BadField("ses");
    if (!konl || *konl < 0 || *konl > 19) return BadField("konl");
    if (!score) return BadField("score");
    if (!r1) return BadField("R1");
    if (r2 != "#" && !CheckField(r2, FieldKind::Token, 40)) return BadField("R2");
    const QByteArray nickKey = c.Found->NickKey;
    // The limit is per nick key and is checked after the login and field checks.
    if (service.RateLimited() && !service.Limits().Allow("record:" + nickKey, RecordSavesPerNickHour, 3600))
        return Reply::Refuse(429, "too many saves, wait an hour");

    Database& db = service.Db();
    Database::Transaction transaction(db);
    auto before = db.Run(QStringLiteral("SELECT ses FROM account_records WHERE game = ? AND nick_key = ?"),
                         {RecordGame, QString::fromLatin1(nickKey)});
    // The session count before this save, or 0 if the account has no record for this game. It is
    // read inside the same transaction as the upsert.
    const int sessionsBefore = before.Next() ? before.Value(0).toInt() : 0;
    auto saved = db.Run(
        QStringLiteral("INSERT INTO account_records (nick_key, game, kon, best, rating, ses, konl, "
                       "score, r1, r2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (game, "
                       "nick_key) DO UPDATE SET kon = excluded.kon, best = excluded.best, rating = "
                       "excluded.rating, ses = excluded.ses, konl = excluded.konl, score = "
                       "excluded.score, r1 = excluded.r1, r2 = excluded.r2"),
        {QString::fromLatin1(nickKey), RecordGame, *kon, *best, *rating, *ses, *konl, *score, *r1, FromWire(r2)});
    if (!saved.Ok) return Reply::Refuse(503, "try again later");
    // A completed series enters the account world list with the best series score.
    if (*ses > sessionsBefore) {
        auto who = db.Run(QStringLiteral("SELECT nick, country2, city FROM accounts WHERE nick_key = ?"),
                          {QString::fromLatin1(nickKey)});
        if (who.Next()) {
            const QVariantList row{
                AccountWorldGid, QString::fromLatin1(nickKey),       who.Value(0), who.Value(1), who.Value(2),
                *best,           QDateTime::currentMSecsSinceEpoch()};
            // The world entry takes nick, country2 and city from the account row, and '#' for the
            // four trailing fields.
            db.Run(QStringLiteral("INSERT INTO world_results (gid, nick_key, nick, country, city, score, r07, r08, "
                                  "r09, r10, at) VALUES (?, ?, ?, ?, ?, ?, '#', '#', '#', '#', ?) ON CONFLICT (gid, "
                                  "nick_key) DO UPDATE SET score = excluded.score, country = excluded.country, city "
                                  "= excluded.city, at = excluded.at"),
                   row);
        }
    }
    if (!transaction.Commit()) return Reply::Refuse(503, "try again later");
    // Clears the kept rating list only after the commit has succeeded.
    topTen.MadeAt = 0;
    return Reply::Text("ok");
}

Reply RatingPlace(Service& service, const FormFields& f) {
    const auto rating = ParseReal(Value(f, (RecordKey + "rating").constData()));
    if (!rating) return BadField("rating");
    // The place is one more than the number of records with kon > 0 and a strictly higher rating.
    // With two above, the reply is "$3"; equal ratings share a place.
    auto r = service.Db().Run(
        QStringLiteral("SELECT COUNT(*) FROM account_records WHERE game = ? AND kon > 0 AND rating > ?"),
        {RecordGame, *rating});
    if (!r.Next()) return Reply::Refuse(503, "try again later");
    return Reply::Text('$' + QByteArray::number(r.Value(0).toLongLong() + 1));
}

Reply TopTen(Service& service) {
    // Only records with kon > 0 are listed, ordered by rating, then kon, then nick key, so equal
    // entries keep a fixed order. Each row becomes "$place nick city country1 country2 sex
    // rating*", and an empty list is "$*".
    auto r = service.Db().Run(
        QStringLiteral("SELECT a.nick, a.city, a.country1, a.country2, a.sex, r.rating FROM account_records r JOIN "
                       "accounts a ON a.nick_key = r.nick_key WHERE r.game = ? AND r.kon > 0 ORDER BY r.rating DESC, "
                       "r.kon DESC, a.nick_key LIMIT 10"),
        {RecordGame});
    QByteArray out;
    for (int place = 1; r.Next(); ++place) {
        out += '$' + QByteArray::number(place);
        for (int i = 0; i < 5; ++i) out += ' ' + ToWire(r.Value(i).toString());
        out += ' ' + FormatReal(r.Value(5).toDouble()) + '*';
    }
    return Reply::Text(out.isEmpty() ? QByteArray("$*") : out);
}

Reply Balance(Service& service, const FormFields& f) {
    const QByteArray nick = Value(f, "nick");
    if (!CheckField(nick, FieldKind::Nick)) return Reply::Text("no");
    auto account = FindAccount(service, nick);
    if (!account) return Reply::Text("no");
    // The balance is the account's voks column between two '$'.
    return Reply::Text('$' + QByteArray::number(account->Voks) + '$');
}

// GET /avatars/NICK.jpg: the account's photo under the nick the program asks for.
Reply Avatar(Service& service, const Request& request) {
    // The last path segment, percent-decoded: "/avatars/ann.jpg" gives "ann.jpg", and then "ann"
    // once the four-byte suffix is chopped.
    QByteArray name = QByteArray::fromPercentEncoding(request.Path.mid(request.Path.lastIndexOf('/') + 1));
    if (!name.endsWith(".jpg")) return Reply::Refuse(404, "not found");
    name.chop(4);
    // A name that is not a valid nick, an unknown nick, and a nick with no photo all get the same
    // 404.
    if (!CheckField(name, FieldKind::Nick)) return Reply::Refuse(404, "not found");
    auto r = service.Db().Run(QStringLiteral("SELECT jpeg FROM photos WHERE nick_key = ?"),
                              {QString::fromLatin1(NickKey(name))});
    if (!r.Next()) return Reply::Refuse(404, "not found");
    Reply reply;
    reply.ContentType = "image/jpeg";
    reply.Body = r.Value(0).toByteArray();
    return reply;
}

// POST /acc/photo: the body is a picture file; the session says whose.
Reply UploadPhoto(Service& service, const Request& request) {
    if (request.SessionNick.isEmpty()) return Reply::Refuse(403, "log in first: session required");
    // A client may name the account in the address ("?nick=..."); it must be the session's.
    const QByteArray named =
        QUrlQuery(QString::fromLatin1(request.Query)).queryItemValue(QStringLiteral("nick")).toLatin1();
    if (!named.isEmpty() && NickKey(named) != request.SessionNick)
        return Reply::Refuse(403, "the photo belongs to the logged-in account");
    // The body size is checked again here, against the same MaxPhotoUpload given to the route.
    if (request.Body.size() > MaxPhotoUpload) return Reply::Refuse(413, "picture too large");
    if (service.RateLimited() && !service.Limits().Allow("photo:" + request.SessionNick, PhotosPerNickHour, 3600))
        return Reply::Refuse(429, "too many pictures, wait an hour");
    // Only the re-encoded bytes are stored; an empty result is refused as not a picture.
    const QByteArray jpeg = ReencodePhoto(request.Body);
    if (jpeg.isEmpty()) return Reply::Refuse(400, "not a picture");
    // Each upload gets a new random name. The row is keyed by the session's nick, so a new photo
    // replaces the old one.
    const QString name = QString::fromLatin1(RandomToken(12)) + QStringLiteral(".jpg");
    auto r = service.Db().Run(QStringLiteral("INSERT INTO photos (nick_key, name, jpeg) VALUES (?, ?, ?) ON CONFLICT "
                                             "(nick_key) DO UPDATE SET name = excluded.name, jpeg = excluded.jpeg"),
                              {QString::fromLatin1(request.SessionNick), name, jpeg});
    return r.Ok ? Reply::Text("ok") : Reply::Refuse(503, "try again later");
}

}  // namespace

void RegisterAccountCalls(Service& service) {
    service.AddSchema(QStringLiteral("accounts"), AccountSchema());
    // Every handler keeps this raw pointer, so the service must outlive the calls it holds.
    Service* s = &service;
    const QList<QByteArray> registerKeys = {"nick",  "pw",  "city", "country1", "country2", "sex", "email",
                                            "dater", "R01", "R02",  "R03",      "R04",      "R05", "R06"};
    // All these calls share /acc and are told apart by the keys each one lists and by its body
    // style.
    service.AddCall(AccPath, {"register", BodyStyle::Plain, registerKeys,
                              [s](const FormFields& f, const Request& r) { return Register(*s, f, r); }});
    service.AddCall(AccPath,
                    {"login", BodyStyle::List, {"nick", "pw", "label0"}, [s](const FormFields& f, const Request& r) {
                         return Login(*s, f, r);
                     }});
    service.AddCall(
        AccPath, {"read profile", BodyStyle::List, {"nick", "labelinforead"}, [s](const FormFields& f, const Request&) {
                      return ReadProfile(*s, f);
                  }});
    // The profile's first name arrives as "namei" (the program's historic key) or "name1".
    for (const char* first : {"namei", "name1"}) {
        QList<QByteArray> keys = {"nick", "labelinfosave", first};
        for (std::size_t i = 1; i < ProfileFields.size(); ++i) keys << ProfileFields[i].Column;
        service.AddCall(AccPath, {"save profile", BodyStyle::Plain, keys,
                                  [s](const FormFields& f, const Request& r) { return SaveProfile(*s, f, r); }});
    }
    service.AddCall(AccPath, {"account count", BodyStyle::Plain, {"label1"}, [s](const FormFields&, const Request&) {
                                  return AccountCount(*s);
                              }});
    service.AddCall(AccPath, {"read account record",
                              BodyStyle::List,
                              {"nick", "pw", RecordKey + "best"},
                              [s](const FormFields& f, const Request& r) { return ReadRecord(*s, f, r); }});
    QList<QByteArray> saveKeys = {"nick", "pw"};
    for (const char* key : {"kon", "best", "rating", "ses", "konl", "score", "R1", "R2"}) saveKeys << RecordKey + key;
    // One shared cache serves every copy of the save lambda.
    auto topTen = std::make_shared<CachedTopTen>();
    service.AddCall(AccPath,
                    {"save account record", BodyStyle::Plain, saveKeys,
                     [s, topTen](const FormFields& f, const Request& r) { return SaveRecord(*s, f, r, *topTen); }});
    service.AddCall(
        AccPath, {"rating place", BodyStyle::Plain, {RecordKey + "rating"}, [s](const FormFields& f, const Request&) {
                      return RatingPlace(*s, f);
                  }});
    service.AddCall(AccPath,
                    {"account top ten", BodyStyle::List, {RecordKey + "kon"}, [s](const FormFields&, const Request&) {
                         return TopTen(*s);
                     }});
    service.AddCall(
        AccPath, {"read balance", BodyStyle::Plain, {"nick", "labelvokread"}, [s](const FormFields& f, const Request&) {
                      return Balance(*s, f);
                  }});
    // The photo folder, under either name a client may use for it.
    service.AddGet("/avatars/", [s](const Request& r) { return Avatar(*s, r); });
    service.AddGet("/avatar/", [s](const Request& r) { return Avatar(*s, r); });
    // A raw post: the handler reads request.Body directly, and MaxPhotoUpload is the route's size
    // limit.
    service.AddRawPost("/acc/photo", MaxPhotoUpload, [s](const Request& r) { return UploadPhoto(*s, r); });
}

}  // namespace rovan::services
