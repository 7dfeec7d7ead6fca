#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection with the few calls the preference store needs. Calls return SQLite
// result codes; what a failure means is the caller's decision.
class SqliteDb {
public:
    using Param = std::variant<int, std::string_view>;
    using RowFn = std::function<void(sqlite3_stmt*)>;

    SqliteDb() = default;
    ~SqliteDb() { Close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    enum class Mode {
        ReadWrite,  // creating the file if it is missing
        ReadOnly,   // a write-ahead log is read too, but its index file must exist or be creatable
        Immutable,  // the main file alone, as it is: no locks, no log
    };

    // Opens the file, closing any previous connection.
    int Open(const std::filesystem::path& file, Mode mode = Mode::ReadWrite);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    // Asked to write, SQLite may still have opened the file read-only (the file is not writable).
    bool readOnly() const;
    // Inside a transaction that a failed statement left open.
    bool inTransaction() const;

    // Statements without parameters or rows, several separated by ';'.
    int Exec(const char* sql);
    // One statement with parameters bound in order; each row goes to onRow. The statement is
    // prepared once per connection and kept: the store runs the same few on every commit.
    int Run(const char* sql, std::initializer_list<Param> params = {}, const RowFn& onRow = {});
    // The first column of the first row as text (pragmas); empty if none.
    std::string QueryText(const char* sql, int* rc);
    std::string lastError() const;
    // The operating system's error number behind the last failure (ENOSPC, EROFS, ...), 0 if none.
    int systemErrno() const;

    // The file is not a database or its content is broken (rather than busy, locked or absent).
    static bool IsDamage(int rc);
    static std::string ColumnText(sqlite3_stmt* stmt, int col);

private:
    struct Prepared {
        std::string sql;
        sqlite3_stmt* stmt;
    };
    // The kept statement for sql, prepared now if it is new; nullptr and *rc set if it cannot be.
    sqlite3_stmt* Statement(const char* sql, int* rc);

    sqlite3* db_ = nullptr;
    std::vector<Prepared> prepared_;
};

}  // namespace engine
