/*
 * Accepts connections on a pool of I/O threads and turns each into a session that keeps itself
 * alive through its pending operations. Listen arms the first accept and then starts the threads;
 * from there Accept re-arms itself, after a pause when it failed. Stop goes in stages: no new
 * connections first, then the blocking pool and the deferred replies, and the I/O threads last,
 * because those replies are written on them.
 */
#include "server/HttpServer.h"

#include <boost/asio/strand.hpp>

#include "server/HttpSession.h"
#include "server/ServerLog.h"

namespace server {
namespace {
namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

constexpr int kBacklog = 4096;
// When the process is out of file descriptors, accepting again at once would only spin.
constexpr std::chrono::milliseconds kAcceptPause{50};
}  // namespace

// threads_ is raised to at least 1, so 0 or -3 still gives one I/O thread and one blocking thread.
// It is declared before io_ and blocking_, which are built from it.
HttpServer::HttpServer(HttpHandler& handler, HttpLimits limits, int threads)
    : handler_(handler),
      limits_(limits),
      threads_(std::max(threads, 1)),
      io_(threads_),
      acceptor_(io_),
      acceptRetry_(io_),
      blocking_(std::size_t(threads_)) {}

HttpServer::~HttpServer() {
    Stop();
}

std::optional<int> HttpServer::Listen(const std::string& address, int port) {
    error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    tcp::endpoint endpoint(ip, std::uint16_t(port));
    if (!ec) acceptor_.open(endpoint.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(kBacklog, ec);
    if (ec) {
        ServerLog::Errorf("score server: cannot listen on {}:{}: {}", address, port, ec.message());
        return std::nullopt;
    }
    int bound = acceptor_.local_endpoint().port();
    // An accept must be pending before the threads start: run() returns as soon as the context has
    // no work.
    Accept();
    for (int i = 0; i < threads_; ++i) workers_.emplace_back([this] { io_.run(); });
    return bound;
}

void HttpServer::Accept() {
    acceptor_.async_accept(
        asio::make_strand(io_.get_executor()), [this](error_code ec, HttpSession::Socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            if (ec) {
                refusals_.Write(LogLevel::Warning,
                                fmt::format("score server: cannot accept a connection: {}", ec.message()));
                acceptRetry_.expires_after(kAcceptPause);
                acceptRetry_.async_wait([this](error_code wait) {
                    if (!wait) Accept();
                });
                return;
            }
            OnAccepted(std::move(socket));
            Accept();
        });
}

void HttpServer::OnAccepted(HttpSession::Socket socket) {
    // Only one accept is pending at a time, so nothing raises open_ between this check and the
    // increment below; closing sessions can only lower it.
    if (open_.load() >= limits_.maxConnections) {
        refusals_.Write(LogLevel::Warning,
                        fmt::format("score server: {} connections open, the most allowed; closing a new one",
                                    limits_.maxConnections));
        error_code ec;
        socket.close(ec);
        return;
    }
    ++open_;
    std::make_shared<HttpSession>(std::move(socket), *this)->Start();
}

void HttpServer::DeferralTaken() {
    std::lock_guard lock(deferredMutex_);
    ++deferred_;
}

void HttpServer::DeferralDone() {
    std::lock_guard lock(deferredMutex_);
    // Notified under the mutex, so Stop cannot go on, and the server be destroyed, while
    // notify_all still runs.
    if (--deferred_ == 0) deferredGone_.notify_all();
}

void HttpServer::Stop() {
    if (stopped_) return;
    stopped_ = true;
    asio::post(io_, [this] {
        error_code ec;
        acceptor_.close(ec);
        acceptRetry_.cancel();
    });
    blocking_.join();  // the writes in progress are finished and answered
    {
        std::unique_lock lock(deferredMutex_);  // and so is whatever waits elsewhere
        deferredGone_.wait(lock, [this] { return deferred_ == 0; });
    }
    io_.stop();
    for (auto& worker : workers_) worker.join();
    workers_.clear();
}

}  // namespace server
