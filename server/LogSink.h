#pragma once
#include <string>
#include <string_view>

namespace server {

enum class LogLevel { Debug, Info, Warning, Error };

// Where the server's log lines go: standard error when it runs alone, the host's log when a
// program embeds it. The server itself never depends on a particular log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
    // From now on every occurrence of `secret` is written as "***".
    virtual void Hide(std::string secret) = 0;
};

}  // namespace server
