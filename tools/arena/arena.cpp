#include "arena.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "club_games.h"
#include "policies.h"

namespace rovan::arena {

bool ParseMode(const std::string& text, GameMode& mode) {
    if (text == "fixed") mode = GameMode::Fixed;
    else if (text == "eralash") mode = GameMode::Eralash;
    else if (text == "ordered") mode = GameMode::Ordered;
    else if (text == "ordered-long") mode = GameMode::OrderedLong;
    else return false;
    return true;
}

void ApplyMode(GameState& g, GameMode mode) {
    g.EralashOn = mode == GameMode::Eralash;
    g.OrderedMode = mode == GameMode::Ordered || mode == GameMode::OrderedLong;
    g.LongMatch = mode == GameMode::OrderedLong;
}

namespace {

// Watches the events of a game: writes the log and checks what every round
// must satisfy.
class GameWatcher : public EngineListener {
public:
    GameWatcher(const Engine& engine, std::ostream* log) : E(engine), Log(log) {}

    int Failures = 0;
    int Rounds = 0;

    void Fail(const std::string& what) {
        if (what.empty()) return;
        ++Failures;
        if (Log) *Log << "invariant-failure " << what << "\n";
    }

    void OnEvent(const EngineEvent& event) override {
        if (const auto* dealt = std::get_if<RoundDealt>(&event)) OnDealt(*dealt);
        else if (const auto* played = std::get_if<CardPlayed>(&event)) OnPlayed(*played);
        else if (const auto* won = std::get_if<TrickWon>(&event)) OnTrick(*won);
        else if (const auto* ordered = std::get_if<ContractOrdered>(&event)) OnOrder(*ordered);
        else if (const auto* ended = std::get_if<RoundEnded>(&event)) OnRoundEnd(*ended);
    }

private:
    void OnDealt(const RoundDealt& e) {
        Played.clear();
        if (!Log) return;
        *Log << "round " << e.RoundNo << " leader " << e.FirstLeader << " contract " << e.Contract << "\n";
        for (int s = 1; s <= 4; ++s) {
            *Log << "hand " << s;
            for (int p = 1; p <= 8; ++p) *Log << ' ' << AsciiCard(e.Hands[s][p]);
            *Log << "\n";
        }
    }
    void OnPlayed(const CardPlayed& e) {
        if (!Played.insert(DeckNumberOf(e.Card)).second) Fail("card played twice: " + AsciiCard(e.Card));
        if (Log) *Log << "play " << e.Seat << ' ' << AsciiCard(e.Card) << "\n";
    }
    void OnTrick(const TrickWon& e) {
        if (Log) *Log << "trick " << e.TrickNo << " winner " << e.Winner << " points " << e.Points << "\n";
    }
    void OnOrder(const ContractOrdered& e) {
        if (Log) *Log << "order " << e.Seat << ' ' << e.Ordered << " contract " << e.Contract << "\n";
    }
    void OnRoundEnd(const RoundEnded& e) {
        ++Rounds;
        const GameState& g = E.State();
        // Every card was played once or is still in a hand after an early end.
        std::set<int> seen = Played;
        int held = 0;
        for (int s = 1; s <= 4; ++s)
            for (int p = 1; p <= g.HandSize[s]; ++p) {
                ++held;
                if (!seen.insert(DeckNumberOf(g.Hand[s][p])).second) Fail("card both played and held");
            }
        if (seen.size() != 32 || Played.size() + static_cast<std::size_t>(held) != 32)
            Fail("round " + std::to_string(e.RoundNo) + " does not account for 32 cards");
        std::int64_t sum = 0;
        for (int s = 1; s <= 4; ++s) sum += e.RoundPoints[s];
        if (sum != RoundTotal(e.Contract, g.OrderedMode))
            Fail("round " + std::to_string(e.RoundNo) + " sums to " + std::to_string(sum));
        if (Log) {
            *Log << "round-end " << e.RoundNo << " points";
            for (int s = 1; s <= 4; ++s) *Log << ' ' << e.RoundPoints[s];
            *Log << " totals";
            for (int s = 1; s <= 4; ++s) *Log << ' ' << e.GameTotal[s];
            *Log << "\n";
        }
    }

