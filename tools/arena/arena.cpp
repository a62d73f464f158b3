/*
 * Plays complete games of the card engine without a window, with one policy per seat, and checks
 * the rules every round and game must keep. RunArena builds the seat policies and gives the
 * computer-player ones a clock and a timing wrapper. For each game it wraps every seat in a
 * CheckedPolicy and attaches a GameWatcher to the session, which logs events and counts broken
 * invariants. PlayOneGame then drives the session through repeated StepOnce calls until it exits.
 * Seats 1–3 are played by the session through its seat policies, while seat 4 is driven from
 * StepOnce. Totals, per-policy deal scores and the career carried across games build an
 * ArenaSummary, which SummaryJson renders.
 */
#include "arena.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "ai/pimc_player.h"
#include "club_games.h"
#include "policies.h"
#include "session/game_session.h"

namespace rovan::arena {

// Accepts exactly four names; on any other text it returns false and leaves mode as it was.
bool ParseMode(const std::string& text, GameMode& mode) {
    if (text == "fixed") mode = GameMode::Fixed;
    else if (text == "eralash") mode = GameMode::Eralash;
    else if (text == "ordered") mode = GameMode::Ordered;
    else if (text == "ordered-long") mode = GameMode::OrderedLong;
    else return false;
    return true;
}

// Fixed clears all three flags, and OrderedLong sets both OrderedMode and LongMatch.
void ApplyMode(NewGame& g, GameMode mode) {
    g.EralashOn = mode == GameMode::Eralash;
    g.OrderedMode = mode == GameMode::Ordered || mode == GameMode::OrderedLong;
    g.LongMatch = mode == GameMode::OrderedLong;
}

namespace {

// Watches the events of a game: writes the log and checks what every round
// must satisfy.
class GameWatcher : public EngineListener {
public:
    // Keeps a reference to the session so that OnRoundEnd can read the hands still held; RunArena
    // attaches it before each game and removes it afterwards.
    GameWatcher(const session::GameSession& session, std::ostream* log) : E(session), Log(log) {}

    int Failures = 0;
    int Rounds = 0;

    // Empty text means "no failure", so the results of club.BeforeGame and club.AfterGame can be
    // passed straight in.
    void Fail(const std::string& what) {
        if (what.empty()) return;
        ++Failures;
        if (Log) *Log << "invariant-failure " << what << "\n";
    }

