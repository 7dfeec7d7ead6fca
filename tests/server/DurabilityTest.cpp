// What is acknowledged stays: under load, across restarts, and with several server processes on
// one database. Run against every store kind.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "StoreKinds.h"
#include "TestServer.h"

namespace server_tests {
namespace {

using nlohmann::json;

class DurabilityTest : public StoreKindTest {
protected:
    // The limit of 1 keeps the list short, since my_index is filled whether or not the asker is in
    // the list. It is an array, so callers take element 0.
    static json Me(TestServer& server, int uid) {
        return json::parse(server.Ranking("best_score_classic", 1, uid))["my_index"];
    }
    // Every ranking and the window, as the client would read them.
    static std::vector<std::string> Everything(TestServer& server, int asker) {
        // The window text carries currentEpochTime, so two snapshots can only be equal if the
        // server's clock was not moved between them.
        std::vector<std::string> out{server.Window()};
        for (const char* column :
             {"best_score_classic", "best_score_speed", "tournament_score", "tournament_score_result"})
            out.push_back(server.Ranking(column, 1000, asker));
        return out;
    }
};

TEST_P(DurabilityTest, EveryWriteAcknowledgedUnderLoadIsStored) {
    const std::string location = NewStoreAddress();
    TestServer server(location);
    ASSERT_TRUE(server.started());
    constexpr int kClients = 32;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sized before the threads start, and each client writes only its own element, so no lock is
    // needed. The main thread reads them after the joins.
    std::vector<int> uids(kClients, -1), acknowledged(kClients, 0), sent(kClients, 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_read_timeout(30);
            auto post = [&](int uid, int score) {
                return client.Post("/api/vexbrook/" + kKey, Body(uid, "Load " + std::to_string(c), score),
                                   "application/json");
            };
            auto reg = post(-1, 0);
            // The uid stays -1 here, which the main thread reports after the join.
            if (!reg || reg->status != 200) return;
            uids[c] = json::parse(reg->body)["uid"];
            while (std::chrono::steady_clock::now() < end) {
                // Counted before the post, so a write whose reply gets lost still raises the upper
                // bound checked below.
                int score = ++sent[c];
                auto res = post(uids[c], score);
                // Scores rise by one with each post, so the last acknowledged score stands for all
                // earlier ones: if 7 got no answer and 8 did, 8 is what must be stored.
                if (res && res->status == 200 && json::parse(res->body)["best_score_classic"] == score)
                    acknowledged[c] = score;
                if (score % 4 == 0)
                    client.Get("/api/vexbrook/best_score_classic/100/" + std::to_string(uids[c]) + "/" +
                               kKey);
            }
        });
    }
    for (auto& t : clients) t.join();

    int total = 0;
    // The first pass asks the server that took the load, the second the one restarted from the
    // store.
    for (int restart = 0; restart < 2; ++restart) {
        for (int c = 0; c < kClients; ++c) {
            ASSERT_GE(uids[c], 0) << "client " << c << " could not register";
            auto me = Me(server, uids[c]);
            ASSERT_EQ(me.size(), 1u);
            int stored = me[0]["best_score_classic"];
            // A write may be stored although its reply never arrived, so the stored score can lie
            // above the acknowledged one, but not above the last one sent.
            EXPECT_GE(stored, acknowledged[c]) << "client " << c;
            EXPECT_LE(stored, sent[c]);
            total += acknowledged[c];
        }
        server.Restart();  // and it is all in the store too
    }
    // The total is summed in both passes, so 32 clients need more than 64, that is, more than one
    // acknowledged score each on average.
    EXPECT_GT(total, 2 * kClients);  // the load did happen
}

TEST_P(DurabilityTest, ARestartKeepsEverythingAndRollsAWindowOverOnce) {
    const std::string location = NewStoreAddress();
    TestServer server(location);
    for (int i = 1; i <= 6; ++i) {
        int uid = server.Register();
        // Only odd players get a tournament total: P1 posts 100, 600 and 10, P2 posts 200, 500 and
        // 0.
        server.PostOk(Body(uid, "P" + std::to_string(i), i * 100, 700 - i * 100, i % 2 ? i * 10 : 0));
    }
    server.Advance(86400);
    // The snapshot now holds both sides of a roll: the first window's totals as results, and P2's
    // 55 as a running total.
    server.PostOk(Body(2, "P2", 0, 0, 55));
    auto before = Everything(server, 3);
    server.Restart();
    ASSERT_TRUE(server.started());
    EXPECT_EQ(Everything(server, 3), before);

    server.Advance(86400);  // the window of the 55 ends while the server runs ...
    auto results = server.Ranking("tournament_score_result", 100, 2);
    // A second roll would replace the 55 with the new window's empty total.
    server.Restart();  // ... and a restart in the next window does not roll it again
    EXPECT_EQ(server.Ranking("tournament_score_result", 100, 2), results);
    EXPECT_EQ(json::parse(results)["my_index"][0]["tournament_score_result"], 55);
}

// Two servers on one database stand for two processes behind a load balancer.
TEST_P(DurabilityTest, ProcessesOnOneDatabaseSeeEachOthersWritesAtOnce) {
    const std::string location = NewStoreAddress();
    // Both are open before the first write, so neither can have learnt the other's players while
    // starting.
    TestServer a(location), b(location);
    ASSERT_TRUE(a.started() && b.started());
    int first = a.Register(), second = b.Register();
    EXPECT_NE(first, second);
    a.PostOk(Body(first, "From A", 400, 0, 90));
    EXPECT_EQ(Me(b, first)[0]["best_score_classic"], 400);  // a write acknowledged by A shows on B
    b.PostOk(Body(second, "From B", 800, 0, 120));
    EXPECT_EQ(Me(a, second)[0]["position"], 1);

    std::vector<std::thread> writers;
    // Two threads on each server register 4 * 20 = 80 players, besides the two above.
    for (TestServer* s : {&a, &b, &a, &b})
        writers.emplace_back([s] {
            for (int i = 0; i < 20; ++i) s->Register();
        });
    for (auto& t : writers) t.join();
    // The 80 new players have no score and are not ranked.
    EXPECT_EQ(json::parse(b.Ranking("best_score_classic", 1000, -1))["list"].size(), 2u);
    EXPECT_EQ(json::parse(a.PostOk(Body(-1, "Last")))["uid"], 83);  // 82 ids before, none twice

    // Each server has its own clock, so both are moved. The totals 90 and 120 must become results
    // once, not once per server.
    for (TestServer* s : {&a, &b}) s->Advance(86400);
    auto results = a.Ranking("tournament_score_result", 100, first);
    EXPECT_EQ(b.Ranking("tournament_score_result", 100, first), results);
    EXPECT_EQ(json::parse(results)["list"].size(), 2u);
}

BRICKMOOR_ALL_STORE_KINDS(DurabilityTest);

}  // namespace
}  // namespace server_tests
