/*
 * Runs one connection as a chain of asynchronous steps: AwaitRequest, ReadRequest, OnRequest,
 * Answer, then back to AwaitRequest or on to Drain. A pending step holds a shared_ptr to the
 * session, so the session ends, and its socket closes, once a step returns without starting
 * another and no reply is awaited. Replies made on other threads are posted to the stream's
 * executor, since the stream and the response belong to the strand.
 */
#include "server/HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "server/HttpServer.h"

namespace server {
namespace {
namespace beast = boost::beast;
namespace http = boost::beast::http;
using boost::system::error_code;

constexpr std::size_t kDrainBytes = 1 << 20;
constexpr std::chrono::seconds kDrainTime{2};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a request target, %XX decoded, without the query; a malformed escape stays as sent.
std::string DecodedPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        int hi = 0, lo = 0;
        // Both digits must lie inside the target: "%41" becomes 'A' (4 * 16 + 1 = 65), while "%4"
        // and "%zz" stay as they are.
        if (target[i] == '%' && i + 2 < target.size() && (hi = HexValue(target[i + 1])) >= 0 &&
            (lo = HexValue(target[i + 2])) >= 0) {
            out += char(hi * 16 + lo);
            // Skips the two digits, so decoded text is not decoded again: "%2541" gives "%41".
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}
}  // namespace

// Holds a connection whose reply comes later; the server counts it until it is gone.
struct HttpSession::LaterSender {
    std::shared_ptr<HttpSession> session;
    explicit LaterSender(std::shared_ptr<HttpSession> s) : session(std::move(s)) {
        session->server_.DeferralTaken();
    }
    ~LaterSender() {
        HttpServer& server = session->server_;
        session.reset();  // the connection may close here, while the server is sure to be there
        server.DeferralDone();
    }
};

HttpSession::HttpSession(Socket socket, HttpServer& server) : server_(server), stream_(std::move(socket)) {
    error_code ec;
    auto peer = stream_.socket().remote_endpoint(ec);
    // A client that has already gone has no endpoint to ask for; its address becomes "?".
    remote_ = ec ? "?" : peer.address().to_string();
    stream_.socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
}

HttpSession::~HttpSession() {
    server_.Closed();
}

void HttpSession::AwaitRequest() {
    if (buffer_.size() > 0) return ReadRequest();  // the next request came with the last one
    stream_.expires_after(server_.limits().idle);
    // Waits for the first bytes alone, so the idle time-out ends with them and the request's own
    // deadline starts in ReadRequest.
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](error_code ec, std::size_t n) {
        if (ec) return;  // closed, reset or idle for too long: the session ends here
        self->buffer_.commit(n);
        self->ReadRequest();
    });
}

void HttpSession::ReadRequest() {
    // A parser serves one message, so each request gets a new one; bytes read past the message
    // stay in buffer_.
    parser_.emplace();
    parser_->header_limit(std::uint32_t(server_.limits().maxHeaderBytes));
    parser_->body_limit(server_.limits().maxBodyBytes);
    // One deadline for the header and the body together.
    stream_.expires_after(server_.limits().request);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](error_code ec, std::size_t) {
        // By now the header is parsed, so the handler can still answer this request; other errors
        // end the session without a reply.
        if (ec == http::error::body_limit) return self->OnRequest(true);
        if (ec) return;
        self->OnRequest(false);
    });
}

void HttpSession::OnRequest(bool bodyTooLarge) {
    auto& message = parser_->get();
    // The rest of an oversized body may still be unread and would be taken for the next request,
    // so the connection is not reused.
    keepAlive_ = !bodyTooLarge && message.keep_alive();
    HttpRequest request;
    head_ = message.method() == http::verb::head;
    request.method = head_ ? "GET" : std::string(message.method_string());
    request.path = DecodedPath({message.target().data(), message.target().size()});
    request.remote = remote_;
    request.bodyTooLarge = bodyTooLarge;
    if (!bodyTooLarge) request.body = std::move(message.body());
    response_ = {};
    response_.version(message.version());
    stream_.expires_never();  // the handler's time is not the client's
    if (!server_.handler().Blocks(request)) {
        if (auto reply = server_.handler().Handle(request, *this)) Answer(std::move(*reply));
        return;
    }
    boost::asio::post(server_.blockingPool(), [self = shared_from_this(), request = std::move(request)] {
        auto reply = self->server_.handler().Handle(request, *self);
        if (!reply) return;
        // Back to the strand: this thread belongs to the blocking pool and must not touch the
        // stream.
        boost::asio::post(self->stream_.get_executor(),
                          [self, reply = std::move(*reply)]() mutable { self->Answer(std::move(reply)); });
    });
}

HttpReplyLater HttpSession::Defer() {
    // std::function copies its target, so the copies share one sender. Dropping the last of them
    // without a call releases the session unanswered.
    auto sender = std::make_shared<LaterSender>(shared_from_this());
    return [sender](HttpReply reply) {
        auto self = sender->session;
        boost::asio::post(self->stream_.get_executor(),
                          [self, reply = std::move(reply)]() mutable { self->Answer(std::move(reply)); });
    };
}

void HttpSession::Answer(HttpReply reply) {
    if (head_) reply = {reply.status, reply.contentType, {}, {}};
    response_.result(unsigned(reply.status));
    if (!reply.contentType.empty())
        response_.set(http::field::content_type,
                      beast::string_view(reply.contentType.data(), reply.contentType.size()));
    response_.body() = {std::move(reply.head), std::move(reply.body)};
    response_.keep_alive(keepAlive_);
    // Sets the length fields from the body, so it comes after the body is in place.
    response_.prepare_payload();
    stream_.expires_after(server_.limits().write);
    http::async_write(stream_, response_, [self = shared_from_this()](error_code ec, std::size_t) {
        if (ec) return;
        if (self->keepAlive_) return self->AwaitRequest();
        self->Drain();
    });
}

void HttpSession::Drain() {
    error_code ec;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
    // Set once for the whole drain and not renewed per read, so a client that keeps sending slowly
    // is cut off after two seconds.
    stream_.expires_after(kDrainTime);
    auto left = std::make_shared<std::size_t>(kDrainBytes);
    struct Reader {
        std::shared_ptr<HttpSession> self;
        std::shared_ptr<std::size_t> left;
        void operator()(error_code ec, std::size_t n) {
            // The count starts at 1048576; with full reads of 4096 bytes, the 256th finds 4096
            // left and stops.
            if (ec || n >= *left) return;  // the client is done, or has sent enough
            *left -= n;
            self->stream_.async_read_some(boost::asio::buffer(self->scratch_), std::move(*this));
        }
    };
    stream_.async_read_some(boost::asio::buffer(scratch_), Reader{shared_from_this(), left});
}

}  // namespace server
