#pragma once
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to standard error from the echo level up, and every line is kept
// (bounded) so the automation driver can hand them out. Safe from any thread.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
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

    // Lines below this level are kept but not echoed to standard error.
    static void SetEchoLevel(LogLevel level);
    // Hands out (and forgets) the lines written since the last call.
    static std::vector<LogLine> TakeLines();

    static const char* LevelName(LogLevel level);
    // A text with every occurrence of secret replaced by "***".
    static std::string Masked(std::string_view text, std::string_view secret);
    // Secrets (access keys, tokens) are masked in every line written from now on.
    static void AddSecret(std::string secret);
};

}  // namespace engine
