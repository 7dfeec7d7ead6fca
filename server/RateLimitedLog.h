#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>

#include "server/LogSink.h"

namespace server {

// Log lines that outside clients can cause (refusals, full connection slots): at most a few a
// second, so a flood of bad requests cannot fill a disk; the lines left out are counted and the
// count is written with the next line that gets through.
class RateLimitedLog {
public:
    using SecondsClock = std::function<std::int64_t()>;

    explicit RateLimitedLog(int linesPerSecond = 5, SecondsClock clock = {});
    void Write(LogLevel level, std::string_view text);

private:
    const int linesPerSecond_;
    SecondsClock clock_;
    std::mutex mutex_;
    std::int64_t second_ = -1;
    int written_ = 0;
    std::uint64_t leftOut_ = 0;
};

}  // namespace server
