/*
 * Runs a score server inside the test process and talks to it over real HTTP on a loopback port.
 * The constructor and Restart share one path: stop, start on the same store location, then make a
 * new client for the port that came back. Post and Get hand over the raw result, while PostOk,
 * Ranking and Window also record a test failure unless the status is 200.
 */
#include "TestServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace server_tests {

std::string Body(int uid, const std::string& name, int classic, int speed, int tournament) {
    return fmt::format(
        R"({{"uid":{},"uname":"{}","best_score_classic":{},"best_score_speed":{},"tournament_score":{},)"
        R"("tournament_score_result":0,"position":-1}})",
        uid, name, classic, speed, tournament);
}

TestServer::TestServer(std::string location, server::ServerOptions options)
    : location_(std::move(location)), options_(std::move(options)) {
    // Replaces whatever clock the caller's options held. The lambda shares ownership of the time,
    // so the server sees each SetTime and Advance, and the clock carries on across a restart.
    options_.clock = [now = now_] { return now->load(); };
    Restart();
}

void TestServer::Restart() {
    server_.Stop();
    // Port 0 lets the system pick a free port, so a restart may move the server and the client
    // must be made anew. A failed start leaves 0 here, which started() reports as false.
    port_ = server_.Start("127.0.0.1", 0, location_, options_).value_or(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_connection_timeout(5);
    client_->set_read_timeout(10);
}

httplib::Result TestServer::Post(const std::string& body) {
    return client_->Post("/api/vexbrook/" + kKey, body, "application/json");
}

httplib::Result TestServer::Get(const std::string& path) {
    return client_->Get("/api/vexbrook/" + path + kKey);
}

std::string TestServer::PostOk(const std::string& body) {
    auto res = Post(body);
    EXPECT_TRUE(res && res->status == 200) << body;
    return res ? res->body : "";
}

std::string TestServer::Ranking(const std::string& column, int limit, int uid) {
    auto res = Get(fmt::format("{}/{}/{}/", column, limit, uid));
    EXPECT_TRUE(res && res->status == 200);
    return res ? res->body : "";
}

std::string TestServer::Window() {
    auto res = Get("tour/");
    EXPECT_TRUE(res && res->status == 200);
    return res ? res->body : "";
}

int TestServer::Register() {
    // With exceptions off, a reply that is not JSON parses to a discarded value, which is no
    // object, so the answer is -1.
    auto reply = nlohmann::json::parse(PostOk(Body(-1, "Player")), nullptr, false);
    return reply.is_object() ? reply.value("uid", -1) : -1;
}

}  // namespace server_tests
