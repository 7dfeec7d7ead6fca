#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// One request as the HTTP layer hands it over: the path is percent-decoded, without its query.
struct HttpRequest {
    std::string method;  // "GET" (also for HEAD), "POST", ...
    std::string path;
    std::string body;
    std::string remote;         // the client's address, for log lines
    bool bodyTooLarge = false;  // the body was over the limit and is not there
};

// The body is `head` (when there is one) followed by `body`. A head is shared between replies and
// written from where it lies: a ranking's cached top list is never copied per request.
struct HttpReply {
    int status = 200;
    std::string_view contentType;  // a literal; none when empty
    std::string body;
    std::shared_ptr<const std::string> head = nullptr;
};

// Sends one request's reply, from any thread; called at most once.
using HttpReplyLater = std::function<void(HttpReply)>;

// Lets a handler answer a request after it has returned.
class HttpDeferral {
public:
    // The request's sender. The connection waits for it without holding a thread, and the
    // server does not stop before every sender taken has been called or dropped.
    virtual HttpReplyLater Defer() = 0;

protected:
    ~HttpDeferral() = default;
};

// What answers the requests: with the reply, or with none after taking `deferral.Defer()` and
// handing the request to something that answers it later. `Blocks` tells which requests may wait
// on a disk or a database; those run on their own threads, so they never hold up the connections.
class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    virtual std::optional<HttpReply> Handle(const HttpRequest& request, HttpDeferral& deferral) = 0;
    virtual bool Blocks(const HttpRequest& request) const = 0;
};

}  // namespace server