    const Engine& E;
    std::ostream* Log;
    std::set<int> Played;
};

// Passes the choices of a policy on, counting those that break the rules.
class CheckedPolicy : public SeatPolicy {
public:
    CheckedPolicy(SeatPolicy& inner, GameWatcher& watcher) : Inner(inner), Watcher(watcher) {}
    int ChooseCard(const GameState& g, int seat) override {
        const int place = Inner.ChooseCard(g, seat);
        if (!IsLegalPlay(g, seat, place)) Watcher.Fail("illegal card from seat " + std::to_string(seat));
        return place;
    }
    int OrderContract(const GameState& g, int seat) override {
        const int k = Inner.OrderContract(g, seat);
        if (k < 1 || k > 8 || g.OrderedSet[seat].test(static_cast<std::size_t>(k)))
            Watcher.Fail("order of a used contract by seat " + std::to_string(seat));
        return k;
    }

private:
    SeatPolicy& Inner;
    GameWatcher& Watcher;
};

bool StatesValid(const GameState& g) {
    return g.TurnState >= 1 && g.TurnState <= 8 &&
           (g.RoundState == RoundWaitsToBegin || g.RoundState == RoundInPlay);
}

}  // namespace

bool PlayOneGame(Engine& engine, Array1<SeatPolicy*, 4>& policies) {
    const GameState& g = engine.State();
    for (int s = 1; s <= 3; ++s) engine.SetPolicy(s, policies[s]);
    engine.DealRound(false);
    // A game has at most 32 rounds of 8 tricks; anything longer is stuck.
    for (int step = 0; step < 32 * 80; ++step) {
        if (g.OrderPending) {
            engine.ChooseOrder(policies[4]->OrderContract(g, 4));
        } else if (g.Button7.Enabled) {
            engine.ContinueCommand();
        } else if (g.RoundState == RoundInPlay && g.TurnState == 4) {
            if (engine.HandClick(policies[4]->ChooseCard(g, 4)) != MoveLegal) return false;
        } else if (engine.ComputerSeatDue() != 0) {
            engine.TurnTick();
        } else if (g.Button8.Enabled) {
            engine.ExitCommand();
            return true;
        } else {
            return false;
        }
        if (g.GameActive && !StatesValid(g)) return false;
    }
    return false;
}

ArenaSummary RunArena(const ArenaOptions& options, std::ostream* lines, std::ostream* log) {
    ArenaSummary summary;
    Engine engine(options.Seed);
    ApplyMode(engine.State(), options.Mode);
    engine.SetSoundOn(false);
    engine.SetFlyCards(false);
    GameWatcher watcher(engine, log);
    engine.SetListener(&watcher);

    std::array<std::unique_ptr<SeatPolicy>, 4> owned;
    std::array<std::unique_ptr<CheckedPolicy>, 4> checked;
    Array1<SeatPolicy*, 4> policies{};
    for (int s = 1; s <= 4; ++s) {
        const auto i = static_cast<std::size_t>(s - 1);
        owned[i] = MakePolicy(options.Seats[i], options.Seed * 4 + static_cast<std::uint64_t>(s));
        checked[i] = std::make_unique<CheckedPolicy>(*owned[i], watcher);
        policies[s] = checked[i].get();
        summary.Seats[i].Policy = options.Seats[i];
    }

    // Seat 4 keeps a career across the games, as a club member does.
    CareerValues career;
    career.Name = "Arena";
    engine.State().ProfileSlot = 1;
    ClubSeat club(options.DataFolder, options.Player);
    const int rounds = GameLength(engine.State().OrderedMode, engine.State().EralashOn, engine.State().LongMatch);

    for (int game = 1; game <= options.Games; ++game) {
        engine.SetCareer(career);
        if (club.Active()) watcher.Fail(club.BeforeGame(engine));
        if (log) *log << "game " << game << "\n";
        if (!PlayOneGame(engine, policies)) watcher.Fail("game " + std::to_string(game) + " got stuck");
        const GameState& g = engine.State();
        std::int64_t sum = 0;
        for (int s = 1; s <= 4; ++s) {
            sum += g.GameTotal[s];
            summary.Seats[static_cast<std::size_t>(s - 1)].Total += g.GameTotal[s];
        }
        if (sum != 0) watcher.Fail("game " + std::to_string(game) + " totals sum to " + std::to_string(sum));
        if (g.RoundNo != rounds) watcher.Fail("game " + std::to_string(game) + " played " + std::to_string(g.RoundNo) + " rounds");

        const GameEndValues& end = engine.EndValues();
        career.GamesBefore = g.GamesPlayed;
        career.Score = end.ScoreAfter;
        career.Rating = end.RatingAfter;
        summary.Rating = end.RatingAfter;
        if (club.Active()) watcher.Fail(club.AfterGame(engine, game, lines));
        if (lines) {
            char text[160];
            std::snprintf(text, sizeof text, "game %d totals %d %d %d %d rating %.6f", game, g.GameTotal[1],
                          g.GameTotal[2], g.GameTotal[3], g.GameTotal[4], end.RatingAfter);
            *lines << text << "\n";
        }
        if (log) {
            *log << "game-end " << game << " totals";
            for (int s = 1; s <= 4; ++s) *log << ' ' << g.GameTotal[s];
            *log << "\n";
        }
    }
    summary.Games = options.Games;
    summary.Rounds = watcher.Rounds;
    summary.InvariantFailures = watcher.Failures;
    return summary;
}

std::string SummaryJson(const ArenaSummary& summary) {
    std::ostringstream out;
    char number[64];
    out << "{\"games\":" << summary.Games << ",\"rounds\":" << summary.Rounds << ",\"seats\":[";
    for (int s = 1; s <= 4; ++s) {
        const SeatSummary& seat = summary.Seats[static_cast<std::size_t>(s - 1)];
        const double mean = summary.Games > 0 ? static_cast<double>(seat.Total) / summary.Games : 0.0;
        std::snprintf(number, sizeof number, "%.4f", mean);
        out << (s > 1 ? "," : "") << "{\"seat\":" << s << ",\"policy\":\"" << seat.Policy
            << "\",\"total\":" << seat.Total << ",\"mean\":" << number << "}";
    }
    std::snprintf(number, sizeof number, "%.6f", summary.Rating);
    out << "],\"rating\":" << number << ",\"invariant_failures\":" << summary.InvariantFailures << "}";
    return out.str();
}

}  // namespace rovan::arena
