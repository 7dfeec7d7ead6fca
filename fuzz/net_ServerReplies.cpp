// Random bytes as score-server replies: every reader must refuse or accept them without a crash
// or a sanitizer report, and whatever it accepts must survive a write and a second read intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include "engine/core/Log.h"
#include "game/data/HttpController.h"
#include "game/data/JsonRecord.h"

namespace {

template <class R>
void Check(std::string_view body) {
    std::optional<R> record = Vexbrook::HttpController::ReadReply<R>(body);
    if (!record) return;
    std::optional<R> again = Vexbrook::HttpController::ReadReply<R>(KeshCore::JsonRecord::ToText(*record));
    if (!again || !(*again == *record)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refused replies log a warning each; keep the run fast and the memory flat.
    static const bool quiet = (engine::Log::SetEchoLevel(engine::LogLevel::Error), true);
    (void)quiet;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Check<Vexbrook::AllRankData>(body);
    Check<Vexbrook::AllRankData::RankData>(body);
    Check<Vexbrook::TournamentTimeData>(body);
    engine::Log::TakeLines();
    return 0;
}
