#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Component.h"

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10;
};

struct HttpResponse {
    int status = 0;     // 0 when no HTTP answer came
    std::string body;   // empty when the transfer failed
    std::string error;  // transport error text, empty if none
    bool timedOut = false;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpWorker;

// Web requests (http and https only, certificates verified) on a worker thread. The answer is
// handed to the main thread and given to done during a later frame, unless the host component
// has gone by then; a request whose host goes is abandoned on the spot. An empty HostToken means
// the request has no host and is always answered. Ending the engine context cancels whatever is
// still on its way. Send from the main thread.
class Http {
public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    void Send(HttpRequest req, HostToken host, HttpCallback done);
    void Get(const std::string& url, HostToken host, HttpCallback done, double timeoutSeconds = 10);
    void Post(const std::string& url, const std::string& body, const std::string& contentType, HostToken host,
              HttpCallback done, double timeoutSeconds = 10);
    // Requests sent whose answer (or abandonment) has not yet been handled on the main thread.
    size_t inFlight() const { return *inFlight_; }

private:
    std::shared_ptr<std::atomic<size_t>> inFlight_ = std::make_shared<std::atomic<size_t>>(0);
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace engine
