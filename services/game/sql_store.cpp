#include "game/sql_store.h"

#include <QDateTime>
#include <QVariant>

namespace rovan::game {

namespace {
qint64 Now() { return QDateTime::currentSecsSinceEpoch(); }
}  // namespace

std::optional<QString> SqlTableStore::SeatNick(int table, int seat) {
    auto r = Db.Run("SELECT nick FROM game_seats WHERE table_no = ? AND seat = ?", {table, seat});
    if (!r.Next()) return std::nullopt;
    const QString nick = r.Value(0).toString();
    if (nick.isEmpty() || nick == QLatin1String("X")) return std::nullopt;
    return nick;
}

void SqlTableStore::TablePlaying(int table, bool playing) {
    Db.Run("UPDATE game_tables SET playing = ? WHERE table_no = ?", {playing ? 1 : 0, table});
    // The four who played leave their seats to the next four.
    if (!playing) Db.Run("DELETE FROM game_seats WHERE table_no = ?", {table});
}

Standing SqlTableStore::StandingOf(const QString& nick) {
    Standing s;
    auto r = Db.Run("SELECT score, kon, rating FROM game_standings WHERE nick = ?", {nick});
    if (r.Next()) {
        s.Score = r.Value(0).toInt();
        s.Kon = r.Value(1).toInt();
        s.Rating = r.Value(2).toInt();
    }
    return s;
}

bool SqlTableStore::RecordGame(const FinishedGame& game) {
    services::Database::Transaction tx(Db);
    Array1<Standing, 4> before;
    for (int p = 1; p <= 4; ++p) before[p] = StandingOf(game.Nicks[p]);
    const Array1<Standing, 4> after = AfterGame(before, game.Totals);
    for (int p = 1; p <= 4; ++p) {
        // The seat's record carries the player's country, city and sex.
        QString country = "X", city = "X", sex = "M";
        auto seat =
            Db.Run("SELECT country, city, sex FROM game_seats WHERE table_no = ? AND seat = ?", {game.Table, p});
        if (seat.Next()) {
            country = seat.Value(0).toString();
            city = seat.Value(1).toString();
            sex = seat.Value(2).toString();
        }
        auto up = Db.Run(
            "UPDATE game_standings SET score = ?, kon = ?, rating = ?, country = ?, city = ?, sex = ? "
            "WHERE nick = ?",
            {after[p].Score, after[p].Kon, after[p].Rating, country, city, sex, game.Nicks[p]});
        if (!up.Ok) return false;
        if (up.RowsAffected() == 0) {
            auto in = Db.Run(
                "INSERT INTO game_standings (nick, score, kon, rating, country, city, sex) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {game.Nicks[p], after[p].Score, after[p].Kon, after[p].Rating, country, city, sex});
            if (!in.Ok) return false;
        }
    }
    auto g = Db.Run(
        "INSERT INTO game_games (table_no, finished_at, rounds, nick1, nick2, nick3, nick4, total1, "
        "total2, total3, total4, report) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, ''))",
        {game.Table, Now(), game.Rounds, game.Nicks[1], game.Nicks[2], game.Nicks[3], game.Nicks[4], game.Totals[1],
         game.Totals[2], game.Totals[3], game.Totals[4], game.Report});
    if (!g.Ok) {
        qWarning().noquote() << "game not recorded:" << Db.LastError();
        return false;
    }
    if (!Db.Run("UPDATE game_tables SET games = games + 1 WHERE table_no = ?", {game.Table}).Ok) return false;
    return tx.Commit();
}

bool SqlTableStore::ServeTable(int table, const QString& ip, int port, const QString& server) {
    // A restarted server forgets the games it was running: their seats go.
    Db.Run("DELETE FROM game_seats WHERE table_no = ?", {table});
    auto up = Db.Run("UPDATE game_tables SET ip = ?, port = ?, server = ?, playing = 0, seen_at = ? WHERE table_no = ?",
                     {ip, port, server, Now(), table});
    if (!up.Ok) return false;
    if (up.RowsAffected() > 0) return true;
    // Tables past the tournament's ten (a load test) get their row here.
    return Db
        .Run("INSERT INTO game_tables (table_no, ip, port, server, seen_at) VALUES (?, ?, ?, ?, ?)",
             {table, ip, port, server, Now()})
        .Ok;
}

void SqlTableStore::Heartbeat(const QList<int>& tables) {
    for (int t : tables) Db.Run("UPDATE game_tables SET seen_at = ? WHERE table_no = ?", {Now(), t});
}

}  // namespace rovan::game
