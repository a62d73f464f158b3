#include "common/database.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

namespace rovan::services {

namespace {

QString NextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("rovan-services-%1").arg(++counter);
}

bool Exec(QSqlDatabase& db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (error) *error = q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]");
    return false;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const QString& url, const QString& dataDir, QString* error) {
    const QString name = NextConnectionName();
    if (url.isEmpty()) {
        if (!QDir().mkpath(dataDir)) {
            if (error) *error = QStringLiteral("cannot create the data folder %1").arg(dataDir);
            return nullptr;
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataDir).filePath(QStringLiteral("rovan-services.sqlite")));
        // Writers wait for each other instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            if (error) *error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
        // Readers never wait for a writer; a crash loses at most the last
        // transactions, never the file.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"})
            Exec(db, QString::fromLatin1(pragma), nullptr);
        return std::unique_ptr<Database>(new Database(db, Engine::Sqlite));
    }

    const QUrl address(url);
    if (!address.isValid() ||
        (address.scheme() != QStringLiteral("postgresql") && address.scheme() != QStringLiteral("postgres"))) {
        if (error) *error = QStringLiteral("the database address must be postgresql://user@host:port/name");
        return nullptr;
    }
    const QUrlQuery options(address);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(options.hasQueryItem(QStringLiteral("host")) ? options.queryItemValue(QStringLiteral("host"))
                                                                : address.host());
    if (address.port() > 0) db.setPort(address.port());
    db.setUserName(address.userName());
    db.setPassword(address.password());
    db.setDatabaseName(address.path().mid(1));
    if (options.hasQueryItem(QStringLiteral("sslmode")))
        db.setConnectOptions(QStringLiteral("sslmode=") + options.queryItemValue(QStringLiteral("sslmode")));
    if (!db.open()) {
        if (error) *error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return nullptr;
    }
    // Notices ("already exists, skipping") are not worth a line in the log.
    Exec(db, QStringLiteral("SET client_min_messages TO warning"), nullptr);
    if (options.hasQueryItem(QStringLiteral("schema"))) {
        const QString schema = options.queryItemValue(QStringLiteral("schema"));
        static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]{0,40}$"));
        if (!plainName.match(schema).hasMatch()) {
            if (error) *error = QStringLiteral("the schema name must be lower-case letters, digits and _");
            return nullptr;
        }
        if (!Exec(db, QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema, error) ||
            !Exec(db, QStringLiteral("SET search_path TO ") + schema, error))
            return nullptr;
    }
    return std::unique_ptr<Database>(new Database(db, Engine::Postgres));
}

Database::Database(QSqlDatabase db, Engine engine) : Db(db), EngineKind(engine) {}

Database::~Database() {
    for (QSqlQuery* q : Queries) delete q;
    Queries.clear();
    const QString name = Db.connectionName();
    Db.close();
    Db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString Database::Dialect(QString sql) const {
    const bool pg = EngineKind == Engine::Postgres;
    sql.replace(QStringLiteral("{serial}"),
                pg ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
    sql.replace(QStringLiteral("{blob}"), pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"));
    sql.replace(QStringLiteral("{real}"), pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL"));
    return sql;
}

int Database::SchemaVersion(const QString& module) {
    Result r = Run(QStringLiteral("SELECT version FROM schema_version WHERE module = ?"), {module});
    return r.Next() ? r.Value(0).toInt() : 0;
}

bool Database::Migrate(const QString& module, const std::vector<Migration>& steps, QString* error) {
    if (!Exec(Db,
              QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (module VARCHAR(40) PRIMARY KEY, "
                             "version INTEGER NOT NULL)"),
              error))
        return false;
    // Several service processes may start at once against one PostgreSQL:
    // the first one migrates, the others wait and then find nothing to do.
    const bool pg = EngineKind == Engine::Postgres;
    if (pg && !Exec(Db, QStringLiteral("SELECT pg_advisory_lock(725001)"), error)) return false;
    bool ok = true;
    for (const Migration& step : steps) {
        if (step.Version <= SchemaVersion(module)) continue;
        if (!Db.transaction()) {
            if (error) *error = Db.lastError().text();
            ok = false;
            break;
        }
        for (const QString& statement : step.Statements) {
            ok = Exec(Db, Dialect(statement), error);
            if (!ok) break;
        }
        if (ok) {
            QSqlQuery q(Db);
            q.prepare(QStringLiteral("DELETE FROM schema_version WHERE module = ?"));
            q.addBindValue(module);
            ok = q.exec();
            q.prepare(QStringLiteral("INSERT INTO schema_version (module, version) VALUES (?, ?)"));
            q.addBindValue(module);
            q.addBindValue(step.Version);
            ok = ok && q.exec();
            if (!ok && error) *error = q.lastError().text();
        }
        if (!ok || !Db.commit()) {
            Db.rollback();
            if (error && error->isEmpty()) *error = Db.lastError().text();
            ok = false;
            break;
        }
    }
    if (pg) Exec(Db, QStringLiteral("SELECT pg_advisory_unlock(725001)"), nullptr);
    return ok;
}

QSqlQuery* Database::Prepared(const QString& sql) {
    auto found = Queries.constFind(sql);
    if (found != Queries.constEnd()) return found.value();
    auto* q = new QSqlQuery(Db);
    if (!q->prepare(sql)) {
        LastErrorText = q->lastError().text();
        delete q;
        return nullptr;
    }
    Queries.insert(sql, q);
    return q;
}

Database::Result Database::Run(const QString& sql, std::initializer_list<QVariant> values) {
    return Run(sql, QVariantList(values));
}

Database::Result Database::Run(const QString& sql, const QVariantList& values) {
    Result result;
    QSqlQuery* q = Prepared(sql);
    if (!q) return result;
    // A kept query that was not read to its end still holds SQLite's read
    // snapshot, and a connection with a snapshot never sees what another
    // connection (the game server, a second process) wrote after it. Every
    // statement therefore starts with all kept queries finished.
    for (QSqlQuery* kept : std::as_const(Queries)) kept->finish();
    for (int i = 0; i < values.size(); ++i) q->bindValue(i, values[i]);
    result.Query = q;
    result.Ok = q->exec();
    if (!result.Ok) {
        LastErrorText = q->lastError().text();
        qWarning("database: %s", qPrintable(LastErrorText));
    }
    return result;
}

Database::Transaction::Transaction(Database& db) : Db(db) { Open = Db.Db.transaction(); }

Database::Transaction::~Transaction() {
    if (Open) Db.Db.rollback();
}

bool Database::Transaction::Commit() {
    if (!Open) return false;
    Open = false;
    return Db.Db.commit();
}

}  // namespace rovan::services
