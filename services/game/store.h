#pragma once

// What a game-server process keeps in the shared database: who holds the
// seats of its tables, which tables it serves, and the finished games with
// the standings they change. The server reads and writes only through this.

#include <QString>
#include <cstdint>
#include <optional>

#include "engine/cards.h"
#include "game/standings.h"

namespace rovan::game {

struct FinishedGame {
    int Table = 0;
    Array1<QString, 4> Nicks;          // players 1..4
    Array1<std::int32_t, 4> Totals{};  // as the server counted them
    int Rounds = 0;
    QString Report;  // player 1's "o" figures, empty when none came
};

class TableStore {
public:
    virtual ~TableStore() = default;
    // The nick registered at a seat; nothing when the seat is free (or the
    // store cannot be read, which is the same for a player who connects).
    virtual std::optional<QString> SeatNick(int table, int seat) = 0;
    // The game at the table has begun (true) or ended (false); an ended
    // game frees the table's seats for the next four.
    virtual void TablePlaying(int table, bool playing) = 0;
    // Adds the game and the new standings of its players; false on failure.
    virtual bool RecordGame(const FinishedGame& game) = 0;
};

}  // namespace rovan::game
