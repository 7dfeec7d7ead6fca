/*
 * Passes each message on unchanged to the engine's log, with no filter of its own, debug text
 * going out at the information level.
 */
#include "game/app/KeshLog.h"

#include "engine/core/Log.h"

namespace KeshCore {

void KeshLog::LogDebug(std::string_view message) {
    engine::Log::Info(message);
}

void KeshLog::LogInfo(std::string_view message) {
    engine::Log::Info(message);
}

void KeshLog::LogWarning(std::string_view message) {
    engine::Log::Warning(message);
}

void KeshLog::LogError(std::string_view message) {
    engine::Log::Error(message);
}

}  // namespace KeshCore
