// Whole games per second with four random seats: the engine's own cost,
// which must stay invisible beside the computer player's.

#include <benchmark/benchmark.h>

#include "arena.h"
#include "policies.h"

namespace {

void RandomGames(benchmark::State& state, rovan::arena::GameMode mode) {
    rovan::session::GameSession table(1);
    rovan::arena::MakeHeadless(table);
    rovan::NewGame game;
    rovan::arena::ApplyMode(game, mode);
    rovan::arena::RandomPolicy p1(1), p2(2), p3(3), p4(4);
    rovan::Array1<rovan::SeatPolicy*, 4> seats;
    seats[1] = &p1;
    seats[2] = &p2;
    seats[3] = &p3;
    seats[4] = &p4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rovan::arena::PlayOneGame(table, seats, game));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RandomGameFixed(benchmark::State& s) { RandomGames(s, rovan::arena::GameMode::Fixed); }
void BM_RandomGameOrderedLong(benchmark::State& s) { RandomGames(s, rovan::arena::GameMode::OrderedLong); }

}  // namespace

BENCHMARK(BM_RandomGameFixed);
BENCHMARK(BM_RandomGameOrderedLong);
BENCHMARK_MAIN();
