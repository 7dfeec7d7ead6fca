// The score server with 1 000 000 players on each store, on loopback:
//  - Ranking: one ranking request (top 100 and the asker's position), one at a time; p50 and p99.
//  - VersusBare: 32 keep-alive connections, the server held to CPUs 0 and 1 with 2 threads, the
//    clients on the other CPUs; rankings against the same HTTP layer with nothing behind it
//    sending the same ranking body (bare: copied into each reply, and shared from where it lies
//    as the rankings' cached list is), in interleaved rounds after a warm-up, with medians.
//  - Throughput: the same clients for 3 s, for a mix with posts and window requests and for
//    PostgreSQL.
//  - Crowd: 10 000 idle connections and 100 clients sending a byte a second held open while 32
//    clients ask for rankings; their p99.
//  - Startup (only with BRICKMOOR_BENCH_BIG=N, e.g. 10000000): N players in SQLite, then the
//    brickmoor-server program on them: seconds until it answers, its memory (RSS and peak).
// Every load figure comes with the machine's load average: the machine is shared.
// Targets: rankings at least 0.9 x bare, p99 at most 2 ms; with the crowd p99 under 10 ms;
// 10 M players: under 10 s to answer, RSS at most 1.2 GB.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "server/AccessKey.h"
#include "server/HttpApi.h"
#include "server/HttpServer.h"
#include "server/ScoreServer.h"
#include "server/StoreAddress.h"
#include "server/testing/LoopbackSocket.h"
#include "server/testing/PostgresInstance.h"
#include "tests/server/ServerProgram.h"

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

