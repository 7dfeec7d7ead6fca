/*
 * Holds the players in a map and ranks them in one tree per column. Effective decides which score
 * a record shows under the current windows; indexing, lookups and views all use it, so ranks and
 * shown values agree. The trees hold copies of scores, so a changed record or window must be
 * carried over to them: Apply swaps single keys, while large batches and SetWindow rebuild whole
 * columns.
 */
#include "server/ScoreBook.h"

namespace server {
namespace {
constexpr Column kTournamentColumns[] = {Column::TournamentScore, Column::TournamentScoreResult};
constexpr std::size_t kBulkRecords = 10000;
}  // namespace

ScoreEntry ScoreBook::Effective(const PlayerRecord& r, Column column) const {
    switch (column) {
        case Column::BestScoreClassic:
            return r.classic;
        case Column::BestScoreSpeed:
            return r.speed;
        case Column::TournamentScore:
            // The kNoWindow test matters because a player without a tournament total carries
            // kNoWindow too and would otherwise match.
            return window_.current != kNoWindow && r.tournamentWindow == window_.current ? r.tournament
                                                                                         : ScoreEntry{};
        case Column::TournamentScoreResult:
            if (window_.previous == kNoWindow) return {};
            // With previous 100 and current 200, a player who last posted in 100 still has that
            // total in `tournament`; once the player posts in 200, it sits in `result` with
            // resultWindow 100.
            if (r.tournamentWindow == window_.previous) return r.tournament;
            return r.resultWindow == window_.previous ? r.result : ScoreEntry{};
    }
    return {};
}

void ScoreBook::Index(const PlayerRecord& r, Column column) {
    ScoreEntry e = Effective(r, column);
    if (e.value > 0) IndexOf(column).Insert({e.value, e.reached, r.uid});
}

// Must run while the record and window_ are as they were when indexed; otherwise the rebuilt key
// differs and the old one stays in the tree.
void ScoreBook::Unindex(const PlayerRecord& r, Column column) {
    ScoreEntry e = Effective(r, column);
    if (e.value > 0) IndexOf(column).Erase({e.value, e.reached, r.uid});
}

void ScoreBook::Apply(const PlayerRecord& record) {
    auto [it, added] = players_.try_emplace(record.uid, record);
    if (!added) {
        if (it->second.version >= record.version) return;
        for (Column c : kAllColumns) Unindex(it->second, c);
        it->second = record;
    }
    for (Column c : kAllColumns) Index(it->second, c);
}

void ScoreBook::Reindex(Column column) {
    std::vector<RankKey> keys;
    for (const auto& [uid, record] : players_) {
        ScoreEntry e = Effective(record, column);
        if (e.value > 0) keys.push_back({e.value, e.reached, uid});
    }
    IndexOf(column).Assign(std::move(keys));
}

void ScoreBook::ApplyAll(const std::vector<PlayerRecord>& records) {
    if (records.size() < kBulkRecords) {
        for (const auto& record : records) Apply(record);
        return;
    }
    players_.reserve(players_.size() + records.size());
    for (const auto& record : records) {
        auto [it, added] = players_.try_emplace(record.uid, record);
        // Only the map changes here; the trees are stale until the Reindex calls below.
        if (!added && it->second.version < record.version) it->second = record;
    }
    for (Column c : kAllColumns) Reindex(c);
}

bool ScoreBook::SetWindow(const WindowState& window) {
    // kNoWindow is the smallest int64, so the first real window always passes the second test; the
    // same window again returns false.
    if (window.current == kNoWindow || window.current <= window_.current) return false;
    window_ = window;
    // Reindex reads window_ through Effective, so the new state must be set before this.
    for (Column c : kTournamentColumns) Reindex(c);
    return true;
}

RankData ScoreBook::View(const PlayerRecord& r) const {
    return RankData{r.uid,
                    r.uname,
                    Effective(r, Column::BestScoreClassic).value,
                    Effective(r, Column::BestScoreSpeed).value,
                    Effective(r, Column::TournamentScore).value,
                    Effective(r, Column::TournamentScoreResult).value,
                    -1};
}

std::optional<RankData> ScoreBook::Find(std::int32_t uid, Column column) const {
    auto it = players_.find(uid);
    if (it == players_.end()) return std::nullopt;
    RankData out = View(it->second);
    ScoreEntry e = Effective(it->second, column);
    // Ahead counts the better keys, so three players ahead give position 4.
    if (e.value > 0) out.position = std::int32_t(IndexOf(column).Ahead({e.value, e.reached, uid}) + 1);
    return out;
}

std::vector<RankData> ScoreBook::Top(Column column, std::size_t limit) const {
    std::vector<RankData> out;
    for (std::int32_t uid : IndexOf(column).Top(limit)) {
        out.push_back(View(players_.at(uid)));
        // Taken after the push, so the first player gets position 1.
        out.back().position = std::int32_t(out.size());
    }
    return out;
}

}  // namespace server
