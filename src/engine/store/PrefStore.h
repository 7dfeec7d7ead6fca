#pragma once
#include <filesystem>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>
#include "engine/store/SqliteDb.h"

namespace engine {

using PrefValue = std::variant<int, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// The player's preferences: one value (a number or a text) per key, on SQLite. Every Set and
// Delete is committed before it returns, so a crash right after keeps it; reads come from memory.
// A damaged file is set aside (renamed "<file>.damaged-<epoch>") and a fresh store started; if no
// file can be used at all, the preferences live in memory for this run. Safe from any thread.
class PrefStore {
public:
    // The game's store: prefs.sqlite in the data folder of the running engine context.
    PrefStore();
    explicit PrefStore(std::filesystem::path file);
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    void SetInt(const std::string& key, int value);
    // def when the key is missing or holds a text.
    int GetInt(const std::string& key, int def = 0) const;
    void SetString(const std::string& key, const std::string& value);
    // def when the key is missing or holds a number.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every entry, sorted by key.
    std::vector<PrefEntry> All() const;

    const std::filesystem::path& file() const { return file_; }

private:
    void Set(const std::string& key, PrefValue value);
    // Opens file_ and loads it; a damaged file is set aside for a fresh one. With no usable file
    // the store lives in memory.
    void Attach();
    void Persist(const char* sql, std::initializer_list<SqliteDb::Param> params);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    SqliteDb db_;
    std::map<std::string, PrefValue> cache_;
};

}  // namespace engine
