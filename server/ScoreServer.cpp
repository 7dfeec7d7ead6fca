/*
 * Builds the server from the store upwards and takes it down in reverse. The service is made on
 * the store, the API refers to the service and the HTTP server to the API, so each must outlive
 * the next. The HTTP server's presence marks the whole as running, and it starts to listen after
 * the store has been read.
 */
#include "server/ScoreServer.h"

#include <boost/asio/ip/address.hpp>

#include <chrono>

#include "server/HttpApi.h"
#include "server/HttpServer.h"
#include "server/ServerLog.h"
#include "server/StoreAddress.h"

namespace server {
namespace {

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Text that is not an IP address, a host name included, fails to parse and counts as not loopback.
bool Loopback(const std::string& address) {
    boost::system::error_code ec;
    auto ip = boost::asio::ip::make_address(address, ec);
    return !ec && ip.is_loopback();
}

}  // namespace

ScoreServer::ScoreServer() = default;

ScoreServer::~ScoreServer() {
    Stop();
}

std::optional<int> ScoreServer::Start(const std::string& address, int port, const std::string& storeAddress,
                                      ServerOptions options) {
    if (running()) {
        ServerLog::Warning("score server: already running");
        return std::nullopt;
    }
    if (!AccessKey::Valid(options.accessKey)) {
        ServerLog::Error("score server: the access key must be letters and digits; not starting");
        return std::nullopt;
    }
    ServerLog::Hide(options.accessKey);
    auto store = StoreAddress::Open(storeAddress);
    if (!store) return std::nullopt;
    TournamentSchedule schedule(options.tournamentStartMinute, options.tournamentHours);
    auto service = std::make_unique<ScoreService>(std::move(store), schedule,
                                                  options.clock ? options.clock : EpochClock(SystemSeconds));
    // The service moves into the member only after a successful load, so a failure here leaves
    // nothing behind to stop.
    if (!service->Load()) return std::nullopt;
    service_ = std::move(service);
    api_ = std::make_unique<HttpApi>(*service_, AccessKey(options.accessKey));
    http_ = std::make_unique<HttpServer>(*api_, options.limits, options.threads);
    auto bound = http_->Listen(address, port);
    if (!bound) {
        // http_ is already set here, so without Stop running() would stay true and a later Start
        // would be refused.
        Stop();
        return std::nullopt;
    }
    ServerLog::Infof("score server: listening on {}:{} with {} threads, store {}", address, *bound,
                     options.threads, StoreAddress::Describe(storeAddress));
    // The game's own loopback server is fine with the key the game ships with; anything that
    // others can reach is not.
    if (options.accessKey == AccessKey::kDefault && !Loopback(address))
        ServerLog::Warningf(
            "score server: WARNING: {} is reachable beyond this machine and uses the built-in access key, "
            "which ships inside the game and is public; set --access-key or BRICKMOOR_ACCESS_KEY",
            address);
    return bound;
}

void ScoreServer::Stop() {
    // Requests use api_ and service_, so the HTTP server is stopped before either goes. The null
    // check lets the destructor repeat this.
    if (http_) http_->Stop();
    http_.reset();
    api_.reset();
    service_.reset();
}

}  // namespace server
