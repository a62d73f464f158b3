#pragma once

// The values of the end of a game: the new rating, the profile line for the
// club file, the history record, and the figures of the game information.

#include <cstdint>
#include <string>

#include "engine/game_state.h"

namespace rovan {

// The running average of game total / 20 over all games played, to six
// decimals (halves to even), clamped to +-99.99. `gamesBefore` is the number
// in `KonText`; `gamesPlayed` counts the current game.
double NewRating(std::int32_t gamesBefore, std::int32_t gamesPlayed, std::int32_t gameTotal, double ratingBefore);
// The same, with the games before taken from the right-aligned `KonText`.
double NewRating(const std::string& konText, std::int32_t gamesPlayed, std::int32_t gameTotal, double ratingBefore);

// `value` with the given decimals and a decimal comma, right-aligned in width.
std::string CommaDecimal(double value, int decimals, int width);
std::string RightAligned(std::int64_t value, int width);

// The kind of a finished game, as the history records it.
enum GameKinds { LocalGame = 0, AccountGame = 1, ServerGame = 2, LanGame = 3 };

// One game of the history.
struct HistoryRecord {
    std::string HName;
    int HKon = 1;
    std::int32_t HRes = 0;
    double HRei = 0.0;
    int Ac = LocalGame;
};

struct GameEndValues {
    std::int32_t ScoreAfter = 0;
    double RatingAfter = 0.0;
    // Name (20), rating (10), games (7), a blank, score (6): the member line
    // of the club file without its label field.
    std::string ProfileLine;
    HistoryRecord History;
    bool SeriesComplete = false;   // games played is a multiple of 20
    std::int32_t GamesPlayed = 0;  // counting this game
    // Where the game was played: which files the end of the game writes.
    bool LanMode = false;
    bool ServerMode = false;
    int AccountState = NotLoggedIn;  // as it was while the game was on
};

// Builds the values of `EndGame` from the finished game. `accountRating` is
// the rating the web service returned for an account game.
GameEndValues ComputeGameEnd(const GameState& g, double accountRating = 0.0);

// The seven figures of the game information window.
struct TCount {
    std::string Count_KonAll;
    std::string Count_KonCur;
    std::string Count_ScoBeg;
    std::string Count_ScoCur;
    std::string Count_ScoAll;
    std::string Count_ReiBeg;
    std::string Count_ReiCur;
};

// Outside server games. For an account game pass the account's figures.
struct AccountFigures {
    std::int32_t KonL = 0;
    double Rating = 0.0;
};
struct ServerFigures {
    std::int32_t Score = 0;
    double Rating = 0.0;
};
TCount GameInfo(const GameState& g, const AccountFigures& account = {}, const ServerFigures& server = {});

}  // namespace rovan
