// The computer player's card choice, at both levels, on a fixed set of
// positions: the first trick (8 cards, three tricks deep), trick 3 (6
// cards), trick 4 (5 cards, to the end with
// pruning and cache), trick 5 (4 cards, neither) and trick 7 (2 cards, 200
// samples), in contracts of both modes, on one thread and on two. Reports
// decisions and search nodes per second; the node count is a deterministic
// signature of the search.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/card_choice.h"
#include "ai/pimc_player.h"
#include "ai/search.h"
#include "ai/search_text.h"
#include "policies.h"

namespace {

struct BenchPosition {
    rovan::GameState State;
    int Seat = 0;
};

// Deals round `contract` of a game (the all-in-one rounds included) or an
// ordered round of that contract and plays random legal cards until trick
// `trickNo` has its position `pos` due; null when the round ended before
// (a contract whose counted cards were all taken).
bool TryPosition(std::uint64_t seed, int contract, bool ordered, int trickNo, int pos, BenchPosition& out) {
    rovan::Engine e(seed);
    e.SetSoundOn(false);
    e.SetFlyCards(false);
    rovan::GameState& g = e.State();
    g.EralashOn = !ordered;
    g.OrderedMode = ordered;
    g.RoundNo = ordered ? 0 : contract - 1;
    e.DealRound(true);
    if (ordered) g.Contract = contract;
    e.StartPlay();
    rovan::arena::RandomPolicy random(seed);
    for (;;) {
        const int s = g.TurnState;
        if (s >= 1 && s <= 4 && g.TrickNo == trickNo && g.TrickPos == pos) {
            out = {g, s};
            return true;
        }
        if (s >= rovan::TurnRoundOver) return false;
        if (g.Button7.Enabled) e.ContinueCommand();
        else e.PlayCard(s, random.ChooseCard(g, s), false);
    }
}

const std::vector<BenchPosition>& Positions(int trickNo) {
    static std::vector<BenchPosition> sets[9];
    auto& set = sets[trickNo];
    if (set.empty()) {
        struct Round {
            int Contract;
            bool Ordered;
        };
        const Round rounds[] = {{1, false},  {2, false},  {5, false}, {7, false}, {8, false},
                                {11, false}, {14, false}, {3, true},  {6, true},  {8, true}};
        std::uint64_t seed = 1;
        for (const Round& r : rounds)
            for (int pos = 1; pos <= 4; ++pos)
                for (BenchPosition p;; ++seed)
                    if (TryPosition(seed * 7919 + static_cast<std::uint64_t>(trickNo), r.Contract, r.Ordered, trickNo,
                                    pos, p)) {
                        set.push_back(p);
                        ++seed;
                        break;
                    }
    }
    return set;
}

void ChooseCards(benchmark::State& state) {
    const int trickNo = static_cast<int>(state.range(0));
    const auto& positions = Positions(trickNo);
    rovan::ai::CardChooser chooser;
    rovan::ai::ChoiceSettings settings;
    settings.Threads = static_cast<int>(state.range(1));
    const rovan::ai::LevelTraits level = rovan::ai::TraitsOf(static_cast<rovan::ai::PlayLevel>(state.range(2)));
    settings.Samples = level.Samples;
    settings.FullDepthCards = level.FullDepthCards;
    settings.ReadClues = level.ReadClues;
    std::uint64_t nodes = 0, decisions = 0, signature = 0;
    for (auto _ : state) {
        signature = 0;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const auto choice = chooser.ChooseCard(positions[i].State, positions[i].Seat, i + 1, settings);
            benchmark::DoNotOptimize(choice.Slot);
            signature += choice.Nodes;
            ++decisions;
        }
        nodes += signature;
    }
    state.counters["decisions_per_second"] =
        benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kIsRate);
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["signature_nodes"] = static_cast<double>(signature);
}

// What an order chosen by search would cost: the leader's first card of an
// ordered round, on one fully known deal, in each contract 1..8, searched
// three tricks deep as the card choice does and to the end of the round.
// Such an order needs many sampled deals for each contract still open.
void SearchAtTheOrder(benchmark::State& state) {
    constexpr const char* Deal =
        "7c 9c Jd Kh 7s 8s As Th / 8c Tc Qd 7h Ks Qs 9d 8h / Jc Ad 9h Ah 9s Js 7d Td / "
        "Qc Kc Ac 8d Kd Jh Qh Ts / tak 0 0 0 0 / no 1 / ordered 1 / contract ";
    rovan::ai::SearchPosition position;
    std::string error;
    if (!rovan::ai::ParseSearchPosition(Deal + std::to_string(state.range(0)), position, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    position.FullDepth = state.range(1) != 0;
    rovan::ai::Searcher searcher;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const rovan::ai::SearchOutcome outcome = searcher.SearchMove(position);
        benchmark::DoNotOptimize(outcome.SlotResult);
        nodes = outcome.Nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

}  // namespace

// Wall time is what a player waits; with two threads it should fall while
// the signature stays the same.
// Level 0 is the standard player, 1 the expert (trick 3 is where the expert
// searches the contracts of the last two to the end).
BENCHMARK(ChooseCards)
    ->ArgNames({"trick", "threads", "level"})
    ->ArgsProduct({{1, 3, 4, 5, 7}, {1, 2}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchAtTheOrder)
    ->ArgNames({"contract", "to_the_end"})
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
