/*
 * Checks the engine's HTTP client against a real httplib server that listens on a loopback port. A
 * test sends requests through http(), then steps frames until the answer has reached its callback,
 * and compares status, body and error with what the handler for that path sends. Handlers run on
 * the server's threads while the test runs on the main one, so the release flag and the last
 * echoed request are shared under mutex_. Three tests end the host or the whole context while an
 * answer is held or queued, and expect no callback.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "support/EngineFixture.h"

using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {
// Has nothing of its own: the tests need only a component whose hostToken() ties a request to a
// node they can destroy.
class Host : public engine::Component {};

// A port on 127.0.0.1 where nobody listens.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system to pick a free one at bind().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    // Reads the chosen port back into addr. listen() is never called on this socket, so a later
    // connection to the port is refused.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// What the last request to /echo carried.
struct Received {
    std::string method, body, contentType, player;
};

// One answer, and whether it came on the main thread.
struct Answer {
    // Empty until the callback runs, so tests poll has_value() to see whether the answer has come.
    std::optional<HttpResponse> response;
    bool onMainThread = false;
    // The callback keeps a pointer to this Answer, so the object must neither move nor die before
    // the answer comes. The thread id is taken when Catch() is called, not when the answer
    // arrives, so it has to be called on the main thread.
    engine::HttpCallback Catch() {
        return [this, main = std::this_thread::get_id()](const HttpResponse& r) {
            response = r;
            onMainThread = std::this_thread::get_id() == main;
        };
    }
};
}  // namespace

// Owns the server, its listening thread and the state its handlers share with the tests; the
// engine itself comes from the base fixture.
class HttpTest : public testing_support::EngineTest {
protected:
    HttpTest() {
        server_.Get("/ok", [](auto&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get("/empty", [](auto&, httplib::Response& res) { res.status = 204; });
        server_.Get("/fail", [](auto&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/slow", [this](auto&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting gives up mutex_, so /echo and received() can still lock it. The predicate
            // ends the wait at once if release_ is already set, and five seconds is the longest
            // hold when nobody sets it.
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/moved", [](auto&, httplib::Response& res) { res.set_redirect("/ok"); });
        server_.Get("/to-file",
                    [](auto&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        // Promises 1000 bytes, sends 7 and closes the connection.
        server_.Get("/truncated", [](auto&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                return false;
            });
        });
        // Records the request before the response goes out, so once the client has its answer,
        // received() already holds the request that belongs to it.
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            received_ = {req.method, req.body, req.get_header_value("Content-Type"),
                         req.get_header_value("X-Player")};
            res.status = 201;
            res.set_content("got " + req.body, "text/plain");
        };
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        // Binding comes before the thread starts, so port_ is settled by the time a test builds a
        // Url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until stop(), hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that comes before the server runs is lost, and the server would never end.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

    ~HttpTest() override {
        // The client first: its kept-alive connections would hold the server's threads.
        engine_.reset();
        {
            // Set under the lock, so a /slow handler can't find the flag unset, miss the change
            // and then sleep through the notify.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        // The members may only go after the join: handlers use mutex_ and received_, and
        // destroying a thread that is still joinable ends the program.
        thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Looked up at each call, so that after Restart() a test gets the client of the new context.
    engine::Http& http() { return engine().Single<engine::Http>(); }

    // Hands out a copy made under the lock, since the server's threads write received_.
    Received received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    Received received_;
};

TEST_F(HttpTest, AnswersAndFailuresReachTheMainThread) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        int status;
        bool ok, timedOut, error;
        std::string body;
    };
    // A 500 or 404 is not ok() but has no error, because a complete answer did arrive. An error is
    // set when the exchange itself fails, and then status keeps what was learnt before: 200 for
    // the body cut short, 302 for the refused redirect, 0 for the refused connection. The time-out
    // of 0.3 s runs out long before /slow lets go.
    const std::vector<Case> cases = {
        {"200 with a body", Url("/ok"), 5, 200, true, false, false, "hello"},
        {"204 without a body", Url("/empty"), 5, 204, true, false, false, ""},
        {"server error", Url("/fail"), 5, 500, false, false, false, "boom"},
        {"not found", Url("/missing"), 5, 404, false, false, false, ""},
        {"time-out", Url("/slow"), 0.3, 0, false, true, true, ""},
        {"body cut short", Url("/truncated"), 5, 200, false, false, true, ""},
        {"connection refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 5, 0, false, false,
         true, ""},
        {"redirect followed", Url("/moved"), 5, 200, true, false, false, "hello"},
        {"redirect to another scheme refused", Url("/to-file"), 5, 302, false, false, true, ""},
        {"scheme other than http", "file:///etc/hostname", 5, 0, false, false, true, ""},
    };
    // Sized once and never grown, because each callback points at its own element.
    std::vector<Answer> answers(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        http().Get(cases[i].url, engine::HostToken{}, answers[i].Catch(), cases[i].timeout);
    // Requests that are bound to fail, such as the one with a file scheme, count as in flight too:
    // nothing is answered inside Get().
    EXPECT_EQ(http().inFlight(), cases.size());
    ASSERT_TRUE(StepUntil([&] { return http().inFlight() == 0; }));

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(answers[i].response.has_value());
        const HttpResponse& r = *answers[i].response;
        EXPECT_TRUE(answers[i].onMainThread);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.ok(), c.ok);
        EXPECT_EQ(r.timedOut, c.timedOut);
        // Only the presence of an error is compared; its text is printed if the check fails.
        EXPECT_EQ(!r.error.empty(), c.error) << r.error;
        EXPECT_EQ(r.body, c.body);
    }
}

TEST_F(HttpTest, AHoldingFrameAnswersInTheFrameTheLatencySaysHoweverFastTheServer) {
    // Latency 0 still means the next frame, and 0.5 s means 30 frames at 60 frames a second.
    for (const auto& [latency, frames] : {std::pair{0.0, 1}, std::pair{0.5, 30}}) {
        engine().Single<engine::Settings>().Set("http_latency", latency);
        // Stays -1 if no answer comes, which makes the difference below negative and fails the
        // check.
        int answeredAt = -1;
        const int sent = engine().time().frameCount;
        http().Get(Url("/ok"), engine::HostToken{}, [&](const HttpResponse&) {
            answeredAt = engine().time().frameCount;
        });
        // Two frames more than needed, so an answer that comes slightly late shows up as a wrong
        // number.
        StepFrames(frames + 2);
        EXPECT_EQ(answeredAt - sent, frames) << latency;
    }
}

TEST_F(HttpTest, BodyAndHeadersReachTheServer) {
    // The host outlives all the cases, so its token stays valid and each answer is delivered.
    auto* host = root()->CreateChild("host")->AddComponent<Host>();
    struct Case {
        const char* name;
        std::function<void(engine::HttpCallback)> send;
        Received want;
    };
    const std::string json = "{\"score\": 5, \"name\": \"Zoë\"}";
    const std::vector<Case> cases = {
        {"Post",
         [&](auto done) { http().Post(Url("/echo"), json, "application/json", host->hostToken(), done); },
         {"POST", json, "application/json", ""}},
        {"Send with method and headers",
         [&](auto done) {
             HttpRequest req{
                 "PUT", Url("/echo"), {{"Content-Type", "text/plain"}, {"X-Player", "p-42"}}, "abc", 5};
             http().Send(req, host->hostToken(), done);
         },
         {"PUT", "abc", "text/plain", "p-42"}},
        {"Post with an empty body",
         [&](auto done) { http().Post(Url("/echo"), "", "", host->hostToken(), done); },
         {"POST", "", "application/x-www-form-urlencoded", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer;
        c.send(answer.Catch());
        // The answer has to be in before received() is read, and before the next case overwrites
        // it.
        ASSERT_TRUE(StepUntil([&] { return answer.response.has_value(); }));
        EXPECT_EQ(answer.response->status, 201);
        EXPECT_EQ(answer.response->body, "got " + c.want.body);
        Received got = received();
        EXPECT_EQ(got.method, c.want.method);
        EXPECT_EQ(got.body, c.want.body);
        EXPECT_EQ(got.contentType, c.want.contentType);
        EXPECT_EQ(got.player, c.want.player);
    }
}

TEST_F(HttpTest, RequestWhoseHostIsDestroyedIsAbandonedWithoutCallback) {
    // A window's frames go on while the answer is on its way; so here, where the host goes meanwhile.
    engine().mainThread().SetHoldFrames(false);
    engine::Node* node = root()->CreateChild("host");
    auto* host = node->AddComponent<Host>();
    bool called = false;
    http().Get(Url("/slow"), host->hostToken(), [&](const HttpResponse&) { called = true; });
    // Lets the request get under way before its host goes.
    StepFrames(2);
    engine::Destroy(node);
    // The server holds the answer for seconds: only abandoning the request frees it this soon.
    EXPECT_TRUE(StepUntil([&] { return http().inFlight() == 0; }, 2000ms));
    // Frames in which a callback still queued by mistake would have its chance to run.
    StepFrames(5);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, AnswerArrivingForAHostThatWentMeanwhileIsDropped) {
    engine::Node* node = root()->CreateChild("host");
    auto* host = node->AddComponent<Host>();
    bool called = false;
    http().Get(Url("/ok"), host->hostToken(), [&](const HttpResponse&) { called = true; });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polls without stepping a frame: the answer gets queued for the main thread, but its callback
    // can't run yet. This is the gap between arrival and delivery that the test is about.
    while (engine().mainThread().pendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(engine().mainThread().pendingCount(), 1u);
    engine::Destroy(node);
    // Carries out the destruction now, so the host is gone before the frame that would deliver the
    // answer.
    engine().ProcessDestroys();
    StepFrames(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(http().inFlight(), 0u);
}

TEST_F(HttpTest, EndingTheContextCancelsRequestsInFlight) {
    engine().mainThread().SetHoldFrames(false);  // frames that go on while the answer is slow
    bool called = false;
    http().Get(Url("/slow"), engine::HostToken{}, [&](const HttpResponse&) { called = true; });
    StepFrames(2);
    auto start = std::chrono::steady_clock::now();
    Restart();
    // The server would hold the answer for up to 5 s, so a restart that waited for it would break
    // this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    StepFrames(5);
    EXPECT_FALSE(called);

    // The new context's client must work normally after the old one was cut off.
    Answer answer;
    http().Get(Url("/ok"), engine::HostToken{}, answer.Catch());
    ASSERT_TRUE(StepUntil([&] { return answer.response.has_value(); }));
    EXPECT_TRUE(answer.response->ok());
}

TEST_F(HttpTest, MalformedRequestsFailThroughTheCallbackNotAtOnce) {
    // Each request is malformed in one place, for example a space in the method, a line break in a
    // header value that would start a second header, or a space in a header name.
    const std::vector<HttpRequest> cases = {
        {"GE T", Url("/ok"), {}, "", 5},
        {"GET", Url("/ok"), {{"X-Evil", "a\r\nHost: elsewhere"}}, "", 5},
        {"GET", Url("/ok"), {{"Bad Name", "v"}}, "", 5},
        {"GET", "", {}, "", 5},
    };
    for (const HttpRequest& req : cases) {
        SCOPED_TRACE(req.method + " " + req.url);
        Answer answer;
        http().Send(req, engine::HostToken{}, answer.Catch());
        // Even a request that can be refused on sight must not call back from inside Send(); the
        // failure comes with a later frame, like any other answer.
        EXPECT_FALSE(answer.response.has_value());
        ASSERT_TRUE(StepUntil([&] { return answer.response.has_value(); }));
        EXPECT_FALSE(answer.response->ok());
        EXPECT_FALSE(answer.response->error.empty());
        // Status 0 says that no server answered.
        EXPECT_EQ(answer.response->status, 0);
    }
}
