#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "server/Column.h"
#include "server/RankData.h"
#include "server/ReadMostlyMutex.h"
#include "server/ScoreBook.h"
#include "server/ScoreStore.h"
#include "server/SharedRun.h"
#include "server/TopCache.h"
#include "server/TournamentSchedule.h"

namespace server {

// Seconds since 1970-01-01 00:00 UTC; tests set their own.
using EpochClock = std::function<std::int64_t()>;

enum class PostStatus { Stored, UnknownPlayer, Failed };

// A ranking's JSON in two parts, `list` then `mine`: the list (with the text up to the asker's
// record) is shared by every ranking of that column and limit until its top changes.
struct RankingText {
    std::shared_ptr<const std::string> list;
    std::string mine;
};

struct PostReply {
    PostStatus status = PostStatus::Failed;
    RankData record;
};

// The protocol's three operations over a store, with rankings answered from memory. Safe to call
// from many threads. Unless the store is the only writer of its database, a ranking is answered
// only after asking the store whether anything was written that this process has not seen (and
// reading it then), so an acknowledged write shows in every later ranking, whichever process on
// the database answers it. That question is asked on a thread of its own, once for every ranking
// that came before it was sent.
class ScoreService {
public:
    ScoreService(std::unique_ptr<ScoreStore> store, TournamentSchedule schedule, EpochClock clock);
    // Reads every player into memory; false when the store cannot be read (logged).
    bool Load();

    PostReply Post(const RankData& posted);
    // True when what the book holds is all there is: the store is the only writer.
    bool Current() const { return store_->OnlyWriter(); }
    // Runs `then` (on the checking thread) once the book holds every write that any process had
    // acknowledged when this was called.
    void AfterCatchUp(SharedRun::Waiter then) { checks_.After(std::move(then)); }
    // The ranking's JSON from the book: the best `limit` of `column` and the asker's own record.
    // Shows every acknowledged write when `Current()`, or when asked from `AfterCatchUp`.
    RankingText RankingJson(Column column, std::size_t limit, std::int32_t uid);
    TournamentTimeData Window() const;

private:
    void Refresh();
    bool CatchUp();
    void SetWindow(const WindowState& window);

    std::unique_ptr<ScoreStore> store_;
    TournamentSchedule schedule_;
    EpochClock clock_;

    mutable ReadMostlyMutex bookMutex_;
    ScoreBook book_;
    TopCache tops_;
    std::atomic<std::int64_t> knownWindow_{kNoWindow};

    // Catching up runs at start (Load) and then only on the checking thread: one at a time.
    std::int64_t cursor_ = 0;                  // every write up to this version is in the book
    bool loaded_ = false;                      // the first read (everything) is done
    SharedRun checks_{[this] { CatchUp(); }};  // last: stopped before what it uses goes
};

}  // namespace server
