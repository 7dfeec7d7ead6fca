#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A session on an SQLite file in WAL mode with full syncs: a committed write survives a crash
// or a power cut. Statements are prepared once and kept.
class SqliteConnection : public SqlConnection {
public:
    // Opens the file, creating it and its folder. A file that is not a database is set aside
    // (renamed with a ".damaged-" suffix, never deleted) and a fresh one started.
    static std::unique_ptr<SqliteConnection> Open(const std::filesystem::path& path);
    ~SqliteConnection() override;

    bool Each(const std::string& sql, const std::vector<SqlValue>& params, const RowHandler& onRow) override;
    bool Script(const std::string& sql) override;

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    static sqlite3* OpenFile(const std::filesystem::path& path, int& code);
    static void SetAside(const std::filesystem::path& path);
    sqlite3_stmt* Prepared(const std::string& sql);
    bool Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params);

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace server
