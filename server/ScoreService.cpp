/*
 * Keeps a copy of the store in memory and answers rankings from it. A post goes to the store first
 * and enters the book only once stored; a ranking first reads what was written since the cursor.
 * Both begin by moving the tournament window when the clock has entered a new one. Store calls are
 * made without bookMutex_, so a slow database does not hold up readers of the book.
 */
#include "server/ScoreService.h"

#include "engine/core/Log.h"
#include "server/RecordMerge.h"

namespace server {

ScoreService::ScoreService(std::unique_ptr<ScoreStore> store, TournamentSchedule schedule, EpochClock clock)
    : store_(std::move(store)), schedule_(schedule), clock_(std::move(clock)) {}

bool ScoreService::Load() {
    if (!CatchUp()) return false;
    std::shared_lock lock(bookMutex_);
    engine::Log::Infof("score server: {} players loaded", book_.size());
    return true;
}

void ScoreService::SetWindow(const WindowState& window) {
    // A check without the lock keeps the usual case cheap; threads that pass it together are
    // sorted out by the book under the lock.
    if (window.current <= knownWindow_.load()) return;
    std::unique_lock lock(bookMutex_);
    if (!book_.SetWindow(window)) return;
    knownWindow_ = window.current;
    engine::Log::Infof("score server: tournament window {} is current, results of window {} on show",
                       window.current, window.previous);
}

// A new window begins on the first request that finds the clock in it; the store makes sure
// that only one process moves the stored windows, once.
void ScoreService::Refresh() {
    auto window = schedule_.WindowAt(clock_());
    if (!window || window->start <= knownWindow_.load()) return;
    // The store's answer is used, not the proposed window, since another process may already have
    // moved further.
    if (auto stored = store_->AdvanceWindow({window->start, schedule_.PreviousStart(window->start)}))
        SetWindow(*stored);
}

bool ScoreService::CatchUp() {
    // Say catch-up 5 is running when A and B arrive, so both note 5. It may have read too early
    // for them, so A runs number 6; B then finds 6 > 5 and returns without reading.
    std::uint64_t arrival = catchUpsStarted_.load();
    std::lock_guard lock(catchUpMutex_);
    if (lastFinishedCatchUp_ > arrival)
        return true;  // one that began after this request came has read for it
    std::uint64_t ticket = ++catchUpsStarted_;
    auto changes = store_->ReadSince(cursor_);
    if (!changes) {
        engine::Log::Warning("score server: cannot read the store; answering from memory");
        return false;
    }
    // Comes before bookLock because SetWindow takes the same mutex, which is not recursive.
    SetWindow(changes->window);
    std::unique_lock bookLock(bookMutex_);
    book_.ApplyAll(changes->players);
    cursor_ = std::max(cursor_, changes->lastVersion);
    lastFinishedCatchUp_ = ticket;
    return true;
}

PostReply ScoreService::Post(const RankData& posted) {
    Refresh();
    std::int64_t now = clock_();
    auto window = schedule_.WindowAt(now);
    std::optional<std::int64_t> open;
    // Between two tournaments the latest window has already ended, and `open` stays empty.
    if (window && now < window->end) open = window->start;
    auto change = [&](const PlayerRecord& stored, std::int64_t version, const WindowState& stored_window) {
        return RecordMerge::Apply(stored, posted, version, stored_window, open);
    };
    WriteResult result = store_->Write(posted.uid < 0 ? -1 : posted.uid, change);
    if (result.status == WriteStatus::UnknownPlayer) return {PostStatus::UnknownPlayer, {}};
    if (result.status != WriteStatus::Stored) return {PostStatus::Failed, {}};
    std::unique_lock lock(bookMutex_);
    // The cursor stays put: with cursor 10 and our write at 12, jumping to 12 would skip another
    // process's 11.
    book_.Apply(result.record);
    return {PostStatus::Stored, book_.View(result.record)};
}

AllRankData ScoreService::Ranking(Column column, std::size_t limit, std::int32_t uid) {
    Refresh();
    // The result is ignored on purpose: when the store cannot be read, the ranking comes from
    // memory.
    CatchUp();
    std::shared_lock lock(bookMutex_);
    AllRankData out{book_.Top(column, limit), {}};
    if (auto me = book_.Find(uid, column)) out.my_index.push_back(*me);
    return out;
}

TournamentTimeData ScoreService::Window() const {
    std::int64_t now = clock_();
    auto window = schedule_.WindowAt(now);
    return window ? TournamentTimeData{window->start, window->end, now} : TournamentTimeData{-1, -1, now};
}

}  // namespace server
