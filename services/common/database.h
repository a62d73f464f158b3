#pragma once

// The services' one database connection: SQLite in a file of the data folder
// by default, PostgreSQL when a postgresql:// address is given. Every module
// (accounts, world lists, statistics, game tables) owns a numbered list of
// schema steps; the table schema_version remembers the last step applied per
// module, so a module adds tables later by appending a step and never edits an
// old one. Queries are prepared once and kept, so a value never becomes SQL.

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <vector>

namespace rovan::services {

// One schema step. Its statements may use three words that differ between
// the engines: {serial} (an auto-numbered integer primary key), {blob} and
// {real}; everything else is written in the SQL both engines share.
struct Migration {
    int Version;
    QStringList Statements;
};

class Database {
public:
    enum class Engine { Sqlite, Postgres };

    // `url` empty: SQLite in `dataDir`/rovan-services.sqlite, the folder
    // created when missing. Otherwise postgresql://user:password@host:port/name;
    // "?host=/socket/folder" reaches a local socket and "?schema=name" keeps
    // the tables in that schema (created when missing). Null on failure, with
    // the reason in `error`.
    static std::unique_ptr<Database> Open(const QString& url, const QString& dataDir, QString* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Applies the steps of `module` above its stored version, in order, each in
    // its own transaction. False (and the reason in `error`) when a step fails;
    // that step leaves nothing behind.
    bool Migrate(const QString& module, const std::vector<Migration>& steps, QString* error);
    int SchemaVersion(const QString& module);

    // Runs a prepared query with positional values ("?" in `sql`). The query
    // object is kept per text and reused; the result is valid until the next
    // Run of any text (which finishes every kept query, so that each statement
    // reads what other connections have committed). Check ok() on the result.
    struct Result {
        QSqlQuery* Query = nullptr;
        bool Ok = false;
        bool Next() { return Ok && Query->next(); }
        QVariant Value(int i) const { return Query->value(i); }
        int RowsAffected() const { return Ok ? Query->numRowsAffected() : 0; }
    };
    Result Run(const QString& sql, std::initializer_list<QVariant> values = {});
    Result Run(const QString& sql, const QVariantList& values);

    // A transaction around several statements: Commit() or it rolls back.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        bool Commit();

    private:
        Database& Db;
        bool Open = false;
    };

    Engine Kind() const { return EngineKind; }
    QString LastError() const { return LastErrorText; }
    // The engine's own form of the three engine words of a Migration.
    QString Dialect(QString sql) const;

private:
    Database(QSqlDatabase db, Engine engine);
    QSqlQuery* Prepared(const QString& sql);

    QSqlDatabase Db;
    Engine EngineKind;
    QHash<QString, QSqlQuery*> Queries;
    QString LastErrorText;
};

}  // namespace rovan::services
