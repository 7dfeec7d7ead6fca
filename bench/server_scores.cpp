// The score server with 1 000 000 players on each store, on loopback:
//  - Ranking: one ranking request (top 100 and the asker's position), one at a time; p50 and p99.
//  - Throughput: 32 connections for 3 s, the server and its database held to 2 CPUs; requests a
//    second, for rankings alone and for a mix with posts and window requests.
// Targets: p99 at most 2 ms; at least 5 000 requests a second.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "server/AccessKey.h"
#include "server/ScoreServer.h"
#include "server/StoreAddress.h"
#include "server/testing/PostgresInstance.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPlayers = 1'000'000;
constexpr int kConnections = 32;
const std::string kKey(server::AccessKey::kDefault);
enum class Kind { Sqlite, Postgres };

// The range is half open: Cpus(0, 2) holds CPUs 0 and 1.
cpu_set_t Cpus(int from, int to) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = from; c < to; ++c) CPU_SET(c, &set);
    return set;
}

// The fixed seed gives both stores the same million players. Uids run from 1 to kPlayers without
// gaps, so a client can pick an existing player with rng() % kPlayers + 1.
server::StoreState Population() {
    std::mt19937 rng(2024);
    server::StoreState state;
    state.lastVersion = kPlayers;
    state.players.reserve(kPlayers);
    for (int uid = 1; uid <= kPlayers; ++uid) {
        // Scores lie between 0 and 1,999,999, so ties can occur. The braces below evaluate their
        // elements left to right, which keeps the order of the two draws fixed.
        auto score = [&] { return server::ScoreEntry{std::int32_t(rng() % 2'000'000), uid}; };
        state.players.push_back({uid,
                                 "Player " + std::to_string(uid),
                                 score(),
                                 score(),
                                 {},
                                 server::kNoWindow,
                                 {},
                                 server::kNoWindow,
                                 uid});
    }
    return state;
}

// A seeded store with a server on it, its threads (and its database) on CPUs 0 and 1.
struct Deployment {
    std::filesystem::path dir;
    std::unique_ptr<server::testkit::PostgresInstance> postgres;
    server::ScoreServer server;
    // Stays 0 unless the server has started; the benchmarks test it to decide whether to skip.
    int port = 0;

    // Seeds the store first and starts the server on it afterwards. Any failure on the way leaves
    // port at 0 instead of throwing an error of its own.
    explicit Deployment(Kind kind) {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "brickmoor-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::string location = "sqlite:" + (dir / "scores.db").string();
        if (kind == Kind::Postgres) {
            // The database is given its CPUs explicitly, because it starts before this thread's
            // affinity is narrowed below.
            postgres = server::testkit::PostgresInstance::Start({.durable = true, .cpus = "0,1"});
            location = postgres ? postgres->NewDatabase().value_or("") : "";
        }
        auto store = server::StoreAddress::Open(location);
        if (!store || !store->Import(Population())) return;
        // Lets go of the seeding store before the server opens the same location.
        store.reset();
        cpu_set_t two = Cpus(0, 2), all = Cpus(0, CPU_SETSIZE);
        sched_setaffinity(0, sizeof(two), &two);  // the server's threads inherit it
        port = server.Start("127.0.0.1", 0, location, {}).value_or(0);
        // Widens this thread again after the server's threads exist. Otherwise the ranking client,
        // which runs on this thread, would compete with the server for the same two CPUs.
        sched_setaffinity(0, sizeof(all), &all);
    }
    // The server stops before its database goes away, and the folder is removed once neither uses
    // it.
    ~Deployment() {
        server.Stop();
        postgres.reset();
        std::filesystem::remove_all(dir);
    }
};

// Builds each kind's deployment on first use and keeps it until the program ends, so a million
// players are seeded once per store, outside the timed sections. A failed deployment is kept too,
// and each later benchmark on it is skipped.
Deployment& For(Kind kind) {
    static std::map<Kind, std::unique_ptr<Deployment>> deployments;
    auto& d = deployments[kind];
    if (!d) {
        engine::Log::SetEchoLevel(engine::LogLevel::Warning);
        d = std::make_unique<Deployment>(kind);
    }
    return *d;
}

std::string RankingPath(int asker) {
    return "/api/vexbrook/best_score_classic/100/" + std::to_string(asker) + "/" + kKey;
}

