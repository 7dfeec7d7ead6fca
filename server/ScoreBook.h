#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/ChunkedArray.h"
#include "server/Column.h"
#include "server/NameArena.h"
#include "server/PlayerRecord.h"
#include "server/RankData.h"
#include "server/RankIndex.h"

namespace server {

// Every player in memory with one rank index per column: the answers to rankings. About 60
// bytes a player plus the name and 8 bytes per column the player has a score in. Not locked;
// its owner guards it.
class ScoreBook {
public:
    ScoreBook();
    ScoreBook(const ScoreBook&) = delete;
    ScoreBook& operator=(const ScoreBook&) = delete;

    // Keeps `record` unless a newer version of that player is already known, so replies of
    // this process and changes read back from the store can arrive in any order.
    void Apply(const PlayerRecord& record);
    // The same without touching the indexes, for loading many; FinishLoad sets the windows and
    // sorts every column in one go.
    void Load(const PlayerRecord& record);
    void FinishLoad(const WindowState& window);
    // Moves the tournament windows forward (never back); the two tournament columns are sorted
    // again. True when they moved.
    bool SetWindow(const WindowState& window);
    const WindowState& window() const { return window_; }
    std::size_t size() const { return players_.size(); }
    // Moves on whenever the first entries of `column` may read differently.
    std::uint64_t generation(Column column) const { return generations_[std::size_t(column)]; }

    // The JSON array of the best `limit` players of `column` with their positions.
    void AppendTop(std::string& out, Column column, std::size_t limit) const;
    // The JSON array of the player's record with its position in `column` (-1 without a score
    // there), or an empty array for an unknown player.
    void AppendMine(std::string& out, std::int32_t uid, Column column) const;
    // How a record reads under the current windows (position -1).
    RankData View(const PlayerRecord& record) const;

private:
    using Slot = RankIndex::Member;
    // A version in 6 bytes: 2^48 writes are more than any deployment will see.
    struct [[gnu::packed]] Version48 {
        std::uint32_t low = 0;
        std::uint16_t high = 0;
        std::int64_t get() const { return std::int64_t(low) | (std::int64_t(high) << 32); }
        void set(std::int64_t v) {
            low = std::uint32_t(v);
            high = std::uint16_t(v >> 32);
        }
    };
    // One player, packed. The tournament figures belong to windows, kept as numbers into a
    // table of the few distinct windows seen.
    struct [[gnu::packed]] Player {
        std::int32_t uid = 0;
        std::uint32_t nameAt = 0;
        std::uint8_t nameLength = 0;
        std::uint16_t tournamentWindow = 0, resultWindow = 0;
        std::int32_t score[4] = {};  // classic, speed, tournament total, older total
        Version48 reached[4];
        Version48 version;
    };
    static constexpr Slot kNoSlot = ~Slot(0);

    ScoreEntry Effective(const Player& p, Column column) const;
    RankKey KeyOf(Slot slot, Column column) const;
    std::uint16_t WindowNumber(std::int64_t window);
    std::string_view Name(const Player& p) const { return names_.Get(p.nameAt, p.nameLength); }
    // Stores the record in its slot (a new one when the player is new); the slot.
    Slot Store(const PlayerRecord& record);
    void Reindex(Column column);
    // Whether the member's key sits among the first entries that rankings list.
    bool Listed(Slot slot, Column column) const;
    void AppendRecord(std::string& out, const Player& p, std::int32_t position) const;
    RankIndex& IndexOf(Column column) { return indexes_[std::size_t(column)]; }
    const RankIndex& IndexOf(Column column) const { return indexes_[std::size_t(column)]; }

    ChunkedArray<Slot> slotOf_;  // by uid
    ChunkedArray<Player> players_;
    NameArena names_;  // a rename adds the new name
    std::vector<std::int64_t> windows_;
    std::map<std::int64_t, std::uint16_t> windowNumbers_;
    std::array<RankIndex, kAllColumns.size()> indexes_;
    std::array<std::uint64_t, kAllColumns.size()> generations_{};
    WindowState window_;
};

}  // namespace server
