#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "server/LogSink.h"

namespace server {

// The server's log: one sink for the whole process, standard error unless a host installs its
// own. Safe from any thread.
class ServerLog {
public:
    // The sink must outlive every later log line; nullptr goes back to standard error.
    static void Use(LogSink* sink);
    static void Write(LogLevel level, std::string_view text);
    static void Hide(std::string secret);

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    template <class... A>
    static void Debugf(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }
};

}  // namespace server
