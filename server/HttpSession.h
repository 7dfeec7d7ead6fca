#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "server/HttpExchange.h"
#include "server/SharedBody.h"

namespace server {

class HttpServer;

// One client connection: waits (without a thread) for a request, reads it within the time-outs,
// has it answered and writes the reply; again while the client keeps the connection alive.
class HttpSession : public std::enable_shared_from_this<HttpSession>, private HttpDeferral {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server);
    ~HttpSession();
    void Start() { AwaitRequest(); }

private:
    void AwaitRequest();
    void ReadRequest();
    void OnRequest(bool bodyTooLarge);
    void Answer(HttpReply reply);
    HttpReplyLater Defer() override;
    // Closes after the reply: what the client still sends is read and dropped first, so that it
    // gets to read the reply instead of a reset.
    void Drain();

    struct LaterSender;

    HttpServer& server_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<SharedBody> response_;
    std::array<char, 4096> scratch_;
    std::string remote_;
    bool keepAlive_ = true;
    bool head_ = false;  // HEAD: the reply goes without its body
};

}  // namespace server
