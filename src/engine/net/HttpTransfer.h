#pragma once
#include <curl/curl.h>
#include <cstdint>
#include <string>
#include "engine/net/Http.h"

namespace engine {

class MainThreadQueue;

// One request on its way: the curl handle set up from it, the reply as it arrives, and where the
// answer goes. Made on the main thread, run on the worker; the callback is only ever run or
// released on the main thread, through the queue, since it may hold the game's objects.
class HttpTransfer {
public:
    // The answer goes to queue against ticket, which the queue expects.
    HttpTransfer(HttpRequest request, HostToken host, HttpCallback done, MainThreadQueue* queue,
                 uint64_t ticket);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    CURL* handle() const { return curl_; }
    // Why the request cannot be sent (a bad method or header); empty if it can.
    const std::string& setupError() const { return setupError_; }
    // It had a host and the host is gone.
    bool orphaned() const { return hasHost_ && host_.expired(); }

    // Hands the reply to the main thread once curl is done with the transfer.
    void Finish(CURLcode result);
    // Hands a failure that happened before any transfer to the main thread.
    void Fail(const std::string& error);
    // Gives up: nobody waits for the answer any more.
    void Abandon();

private:
    void Configure();
    void ConfigureMethod();
    void Deliver(HttpResponse response);
    void LogFailure(const HttpResponse& r) const;
    static size_t OnData(char* data, size_t size, size_t count, void* self);

    HttpRequest request_;
    HostToken host_;
    bool hasHost_;
    HttpCallback done_;
    MainThreadQueue* queue_;
    uint64_t ticket_;
    CURL* curl_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool tooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
    std::string setupError_;
};

}  // namespace engine
