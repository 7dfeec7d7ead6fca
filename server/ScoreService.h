#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "server/Column.h"
#include "server/RankData.h"
#include "server/ScoreBook.h"
#include "server/ScoreStore.h"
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
// from many threads. Unless the store is the only writer of its database, a ranking first asks it
// whether anything was written that this process has not seen and reads only then, so an
// acknowledged write shows in every later ranking, whichever process on the database answers it.
class ScoreService {
public:
    ScoreService(std::unique_ptr<ScoreStore> store, TournamentSchedule schedule, EpochClock clock);
    // Reads every player into memory; false when the store cannot be read (logged).
    bool Load();

    PostReply Post(const RankData& posted);
    // The ranking's JSON: the best `limit` of `column` and the asker's own record.
    RankingText RankingJson(Column column, std::size_t limit, std::int32_t uid);
    TournamentTimeData Window() const;

private:
    void Refresh();
    bool CatchUp();
    void SetWindow(const WindowState& window);

    std::unique_ptr<ScoreStore> store_;
    TournamentSchedule schedule_;
    EpochClock clock_;

    mutable std::shared_mutex bookMutex_;
    ScoreBook book_;
    TopCache tops_;
    std::atomic<std::int64_t> knownWindow_{kNoWindow};

    // Catching up is shared: a request that arrives while one runs waits for the next and uses it.
    std::mutex catchUpMutex_;
    std::atomic<std::uint64_t> catchUpsStarted_{0};
    std::uint64_t lastFinishedCatchUp_ = 0;
    std::int64_t cursor_ = 0;  // every write up to this version is in the book
    bool loaded_ = false;      // the first read (everything) is done
};

}  // namespace server
