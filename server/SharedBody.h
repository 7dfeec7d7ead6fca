#pragma once
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace server {

// A Beast body of two parts written as one buffer sequence: a shared, immutable head (which
// many replies in flight may point to at once) and a reply's own tail.
struct SharedBody {
    struct value_type {
        std::shared_ptr<const std::string> head;
        std::string tail;
    };

    static std::uint64_t size(const value_type& body) {
        return (body.head ? body.head->size() : 0) + body.tail.size();
    }

    class writer {
    public:
        using const_buffers_type = std::array<boost::asio::const_buffer, 2>;

        template <bool isRequest, class Fields>
        writer(const boost::beast::http::header<isRequest, Fields>&, const value_type& body) : body_(body) {}
        void init(boost::system::error_code& ec) { ec = {}; }
        boost::optional<std::pair<const_buffers_type, bool>> get(boost::system::error_code& ec) {
            ec = {};
            const_buffers_type buffers{
                body_.head ? boost::asio::buffer(*body_.head) : boost::asio::const_buffer(),
                boost::asio::buffer(body_.tail)};
            return std::pair{buffers, false};  // all of it at once
        }

    private:
        const value_type& body_;
    };
};

}  // namespace server
