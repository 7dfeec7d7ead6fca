// A server killed outright (kill -9) in the middle of a write load loses nothing it acknowledged.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerProgram.h"
#include "TestServer.h"
#include "support/EngineFixture.h"

namespace server_tests {
namespace {

using namespace std::chrono_literals;

int PortOf(ServerProgram& program) {
    const std::string line = program.ReadLine(20s), prefix = "listening on 127.0.0.1:";
    return line.starts_with(prefix) ? std::stoi(line.substr(prefix.size())) : 0;
}

TEST(CrashTest, NothingAcknowledgedIsLostToAKill) {
    testing_support::TempDir dir;
    // Port 0 lets the system pick a free port, so it is read anew after each start. Both servers
    // get the same database file.
    const std::vector<std::string> args{"--port", "0", "--store", "sqlite:" + (dir.path() / "s.db").string()};
    constexpr int kClients = 8, kKillAfter = 200;
    // Each client thread writes only its own elements and the vectors never grow, so no lock is
    // needed; they are read after the join.
    std::vector<int> uids(kClients, -1), acknowledged(kClients, 0);
    {
        ServerProgram program(args);
        const int port = PortOf(program);
        // Checked before any thread starts, since a failed ASSERT returns at once and destroying
        // an unjoined std::thread ends the process.
        ASSERT_GT(port, 0);
        std::atomic<int> total = 0;
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                auto reg = client.Post("/api/vexbrook/" + kKey, Body(-1, "Crash"), "application/json");
                if (!reg || reg->status != 200) return;
                uids[c] = nlohmann::json::parse(reg->body)["uid"];
                for (int score = 1;; ++score) {  // until the server is gone
                    auto res = client.Post("/api/vexbrook/" + kKey, Body(uids[c], "Crash", score),
                                           "application/json");
                    // No reply at all: this score may or may not have been stored, so it does not
                    // count as acknowledged.
                    if (!res) return;
                    if (res->status == 200) acknowledged[c] = score;
                    ++total;
                }
            });
        // Wait returns -1 while the server runs, which paces the loop at 10 ms and ends it if the
        // server exits early.
        while (total < kKillAfter && program.Wait(10ms) < 0) {
        }
        program.Signal(SIGKILL);
        for (auto& t : clients) t.join();
    }
    ServerProgram again(args);
    const int port = PortOf(again);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    for (int c = 0; c < kClients; ++c) {
        ASSERT_GE(uids[c], 0);
        auto res = client.Get("/api/vexbrook/best_score_classic/1/" + std::to_string(uids[c]) + "/" + kKey);
        ASSERT_TRUE(res && res->status == 200);
        // At least, not equal: if 25 was acknowledged and 26 was stored but its reply was lost, 26
        // is fine, while 24 is a loss.
        EXPECT_GE(nlohmann::json::parse(res->body)["my_index"][0]["best_score_classic"].get<int>(),
                  acknowledged[c])
            << "client " << c;
    }
}

}  // namespace
}  // namespace server_tests
