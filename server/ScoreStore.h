#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "server/PlayerRecord.h"

namespace server {

// What a store holds, or the part of it written after some version.
struct StoreState {
    WindowState window;
    std::int64_t lastVersion = 0;  // every write up to this version is included
    std::vector<PlayerRecord> players;
};

enum class WriteStatus { Stored, UnknownPlayer, Failed };

struct WriteResult {
    WriteStatus status = WriteStatus::Failed;
    PlayerRecord record;  // as stored
};

// Where the players live. Every write gets a version one above the last, in the order writes are
// committed, also when several server processes share one database: a process that has read
// everything up to version v only ever needs what comes after v. Failures are logged and
// reported in the result, never thrown.
class ScoreStore {
public:
    // Computes a player's new state from the stored one (a blank record for a new player), the
    // write's version and the stored window state.
    using Change = std::function<PlayerRecord(const PlayerRecord& stored, std::int64_t version,
                                              const WindowState& window)>;

    using PlayerHandler = std::function<void(const PlayerRecord&)>;

    virtual ~ScoreStore() = default;
    // The window state and every player written after `version` (0: everything), as one
    // snapshot; the players are handed to `onPlayer` one by one as they are read, and the
    // state answered holds none.
    virtual std::optional<StoreState> ReadEach(std::int64_t version, const PlayerHandler& onPlayer) = 0;
    // The same with the players in the answer.
    std::optional<StoreState> ReadSince(std::int64_t version) {
        std::vector<PlayerRecord> players;
        auto state = ReadEach(version, [&players](const PlayerRecord& r) { players.push_back(r); });
        if (state) state->players = std::move(players);
        return state;
    }
    // The version of the last committed write, as cheaply as the database allows (SQLite answers
    // from memory while no other connection has written); none on failure.
    virtual std::optional<std::int64_t> LastVersion() = 0;
    // True when nothing but this store can be writing to the database right now: then there are
    // no changes of others to look for.
    virtual bool OnlyWriter() const { return false; }
    // Changes one player in one transaction; a negative uid registers a new player, whose id the
    // store picks. The record is durable when this returns Stored.
    virtual WriteResult Write(std::int32_t uid, const Change& change) = 0;
    // Moves the windows to `next` unless the stored current window is already as late (another
    // process got there first); answers the stored state either way.
    virtual std::optional<WindowState> AdvanceWindow(const WindowState& next) = 0;
    // Copies a whole store's content into this one, which must be empty.
    virtual bool Import(const StoreState& state) = 0;
};

}  // namespace server
