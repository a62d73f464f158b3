#include "game/game_server.h"

#include <QCoreApplication>
#include <random>

#include "game/game_schema.h"

namespace rovan::game {

namespace {
// How often the served tables tell the database they are alive; the web
// service takes a table as served while it was seen within three beats.
constexpr int HeartbeatMs = 20'000;
}  // namespace

GameServer::GameServer(services::Database& db, QObject* parent) : QObject(parent), Db(db), TableStore(db) {
    connect(&Beat, &QTimer::timeout, this, [this] {
        QList<int> tables;
        for (const auto& [t, server] : Tables) tables.append(t);
        TableStore.Heartbeat(tables);
    });
}

GameServer::~GameServer() = default;

TableServer* GameServer::Table(int table) const {
    const auto it = Tables.find(table);
    return it == Tables.end() ? nullptr : it->second;
}

bool GameServer::Start(const ServerConfig& config, QString* error) {
    if (!Db.Migrate(SchemaModule, GameMigrations(), error)) return false;
    if (config.FirstTable < 1 || config.LastTable < config.FirstTable || config.BasePort < 1 ||
        config.BasePort + config.LastTable > 65535) {
        *error = QStringLiteral("the tables and the base port do not fit the port numbers");
        return false;
    }
    std::random_device entropy;
    const QString name = QStringLiteral("%1:%2").arg(config.PublicAddress).arg(QCoreApplication::applicationPid());
    for (int t = config.FirstTable; t <= config.LastTable; ++t) {
        const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
        auto* table = new TableServer(t, TableStore, config.Limits, Counts, seed, this);
        table->SetVerbose(config.Verbose);
        const int port = config.BasePort + t;
        if (!table->Listen(config.Listen, static_cast<quint16>(port))) {
            *error = QStringLiteral("table %1 cannot listen on port %2").arg(t).arg(port);
            return false;
        }
        Tables[t] = table;
        if (!TableStore.ServeTable(t, config.PublicAddress, port, name)) {
            *error = QStringLiteral("table %1 cannot be announced: %2").arg(t).arg(Db.LastError());
            return false;
        }
    }
    Beat.start(HeartbeatMs);
    return true;
}

}  // namespace rovan::game
