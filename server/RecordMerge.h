#pragma once
#include <cstdint>
#include <optional>

#include "server/PlayerRecord.h"
#include "server/RankData.h"

namespace server {

// How a posted record changes a stored one. The client posts 0 for every score it does not mean
// to change, so a score only ever rises.
class RecordMerge {
public:
    // `version` is the write's version (it dates the scores it raises); `window` is the stored
    // window state and `openWindow` the start of the window that takes entries right now, if any.
    static PlayerRecord Apply(PlayerRecord stored, const RankData& posted, std::int64_t version,
                              const WindowState& window, std::optional<std::int64_t> openWindow);

private:
    static void Raise(ScoreEntry& entry, std::int32_t posted, std::int64_t version);
    static void PostTotal(PlayerRecord& record, std::int32_t total, std::int64_t version,
                          std::int64_t window);
};

}  // namespace server
