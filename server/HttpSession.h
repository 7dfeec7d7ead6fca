#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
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
    // A connection's handlers run one at a time on its strand. Named as it is, not type-erased
    // (as beast::tcp_stream's any_io_executor is, which copies the strand onto the heap on many
    // of the operations every request makes).
    using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Strand>;

    HttpSession(Socket socket, HttpServer& server);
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
    boost::beast::basic_stream<boost::asio::ip::tcp, Strand> stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<SharedBody> response_;
    std::array<char, 4096> scratch_;
    std::string remote_;
    bool keepAlive_ = true;
    bool head_ = false;  // HEAD: the reply goes without its body
};

}  // namespace server
