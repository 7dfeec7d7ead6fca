/*
 * Plays the runs in forked worker processes and gathers their results in one poll loop. Each
 * worker has a pipe for run indices going down and one for JSON lines coming back, and holds at
 * most one run at a time. An accepted answer leads straight to the next Give, so quick workers
 * play more runs. Results are stored by run index, which keeps their order independent of who
 * finishes first. A run whose worker dies is recorded as crashed and not played again.
 */
#include "game/sim/SimPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "game/sim/SimRun.h"

namespace Vexbrook {
namespace {
constexpr int32_t kStop = -1;

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take only part of the data, so the loop moves on by what was written; a
        // signal's interruption is simply retried.
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 is the end of the pipe: the other side has closed it.
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A worker's life: runs asked for, results written back, until told to stop. Its standard error is
// closed: the game's log lines travel in the results instead, and the progress bar stays readable.
[[noreturn]] void WorkerMain(int in, int out, const SimOptions& options, const SimSettings& settings) {
    if (int devNull = ::open("/dev/null", O_WRONLY); devNull >= 0) ::dup2(devNull, STDERR_FILENO);
    int32_t index = 0;
    // A closed pipe ends the loop just as kStop does, so a worker does not outlive a vanished
    // parent by waiting for work.
    while (ReadAll(in, &index, sizeof index) && index != kStop) {
        // dump() without an indent escapes line breaks inside strings, so the added newline marks
        // the end of exactly one result.
        const std::string line = SimRun(options, settings, index).Play().ToJson().dump() + "\n";
        if (!WriteAll(out, line.data(), line.size())) break;
    }
    ::_exit(0);
}

RunResult Crashed(int index) {
    RunResult r;
    r.index = index;
    r.end = RunEnd::Crashed;
    return r;
}

}  // namespace

SimPool::SimPool(const SimOptions& options_, const SimSettings& settings_, const Progress& progress_)
    : options(options_), settings(settings_), progress(progress_), results(size_t(options_.runs)) {}

std::vector<RunResult> SimPool::RunAll(const SimOptions& options, const SimSettings& settings,
                                       const Progress& progress) {
    // Also protects the clamp in Run, whose upper bound must not be below 1.
    if (options.runs <= 0) return {};
    return SimPool(options, settings, progress).Run();
}

std::vector<RunResult> SimPool::Run() {
    // More workers than runs would sit idle: 8 jobs for 3 runs start 3 workers.
    const int jobs = std::clamp(options.jobs, 1, options.runs);
    // A worker that dies must not take this process with it through a write to its pipe.
    auto* oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    // Parsed here, before the workers are forked, the templates are parsed once for all of them
    // rather than once in each.
    engine::AssetReader(options.assetsDir, 0).PreloadJson("templates");
    std::vector<RunResult> played = Play(jobs);
    std::signal(SIGPIPE, oldPipeHandler);
    return played;
}

std::vector<RunResult> SimPool::Play(int jobs) {
    // Output still buffered at the fork would be copied into each child and could be printed again
    // from there.
    std::fflush(nullptr);
    std::cout.flush();
    // A failed start is not fatal; the workers already running share all the runs.
    for (int i = 0; i < jobs; ++i)
        if (!Start()) break;
    if (workers.empty()) {
        engine::Log::Error("sim: no worker process could be started; the runs are played here");
        return RunHere();
    }
    for (Worker& w : workers) Give(w);
    while (Busy()) Wait();
    for (Worker& w : workers) Stop(w);
    return std::move(results);
}

bool SimPool::Start() {
    int down[2], up[2];
    if (::pipe(down) != 0) return false;
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child inherits the parent's ends of the earlier workers' pipes. Kept open, they
        // would stop those workers from seeing the end of their input when the parent closes it.
        for (Worker& other : workers) {
            ::close(other.toWorker);
            ::close(other.fromWorker);
        }
        ::close(down[1]);
        ::close(up[0]);
        WorkerMain(down[0], up[1], options, settings);
    }
    ::close(down[0]);
    ::close(up[1]);
    if (pid < 0) {
        ::close(down[1]);
        ::close(up[0]);
        return false;
    }
    workers.push_back({pid, down[1], up[0], {}, -1});
    return true;
}

