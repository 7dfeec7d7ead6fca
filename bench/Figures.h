// What every benchmark here reports: a figure beside the limit it is held to, and the time it
// took both by the wall clock (what a player or an operator waits) and in CPU time (what the
// machine spent, which a busy machine stretches less).
#pragma once
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <chrono>
#include <string>

namespace bench {

// Wall and CPU seconds over the spans between Start and Stop, added up. CPU time counts this
// process and the worker processes it has waited for.
class Stopwatch {
public:
    void Start() {
        wallFrom_ = std::chrono::steady_clock::now();
        cpuFrom_ = CpuNow();
    }
    void Stop() {
        wall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallFrom_).count();
        cpu_ += CpuNow() - cpuFrom_;
    }
    double wallSeconds() const { return wall_; }
    double cpuSeconds() const { return cpu_; }

private:
    static double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }
    static double CpuNow() {
        rusage self{}, children{};
        getrusage(RUSAGE_SELF, &self);
        getrusage(RUSAGE_CHILDREN, &children);
        return Seconds(self.ru_utime) + Seconds(self.ru_stime) + Seconds(children.ru_utime) +
               Seconds(children.ru_stime);
    }

    std::chrono::steady_clock::time_point wallFrom_;
    double cpuFrom_ = 0;
    double wall_ = 0, cpu_ = 0;
};

enum class Limit { AtLeast, AtMost };

// The figure, its target ("<name>_min" or "<name>_max") and, for a target other than zero,
// "<name>_ratio": the figure over the target (met at 1 or more for a floor, at most 1 for a ceiling).
inline void ReportFigure(benchmark::State& state, const std::string& name, double figure, Limit limit,
                         double target) {
    state.counters[name] = figure;
    state.counters[name + (limit == Limit::AtLeast ? "_min" : "_max")] = target;
    if (target != 0) state.counters[name + "_ratio"] = figure / target;
}

// A rate by the wall clock held to a floor, and the same rate per CPU second beside it.
inline void ReportRate(benchmark::State& state, const std::string& name, double count, const Stopwatch& watch,
                       double floor) {
    ReportFigure(state, name + "_per_wall_s", watch.wallSeconds() > 0 ? count / watch.wallSeconds() : 0,
                 Limit::AtLeast, floor);
    state.counters[name + "_per_cpu_s"] = watch.cpuSeconds() > 0 ? count / watch.cpuSeconds() : 0;
}

}  // namespace bench
