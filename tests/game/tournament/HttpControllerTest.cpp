/*
 * Drives HttpController against a small HTTP server that runs on loopback inside the test process,
 * and checks both what goes over the wire and what the callbacks are given. The fixture points the
 * client's base address at that server; a test then chooses the reply, sends a request and steps
 * engine frames until the answer has been delivered. The handler runs on the server's threads
 * while the test reads and sets the same state from its own, so one mutex covers that state. The
 * request count is read before a request is sent, because its rise is the proof that the request
 * arrived.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "game/data/HttpController.h"
#include "support/EngineFixture.h"

using Vexbrook::AllRankData;
using Vexbrook::GameMode;
using Vexbrook::HttpController;
using Vexbrook::TournamentTimeData;
using namespace std::chrono_literals;

namespace {

// The expected paths end in this when a test has made no access key setting, so it has to equal
// the key HttpController uses by default.
constexpr const char* kKey = "Hq4WzN7bKcV2pXe5TmYa8JdF3uGn6RsB9k";

// Has no behaviour of its own: it is the owner handed to each request, and its node can be
// destroyed or deactivated while an answer is still due.
class Host : public engine::Component {};

// The last request as the handler received it. It is copied whole under the lock, so a test cannot
// read a half-written one.
struct Seen {
    std::string method, path, body, contentType;
};

// A score server on loopback whose next reply the test chooses.
class FakeServer {
public:
    // The port is bound before the thread starts, so address() is valid as soon as the constructor
    // returns. The system picks a free port, which keeps test programs running side by side from
    // colliding.
    FakeServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            seen_ = {req.method, req.path, req.body, req.get_header_value("Content-Type")};
            // Counted before the wait below, so a test can see that a request has arrived while
            // its reply is still held back.
            ++requests_;
            // The wait gives up the mutex, so the test thread can still call requests(), Reply()
            // and Release() meanwhile. After 5 s the reply goes out even if nobody released it, so
            // a test that stops early does not block the server for good.
            released_.wait_for(lock, 5s, [this] { return !hold_; });
            // Status and body are read after the wait, so a Reply() made while the request is held
            // still decides the answer.
            res.status = status_;
            // An empty body is sent with no content and no content type at all, which is what the
            // 204 case uses.
            if (!body_.empty()) res.set_content(body_, "application/json");
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // At most 500 sleeps of 1 ms, so that the server is normally up before the first request
        // and the destructor's stop() finds a running server to stop.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    ~FakeServer() {
        // A handler still waiting would delay the end of the server's threads, and with it the
        // join.
        Release();
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Holds for every later request until the next call; before the first call the answer is 200
    // with an empty object.
    void Reply(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            hold_ = false;
        }
        // Woken after the lock is given up, so that a waiting handler can take the mutex straight
        // away.
        released_.notify_all();
    }
    Seen seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards the members below it, apart from the condition variable, which does its own locking.
    std::mutex mutex_;
    std::condition_variable released_;
    bool hold_ = false;
    int status_ = 200;
    std::string body_ = "{}";
    Seen seen_;
    int requests_ = 0;
};

}  // namespace

class HttpControllerTest : public testing_support::EngineTest {
protected:
    HttpControllerTest() {
        host_ = root()->CreateChild("host")->AddComponent<Host>();
        UseServer(server_.address());
    }
    ~HttpControllerTest() override {
        // The hook is set through a static call and so would outlive this fixture; clearing it
        // keeps one test's address from reaching the next.
        HttpController::SetEmbeddedServer({});
        // The client first: its kept-alive connections would hold the server's threads.
        engine_.reset();
    }

    void UseServer(const std::string& address) {
        engine().Single<engine::Settings>().Set(HttpController::BASE_ADDRESS_SETTING, address);
    }
    // Steps frames until done() holds, for at most 5 s of wall time.
    // A ranking request answered with this reply.
    std::optional<AllRankData> Ranking(int status, const std::string& body) {
        server_.Reply(status, body);
        // A separate flag, because the callback may bring no data: an empty result alone could not
        // tell an answer of none from no answer yet.
        bool answered = false;
        std::optional<AllRankData> got;
        HttpController::GetRequest(
            GameMode::CLASSIC, 1, host_,
            [&](std::optional<AllRankData> d) {
                answered = true;
                got = std::move(d);
            },
            100);
        // A fatal assertion needs a function returning void, so this one only records the failure.
        // After a timeout the result is empty too, but the test has then already failed.
        EXPECT_TRUE(StepUntil([&] { return answered; })) << status << " " << body;
        return got;
    }
    bool Quiet() { return engine().Single<engine::Http>().inFlight() == 0; }

    // Members of this class are destroyed before those of its base, which holds the engine; that
    // is why the destructor resets the engine by hand.
    FakeServer server_;
    Host* host_ = nullptr;
};

// The path is the board's name, the number of entries, the player's number and the key. Mode 9 is
// expected to fall back to the classic board, and the previous ranking to ask for 3 entries
// although the caller passes just -3. Most cases also pass an empty callback, which has to be
// accepted.
TEST_F(HttpControllerTest, RequestsUseTheUrlTemplatesExactly) {
    const std::string ranking = "/api/vexbrook/";
    struct Case {
        std::function<void(engine::Component*)> send;
        std::string method, path;
    } cases[] = {
        {[](auto* h) { HttpController::GetRequest(GameMode::CLASSIC, -1, h, {}, 100); }, "GET",
         ranking + "best_score_classic/100/-1/" + kKey},
        {[](auto* h) { HttpController::GetRequest(GameMode::SPEED, 42, h, {}, 100); }, "GET",
         ranking + "best_score_speed/100/42/" + kKey},
        {[](auto* h) { HttpController::GetRequest(GameMode::TOURNAMENT, 7, h, {}, 100); }, "GET",
         ranking + "tournament_score/100/7/" + kKey},
        {[](auto* h) { HttpController::GetRequest(static_cast<GameMode>(9), 7, h, {}, 5); }, "GET",
         ranking + "best_score_classic/5/7/" + kKey},
        {[](auto* h) { HttpController::GetPreviousTournamentRanking(-3, h, {}); }, "GET",
         ranking + "tournament_score_result/3/-3/" + kKey},
        {[](auto* h) { HttpController::GetTournamentStartTime(h, {}); }, "GET", ranking + "tour/" + kKey},
        {[](auto* h) { HttpController::PostRequest(AllRankData::RankData(-1, "Player"), h); }, "POST",
         ranking + kKey},
    };
    for (auto& c : cases) {
        const int before = server_.requests();
        c.send(host_);
        // The count rises on arrival, before the reply is out. Waiting for Quiet() as well ends
        // this exchange before the next case starts.
        ASSERT_TRUE(StepUntil([&] { return server_.requests() > before && Quiet(); })) << c.path;
        EXPECT_EQ(server_.seen().method, c.method);
        EXPECT_EQ(server_.seen().path, c.path);
    }
}

// Bodies are compared as text, so the order of members and the lack of spaces matter, not just the
// values.
TEST_F(HttpControllerTest, PostsSendTheRecordInMemberOrder) {
    // The constructor's overloads differ by count: two numbers after the name are the classic and
    // speed scores (900 and 40), a single one is the tournament score (5000). Position starts at
    // -1 in each.
    const std::pair<AllRankData::RankData, const char*> cases[] = {
        {AllRankData::RankData(-1, AllRankData::DEFAULT_NAME),
         R"({"uid":-1,"uname":"Player","best_score_classic":0,"best_score_speed":0,"tournament_score":0,)"
         R"("tournament_score_result":0,"position":-1})"},
        {AllRankData::RankData(17, "Ann", 900, 40),
         R"({"uid":17,"uname":"Ann","best_score_classic":900,"best_score_speed":40,"tournament_score":0,)"
         R"("tournament_score_result":0,"position":-1})"},
        {AllRankData::RankData(17, "Ann", 5000),
         R"({"uid":17,"uname":"Ann","best_score_classic":0,"best_score_speed":0,"tournament_score":5000,)"
         R"("tournament_score_result":0,"position":-1})"},
    };
    for (const auto& [record, body] : cases) {
        const int before = server_.requests();
        HttpController::PostRequest(record, host_);
        ASSERT_TRUE(StepUntil([&] { return server_.requests() > before && Quiet(); })) << body;
        EXPECT_EQ(server_.seen().contentType, "application/json");
        EXPECT_EQ(server_.seen().body, body);
    }
}

// The reply's 17 replaces the -1 that was sent, and the unknown member is ignored. A missing
// position reads as 0, not as the -1 a newly constructed record has.
TEST_F(HttpControllerTest, ARegistrationReplyIsTheStoredRecordWithDefaultsForWhatItLacks) {
    server_.Reply(200, R"({"uid":17,"uname":"Player","best_score_classic":900,"extra":true})");
    std::optional<AllRankData::RankData> stored;
    HttpController::PostRequest(AllRankData::RankData(-1, AllRankData::DEFAULT_NAME), host_,
                                [&](std::optional<AllRankData::RankData> d) { stored = d; });
    ASSERT_TRUE(StepUntil([&] { return stored.has_value(); }));
    EXPECT_EQ(stored->uid, 17);
    EXPECT_EQ(stored->uname, "Player");
    EXPECT_EQ(stored->best_score_classic, 900);
    EXPECT_EQ(stored->best_score_speed, 0);
    EXPECT_EQ(stored->position, 0);
}

TEST_F(HttpControllerTest, RankingRepliesAreReadWithDefaultsOrGiveNone) {
    auto full = Ranking(200, R"({"list":[{"uid":3,"uname":"Bo","best_score_classic":5000,"position":1},)"
                             R"({"uid":9}],"my_index":[{"uid":1,"uname":"Me","position":48}]})");
    ASSERT_TRUE(full);
    ASSERT_EQ(full->list.size(), 2u);
    EXPECT_EQ(full->list[0].uname, "Bo");
    EXPECT_EQ(full->list[0].best_score_classic, 5000);
    EXPECT_EQ(full->list[1].uid, 9);
    EXPECT_EQ(full->list[1].uname, "");
    EXPECT_EQ(full->list[1].position, 0);
    ASSERT_EQ(full->my_index.size(), 1u);
    EXPECT_EQ(full->my_index[0].position, 48);

    auto empty = Ranking(200, "{}");
    ASSERT_TRUE(empty) << "an empty object is an empty ranking, not none";
    EXPECT_TRUE(empty->list.empty());
    EXPECT_TRUE(empty->my_index.empty());

    // The body is fine in the first status cases, apart from the empty 204, so even 201 is refused
    // for its status. The rest arrive with 200 and fail on syntax or shape. 4294967296 is 2^32,
    // which an unchecked narrowing to 32 bits would turn into a believable 0.
    struct Case {
        int status;
        const char* body;
    } nones[] = {{204, ""},
                 {201, "{}"},
                 {500, "{}"},
                 {404, "{}"},
                 {200, "not json"},
                 {200, "[]"},
                 {200, R"({"list":3})"},
                 {200, R"({"list":[{"uid":"x"}]})"},
                 {200, R"({"list":[{"uid":4294967296}]})"},
                 {200, R"({"list":[)"}};
    for (auto& c : nones) EXPECT_FALSE(Ranking(c.status, c.body)) << c.status << " " << c.body;
}

TEST_F(HttpControllerTest, TournamentTimeCarriesTheScoreWithAndWithoutAReply) {
    // Both rounds send the same body, so the status alone decides whether a time is given; the
    // score has to come back either way.
    for (int status : {200, 500}) {
        server_.Reply(status, R"({"startEpochTime":100,"endEpochTime":-1,"currentEpochTime":150})");
        bool answered = false;
        std::optional<TournamentTimeData> time;
        int score = 0;
        HttpController::GetTournamentStartTime(4321, host_, [&](std::optional<TournamentTimeData> t, int s) {
            answered = true;
            time = t;
            score = s;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_EQ(score, 4321);
        EXPECT_EQ(time.has_value(), status == 200);
        if (time) {
            EXPECT_EQ(time->startEpochTime, 100);
            EXPECT_EQ(time->endEpochTime, -1);
            EXPECT_EQ(time->currentEpochTime, 150);
        }
    }
}

TEST_F(HttpControllerTest, NoCallbackOnceTheHostIsGoneOrDeactivated) {
    // A window's frames go on while the answer is on its way; so here, where the host goes meanwhile.
    engine().mainThread().SetHoldFrames(false);
    const std::pair<const char*, std::function<void(engine::Node*)>> cases[] = {
        {"destroyed", [](engine::Node* n) { engine::Destroy(n); }},
        {"deactivated", [](engine::Node* n) { n->SetActive(false); }},
    };
    for (const auto& [name, leave] : cases) {
        Host* host = root()->CreateChild(name)->AddComponent<Host>();
        server_.Hold();
        const int before = server_.requests();
        bool called = false;
        HttpController::GetTournamentStartTime(host, [&](auto) { called = true; });
        // The request must have reached the server before the host leaves; otherwise one that was
        // never sent would pass as well.
        ASSERT_TRUE(StepUntil([&] { return server_.requests() > before; })) << name;
        leave(host->node());
        // A frame passes with the reply still held, so the host has left before any answer can
        // come.
        StepFrames(1);
        server_.Release();
        ASSERT_TRUE(StepUntil([&] { return Quiet(); })) << name;
        // A finished request does not prove that its callback would have run by now, so a wrong
        // one gets three more frames to show itself.
        StepFrames(3);
        EXPECT_FALSE(called) << name;
    }
}

TEST_F(HttpControllerTest, WithoutAServerEveryRequestAnswersNoneOnTheNextFrame) {
    // The order matters: the second case relies on no hook being set yet, and the third sets one.
    struct Case {
        const char* name;
        std::function<void()> configure;
    } cases[] = {
        {"empty address", [&] { UseServer(""); }},
        {"embedded, not running", [&] { UseServer(HttpController::EMBEDDED_SERVER); }},
        {"embedded, answering empty",
         [&] {
             UseServer(HttpController::EMBEDDED_SERVER);
             HttpController::SetEmbeddedServer([] { return std::string(); });
         }},
    };
    for (auto& c : cases) {
        c.configure();
        int calls = 0;
        // Starts filled, so that finding it empty later proves the callback really passed none.
        std::optional<AllRankData> got = AllRankData{};
        HttpController::GetRequest(
            GameMode::CLASSIC, 1, host_,
            [&](std::optional<AllRankData> d) {
                ++calls;
                got = d;
            },
            100);
        EXPECT_EQ(calls, 0) << c.name << ": must not call back inside the request";
        StepFrames(1);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_FALSE(got) << c.name;
    }
    // The fixture's server is up all along, so a count of 0 shows that no case fell back to it.
    EXPECT_EQ(server_.requests(), 0);
}

TEST_F(HttpControllerTest, TheEmbeddedServerIsReachedThroughItsHook) {
    UseServer(HttpController::EMBEDDED_SERVER);
    // The hook's address ends in a slash, while the expected path starts with a single one:
    // joining the two must not double it.
    HttpController::SetEmbeddedServer([address = server_.address() + "/"] { return address; });
    EXPECT_TRUE(Ranking(200, "{}"));
    EXPECT_EQ(server_.seen().path, std::string("/api/vexbrook/best_score_classic/100/1/") + kKey);
}

TEST_F(HttpControllerTest, ARefusedConnectionGivesNone) {
    // Nothing is expected to listen on port 1. The reply that Ranking() sets stays unused, as the
    // request goes elsewhere.
    UseServer("http://127.0.0.1:1");
    EXPECT_FALSE(Ranking(200, "{}"));
}

TEST_F(HttpControllerTest, TheAccessKeyNeverReachesTheLog) {
    const std::string key = "ZZ9PluralZAlpha0000000000000000000";
    engine().Single<engine::Settings>().Set(HttpController::ACCESS_KEY_SETTING, key);
    // Takes away the lines logged so far, so that the loop below judges those of this request.
    engine::Log::TakeLines();
    EXPECT_FALSE(Ranking(500, "{}"));
    EXPECT_EQ(server_.seen().path, "/api/vexbrook/best_score_classic/100/1/" + key);
    bool urlLogged = false;
    for (auto& line : engine::Log::TakeLines()) {
        EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
        // Without this check, a log that never mentioned the URL would pass too.
        urlLogged |= line.text.find("/api/vexbrook/best_score_classic/100/1/***") != std::string::npos;
    }
    EXPECT_TRUE(urlLogged);
}