std::vector<RunResult> SimPool::RunHere() {
    // Without a separate process, a run that crashes takes the whole command with it.
    for (int i = 0; i < options.runs; ++i) {
        results[size_t(i)] = SimRun(options, settings, i).Play();
        Done();
    }
    return std::move(results);
}

void SimPool::Give(Worker& w) {
    if (next >= options.runs || w.fromWorker < 0) return;
    const int32_t index = next;
    // next has not moved yet, so a failed write leaves this index for another worker, and Lost
    // finds no current run to count as crashed.
    if (!WriteAll(w.toWorker, &index, sizeof index)) return Lost(w);
    w.current = next++;
}

bool SimPool::Busy() const {
    return std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return w.current >= 0; });
}

void SimPool::Wait() {
    std::vector<pollfd> fds;
    for (const Worker& w : workers)
        if (w.current >= 0) fds.push_back({w.fromWorker, POLLIN, 0});
    // Waits without a time limit. An interrupted poll just returns, and the loop in Play calls
    // again while a run is out.
    if (::poll(fds.data(), fds.size(), -1) < 0) return;
    for (const pollfd& p : fds)
        if (p.revents)
            for (Worker& w : workers)
                if (w.fromWorker == p.fd) Read(w);
}

void SimPool::Read(Worker& w) {
    char buffer[4096];
    const ssize_t n = ::read(w.fromWorker, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) return Lost(w);
    // One read can end in the middle of a line; the rest stays in pending until its newline
    // arrives.
    w.pending.append(buffer, size_t(n));
    for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        Take(w, w.pending.substr(0, end));
        w.pending.erase(0, end + 1);
    }
}

void SimPool::Take(Worker& w, const std::string& line) {
    // With exceptions off, broken text parses to a discarded value, which FromJson turns down like
    // any other bad record.
    auto r = RunResult::FromJson(nlohmann::json::parse(line, nullptr, false));
    if (!r || r->index != w.current) {
        engine::Log::Errorf("sim: worker {} answered run {} with an unreadable result", w.pid, w.current);
        r = Crashed(w.current);
    }
    results[size_t(w.current)] = std::move(*r);
    // Cleared before Give, which may find no run left; the worker then counts as idle and Busy can
    // end.
    w.current = -1;
    Done();
    Give(w);
}

void SimPool::Lost(Worker& w) {
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    if (w.current >= 0) {
        engine::Log::Errorf("sim: the worker playing run {} ended ({}); the run is counted as crashed",
                            w.current,
                            WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "status " + std::to_string(WEXITSTATUS(status)));
        results[size_t(w.current)] = Crashed(w.current);
        std::error_code ec;
        // The dead worker can no longer remove its run's data folder, so the parent does; an error
        // here is ignored.
        std::filesystem::remove_all(SimRun::DataDir(w.pid, w.current), ec);
        Done();
    }
    ::close(w.toWorker);
    ::close(w.fromWorker);
    w = {};
    // With the last worker gone nobody can take the remaining runs. If next is 7 of 10, runs 7 to
    // 9 are filed as crashed, so every result is filled and the progress reaches its total.
    if (std::none_of(workers.begin(), workers.end(), [](const Worker& o) { return o.fromWorker >= 0; }))
        while (next < options.runs) {
            results[size_t(next)] = Crashed(next);
            ++next;
            Done();
        }
}

void SimPool::Stop(Worker& w) {
    if (w.fromWorker < 0) return;
    const int32_t stop = kStop;
    // The result can be ignored, because closing the pipe ends the worker's loop as well. The wait
    // afterwards collects the ended process.
    WriteAll(w.toWorker, &stop, sizeof stop);
    ::close(w.toWorker);
    ::close(w.fromWorker);
    ::waitpid(w.pid, nullptr, 0);
}

void SimPool::Done() {
    // Counts crashed runs as well as played ones, and only in the parent process, so no locking is
    // needed.
    ++done;
    if (progress) progress(done, options.runs);
}

}  // namespace Vexbrook