// Sends one request at a time over one client and reports each round trip as the iteration's
// manual time, so the checks and bookkeeping are not counted. One failed request abandons the
// whole measurement.
void Ranking(benchmark::State& state, Kind kind) {
    Deployment& d = For(kind);
    if (!d.port) return state.SkipWithError("no server");
    httplib::Client client("127.0.0.1", d.port);
    std::mt19937 rng(1);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        auto res = client.Get(RankingPath(int(rng() % kPlayers) + 1));
        // Read before the status check, so it covers only the request itself.
        double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!res || res->status != 200) return state.SkipWithError("request failed");
        ms.push_back(took);
        // The library expects seconds, while the samples are kept in milliseconds.
        state.SetIterationTime(took / 1000);
    }
    // The percentiles are read by position, so the samples must be in order. With 3000 samples,
    // p50 is element 1500 and p99 element 2970; multiplying by 99 before dividing keeps the
    // integer arithmetic from giving 0.
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
}

// One connection's share of the load; `mixed` adds posts and window requests to the rankings.
void Client(int port, int seed, bool mixed, Clock::time_point end, std::atomic<long>& done,
            std::atomic<long>& failed) {
    // Keeps the load generators off CPUs 0 and 1, which belong to the server and its database.
    cpu_set_t clients = Cpus(2, CPU_SETSIZE);
    sched_setaffinity(0, sizeof(clients), &clients);
    httplib::Client client("127.0.0.1", port);
    // The seed is the connection's index, so each connection follows its own repeatable sequence.
    std::mt19937 rng(seed);
    // The deadline is checked only between requests; one begun just before it is still finished
    // and counted.
    while (Clock::now() < end) {
        // In the mix, draws 0 to 7 ask for a ranking, 8 posts a score and 9 asks for the window:
        // about 80, 10 and 10 percent. Without the mix, kind is 0 and every request is a ranking.
        int uid = int(rng() % kPlayers) + 1, kind = mixed ? int(rng() % 10) : 0;
        httplib::Result res = kind == 9   ? client.Get("/api/vexbrook/tour/" + kKey)
                              : kind == 8 ? client.Post("/api/vexbrook/" + kKey,
                                                        R"({"uid":)" + std::to_string(uid) +
                                                            R"(,"uname":"Player","best_score_classic":)" +
                                                            std::to_string(rng() % 3'000'000) +
                                                            R"(,"best_score_speed":0,"tournament_score":0,)"
                                                            R"("tournament_score_result":0,"position":-1})",
                                                        "application/json")
                                          : client.Get(RankingPath(uid));
        (res && res->status == 200 ? done : failed)++;
    }
}

void Throughput(benchmark::State& state, Kind kind, bool mixed) {
    Deployment& d = For(kind);
    if (!d.port) return state.SkipWithError("no server");
    long requests = 0, failures = 0;
    for (auto _ : state) {
        std::atomic<long> done = 0, failed = 0;
        // All the connections share this one deadline.
        auto start = Clock::now(), end = start + std::chrono::seconds(3);
        std::vector<std::thread> clients;
        for (int c = 0; c < kConnections; ++c)
            clients.emplace_back(Client, d.port, c, mixed, end, std::ref(done), std::ref(failed));
        // The threads hold references to the two counters above, so they must end before the
        // totals are read and the counters go out of scope.
        for (auto& t : clients) t.join();
        // Uses the real elapsed time rather than 3 s, since the last requests may finish after the
        // deadline.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Only answers with status 200 enter the rate; the others are reported separately as
        // failed.
        requests += done;
        failures += failed;
    }
    state.counters["requests_per_s"] = benchmark::Counter(double(requests), benchmark::Counter::kIsRate);
    state.counters["failed"] = double(failures);
}

}  // namespace

// The fixed count leaves 29 samples above the p99 element.
BENCHMARK_CAPTURE(Ranking, sqlite, Kind::Sqlite)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ranking, postgresql, Kind::Postgres)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// One iteration is enough, as it already spans 3 s of load.
BENCHMARK_CAPTURE(Throughput, sqlite_rankings, Kind::Sqlite, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Registered after the rankings-only run on the same deployment, because its posts write to the
// store that both use.
BENCHMARK_CAPTURE(Throughput, sqlite_mixed, Kind::Sqlite, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Throughput, postgresql_rankings, Kind::Postgres, false)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Throughput, postgresql_mixed, Kind::Postgres, true)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
