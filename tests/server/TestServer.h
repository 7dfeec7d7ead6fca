#pragma once
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "server/AccessKey.h"
#include "server/ScoreServer.h"

namespace server_tests {

inline const std::string kKey(server::AccessKey::kDefault);
// 2024-03-05 13:20:00 UTC, a Tuesday.
inline constexpr std::int64_t kTuesday = 1709596800;
inline constexpr std::int64_t kTuesdayAfternoon = kTuesday + 13 * 3600 + 20 * 60;

// A POST body byte for byte as the game's client writes it.
std::string Body(int uid, const std::string& name, int classic = 0, int speed = 0, int tournament = 0);

// A score server on a loopback port with a clock the test moves, and a client for it.
class TestServer {
public:
    explicit TestServer(std::string location, server::ServerOptions options = {});
    // Stops and starts again on the same store.
    void Restart();
    void Stop() { server_.Stop(); }

    void SetTime(std::int64_t epoch) { now_->store(epoch); }
    void Advance(std::int64_t seconds) { now_->fetch_add(seconds); }

    httplib::Result Post(const std::string& body);
    // GET of "/api/vexbrook/" + path + key.
    httplib::Result Get(const std::string& path);
    // The reply's body, expecting 200.
    std::string Ranking(const std::string& column, int limit, int uid);
    std::string Window();
    // Registers "Player" and answers the new id.
    int Register();
    std::string PostOk(const std::string& body);

    int port() const { return port_; }
    bool started() const { return port_ > 0; }

private:
    std::string location_;
    server::ServerOptions options_;
    std::shared_ptr<std::atomic<std::int64_t>> now_ =
        std::make_shared<std::atomic<std::int64_t>>(kTuesdayAfternoon);
    server::ScoreServer server_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace server_tests
