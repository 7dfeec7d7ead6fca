/*
 * Passes log lines on up to a set number per clock second and counts the rest, with one mutex held
 * over the clock, the counters and the write.
 */
#include "server/RateLimitedLog.h"

#include <chrono>

#include "server/ServerLog.h"

namespace server {
namespace {
std::int64_t SteadySeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RateLimitedLog::RateLimitedLog(int linesPerSecond, SecondsClock clock)
    : linesPerSecond_(linesPerSecond), clock_(clock ? std::move(clock) : SecondsClock(SteadySeconds)) {}

void RateLimitedLog::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    std::int64_t now = clock_();
    if (now != second_) {
        second_ = now;
        written_ = 0;
    }
    if (written_ >= linesPerSecond_) {
        ++leftOut_;
        return;
    }
    ++written_;
    // The count outlives the change of second: with a limit of 5, eight lines in one second leave
    // out 3, and the next line written reports them.
    if (leftOut_ > 0) {
        ServerLog::Write(level, fmt::format("{} ({} more such lines left out of the log)", text, leftOut_));
        leftOut_ = 0;
    } else {
        ServerLog::Write(level, text);
    }
}

}  // namespace server
