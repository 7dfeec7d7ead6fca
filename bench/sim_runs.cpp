// The balance simulator: whole classic runs of the real game played by the greedy bot, each in a
// fresh engine context, on one core (runs a second by the wall clock, target 25, with the rate
// per CPU second beside), and the speed-up of four worker processes over one on the same runs
// (target 3.5).
#include <benchmark/benchmark.h>
#include "Figures.h"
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
    bench::Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        frames += Vexbrook::SimRun(o, defaults, index++).Play().frames;
        watch.Stop();
    }
    bench::ReportRate(state, "runs", double(index), watch, 25);
    state.counters["frames_per_run"] = double(frames) / double(index);
}
BENCHMARK(BM_GreedyClassicRunsOnOneCore)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

bench::Stopwatch Timed(SimOptions o, int jobs) {
    o.jobs = jobs;
    bench::Stopwatch watch;
    watch.Start();
    benchmark::DoNotOptimize(Vexbrook::SimPool::RunAll(o, {}, nullptr));
    watch.Stop();
    return watch;
}

void BM_FourJobsOverOne(benchmark::State& state) {
    SimOptions o = Options();
    o.runs = 24;
    double one = 0, four = 0, fourCpu = 0;
    for (auto _ : state) {
        one += Timed(o, 1).wallSeconds();
        bench::Stopwatch w = Timed(o, 4);
        four += w.wallSeconds();
        fourCpu += w.cpuSeconds();
    }
    const double runs = double(o.runs) * double(state.iterations());
    bench::ReportFigure(state, "speed_up", one / four, bench::Limit::AtLeast, 3.5);
    state.counters["runs_per_wall_s_4_jobs"] = runs / four;
    state.counters["runs_per_cpu_s_4_jobs"] = runs / fourCpu;
}
BENCHMARK(BM_FourJobsOverOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