server::StoreState Population(int players = kPlayers) {
    std::mt19937 rng(2024);
    server::StoreState state;
    state.lastVersion = players;
    state.players.reserve(std::size_t(players));
    for (int uid = 1; uid <= players; ++uid) {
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
// The same HTTP layer with nothing behind it: every request is answered with one fixed body,
// copied into each reply as a handler's own text would be, or (`shared`) sent from where it lies.
class FixedBody : public server::HttpHandler {
public:
    FixedBody(std::string body, bool shared)
        : body_(std::make_shared<const std::string>(std::move(body))), shared_(shared) {}
    std::optional<server::HttpReply> Handle(const server::HttpRequest&, server::HttpDeferral&) override {
        if (shared_) return server::HttpReply{200, "application/json", {}, body_};
        return server::HttpReply{200, "application/json", *body_};
    }
    bool Blocks(const server::HttpRequest&) const override { return false; }

private:
    std::shared_ptr<const std::string> body_;
    bool shared_;
};

constexpr int kServerThreads = 2;
// Idle connections of the crowd (BRICKMOOR_BENCH_CROWD, to see what they cost); a hundredth as many slow
// ones.
const int kIdle =
    std::getenv("BRICKMOOR_BENCH_CROWD") ? std::atoi(std::getenv("BRICKMOOR_BENCH_CROWD")) : 10000;

struct Deployment {
    std::filesystem::path dir;
    std::unique_ptr<server::testkit::PostgresInstance> postgres;
    server::ScoreServer server;
    int port = 0;
    std::unique_ptr<FixedBody> fixed, fixedShared;
    std::unique_ptr<server::HttpServer> bare, bareShared;
    int barePort = 0, bareSharedPort = 0;

    explicit Deployment(Kind kind) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brickmoor-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        std::string location = "sqlite:" + (dir / "scores.db").string();
        if (kind == Kind::Postgres) {
            postgres = server::testkit::PostgresInstance::Start({.durable = true, .cpus = "0,1"});
            location = postgres ? postgres->NewDatabase().value_or("") : "";
        }
        auto store = server::StoreAddress::Open(location);
        if (!store || !store->Import(Population())) return;
        store.reset();
        cpu_set_t two = Cpus(0, 2), all = Cpus(0, CPU_SETSIZE);
        sched_setaffinity(0, sizeof(two), &two);  // the server's threads inherit it
        server::ServerOptions options;
        options.threads = kServerThreads;
        port = server.Start("127.0.0.1", 0, location, options).value_or(0);
        if (port) {
            httplib::Client client("127.0.0.1", port);
            auto sample = client.Get("/api/vexbrook/best_score_classic/100/1/" + kKey);
            fixed = std::make_unique<FixedBody>(sample ? sample->body : "", false);
            bare = std::make_unique<server::HttpServer>(*fixed, server::HttpLimits{}, kServerThreads);
            barePort = bare->Listen("127.0.0.1", 0).value_or(0);
            fixedShared = std::make_unique<FixedBody>(sample ? sample->body : "", true);
            bareShared =
                std::make_unique<server::HttpServer>(*fixedShared, server::HttpLimits{}, kServerThreads);
            bareSharedPort = bareShared->Listen("127.0.0.1", 0).value_or(0);
        }
        sched_setaffinity(0, sizeof(all), &all);
    }
    ~Deployment() {
        for (auto* b : {bare.get(), bareShared.get()})
            if (b) b->Stop();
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

// The players in memory, for measuring the handler without a database; the only writer.
class MemoryStore : public server::ScoreStore {
public:
    explicit MemoryStore(server::StoreState state) : state_(std::move(state)) {}
    std::optional<server::StoreState> ReadEach(std::int64_t version, const PlayerHandler& onPlayer) override {
        for (const auto& p : state_.players)
            if (p.version > version) onPlayer(p);
        return server::StoreState{state_.window, state_.lastVersion, {}};
    }
    std::optional<std::int64_t> LastVersion() override { return state_.lastVersion; }
    bool OnlyWriter() const override { return true; }
    server::WriteResult Write(std::int32_t, const Change&) override { return {}; }
    std::optional<server::WindowState> AdvanceWindow(const server::WindowState& next) override {
        return next;
    }
    bool Import(const server::StoreState&) override { return false; }

private:
    server::StoreState state_;
};

// What a ranking costs the server beyond the HTTP layer, on one thread and free of the machine's
// load: the handler from the parsed request to the reply, against the bare layer's handler.
void Handler(benchmark::State& state, bool bare) {
    struct NoDeferral : server::HttpDeferral {
        server::HttpReplyLater Defer() override { return {}; }
    } deferral;
    static const auto service = [] {
        auto s = std::make_unique<server::ScoreService>(std::make_unique<MemoryStore>(Population()),
                                                        server::TournamentSchedule(),
                                                        [] { return std::int64_t(1'700'000'000); });
        s->Load();
        return s;
    }();
    server::HttpApi api(*service, server::AccessKey(kKey));
    FixedBody fixed(api.Handle({"GET", RankingPath(1), {}, "127.0.0.1"}, deferral)->body, true);
    server::HttpHandler& handler = bare ? static_cast<server::HttpHandler&>(fixed) : api;
    std::mt19937 rng(3);
    std::vector<server::HttpRequest> requests;
    for (int i = 0; i < 4096; ++i)
        requests.push_back({"GET", RankingPath(int(rng() % kPlayers) + 1), {}, "127.0.0.1"});
    std::size_t at = 0;
    for (auto _ : state) benchmark::DoNotOptimize(handler.Handle(requests[at++ % requests.size()], deferral));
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
            std::atomic<long>& failed, std::vector<double>& ms) {
    cpu_set_t clients = Cpus(2, CPU_SETSIZE);
    sched_setaffinity(0, sizeof(clients), &clients);
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(
        true);  // as browsers and the game's libcurl do; a connection a request measures connect()
    client.set_read_timeout(30);
    std::mt19937 rng(seed);
    while (Clock::now() < end) {
        auto start = Clock::now();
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
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

struct Measured {
    double perSecond = 0, p99 = 0;
    long failed = 0;
};

// 32 clients for `seconds` against `port`: requests a second, their p99 and the failures.
Measured Measure(int port, bool mixed, double seconds) {
    std::atomic<long> done = 0, failed = 0;
    auto start = Clock::now(),
         end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::vector<double>> ms(kConnections);
    std::vector<std::thread> clients;
    for (int c = 0; c < kConnections; ++c)
        clients.emplace_back(Client, port, c, mixed, end, std::ref(done), std::ref(failed), std::ref(ms[c]));
    for (auto& t : clients) t.join();
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& m : ms) all.insert(all.end(), m.begin(), m.end());
    std::sort(all.begin(), all.end());
    return {double(done) / took, all.empty() ? 0 : all[all.size() * 99 / 100], failed};
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double oneMinute = 0;
    in >> oneMinute;
    return oneMinute;
}

void Report(benchmark::State& state, const Measured& m) {
    state.counters["requests_per_s"] = m.perSecond;
    state.counters["p99_ms"] = m.p99;
    state.counters["failed"] = double(m.failed);
    state.counters["load_avg"] = LoadAverage();
}

// One run of 3 s, for the loads that are not compared with bare.
void Throughput(benchmark::State& state, Kind kind, bool mixed) {
    Deployment& d = For(kind);
    if (!d.port) return state.SkipWithError("no server");
    Measured m;
    for (auto _ : state) {
        m = Measure(d.port, mixed, 3);
        state.SetIterationTime(3);
    }
    Report(state, m);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Rankings against the bare layer sending the same body, copied and shared: after a warm-up of
// each, rounds of 1 s each, taken in turn (the order moved by one every round, so none is
// always first), so that the machine's load, shared with others' builds, falls on all three
// alike. Medians over the rounds (BRICKMOOR_BENCH_ROUNDS, 7 by default), and the median, lowest
// and highest of each round's ratio.
void VersusBare(benchmark::State& state) {
    Deployment& d = For(Kind::Sqlite);
    if (!d.port || !d.barePort || !d.bareSharedPort) return state.SkipWithError("no server");
    const int rounds =
        std::getenv("BRICKMOOR_BENCH_ROUNDS") ? std::atoi(std::getenv("BRICKMOOR_BENCH_ROUNDS")) : 7;
    const int ports[] = {d.port, d.bareSharedPort, d.barePort};
    std::vector<double> rate[3], p99[3], ratioShared, ratioCopied;
    double loadBefore = LoadAverage();
    for (auto _ : state) {
        for (int port : ports) Measure(port, false, 1);  // warm-up
        for (int r = 0; r < rounds; ++r) {
            Measured m[3];
            for (int i = 0; i < 3; ++i) m[(r + i) % 3] = Measure(ports[(r + i) % 3], false, 1);
            for (int i = 0; i < 3; ++i) rate[i].push_back(m[i].perSecond), p99[i].push_back(m[i].p99);
            ratioShared.push_back(m[0].perSecond / m[1].perSecond);
            ratioCopied.push_back(m[0].perSecond / m[2].perSecond);
        }
        state.SetIterationTime(3.0 * (rounds + 1));
    }
    const char* names[] = {"rankings", "bare_shared", "bare_copied"};
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string(names[i]) + "_per_s"] = Median(rate[i]);
        state.counters[std::string(names[i]) + "_p99_ms"] = Median(p99[i]);
    }
    for (auto [name, ratios] : {std::pair{"x_shared", &ratioShared}, std::pair{"x_copied", &ratioCopied}}) {
        state.counters[name] = Median(*ratios);
        state.counters[std::string(name) + "_min"] = *std::min_element(ratios->begin(), ratios->end());
        state.counters[std::string(name) + "_max"] = *std::max_element(ratios->begin(), ratios->end());
    }
    state.counters["load_avg_before"] = loadBefore;
    state.counters["load_avg_after"] = LoadAverage();
}

// Idle sockets and slow senders held open while the 32 clients measure. The server is the program
// on the same store, on the same two CPUs: one process cannot hold both ends of 10 000 sockets.
void Crowd(benchmark::State& state) {
    Deployment& d = For(Kind::Sqlite);
    if (!d.port) return state.SkipWithError("no server");
    cpu_set_t two = Cpus(0, 2), all = Cpus(0, CPU_SETSIZE);
    sched_setaffinity(0, sizeof(two), &two);
    server_tests::ServerProgram program({"--port", "0", "--threads", std::to_string(kServerThreads),
                                         "--store", "sqlite:" + (d.dir / "scores.db").string()});
    sched_setaffinity(0, sizeof(all), &all);
    const std::string line = program.ReadLine(std::chrono::minutes(2)), prefix = "listening on 127.0.0.1:";
    if (!line.starts_with(prefix)) return state.SkipWithError("the server program did not start");
    const int port = std::stoi(line.substr(prefix.size()));
    std::vector<int> idle, slow;
    for (int i = 0; i < kIdle; ++i)
        if (int fd = server::testkit::ConnectLoopback(port); fd >= 0) idle.push_back(fd);
    for (int i = 0; i < kIdle / 100; ++i)
        if (int fd = server::testkit::ConnectLoopback(port); fd >= 0) slow.push_back(fd);
    std::atomic<bool> stop = false;
    std::thread dribbler([&] {
        const std::string request = "GET /api/vexbrook/tour/" + kKey + " HTTP/1.1\r\nHost: x\r\n\r\n";
        for (std::size_t at = 0; !stop; at = (at + 1) % request.size()) {
            for (int fd : slow) send(fd, request.data() + at, 1, MSG_NOSIGNAL);
            for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    Measure(port, false, 2);  // until the server has taken every connection in and warmed up
    state.counters["idle_open"] = double(idle.size());
    state.counters["slow_open"] = double(slow.size());
    Measured m;
    for (auto _ : state) {
        m = Measure(port, false, 3);
        state.SetIterationTime(3);
    }
    Report(state, m);
    stop = true;
    dribbler.join();
    for (int fd : idle) close(fd);
    for (int fd : slow) close(fd);
}

long StatusKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    return 0;
}

// Many players in SQLite, then the program on them, as an operator would start it.
void Startup(benchmark::State& state) {
    const char* big = std::getenv("BRICKMOOR_BENCH_BIG");
    if (!big) return state.SkipWithError("set BRICKMOOR_BENCH_BIG=players to run");
    const int players = std::atoi(big);
    std::string pattern = (std::filesystem::temp_directory_path() / "brickmoor-bench-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(pattern.data());
    const std::string location = "sqlite:" + (dir / "scores.db").string();
    {
        auto store = server::StoreAddress::Open(location);
        if (!store || !store->Import(Population(players))) return state.SkipWithError("cannot populate");
    }
    for (auto _ : state) {
        auto start = Clock::now();
        server_tests::ServerProgram program({"--port", "0", "--store", location});
        std::string line = program.ReadLine(std::chrono::minutes(5));
        const std::string prefix = "listening on 127.0.0.1:";
        if (!line.starts_with(prefix)) return state.SkipWithError("the server did not start");
        httplib::Client client("127.0.0.1", std::stoi(line.substr(prefix.size())));
        auto res = client.Get(RankingPath(players / 2));
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!res || res->status != 200) return state.SkipWithError("no ranking");
        state.counters["players"] = players;
        state.counters["answers_after_s"] = seconds;
        state.counters["rss_mb"] = double(StatusKb(program.pid(), "VmRSS")) / 1024;
        state.counters["peak_rss_mb"] = double(StatusKb(program.pid(), "VmHWM")) / 1024;
        state.counters["bytes_per_player"] = double(StatusKb(program.pid(), "VmRSS")) * 1024 / players;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK_CAPTURE(Ranking, sqlite, Kind::Sqlite)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ranking, postgresql, Kind::Postgres)
    ->Iterations(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Handler, ranking, false)->Unit(benchmark::kNanosecond)->Threads(1)->Threads(2);
BENCHMARK_CAPTURE(Handler, bare, true)->Unit(benchmark::kNanosecond);
BENCHMARK(VersusBare)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Crowd)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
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
BENCHMARK(Startup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
