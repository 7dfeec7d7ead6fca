/*
 * Runs an HTTP server inside the test process so that client code can be tried over a real socket.
 * The constructor registers the handlers, binds a free port and starts the listening thread; the
 * destructor stops and joins it. Handlers answer on the server's threads while a test sets replies
 * and reads records from its own, so both sides take the same mutex.
 */
#pragma once
#include <httplib.h>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace data_test {

// A score server on 127.0.0.1: registers players (a negative uid gets newUid), tells the
// tournament window, and answers tournament rankings with empty lists and best-score rankings with
// the one set (empty lists at first). It keeps what was posted and never changes a ranking for it.
class FakeScoreServer {
public:
    FakeScoreServer() {
        server_.Post(R"(/api/vexbrook/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            posts_.push_back(nlohmann::json::parse(req.body, nullptr, false));
            // The reply is a copy, so the stored post keeps the uid as it was sent. A missing uid
            // reads as -1 and is replaced like a negative one.
            nlohmann::json reply = posts_.back();
            if (reply.value("uid", -1) < 0) reply["uid"] = newUid;
            res.set_content(reply.dump(), "application/json");
        });
        server_.Get(R"(/api/vexbrook/tour/.*)", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!window_) {
                res.status = 500;
                return;
            }
            res.set_content(window_->dump(), "application/json");
        });
        server_.Get(R"(/api/vexbrook/tournament_score/.*)",
                    [this](const httplib::Request&, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        ++rankings_;
                        res.set_content(R"({"list":[],"my_index":[]})", "application/json");
                    });
        server_.Get(R"(/api/vexbrook/best_score_.*)",
                    [this](const httplib::Request&, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        res.set_content(bestRanking_.dump(), "application/json");
                    });
        // Binding comes before the thread starts, so the port is already known when base() is
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server is listening, so that neither a request nor stop() comes too
        // early. After five seconds the constructor returns regardless.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeScoreServer() {
        // Stopping makes the listen call return, which lets join finish. The thread must end
        // before the members that the handlers use are destroyed.
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The window the server tells; none: it fails.
    void SetWindow(int start, int end) {
        std::lock_guard lock(mutex_);
        window_ =
            nlohmann::json{{"startEpochTime", start}, {"endEpochTime", end}, {"currentEpochTime", start}};
    }
    void FailWindow() {
        std::lock_guard lock(mutex_);
        window_.reset();
    }
    void SetBestRanking(nlohmann::json ranking) {
        std::lock_guard lock(mutex_);
        bestRanking_ = std::move(ranking);
    }
    // Returns a copy made under the lock, so a test can walk through it while more posts arrive.
    std::vector<nlohmann::json> posts() {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    // Counts tournament ranking requests; best-score requests are not included.
    int rankings() {
        std::lock_guard lock(mutex_);
        return rankings_;
    }

    int newUid = 77;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    // Empty until SetWindow is called, so window requests get status 500 at first.
    std::optional<nlohmann::json> window_;
    std::vector<nlohmann::json> posts_;
    nlohmann::json bestRanking_ = {{"list", nlohmann::json::array()}, {"my_index", nlohmann::json::array()}};
    int rankings_ = 0;
};

}  // namespace data_test