    // Dispatches on the event variant's alternative; events of any other kind are ignored.
    void OnEvent(const EngineEvent& event) override {
        if (const auto* dealt = std::get_if<RoundDealt>(&event)) OnDealt(*dealt);
        else if (const auto* played = std::get_if<CardPlayed>(&event)) OnPlayed(*played);
        else if (const auto* won = std::get_if<TrickWon>(&event)) OnTrick(*won);
        else if (const auto* ordered = std::get_if<ContractOrdered>(&event)) OnOrder(*ordered);
        else if (const auto* ended = std::get_if<RoundEnded>(&event)) OnRoundEnd(*ended);
    }

private:
    // Played is cleared before the log check, so duplicate detection restarts each round even when
    // nothing is logged.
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
        // set::insert reports false when the deck number is already in the set, which means the
        // card was played twice this round.
        if (!Played.insert(DeckNumberOf(e.Card)).second) Fail("card played twice: " + AsciiCard(e.Card));
        if (Log) *Log << "play " << e.Seat << ' ' << AsciiCard(e.Card) << "\n";
    }
    void OnTrick(const TrickWon& e) {
        if (Log) *Log << "trick " << e.TrickNo << " winner " << e.Winner << " points " << e.Points << "\n";
    }
    void OnOrder(const ContractOrdered& e) {
        if (Log) *Log << "order " << e.Seat << ' ' << e.Ordered << " contract " << e.Contract << "\n";
    }
    // Checks two rules: the played cards and the cards still held must be 32 distinct cards, and
    // the round points must add up to RoundTotal for the contract and mode. Example: a round
    // ending after 5 tricks has 20 played and 12 held, 32 in all.
    void OnRoundEnd(const RoundEnded& e) {
        ++Rounds;
        const GameState& g = E.State();
        // Every card was played once or is still in a hand after an early end.
        std::set<int> seen = Played;
        int held = 0;
        for (int s = 1; s <= 4; ++s)
            for (int p = 1; p <= g.HandSize[s]; ++p) {
                ++held;
                // A held card already in seen was either played or sits in two hands.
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

    const session::GameSession& E;
    std::ostream* Log;
    std::set<int> Played;
};

// Passes the choices of a policy on, counting those that break the rules.
class CheckedPolicy : public SeatPolicy {
public:
    // Returns the inner choice even when it is illegal and only records the failure; StepOnce then
    // reports Stuck if the session refuses the card.
    CheckedPolicy(SeatPolicy& inner, GameWatcher& watcher) : Inner(inner), Watcher(watcher) {}
    int ChooseCard(const GameState& g, int seat) override {
        const int place = Inner.ChooseCard(g, seat);
        if (!IsLegalPlay(g, seat, place)) Watcher.Fail("illegal card from seat " + std::to_string(seat));
        return place;
    }
    int OrderContract(const GameState& g, int seat) override {
        const int k = Inner.OrderContract(g, seat);
        // A contract must lie in 1..8 and must not be marked in the seat's OrderedSet yet.
        if (k < 1 || k > 8 || g.OrderedSet[seat].test(k))
            Watcher.Fail("order of a used contract by seat " + std::to_string(seat));
        return k;
    }

private:
    SeatPolicy& Inner;
    GameWatcher& Watcher;
};

// The turn state must be a seat to play or lie in TurnTrickComplete..TurnGameOver, and the round
// must be waiting to begin or in play.
bool StatesValid(const GameState& g) {
    return (IsSeatToPlay(g.TurnState) || (g.TurnState >= TurnTrickComplete && g.TurnState <= TurnGameOver)) &&
           (g.RoundState == RoundWaitsToBegin || g.RoundState == RoundInPlay);
}

}  // namespace

// Turns off worker-thread thinking, timer driving, sound and flying cards, so the game advances
// only through the calls StepOnce makes.
void MakeHeadless(session::GameSession& session) {
    session.SetThinkOnWorker(false);
    session.SetDrivenByTimer(false);
    session.SetSoundOn(false);
    session.SetFlyCards(false);
}

// Takes at most one action per call, in this priority: seat 4's pending contract order, Continue
// (Button7), seat 4's card, a tick for a due computer seat, then Exit (Button8). Seat 4's card is
// played only while a round is in play and, in ordered mode, a contract is set. It returns Waiting
// when nothing applies, and Stuck on a refused card or on invalid states after acting.
StepResult StepOnce(session::GameSession& session, Array1<SeatPolicy*, 4>& policies) {
    const GameState& g = session.State();
    if (!g.GameActive) return StepResult::Waiting;
    if (session.IsThinking()) return StepResult::Waiting;
    if (g.OrderPending) {
        session.ChooseOrder(policies[4]->OrderContract(g, 4));
    } else if (g.Button7.Enabled) {
        session.Continue();
    } else if (g.RoundState == RoundInPlay && g.TurnState == HumanSeat && !(g.OrderedMode && g.Contract == 0)) {
        if (session.HandClick(policies[4]->ChooseCard(g, 4)) != MoveLegal) return StepResult::Stuck;
    } else if (session.ComputerSeatDue() != 0) {
        session.TurnTick();
    } else if (g.Button8.Enabled) {
        session.Exit();
        return StepResult::Finished;
    } else {
        return StepResult::Waiting;
    }
    // g refers to the session's live state, so this checks the state after the action.
    if (g.GameActive && !StatesValid(g)) return StepResult::Stuck;
    return StepResult::Acted;
}

// Seats 1–3 play through the session's own policies, while seat 4 plays through StepOnce. Waiting
// counts as failure here because nothing else would move a headless game. The loop is capped at 32
// × 80 = 2560 steps.
bool PlayOneGame(session::GameSession& session, Array1<SeatPolicy*, 4>& policies, const NewGame& game) {
    for (int s = 1; s <= 3; ++s) session.SetSeatPolicy(s, policies[s]);
    session.StartGame(game);
    // A game has at most 32 rounds of 8 tricks; anything longer is stuck.
    for (int step = 0; step < 32 * 80; ++step) {
        switch (StepOnce(session, policies)) {
            case StepResult::Acted: break;
            case StepResult::Finished: return true;
            default: return false;
        }
    }
    return false;
}

ArenaSummary RunArena(const ArenaOptions& options, std::ostream* lines, std::ostream* log) {
    ArenaSummary summary;
    // Lists each distinct seat policy once, in first-seen order: seats {a, b, a, c} give {a, b,
    // c}.
    for (const std::string& name : options.Seats)
        if (std::find(summary.PolicyOrder.begin(), summary.PolicyOrder.end(), name) == summary.PolicyOrder.end())
            summary.PolicyOrder.push_back(name);

    // One policy per seat of the options; with --duplicate policy i sits at
    // seat i + r (wrapping) in rotation r = 0..3 of each deal.
    SteadyClock clock;
    PolicySettings settings;
    settings.Threads = options.Threads;
    std::array<std::unique_ptr<SeatPolicy>, 4> owned;
    std::array<std::unique_ptr<TimedPolicy>, 4> timed;
    for (std::size_t i = 0; i < 4; ++i) {
        // Seeds differ per seat for one run seed: seed 7 gives 29, 30, 31 and 32.
        owned[i] = MakePolicy(options.Seats[i], options.Seed * 4 + i + 1, settings);
        if (auto* pimc = dynamic_cast<ai::PimcPlayer*>(owned[i].get())) {
            pimc->SetClock(&clock);
            timed[i] = std::make_unique<TimedPolicy>(*owned[i], summary.Decisions);
        }
        summary.Seats[i].Policy = options.Seats[i];
    }
    // The computer player's seats are timed, the others play as they are.
    const auto played = [&](std::size_t i) -> SeatPolicy& {
        if (timed[i]) return *timed[i];
        return *owned[i];
    };

    // Seat 4 keeps a career across the games, as a club member does.
    CareerValues career;
    career.Name = "Arena";
    ClubSeat club(options.DataFolder, options.Player);
    const int rotations = options.Duplicate ? 4 : 1;
    std::unique_ptr<session::GameSession> shared;
    int game = 0;
    for (int deal = 1; deal <= options.Games; ++deal) {
        std::map<std::string, double> dealScores;
        // Every rotation of a deal starts from the same career: the games
        // count decides which seat leads each round, so the leaders (and in
        // the fixed sequence the contracts) stay with the seats while the
        // policies move on.
        const CareerValues dealCareer = career;
        for (int r = 0; r < rotations; ++r) {
            // Without --duplicate one engine deals game after game; with it
            // every rotation of a deal starts an engine from the deal's seed.
            std::unique_ptr<session::GameSession> fresh;
            // Without --duplicate one engine is created on first use and deals every game.
            if (!options.Duplicate && !shared) shared = std::make_unique<session::GameSession>(options.Seed);
            if (options.Duplicate)
                fresh = std::make_unique<session::GameSession>(options.Seed * 1'000'003ull +
                                                               static_cast<std::uint64_t>(deal));
            session::GameSession& table = options.Duplicate ? *fresh : *shared;
            MakeHeadless(table);
            NewGame newGame;
            ApplyMode(newGame, options.Mode);
            newGame.ProfileSlot = 1;
            // In duplicate mode each rotation starts from the deal's career snapshot; otherwise
            // the running career carries on.
            newGame.Career = options.Duplicate ? dealCareer : career;
            GameWatcher watcher(table, log);
            table.AddObserver(&watcher);
            const int rounds = GameLength(newGame.OrderedMode, newGame.EralashOn, newGame.LongMatch);

            std::array<std::unique_ptr<CheckedPolicy>, 4> checked;
            Array1<SeatPolicy*, 4> policies{};
            std::array<std::size_t, 4> policyOfSeat{};
            for (std::size_t i = 0; i < 4; ++i) {
                // Policy i moves one seat on per rotation: with r = 1, policy 0 sits at index 1
                // (session seat 2) and policy 3 at index 0. The policies array is 1-based, hence
                // seat + 1.
                const std::size_t seat = (i + static_cast<std::size_t>(r)) % 4;
                policyOfSeat[seat] = i;
                checked[seat] = std::make_unique<CheckedPolicy>(played(i), watcher);
                policies[seat + 1] = checked[seat].get();
            }

            ++game;
            if (club.Active()) watcher.Fail(club.BeforeGame(newGame));
            if (log) *log << "game " << game << "\n";
            if (!PlayOneGame(table, policies, newGame)) watcher.Fail("game " + std::to_string(game) + " got stuck");
            const GameState& g = table.State();
            std::int64_t sum = 0;
            std::map<std::string, std::pair<double, int>> byPolicy;
            for (int s = 1; s <= 4; ++s) {
                sum += g.GameTotal[s];
                summary.Seats[s - 1].Total += g.GameTotal[s];
                // Groups seats by policy name, so one policy at two seats contributes the mean
                // over its seats.
                auto& [total, seats] = byPolicy[options.Seats[policyOfSeat[s - 1]]];
                total += g.GameTotal[s];
                ++seats;
            }
            // Dividing by rotations makes dealScores the mean over rotations: means of 10, 20, 30
            // and 0 give 15.
            for (const auto& [name, value] : byPolicy) dealScores[name] += value.first / value.second / rotations;
            // Scores are zero-sum: the four game totals must add to 0, and the rounds played must
            // equal GameLength for the mode.
            if (sum != 0) watcher.Fail("game " + std::to_string(game) + " totals sum to " + std::to_string(sum));
            if (g.RoundNo != rounds)
                watcher.Fail("game " + std::to_string(game) + " played " + std::to_string(g.RoundNo) + " rounds");

            const GameEndValues& end = table.EndValues();
            // Updated after every game; in duplicate mode only the last rotation's values reach
            // the next deal's snapshot.
            career.GamesBefore = g.GamesPlayed;
            career.Score = end.ScoreAfter;
            career.Rating = end.RatingAfter;
            summary.Rating = end.RatingAfter;
            if (club.Active()) watcher.Fail(club.AfterGame(end, game, lines));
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
            // Removed before the watcher goes out of scope at the end of the rotation, since the
            // session may be the shared one.
            table.RemoveObserver(&watcher);
            summary.Rounds += watcher.Rounds;
            summary.InvariantFailures += watcher.Failures;
        }
        // One sample per policy per deal feeds the per-policy statistics.
        for (const auto& [name, value] : dealScores) summary.Scores.Samples[name].push_back(value);
    }
    summary.Games = game;
    return summary;
}

// Reports each seat's total and its mean per game (total divided by games, 0 when no games were
// played) with four decimals. The rating uses six decimals, followed by the policy scores and the
// decision timings.
std::string SummaryJson(const ArenaSummary& summary) {
    std::ostringstream out;
    char number[64];
    out << "{\"games\":" << summary.Games << ",\"rounds\":" << summary.Rounds << ",\"seats\":[";
    for (int s = 1; s <= 4; ++s) {
        const SeatSummary& seat = summary.Seats[s - 1];
        const double mean = summary.Games > 0 ? static_cast<double>(seat.Total) / summary.Games : 0.0;
        std::snprintf(number, sizeof number, "%.4f", mean);
        out << (s > 1 ? "," : "") << "{\"seat\":" << s << ",\"policy\":\"" << seat.Policy
            << "\",\"total\":" << seat.Total << ",\"mean\":" << number << "}";
    }
    std::snprintf(number, sizeof number, "%.6f", summary.Rating);
    out << "],\"rating\":" << number << ",\"invariant_failures\":" << summary.InvariantFailures << ","
        << PoliciesJson(summary.Scores, summary.PolicyOrder) << "," << DecisionsJson(summary.Decisions) << "}";
    return out.str();
}

}  // namespace rovan::arena
