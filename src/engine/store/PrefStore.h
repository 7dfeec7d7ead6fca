#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/store/PrefFile.h"

namespace engine {
class Engine;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// The player's preferences: one value (a number or a text) per key, on SQLite. Reads and writes
// go to memory at once; the changes are written at the end of the frame, all of that frame's in
// one transaction, so one move of the player is one commit (a hold keeps a move that spans frames
// together). A change that cannot be written (full disk, read-only folder) stays in memory and is
// written with the next change that can be, so nothing is lost once the disk recovers; the store
// says where it stands (`status`) and lists apart what is on disk (`Stored`). Without a running
// engine (no frames) changes are written by `Commit` and when the store closes. Safe from any
// thread, but for the two calls marked main thread.
class PrefStore {
public:
    enum class Health {
        Ok,
        ReadOnly,  // opened for reading only: the stored values are there, changes stay in memory
        Failing,   // the last change could not be written, or no file can be used at all
    };
    struct Status {
        Health health = Health::Ok;
        PrefFault fault = PrefFault::None;
        std::string reason;  // for the log
        bool operator==(const Status&) const = default;
    };
    // "ok", "read-only", "failing".
    static const char* HealthName(Health health);

    // The game's store: prefs.sqlite in the data folder of the running engine context.
    PrefStore();
    explicit PrefStore(std::filesystem::path file);
    // Writes what is left, whatever holds it.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    void SetInt(std::string_view key, int value);
    // def when the key is missing or holds a text.
    int GetInt(std::string_view key, int def = 0) const;
    void SetString(std::string_view key, std::string_view value);
    // def when the key is missing or holds a number.
    std::string GetString(std::string_view key, const std::string& def = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every entry as the game sees it, sorted by key.
    std::vector<PrefEntry> All() const;
    // Every entry on disk, sorted by key: a change not written yet is not in it.
    std::vector<PrefEntry> Stored() const;

    // Writes the changes made since the last write, unless a hold is on. Changes that failed
    // before go with them; without a new change nothing is tried again. Main thread.
    void Commit();
    // While busy() is true, the end of a frame does not commit, so a move that takes frames (a
    // shot and its chain) lands in one transaction once it settles. One hold per owner; an empty
    // function removes it. Main thread.
    void HoldWhile(const void* owner, std::function<bool()> busy);

    Status status() const;
    // Told of every change of status, on the thread that commits (the main thread in the game).
    void SetStatusListener(std::function<void(const Status&)> listener);

    const std::filesystem::path& file() const { return file_; }

private:
    // The keys changed since the last write, in the order first changed. Their strings are kept
    // for reuse, so a shot's commit allocates nothing once the same keys have been written.
    class DirtyKeys {
    public:
        void Add(std::string_view key);
        bool Has(std::string_view key) const;
        void Clear() { count_ = 0; }
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        const std::string* begin() const { return keys_.data(); }
        const std::string* end() const { return keys_.data() + count_; }

    private:
        std::vector<std::string> keys_;
        size_t count_ = 0;
    };

    // Keeps the value in place when the key holds one of its type (a text's buffer is reused).
    template <class T, class V>
    void Set(std::string_view key, const V& value);
    void OnFrameEnd();
    bool Held() const;
    void WriteNow();
    // The rest need the lock. WritePending writes the pending changes and Become moves to a
    // status; both return the new status to announce, if it changed.
    std::optional<Status> WritePending();
    // Opens the file again after it could not be written; this session's changes win over it.
    PrefFile::Outcome Reattach();
    std::optional<Status> Become(Status next);
    void Announce(const std::optional<Status>& changed);

    std::filesystem::path file_;
    Engine* engine_;
    mutable std::mutex mutex_;
    PrefFile disk_;
    PrefMap cache_;
    PrefMap stored_;
    DirtyKeys dirty_;  // keys whose cache_ entry (or its absence) is not on disk yet
    std::vector<PrefChange> changes_;  // the write being made, kept for its room
    bool clearAll_ = false;        // every stored entry goes before the dirty keys are written
    bool changedSinceTry_ = false;
    std::map<const void*, std::function<bool()>> holds_;
    int heldFrames_ = 0;
    Status status_;
    std::function<void(const Status&)> listener_;
};

}  // namespace engine
