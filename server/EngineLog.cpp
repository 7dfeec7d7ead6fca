// Compiled into every program that links `brickmoor_server` (the game, its tests): the server's
// lines join the engine's log, where the automation driver and the tests read them.
#include "engine/core/Log.h"
#include "server/ServerLog.h"

namespace {

class EngineLogSink : public server::LogSink {
public:
    void Write(server::LogLevel level, std::string_view text) override {
        static_assert(int(server::LogLevel::Error) == int(engine::LogLevel::Error), "levels in one order");
        engine::Log::Write(static_cast<engine::LogLevel>(level), text);
    }
    void Hide(std::string secret) override { engine::Log::AddSecret(std::move(secret)); }
};

// Installed before main, the way components register themselves.
[[maybe_unused]] const bool installed = [] {
    static EngineLogSink sink;
    server::ServerLog::Use(&sink);
    return true;
}();

}  // namespace
