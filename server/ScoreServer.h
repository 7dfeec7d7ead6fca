#pragma once
#include <memory>
#include <optional>
#include <string>

#include "server/ServerOptions.h"

namespace server {

class HttpApi;
class HttpServer;
class ScoreService;

// The score server in-process: the game embeds it, the `brickmoor-server` program wraps it.
//
//   server::ScoreServer scores;
//   auto port = scores.Start("127.0.0.1", 0, "sqlite:" + (dataDir / "scores.db").string(), {});
//   if (port) url = "http://127.0.0.1:" + std::to_string(*port);
class ScoreServer {
public:
    ScoreServer();
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Opens and reads the store, then listens; answers the bound port (`port` 0 picks a free
    // one), or none when it cannot start (logged).
    std::optional<int> Start(const std::string& address, int port, const std::string& storeAddress,
                             ServerOptions options = {});
    // Stops listening, finishes the requests in progress and closes the store. Safe to repeat.
    void Stop();
    bool running() const { return http_ != nullptr; }

private:
    std::unique_ptr<ScoreService> service_;
    std::unique_ptr<HttpApi> api_;
    std::unique_ptr<HttpServer> http_;
};

}  // namespace server
