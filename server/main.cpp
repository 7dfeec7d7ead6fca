// brickmoor-server: the score server on its own, for a real deployment.
#include <pthread.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "engine/core/Log.h"
#include "server/ScoreServer.h"
#include "server/StoreAddress.h"

namespace {

// Filled by the option parser, which starts from these defaults. The tournament start stays text
// here and becomes minutes only when the server starts.
struct Settings {
    std::string address = "127.0.0.1";
    int port = 8080;
    std::string store = "sqlite:brickmoor-scores.db";
    std::string importFrom;
    std::string tournamentStart = "00:00";
    server::ServerOptions options;
};

// The options keep references to the members of `s`, so it must outlive the parse.
// capture_default_str takes the value a member has at that moment, so defaults have to be set
// before this call.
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
    // The environment variable is used when the option is not on the command line. The default is
    // not captured, so the help text does not show it.
    app.add_option("--access-key", s.options.accessKey,
                   "The key every request ends with (letters and digits); "
                   "better given in the environment than on the command line")
        ->envname("BRICKMOOR_ACCESS_KEY")
        ->check([](const std::string& key) {
            // A validator returns an empty text to accept the value and a reason to refuse it.
            return server::AccessKey::Valid(key) ? "" : "letters and digits only";
        });
    app.add_option("--tournament-start", s.tournamentStart,
                   "Daily start of the tournament window, HH:MM in UTC")
        ->capture_default_str()
        ->check([](const std::string& t) {
            // Serve dereferences the same conversion without a test and relies on this check.
            return server::TournamentSchedule::ParseStart(t) ? "" : "not HH:MM";
        });
    app.add_option("--tournament-hours", s.options.tournamentHours,
                   "Length of the window in hours; 0: no tournament")
        ->capture_default_str()
        ->check(CLI::Range(0, 24));
    app.add_option("--threads", s.options.threads, "Worker threads; each open connection holds one")
        ->capture_default_str()
        ->check(CLI::Range(1, 4096));
    app.add_option("--import-from", s.importFrom,
                   "Copy every player from this store into --store (which must be "
                   "empty), then exit; e.g. to move from SQLite to PostgreSQL");
}

// Copies in one pass: open the source, open the target, read the whole state, write it. Each step
// runs only if the one before succeeded, so a source that cannot be opened leaves the target
// unopened. The result is the exit code of the process.
int Import(const Settings& s) {
    auto from = server::StoreAddress::Open(s.importFrom);
    auto to = from ? server::StoreAddress::Open(s.store) : nullptr;
    auto state = to ? from->ReadSince(0) : std::nullopt;
    if (!state || !to->Import(*state)) {
        engine::Log::Error("import failed; the target is unchanged");
        return 1;
    }
    // Describe hides passwords in both locations before they are logged.
    engine::Log::Infof("imported {} players from {} into {}", state->players.size(),
                       server::StoreAddress::Describe(s.importFrom), server::StoreAddress::Describe(s.store));
    return 0;
}

int Serve(Settings& s) {
    // The signals are taken by this thread only, so they are blocked before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A signal that arrives while the server is still starting
    // stays pending and is picked up by sigwait below, so it is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    s.options.tournamentStartMinute = *server::TournamentSchedule::ParseStart(s.tournamentStart);
    server::ScoreServer scores;
    auto port = scores.Start(s.address, s.port, s.store, s.options);
    if (!port) return 1;
    // Prints the port that Start returned, not the setting, because with port 0 the number is
    // known only now.
    std::printf("listening on %s:%d\n", s.address.c_str(), *port);
    // Output to a pipe or file is held in a buffer; without the flush, a program waiting for this
    // line would not see it while the server runs.
    std::fflush(stdout);
    int signal = 0;
    // Blocks the main thread until a stop signal comes. It returns as an ordinary call, so the
    // shutdown below is free of the limits on signal handlers.
    sigwait(&stopSignals, &signal);
    engine::Log::Infof("score server: stopping on signal {}", signal);
    scores.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"brickmoor-server"};
    Settings settings;
    Describe(app, settings);
    // This macro returns from main by itself on a bad option or after printing the help, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    return settings.importFrom.empty() ? Serve(settings) : Import(settings);
}
