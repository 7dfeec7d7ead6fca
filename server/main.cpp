// brickmoor-server: the score server on its own, for a real deployment.
#include <pthread.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "server/ScoreServer.h"
#include "server/ServerLog.h"
#include "server/StoreAddress.h"

namespace {

// What the command line fills in. An empty `importFrom` means serve; `tournamentStart` stays a
// text here and becomes minutes only in Serve.
struct Settings {
    std::string address = "127.0.0.1";
    int port = 8080;
    std::string store = "sqlite:brickmoor-scores.db";
    std::string importFrom;
    std::string tournamentStart = "00:00";
    server::ServerOptions options;
};

// Binds each option to a field of `s` by reference, so `s` must outlive the parsing of `app`. The
// defaults shown in the help are the values the fields hold at this moment.
void Describe(CLI::App& app, Settings& s) {
    app.description(
        "The Brickmoor score server: leaderboards and the daily tournament over HTTP.\n"
        "It stops cleanly on SIGINT and SIGTERM.");
    app.add_option("--address", s.address, "Address to listen on")->capture_default_str();
    app.add_option("--port", s.port,
                   "Port to listen on; 0 picks a free one. The first line of standard "
                   "output is always \"listening on ADDRESS:PORT\"")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--store", s.store,
                   "Where the players are kept: sqlite:PATH (one machine) or a PostgreSQL "
                   "URI postgresql://user@host:port/database (several server processes)")
        ->capture_default_str();
    app.add_option("--access-key", s.options.accessKey,
                   "The key every request ends with (letters and digits); "
                   "better given in the environment than on the command line")
        ->envname("BRICKMOOR_ACCESS_KEY")
        ->check([](const std::string& key) {
            // For CLI11 an empty text means the value is accepted; any other text is the error
            // shown to the user.
            return server::AccessKey::Valid(key) ? "" : "letters and digits only";
        });
    app.add_option("--tournament-start", s.tournamentStart,
                   "Daily start of the tournament window, HH:MM in UTC")
        ->capture_default_str()
        ->check([](const std::string& t) {
            return server::TournamentSchedule::ParseStart(t) ? "" : "not HH:MM";
        });
    app.add_option("--tournament-hours", s.options.tournamentHours,
                   "Length of the window in hours; 0: no tournament")
        ->capture_default_str()
        ->check(CLI::Range(0, 24));
    app.add_option("--threads", s.options.threads,
                   "Threads that serve the connections (the cores by default); as many again "
                   "run the writes. Open connections cost no thread")
        ->capture_default_str()
        ->check(CLI::Range(1, 4096));
    app.add_option("--max-connections", s.options.limits.maxConnections,
                   "Connections open at once; more are closed at once and logged")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000000));
    app.add_option("--import-from", s.importFrom,
                   "Copy every player from this store into --store (which must be "
                   "empty), then exit; e.g. to move from SQLite to PostgreSQL");
}

// Copies one store into another and returns the exit code of the process. The target is not opened
// unless the source could be.
int Import(const Settings& s) {
    auto from = server::StoreAddress::Open(s.importFrom);
    auto to = from ? server::StoreAddress::Open(s.store) : nullptr;
    // The state is empty when either store failed to open, so the single test below also
    // guarantees that `to` is there before it is used.
    auto state = to ? from->ReadSince(0) : std::nullopt;
    if (!state || !to->Import(*state)) {
        server::ServerLog::Error("import failed; the target is unchanged");
        return 1;
    }
    server::ServerLog::Infof("imported {} players from {} into {}", state->players.size(),
                             server::StoreAddress::Describe(s.importFrom),
                             server::StoreAddress::Describe(s.store));
    return 0;
}

// Each connection is a file descriptor; the usual soft limit of 1024 would cap them long before
// --max-connections does.
void AllowConnections(std::size_t connections) {
    constexpr rlim_t kSpare = 256;  // the store, the log, the listening socket
    rlimit limit{};
    // A limit that is already high enough is never lowered; an unlimited one compares as the
    // largest number and returns here as well.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= connections + kSpare) return;
    // Without extra rights a process can raise its soft limit only up to the hard one. For 10000
    // connections the aim is 10256; with a hard limit of 4096 it becomes 4096 and the warning
    // below follows.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, connections + kSpare);
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < connections)
        server::ServerLog::Warningf(
            "score server: this process may open only {} files, fewer than --max-connections {}; "
            "raise the limit (ulimit -n, LimitNOFILE=)",
            limit.rlim_cur, connections);
}

// Runs the server until a stop signal arrives and returns the exit code: 1 when it could not
// start, 0 after an orderly stop.
int Serve(Settings& s) {
    // The signals are taken by this thread only, so they are blocked before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so none of them is interrupted by the two signals. One that
    // arrives while the server is still starting stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The option's check has already refused any given text that ParseStart cannot read, which is
    // why the result is used without a test. "06:30" gives 390.
    s.options.tournamentStartMinute = *server::TournamentSchedule::ParseStart(s.tournamentStart);
    AllowConnections(s.options.limits.maxConnections);
    server::ScoreServer scores;
    auto port = scores.Start(s.address, s.port, s.store, s.options);
    if (!port) return 1;
    // Prints the port that Start returned, not the one asked for: with --port 0 only this line
    // tells a caller where to connect.
    std::printf("listening on %s:%d\n", s.address.c_str(), *port);
    // Output into a pipe or file is buffered in blocks, so without the flush a waiting parent
    // process would not see the line.
    std::fflush(stdout);
    int signal = 0;
    // Blocks this thread until one of the signals is pending; sigwait needs them blocked
    // beforehand, as done above.
    sigwait(&stopSignals, &signal);
    server::ServerLog::Infof("score server: stopping on signal {}", signal);
    scores.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"brickmoor-server"};
    Settings settings;
    Describe(app, settings);
    // Returns from main by itself on a bad option or after --help, so the line below runs only
    // with checked settings.
    CLI11_PARSE(app, argc, argv);
    return settings.importFrom.empty() ? Serve(settings) : Import(settings);
}
