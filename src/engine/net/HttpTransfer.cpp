/*
 * Carries one web request through libcurl, from checking its method and headers to handing over an
 * HttpResponse. The constructor configures the curl handle or leaves a reason in setupError_.
 * While curl runs, OnData gathers the body. Finish, Fail or Abandon then answers the ticket; each
 * moves the callback away, so a transfer ends through just one of them, once.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
// 16,777,216 bytes, counted after curl has decoded the content.
constexpr size_t kMaxBodyBytes = 16 << 20;
constexpr size_t kLoggedBodyChars = 200;
constexpr long kMaxRedirects = 5;
constexpr double kDefaultTimeoutSeconds = 10;
constexpr double kMaxTimeoutSeconds = 3600;

// Tells a token that never had a host from one whose host is gone. Both report expired, but only
// the first has the same ownership as a default-made token.
bool IsEmpty(const HostToken& host) {
    HostToken none;
    return !host.owner_before(none) && !none.owner_before(host);
}

// Keeps spaces, colons and line breaks out of method and header names. The unsigned char matters:
// isalnum is undefined for negative values.
bool IsToken(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
    });
}

// A line break inside a header value would start another header.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Redirects stay on the scheme the request started with: https never falls back to http.
const char* Scheme(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head == "https://" ? "https" : "http";
}

long TimeoutMs(double seconds, const std::string& url) {
    if (!(seconds > 0)) {  // also NaN
        Log::Warningf("web request to {}: time-out {} is not a positive time; using {} s", url, seconds,
                      kDefaultTimeoutSeconds);
        seconds = kDefaultTimeoutSeconds;
    }
    // At least 1 ms, because curl takes 0 as no time-out: 0.0004 s would round to 0, while 2.5 s
    // gives 2500.
    return std::max(1L, std::lround(std::min(seconds, kMaxTimeoutSeconds) * 1000));
}
}  // namespace

// hasHost_ reads the member host_, not the emptied parameter, and so relies on host_ being
// declared before it.
HttpTransfer::HttpTransfer(HttpRequest request, HostToken host, HttpCallback done, MainThreadQueue* queue,
                           uint64_t ticket)
    : request_(std::move(request)),
      host_(std::move(host)),
      hasHost_(!IsEmpty(host_)),
      done_(std::move(done)),
      queue_(queue),
      ticket_(ticket) {
    Configure();
}

HttpTransfer::~HttpTransfer() {
    // The handle goes first because it still points at the header list. Freeing a null list does
    // nothing.
    if (curl_) curl_easy_cleanup(curl_);
    curl_slist_free_all(headers_);
}

void HttpTransfer::Configure() {
    if (!IsToken(request_.method)) {
        setupError_ = "invalid method \"" + request_.method + "\"";
        return;
    }
    for (const auto& [name, value] : request_.headers) {
        if (!IsToken(name) || HasLineBreak(value)) {
            setupError_ = "invalid header \"" + name + "\"";
            return;
        }
        // "Name;" is how curl sends a header with an empty value.
        headers_ = curl_slist_append(headers_, (value.empty() ? name + ";" : name + ": " + value).c_str());
    }
    // Bodies go at once rather than after a second's wait for "100 Continue".
    headers_ = curl_slist_append(headers_, "Expect:");
    if (!(curl_ = curl_easy_init())) {
        setupError_ = "cannot start a transfer";
        return;
    }
    curl_easy_setopt(curl_, CURLOPT_URL, request_.url.c_str());
    // Keeps curl from using signals for its time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Curl keeps the plain addresses of this buffer and of the object, so the transfer must stay
    // where it is while the handle lives.
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, TimeoutMs(request_.timeoutSeconds, request_.url));
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, Scheme(request_.url));
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    ConfigureMethod();
}

// A body given with GET or HEAD is not sent. CUSTOMREQUEST changes only the method's name: PUT
// with a body travels like a POST called PUT, and DELETE without one like a GET called DELETE.
void HttpTransfer::ConfigureMethod() {
    const std::string& m = request_.method;
    if (m == "GET") return;
    if (m == "HEAD") {
        curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        return;
    }
    if (m != "POST") curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, m.c_str());
    if (m == "POST" || !request_.body.empty()) {
        // The explicit size lets the body contain zero bytes. Curl does not copy the data, so
        // request_.body must stay unchanged until the transfer is over.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body.size()));
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, request_.body.data());
    }
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<HttpTransfer*>(self);
    size_t n = size * count;
    // Checked before appending, so body_ never grows past the limit.
    if (t->body_.size() + n > kMaxBodyBytes) {
        t->tooLarge_ = true;
        return 0;  // curl ends the transfer with a write error
    }
    t->body_.append(data, n);
    return n;
}

void HttpTransfer::Finish(CURLcode result) {
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    // An HTTP error such as 404 also arrives here as CURLE_OK and keeps its body; ok() tells it
    // apart by status. A transfer that broke off loses its partial body but keeps any status
    // received.
    if (result == CURLE_OK) {
        r.body = std::move(body_);
    } else if (tooLarge_) {
        // Asked before curl's own text, which would only speak of a write error.
        r.error = "the answer is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
        r.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
        r.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    }
    Deliver(std::move(r));
}

void HttpTransfer::Fail(const std::string& error) {
    HttpResponse r;
    r.error = error;
    Deliver(std::move(r));
}

void HttpTransfer::Deliver(HttpResponse response) {
    LogFailure(response);
    // The callback is moved, so no copy stays behind to be released on the worker thread.
    queue_->Answer(ticket_, [done = std::move(done_), host = host_, hasHost = hasHost_, url = request_.url,
                             response = std::move(response)] {
        // Asked when the answer is run, since the host may go while the answer waits in the queue.
        if (hasHost && host.expired()) {
            Log::Debugf("answer from {} dropped: the host waiting for it is gone", url);
            return;
        }
        done(response);
    });
}

void HttpTransfer::Abandon() {
    Log::Debugf("{} {} abandoned: the host waiting for it is gone", request_.method, request_.url);
    // The empty task settles the ticket and takes the callback along, so that it is released with
    // the task and not here.
    queue_->Answer(ticket_, [done = std::move(done_)] {});
}

void HttpTransfer::LogFailure(const HttpResponse& r) const {
    if (!r.error.empty()) {
        Log::Warningf("{} {} failed{}: {}", request_.method, request_.url, r.timedOut ? " (timed out)" : "",
                      r.error);
    } else if (!r.ok()) {
        std::string head = r.body.substr(0, kLoggedBodyChars);
        Log::Warningf("{} {} answered {}: {}{}", request_.method, request_.url, r.status, head,
                      r.body.size() > head.size() ? "..." : "");
    }
}

}  // namespace engine
