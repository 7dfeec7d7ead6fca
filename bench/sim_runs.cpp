// The balance simulator: whole classic runs of the real game played by the greedy bot, each in a
// fresh engine context, one core (runs a second), and the speed-up of four worker processes over
// one on the same runs.
#include <benchmark/benchmark.h>
#include <chrono>
#include "engine/core/Log.h"
#include "game/sim/SimPool.h"
#include "game/sim/SimRun.h"

namespace {
using Vexbrook::SimOptions;

SimOptions Options() {
    SimOptions o;
    o.assetsDir = BRICKMOOR_ASSETS_DIR;
    o.policy = "greedy";
    o.seed = 1;
    return o;
}

void BM_GreedyClassicRunsOnOneCore(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const SimOptions o = Options();
    const Vexbrook::SimSettings defaults;
    int index = 0;
    long frames = 0;
    for (auto _ : state) frames += Vexbrook::SimRun(o, defaults, index++).Play().frames;
    state.counters["runs_per_second"] = benchmark::Counter(double(index), benchmark::Counter::kIsRate);
    state.counters["frames_per_run"] = double(frames) / double(index);
}
BENCHMARK(BM_GreedyClassicRunsOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(20);

double Seconds(SimOptions o, int jobs) {
    o.jobs = jobs;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Vexbrook::SimPool::RunAll(o, {}, nullptr));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FourJobsOverOne(benchmark::State& state) {
    SimOptions o = Options();
    o.runs = 24;
    double one = 0, four = 0;
    for (auto _ : state) {
        one += Seconds(o, 1);
        four += Seconds(o, 4);
    }
    state.counters["speed_up"] = one / four;
    state.counters["runs_per_second_4_jobs"] = double(o.runs) * double(state.iterations()) / four;
}
BENCHMARK(BM_FourJobsOverOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
