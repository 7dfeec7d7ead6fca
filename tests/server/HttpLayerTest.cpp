// The connections themselves: idle and slow clients hold no thread, the number of connections is
// capped, and what clients can make the server log is bounded.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "TestServer.h"
#include "engine/core/Log.h"
#include "server/HttpServer.h"
#include "server/RateLimitedLog.h"
#include "server/ServerLog.h"
#include "server/testing/LoopbackSocket.h"
#include "support/EngineFixture.h"

namespace server_tests {
namespace {

// A connection the test needs: refused is a failure of the test.
int Connect(int port) {
    int fd = server::testkit::ConnectLoopback(port);
    EXPECT_GE(fd, 0) << "no connection to port " << port;
    return fd;
}

bool Logged(const std::vector<engine::LogLine>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

struct Sockets {
    std::vector<int> fds;
    ~Sockets() {
        for (int fd : fds) close(fd);
    }
};

TEST(HttpLayerTest, IdleAndHalfSentConnectionsHoldUpNoOne) {
    testing_support::TempDir dir;
    server::ServerOptions options;
    options.threads = 2;
    TestServer server("sqlite:" + (dir.path() / "s.db").string(), options);
    ASSERT_TRUE(server.started());
    Sockets crowd;
    const std::string half = "GET /api/vexbrook/tour/" + kKey + " HTTP/1.1\r\nHo";
    for (int i = 0; i < 300; ++i) {
        crowd.fds.push_back(Connect(server.port()));
        if (i % 2) send(crowd.fds.back(), half.data(), half.size(), MSG_NOSIGNAL);
    }
    // Two threads, three hundred connections that never finish a request: a ranking still answers.
    EXPECT_EQ(server.Ranking("best_score_classic", 10, 1), R"({"list":[],"my_index":[]})");
}

TEST(HttpLayerTest, ConnectionsBeyondTheCapAreClosedAndLogged) {
    testing_support::TempDir dir;
    server::ServerOptions options;
    options.limits.maxConnections = 3;
    TestServer server("sqlite:" + (dir.path() / "s.db").string(), options);
    engine::Log::TakeLines();
    Sockets open;
    for (int i = 0; i < 3; ++i) open.fds.push_back(Connect(server.port()));
    int extra = Connect(server.port());
    pollfd fd{extra, POLLIN, 0};
    char byte;
    // The server closes it at once: the read sees the end (or a reset), never a timeout.
    ASSERT_EQ(poll(&fd, 1, 10000), 1);
    EXPECT_LE(recv(extra, &byte, 1, 0), 0);
    close(extra);
    EXPECT_TRUE(Logged(engine::Log::TakeLines(), "3 connections open, the most allowed"));
}

// Everything the client sends until the server closes the connection.
std::string ReadToEnd(int fd) {
    std::string all;
    char chunk[4096];
    for (ssize_t n; (n = recv(fd, chunk, sizeof(chunk), 0)) > 0;) all.append(chunk, std::size_t(n));
    return all;
}

// Takes every request's sender and answers none of them itself.
class Deferring : public server::HttpHandler {
public:
    std::optional<server::HttpReply> Handle(const server::HttpRequest& request,
                                            server::HttpDeferral& deferral) override {
        std::lock_guard lock(mutex_);
        senders.push_back({request.path, deferral.Defer()});
        arrived_.notify_all();
        return std::nullopt;
    }
    bool Blocks(const server::HttpRequest&) const override { return false; }
    void AwaitRequests(std::size_t n) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return senders.size() >= n; });
    }
    std::vector<std::pair<std::string, server::HttpReplyLater>> senders;

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
};

TEST(HttpLayerTest, RepliesSentLaterHoldNoThreadAndHeadStillGoesWithoutABody) {
    Deferring handler;
    server::HttpServer http(handler, {}, 1);
    auto port = http.Listen("127.0.0.1", 0);
    ASSERT_TRUE(port);
    Sockets clients;
    for (const char* method : {"GET", "HEAD", "GET"}) {
        clients.fds.push_back(Connect(*port));
        const std::string request = std::string(method) + " /" + std::to_string(clients.fds.size()) +
                                    " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        send(clients.fds.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    handler.AwaitRequests(3);  // one thread took in all three while none was answered
    std::thread([&handler] {   // answered from elsewhere, last first
        for (auto it = handler.senders.rbegin(); it != handler.senders.rend(); ++it)
            it->second({200, "text/plain", "reply to " + it->first});
    })
        .join();
    EXPECT_TRUE(ReadToEnd(clients.fds[0]).ends_with("\r\n\r\nreply to /1"));
    std::string head = ReadToEnd(clients.fds[1]);
    EXPECT_TRUE(head.starts_with("HTTP/1.1 200 OK")) << head;
    EXPECT_TRUE(head.ends_with("\r\n\r\n")) << head;
    EXPECT_TRUE(ReadToEnd(clients.fds[2]).ends_with("reply to /3"));
    handler.senders.clear();
    http.Stop();  // returns: every sender is gone
}

TEST(HttpLayerTest, TheBuiltInKeyIsCalledPublicOnlyBeyondLoopback) {
    testing_support::TempDir dir;
    for (const char* address : {"127.0.0.1", "0.0.0.0"}) {
        engine::Log::TakeLines();
        server::ScoreServer server;
        ASSERT_TRUE(server.Start(address, 0, "sqlite:" + (dir.path() / "s.db").string(), {}));
        EXPECT_EQ(
            Logged(engine::Log::TakeLines(), "uses the built-in access key, which ships inside the game"),
            std::string(address) == "0.0.0.0")
            << address;
    }
}

TEST(RateLimitedLogTest, AFloodWritesAFewLinesAndCountsTheRest) {
    std::int64_t now = 100;
    server::RateLimitedLog log(5, [&now] { return now; });
    engine::Log::TakeLines();
    for (int i = 0; i < 1000; ++i) log.Write(server::LogLevel::Info, "refused " + std::to_string(i));
    auto lines = engine::Log::TakeLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines.back().text, "refused 4");
    ++now;
    log.Write(server::LogLevel::Info, "refused again");
    log.Write(server::LogLevel::Info, "and again");
    lines = engine::Log::TakeLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "refused again (995 more such lines left out of the log)");
    EXPECT_EQ(lines[1].text, "and again");
}

}  // namespace
}  // namespace server_tests
