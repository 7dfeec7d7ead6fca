#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace server {

struct SqliteWritersEntry;

// Which server processes and stores use one SQLite file: each holds a shared lock on a small file
// beside it (and this process counts its own stores), so a store can tell that it is the only
// writer and skip asking the database for other writers' changes.
class SqliteWriters {
public:
    // Joins the writers of `database`; none when the lock file cannot be used (then a store
    // simply never counts itself alone).
    static std::unique_ptr<SqliteWriters> Join(const std::filesystem::path& database);
    ~SqliteWriters();
    SqliteWriters(const SqliteWriters&) = delete;
    SqliteWriters& operator=(const SqliteWriters&) = delete;

    // True while no other store of this process and no other process uses the file. Asked on
    // every ranking, so it looks at the lock file at most every few milliseconds.
    bool Alone() const;

private:
    SqliteWriters(std::string key, SqliteWritersEntry& entry) : key_(std::move(key)), entry_(entry) {}
    std::string key_;
    SqliteWritersEntry& entry_;  // this file's entry in the process's registry
};

}  // namespace server
