#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpExchange.h"
#include "server/HttpLimits.h"
#include "server/HttpSession.h"
#include "server/RateLimitedLog.h"

namespace server {

// An event-driven HTTP/1.1 server: a fixed pool of threads serves any number of connections, and
// a connection waiting for its next request holds no thread. Requests that may block run on a
// second pool of the same size.
class HttpServer {
public:
    HttpServer(HttpHandler& handler, HttpLimits limits, int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; the bound port (`port` 0 picks a free one), or none (logged).
    std::optional<int> Listen(const std::string& address, int port);
    // Stops accepting, lets the blocking and deferred requests in progress finish, then closes
    // every connection.
    void Stop();

    // For the connections: what they share.
    HttpHandler& handler() { return handler_; }
    const HttpLimits& limits() const { return limits_; }
    boost::asio::thread_pool& blockingPool() { return blocking_; }
    void Closed() { --open_; }
    // A reply handed to someone to send later is outstanding until its sender is gone.
    void DeferralTaken();
    void DeferralDone();

private:
    void Accept();
    void OnAccepted(HttpSession::Socket socket);

    HttpHandler& handler_;
    HttpLimits limits_;
    int threads_;
    // Before the I/O context: connections still queued in it count themselves out when it goes.
    std::atomic<std::size_t> open_{0};
    RateLimitedLog refusals_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    boost::asio::thread_pool blocking_;
    std::mutex deferredMutex_;
    std::condition_variable deferredGone_;
    std::size_t deferred_ = 0;
    std::vector<std::thread> workers_;
    bool stopped_ = false;
};

}  // namespace server
