#pragma once
#include <string_view>

namespace KeshCore {

// The framework's log lines, on the engine's log. Debug lines are information lines too.
class KeshLog {
public:
    static constexpr bool IS_DEBUG = true;

    static void LogDebug(std::string_view message);
    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace KeshCore
