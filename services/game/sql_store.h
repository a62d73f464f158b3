#pragma once

// The game server's store in the services' database (SQLite or PostgreSQL).

#include <QString>

#include "common/database.h"
#include "game/store.h"

namespace rovan::game {

class SqlTableStore : public TableStore {
public:
    explicit SqlTableStore(services::Database& db) : Db(db) {}

    std::optional<QString> SeatNick(int table, int seat) override;
    void TablePlaying(int table, bool playing) override;
    bool RecordGame(const FinishedGame& game) override;

    // The process serves `table` at this address and port from now on.
    bool ServeTable(int table, const QString& ip, int port, const QString& server);
    // The served tables are alive (seen_at = now); the web service reports
    // the server on while a table was seen lately.
    void Heartbeat(const QList<int>& tables);

    Standing StandingOf(const QString& nick);

private:
    services::Database& Db;
};

}  // namespace rovan::game
