/*
 * Turns a finished game's state into the values recorded at its end: the new rating, the club-file
 * profile line, the history record and the figures of the game information window. `ParseKonText`
 * reads the games-before count out of `KonText`. That count feeds `NewRating`, which both
 * `ComputeGameEnd` and `GameInfo` use for the rating of local non-account games. `CommaDecimal`,
 * `RightAligned` and `PaddedName` build the fixed-width fields of those texts.
 */
#include "engine/game_end.h"

#include <cmath>
#include <cstdio>

namespace rovan {

namespace {

// Skips leading blanks, accepts one minus sign before the first digit, and stops at the first
// other character, so "      7" gives 7 and an empty text gives 0.
std::int32_t ParseKonText(const std::string& text) {
    std::int64_t value = 0;
    bool negative = false, digits = false;
    for (char c : text) {
        if (c == ' ' && !digits) continue;
        if (c == '-' && !digits && !negative) {
            negative = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        digits = true;
        value = value * 10 + (c - '0');
        if (value > 2'000'000'000) break;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Cuts to 20 characters and pads with blanks to exactly 20, the name field of the profile line.
std::string PaddedName(const std::string& name) {
    std::string padded = name.substr(0, 20);
    padded.resize(20, ' ');
    return padded;
}

}  // namespace

// Example: 19 games before at rating 1.5, this game's total 40, 20 games played: (19*1.5 + 40/20)
// / 20 = 30.5 / 20 = 1.525.
double NewRating(std::int32_t gamesBefore, std::int32_t gamesPlayed, std::int32_t gameTotal, double ratingBefore) {
    constexpr float PerGame = 20.0f;
    constexpr float Micro = 1000000.0f;
    if (gamesPlayed <= 0) return ratingBefore;  // no game to average over
    const double v = (gamesBefore * ratingBefore + gameTotal / static_cast<double>(PerGame)) *
                     static_cast<double>(Micro) / gamesPlayed;
    double rating = std::nearbyint(v) / static_cast<double>(Micro);  // halves to even
    if (rating > 99.99) rating = 99.99;
    if (rating < -99.99) rating = -99.99;
    return rating;
}

double NewRating(const std::string& konText, std::int32_t gamesPlayed, std::int32_t gameTotal, double ratingBefore) {
    return NewRating(ParseKonText(konText), gamesPlayed, gameTotal, ratingBefore);
}

// Example: 3.5 with 2 decimals in width 6 gives "  3,50"; -0.001 prints " -0.00", loses its minus
// and regains a blank, giving "  0,00".
std::string CommaDecimal(double value, int decimals, int width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    std::string text = buffer;
    // A value that rounds to zero from below prints "-0,00": zero has no sign.
    if (text.find_first_of("123456789") == std::string::npos)
        if (const auto minus = text.find('-'); minus != std::string::npos) {
            text.erase(minus, 1);
            if (text.size() < static_cast<std::size_t>(width)) text.insert(0, " ");
        }
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string RightAligned(std::int64_t value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(value));
    return buffer;
}

// Local non-account games average the rating from `KonText`; server and account games take the
// passed `accountRating` as is.
GameEndValues ComputeGameEnd(const GameState& g, double accountRating) {
    GameEndValues v;
    v.ScoreAfter = g.ScoreBefore + g.GameTotal[4];
    if (!g.ServerMode && g.AccountState != AccountGameOn)
        v.RatingAfter = NewRating(g.KonText, g.GamesPlayed, g.GameTotal[4], g.RatingBefore);
    else v.RatingAfter = accountRating;

    // Fields of 20, 10, 7, one blank and 6 characters, 44 in all while the numbers fit their
    // widths.
    v.ProfileLine = PaddedName(g.ProfileName) + CommaDecimal(v.RatingAfter, 6, 10) + RightAligned(g.GamesPlayed, 7) +
                    " " + RightAligned(v.ScoreAfter, 6);

    HistoryRecord& h = v.History;
    if (g.LanMode || g.ServerMode) {
        h.HName.clear();
        // Seats 4 down to 1, blank-trimmed and slash-joined, for example "A/B/C/D"; server names
        // are cut to 51 characters.
        for (int s = 4; s >= 1; --s) {
            if (s != 4) h.HName += '/';
            h.HName += TrimRight(g.SeatName[s]);
        }
        if (g.ServerMode && h.HName.size() > 51) h.HName.resize(51);
    } else {
        h.HName = g.ProfileName;
    }
    h.HKon = 1;
    h.HRes = g.GameTotal[4];
    h.HRei = v.RatingAfter;
    h.Ac = g.ServerMode ? ServerGame : g.LanMode ? LanGame : g.AccountState == AccountGameOn ? AccountGame : LocalGame;
    // True at 20, 40 and so on; never at 0 games.
    v.SeriesComplete = g.GamesPlayed > 0 && g.GamesPlayed % 20 == 0;
    v.GamesPlayed = g.GamesPlayed;
    v.LanMode = g.LanMode;
    v.ServerMode = g.ServerMode;
    v.AccountState = g.AccountState;
    return v;
}

// A server game shows the server's figures, "-" for the game within the series and "?" for the
// rating after it.
TCount GameInfo(const GameState& g, const AccountFigures& account, const ServerFigures& server) {
    TCount c;
    const std::int32_t current = g.GameTotal[4];
    if (g.ServerMode) {
        c.Count_KonAll = std::to_string(g.GamesPlayed);
        c.Count_KonCur = "-";
        c.Count_ScoBeg = std::to_string(server.Score);
        c.Count_ScoCur = std::to_string(current);
        c.Count_ScoAll = std::to_string(server.Score + current);
        c.Count_ReiBeg = CommaDecimal(server.Rating, 2, 6);
        c.Count_ReiCur = "?";
        return c;
    }
    c.Count_KonAll = std::to_string(g.GamesPlayed);
    const bool accountGame = g.AccountState == AccountGameOn;
    // A count that is a multiple of 20 shows 20 rather than 0: game 20 shows 20, game 21 shows 1.
    const int inSeries = g.GamesPlayed % 20 == 0 ? 20 : g.GamesPlayed % 20;
    // An account game counts from the account's `KonL` instead, showing the game about to be
    // added.
    c.Count_KonCur = std::to_string(accountGame ? account.KonL + 1 : inSeries);
    c.Count_ScoBeg = std::to_string(g.ScoreBefore);
    c.Count_ScoCur = std::to_string(current);
    c.Count_ScoAll = std::to_string(g.ScoreBefore + current);
    if (accountGame) {
        // An account's rating is shown rounded to a whole number, its rating after as "?".
        c.Count_ReiBeg = std::to_string(static_cast<long long>(std::llround(account.Rating)));
        c.Count_ReiCur = "?";
    } else {
        c.Count_ReiBeg = CommaDecimal(g.RatingBefore, 2, 6);
        c.Count_ReiCur = CommaDecimal(NewRating(g.KonText, g.GamesPlayed, current, g.RatingBefore), 2, 6);
    }
    return c;
}

}  // namespace rovan
