#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "server/Column.h"
#include "server/PlayerRecord.h"
#include "server/RankData.h"
#include "server/RankIndex.h"

namespace server {

// Every player in memory with one rank index per column: the answers to rankings. Not locked;
// its owner guards it.
class ScoreBook {
public:
    // Keeps `record` unless a newer version of that player is already known, so replies of
    // this process and changes read back from the store can arrive in any order.
    void Apply(const PlayerRecord& record);
    // The same for many records; a large batch (a start) re-sorts the columns in one go instead.
    void ApplyAll(const std::vector<PlayerRecord>& records);
    // Moves the tournament windows forward (never back); the two tournament columns are sorted
    // again from the players in memory. True when they moved.
    bool SetWindow(const WindowState& window);
    const WindowState& window() const { return window_; }
    std::size_t size() const { return players_.size(); }

    // The player's record with its position in `column`; -1 when the player has no score there.
    std::optional<RankData> Find(std::int32_t uid, Column column) const;
    // The best `limit` players of `column` with their positions; players without a score are left out.
    std::vector<RankData> Top(Column column, std::size_t limit) const;
    // How the record reads under the current windows (position -1).
    RankData View(const PlayerRecord& record) const;

private:
    ScoreEntry Effective(const PlayerRecord& record, Column column) const;
    void Index(const PlayerRecord& record, Column column);
    void Reindex(Column column);
    void Unindex(const PlayerRecord& record, Column column);
    RankIndex& IndexOf(Column column) { return indexes_[std::size_t(column)]; }
    const RankIndex& IndexOf(Column column) const { return indexes_[std::size_t(column)]; }

    std::unordered_map<std::int32_t, PlayerRecord> players_;
    std::array<RankIndex, kAllColumns.size()> indexes_;
    WindowState window_;
};

}  // namespace server
