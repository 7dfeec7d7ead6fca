#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "game/sim/RunResult.h"
#include "game/sim/SimOptions.h"

namespace Vexbrook {

// The figures of a simulation: per-run spreads, the share of runs reaching each high block, the
// coins by source and by use, and how the runs ended. Runs whose worker died are counted but left
// out of the figures. The same runs always give the same report, to the last digit.
class SimReport {
public:
    // The first block whose share of runs is reported: 512.
    static constexpr int FirstReachedId = 8;

    struct Spread {
        double mean = 0, median = 0, p10 = 0, p90 = 0, max = 0;
    };
    static Spread SpreadOf(std::vector<double> values);

    SimReport(const SimOptions& options, std::vector<RunResult> results);

    nlohmann::json ToJson() const;
    std::string ToText() const;

    // The runs that finished, in run order.
    const std::vector<RunResult>& Finished() const { return finished; }
    // The share of finished runs whose highest block is at least id.
    double ReachedShare(int id) const;

private:
    template <class F>
    Spread SpreadOf(F value) const;
    template <class F>
    double PerRun(F value) const;
    nlohmann::json Header() const;
    nlohmann::json Coins() const;
    nlohmann::json Ends() const;
    nlohmann::json GameErrors() const;

    SimOptions options;
    std::vector<RunResult> all;
    std::vector<RunResult> finished;
};

}  // namespace Vexbrook
