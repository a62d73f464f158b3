#pragma once

// A game-server process: the tables it serves, each on its own port (table t
// at the base port + t), their store in the services' database, and the
// heartbeat that tells the web service the tables are served.

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "common/database.h"
#include "game/game_schema.h"
#include "game/sql_store.h"
#include "game/table_server.h"

namespace rovan::game {

struct ServerConfig {
    QHostAddress Listen = QHostAddress::Any;
    QString PublicAddress = "127.0.0.1";  // what the table list gives the players
    int BasePort = 25700;
    int FirstTable = 1;
    int LastTable = TournamentTables;
    ServerLimits Limits;
    bool Verbose = true;
};

class GameServer : public QObject {
    Q_OBJECT
public:
    explicit GameServer(services::Database& db, QObject* parent = nullptr);
    ~GameServer() override;

    // Migrates the database, listens on every table's port and announces the
    // tables. False with the reason on failure (a port in use, the database).
    bool Start(const ServerConfig& config, QString* error);

    const ServerStats& Stats() const { return Counts; }
    TableServer* Table(int table) const;
    SqlTableStore& Store() { return TableStore; }

private:
    services::Database& Db;
    SqlTableStore TableStore;
    ServerStats Counts;
    std::map<int, TableServer*> Tables;
    QTimer Beat;
};

}  // namespace rovan::game
