#pragma once
#include <functional>
#include <string>
#include <vector>
#include "game/sim/RunResult.h"
#include "game/sim/SimOptions.h"
#include "game/sim/SimSettings.h"

namespace Vexbrook {

// Plays the runs of a simulation in worker processes, as many as --jobs. Engine contexts are one
// per process (the current context and the game's scene singletons are process-wide), so workers
// are processes, not threads. Each run depends on its index alone, and results come back in run
// order, so the number of workers never changes them. Workers hand their runs out as they finish
// them, and a worker that dies takes only its current run with it (reported as crashed).
class SimPool {
public:
    using Progress = std::function<void(int done, int total)>;

    // Call before anything in this process has started a thread: workers are forked.
    static std::vector<RunResult> RunAll(const SimOptions& options, const SimSettings& settings,
                                         const Progress& progress);

private:
    struct Worker {
        int pid = -1;
        int toWorker = -1;    // run indices, a negative one to stop
        int fromWorker = -1;  // one JSON result a line
        std::string pending;  // what has come of the current line
        int current = -1;     // the run it plays, -1 when idle
    };

    SimPool(const SimOptions& options, const SimSettings& settings, const Progress& progress);
    std::vector<RunResult> Run();
    std::vector<RunResult> Play(int jobs);
    bool Start();
    std::vector<RunResult> RunHere();
    void Give(Worker& w);
    bool Busy() const;
    void Wait();
    void Read(Worker& w);
    void Take(Worker& w, const std::string& line);
    // The worker has gone: its run is lost, the other workers play the rest.
    void Lost(Worker& w);
    void Stop(Worker& w);
    void Done();

    const SimOptions& options;
    const SimSettings& settings;
    const Progress& progress;
    std::vector<RunResult> results;
    std::vector<Worker> workers;
    int next = 0;
    int done = 0;
};

}  // namespace Vexbrook
