/*
 * Turns web requests into transfers for the worker thread and counts the callbacks still alive.
 * Get and Post fill in a request and pass it to Send. Send books a ticket with the main thread's
 * queue, wraps the callback so that its release lowers the count, and gives both to a new
 * transfer.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpTransfer.h"
#include "engine/net/HttpWorker.h"

namespace engine {
namespace {
// The frames after which an answer is due (the first frame after it came, if later).
int LatencyFrames(Engine& engine) {
    const double seconds = engine.Single<Settings>().GetNumber("http_latency", 0);
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(seconds >= 0)) {
        Log::Warningf("setting http_latency: {} is not a time of 0 s or more; answers come in the next frame",
                      seconds);
        return 1;
    }
    // The cap comes before the rounding so that an infinite setting still gives a finite number.
    // With a step of 0.02 s, 0.1 s would make 5 frames.
    return std::max(1, int(std::lround(std::min(seconds, 3600.0) / Time::kStep)));
}
}  // namespace

Http::Http() : worker_(std::make_unique<HttpWorker>()) {}

Http::~Http() = default;

void Http::Send(HttpRequest req, HostToken host, HttpCallback done) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Errorf("web request to {} dropped: no engine context is running", req.url);
        return;
    }
    // Counted until the last copy of the callback is gone, which happens on the main thread.
    ++*inFlight_;
    // The deleter runs even for a null pointer. It shares the counter rather than pointing at this
    // object, so a callback may outlive Http.
    std::shared_ptr<void> ticket(nullptr, [counter = inFlight_](void*) { --*counter; });
    auto counted = [done = std::move(done), ticket](const HttpResponse& r) {
        if (done) done(r);
    };
    const uint64_t answer = engine->mainThread().Expect(LatencyFrames(*engine));
    auto transfer = std::make_unique<HttpTransfer>(std::move(req), std::move(host), std::move(counted),
                                                   &engine->mainThread(), answer);
    // A request that cannot start still answers its ticket through the queue; the worker never
    // sees it.
    if (!transfer->setupError().empty()) return transfer->Fail(transfer->setupError());
    worker_->Add(std::move(transfer));
}

void Http::Get(const std::string& url, HostToken host, HttpCallback done, double timeoutSeconds) {
    HttpRequest req;
    req.url = url;
    req.timeoutSeconds = timeoutSeconds;
    Send(std::move(req), std::move(host), std::move(done));
}

void Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                HostToken host, HttpCallback done, double timeoutSeconds) {
    HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = body;
    if (!contentType.empty()) req.headers.emplace_back("Content-Type", contentType);
    req.timeoutSeconds = timeoutSeconds;
    Send(std::move(req), std::move(host), std::move(done));
}

}  // namespace engine
