#pragma once
#include <chrono>
#include <cstddef>

namespace server {

// What one connection may take from the server.
struct HttpLimits {
    std::size_t maxConnections = 20000;  // more are closed at once (and logged)
    std::size_t maxBodyBytes = 16 * 1024;
    std::size_t maxHeaderBytes = 8 * 1024;
    // A keep-alive connection may wait this long for its next request; waiting costs no thread.
    std::chrono::milliseconds idle{60000};
    // From a request's first byte to its last: a client sending a byte a second is cut off.
    std::chrono::milliseconds request{10000};
    std::chrono::milliseconds write{10000};
};

}  // namespace server
