/*
 * Joins the store, where posted records are merged and kept, with the book in memory, which
 * answers rankings. Posts go to the store first and then into the book; CatchUp reads on from
 * cursor_. bookMutex_ guards the book, while knownWindow_ is read without it, so a request can
 * tell cheaply whether a window has begun. Refresh and SetWindow take the lock themselves and must
 * be called without it.
 */
#include "server/ScoreService.h"

#include <chrono>

#include "server/RecordMerge.h"
#include "server/ServerLog.h"

namespace server {
namespace {
// Room for the asker's record: its members and the longest name.
constexpr std::size_t kRecordBytes = 200;
}  // namespace

ScoreService::ScoreService(std::unique_ptr<ScoreStore> store, TournamentSchedule schedule, EpochClock clock)
    : store_(std::move(store)), schedule_(schedule), clock_(std::move(clock)) {}

bool ScoreService::Load() {
    auto start = std::chrono::steady_clock::now();
    if (!CatchUp()) return false;
    std::shared_lock lock(bookMutex_);
    ServerLog::Infof("score server: {} players loaded in {:.1f} s", book_.size(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return true;
}

void ScoreService::SetWindow(const WindowState& window) {
    // A first look without the lock; book_.SetWindow compares again under it, since another thread
    // may have moved the window in between.
    if (window.current <= knownWindow_.load()) return;
    std::unique_lock lock(bookMutex_);
    if (!book_.SetWindow(window)) return;
    knownWindow_ = window.current;
    ServerLog::Infof("score server: tournament window {} is current, results of window {} on show",
                     window.current, window.previous);
}

// A new window begins on the first request that finds the clock in it; the store makes sure
// that only one process moves the stored windows, once.
void ScoreService::Refresh() {
    auto window = schedule_.WindowAt(clock_());
    if (!window || window->start <= knownWindow_.load()) return;
    // The state the store answers is used, not this process's own reckoning. Without an answer
    // knownWindow_ stays as it is and the next request tries again.
    if (auto stored = store_->AdvanceWindow({window->start, schedule_.PreviousStart(window->start)}))
        SetWindow(*stored);
}

bool ScoreService::CatchUp() {
    auto last = store_->LastVersion();
    if (loaded_ && last && *last <= cursor_) return true;  // nothing new: no read at all
    const bool start = !loaded_;
    std::optional<StoreState> changes;
    {
        // The lock ends with this block because SetWindow below takes it again.
        std::unique_lock bookLock(bookMutex_);
        changes = store_->ReadEach(cursor_, [this, start](const PlayerRecord& r) {
            if (start)
                book_.Load(r);
            else
                book_.Apply(r);
        });
        if (changes && start) {
            book_.FinishLoad(changes->window);
            knownWindow_ = book_.window().current;
        }
    }
    if (!changes) {
        ServerLog::Warning("score server: cannot read the store; answering from memory");
        return false;
    }
    SetWindow(changes->window);
    cursor_ = std::max(cursor_, changes->lastVersion);
    loaded_ = true;
    return true;
}

PostReply ScoreService::Post(const RankData& posted) {
    Refresh();
    std::int64_t now = clock_();
    auto window = schedule_.WindowAt(now);
    std::optional<std::int64_t> open;
    // The end is exclusive: at now == window->end a post no longer enters the tournament.
    if (window && now < window->end) open = window->start;
    // The merge runs on the record the store passes in, not on the book's copy, which may be
    // behind.
    auto change = [&](const PlayerRecord& stored, std::int64_t version, const WindowState& stored_window) {
        return RecordMerge::Apply(stored, posted, version, stored_window, open);
    };
    WriteResult result = store_->Write(posted.uid < 0 ? -1 : posted.uid, change);
    if (result.status == WriteStatus::UnknownPlayer) return {PostStatus::UnknownPlayer, {}};
    if (result.status != WriteStatus::Stored) return {PostStatus::Failed, {}};
    std::unique_lock lock(bookMutex_);
    // Two posts can get here in the reverse order of their versions; Apply then keeps the newer,
    // and the reply still shows this write's own record.
    book_.Apply(result.record);
    return {PostStatus::Stored, book_.View(result.record)};
}

RankingText ScoreService::RankingJson(Column column, std::size_t limit, std::int32_t uid) {
    Refresh();
    RankingText out;
    out.mine.reserve(kRecordBytes);
    std::shared_lock lock(bookMutex_);
    // The shared lock keeps the generation and the entries in step. The list text stops after the
    // my_index name, and mine adds the asker's array and the closing brace, so the two make one
    // JSON object.
    out.list = tops_.Get(column, limit, book_.generation(column), [&] {
        std::string list = R"({"list":)";
        book_.AppendTop(list, column, limit);
        return list += R"(,"my_index":)";
    });
    book_.AppendMine(out.mine, uid, column);
    out.mine += '}';
    return out;
}

TournamentTimeData ScoreService::Window() const {
    std::int64_t now = clock_();
    auto window = schedule_.WindowAt(now);
    return window ? TournamentTimeData{window->start, window->end, now} : TournamentTimeData{-1, -1, now};
}

}  // namespace server
