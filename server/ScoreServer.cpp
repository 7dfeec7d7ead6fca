/*
 * Runs a score server inside the calling process. Start opens the store, loads a service from it,
 * wraps that in HTTP handlers and leaves the rest to Listen, which binds the port and runs the
 * accept loop on its own thread. Start returns only once that loop runs or has failed. Stop takes
 * the layers down in reverse, because the handlers work on the service and the HTTP server calls
 * the handlers.
 */
#include "server/ScoreServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>

#include "engine/core/Log.h"
#include "server/HttpApi.h"
#include "server/StoreAddress.h"

namespace server {
namespace {
constexpr int kBacklog = 1024;
constexpr std::size_t kRequestsPerConnection = 10000;

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

ScoreServer::ScoreServer() = default;

ScoreServer::~ScoreServer() {
    Stop();
}

std::optional<int> ScoreServer::Start(const std::string& address, int port, const std::string& storeAddress,
                                      ServerOptions options) {
    if (running()) {
        engine::Log::Warning("score server: already running");
        return std::nullopt;
    }
    if (!AccessKey::Valid(options.accessKey)) {
        engine::Log::Error("score server: the access key must be letters and digits; not starting");
        return std::nullopt;
    }
    engine::Log::AddSecret(options.accessKey);
    auto store = StoreAddress::Open(storeAddress);
    if (!store) return std::nullopt;
    TournamentSchedule schedule(options.tournamentStartMinute, options.tournamentHours);
    auto service = std::make_unique<ScoreService>(std::move(store), schedule,
                                                  options.clock ? options.clock : EpochClock(SystemSeconds));
    // Loaded while still a local: a failed read leaves the members untouched, so running() stays
    // false and Start can be tried again.
    if (!service->Load()) return std::nullopt;
    service_ = std::move(service);
    api_ = std::make_unique<HttpApi>(*service_, AccessKey(options.accessKey));
    auto bound = Listen(address, port, options.threads);
    // Listen sets http_ before it binds, so without this Stop a failed start would leave running()
    // true and block the next one.
    if (!bound)
        Stop();
    else
        engine::Log::Infof("score server: listening on {}:{}, store {}", address, *bound,
                           StoreAddress::Describe(storeAddress));
    return bound;
}

std::optional<int> ScoreServer::Listen(const std::string& address, int port, int threads) {
    http_ = std::make_unique<httplib::Server>();
    // Zero or a negative count becomes one thread.
    std::size_t poolSize = std::size_t(std::max(threads, 1));
    http_->new_task_queue = [poolSize] { return new httplib::ThreadPool(poolSize); };
    http_->set_keep_alive_max_count(kRequestsPerConnection);
    http_->set_tcp_nodelay(true);
    // The library calls this on the socket before binding it. Keeping the descriptor is what
    // allows the second listen call below.
    http_->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        listenSocket_ = socket;
    });
    api_->Install(*http_);
    // The two calls report differently, a port number against a bool, so both are brought to "port
    // or -1": a taken port 8080 gives -1.
    int bound =
        port == 0 ? http_->bind_to_any_port(address) : (http_->bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        engine::Log::Errorf("score server: cannot listen on {}:{}", address, port);
        return std::nullopt;
    }
    // The HTTP library listens with a backlog of 5; many clients connecting at once would see
    // their connections dropped and retried a second later.
    ::listen(listenSocket_, kBacklog);
    // An earlier run leaves this true, and the wait below would then take the new listener for a
    // failed one.
    listenerEnded_ = false;
    // The raw pointer stays valid because Stop joins this thread before it resets http_.
    listener_ = std::thread([this, http = http_.get()] {
        http->listen_after_bind();
        listenerEnded_ = true;
    });
    // Stop() must not come before the listening loop has begun, or it would miss it.
    while (!http_->is_running() && !listenerEnded_) std::this_thread::yield();
    if (!listenerEnded_) return bound;
    engine::Log::Errorf("score server: cannot listen on {}:{}", address, bound);
    return std::nullopt;
}

void ScoreServer::Stop() {
    if (http_) http_->stop();
    if (listener_.joinable()) listener_.join();
    http_.reset();
    api_.reset();
    service_.reset();
}

}  // namespace server
