/*
 * Runs SQL on one SQLite file. Opening applies the settings and, if the file proves damaged, moves
 * it away and tries once more with a new one. `Each` fetches a prepared statement from a cache
 * keyed by the caller's text, binds, steps through the rows and resets it for the next use.
 * SQLite's own connection lock is switched off, so callers must not use one connection from two
 * threads at once.
 */
#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "server/ServerLog.h"

namespace server {
namespace {
// WAL lets one connection read while another writes; FULL syncs the log at each commit, which is
// what makes a stored record durable.
constexpr const char* kSettings = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
constexpr int kBusyWaitMs = 10000;

// Other errors, such as a locked file or missing rights, don't count: a good database must not be
// moved away for them.
bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

SqlValue ReadColumn(sqlite3_stmt* statement, int i) {
    switch (sqlite3_column_type(statement, i)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return std::int64_t(sqlite3_column_int64(statement, i));
        default:
            // Copied, because SQLite's pointer is good only until the next step. The explicit
            // length keeps a text with a zero byte whole.
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                               std::size_t(sqlite3_column_bytes(statement, i)));
    }
}
}  // namespace

sqlite3* SqliteConnection::OpenFile(const std::filesystem::path& path, int& code) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(path.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code == SQLITE_OK) {
        // Set before the settings run, since switching to WAL may itself have to wait for another
        // process.
        sqlite3_busy_timeout(db, kBusyWaitMs);
        // SQLite reads the file only when a statement needs it, so damage usually shows here and
        // not at the open call.
        code = sqlite3_exec(db, kSettings, nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) return db;
    ServerLog::Errorf("score store: cannot open {}: {}", path.string(),
                      db ? sqlite3_errmsg(db) : "out of memory");
    // A failed open can still leave a handle to release; closing null does nothing.
    sqlite3_close(db);
    return nullptr;
}

void SqliteConnection::SetAside(const std::filesystem::path& path) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto aside = path.string() + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    // A log left under the old name would be taken for the new file's own.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, ec);
    ServerLog::Errorf("score store: {} is damaged; kept as {}, starting a fresh one", path.string(), aside);
}

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    int code = SQLITE_OK;
    sqlite3* db = OpenFile(path, code);
    if (!db && IsDamage(code)) {
        SetAside(path);
        db = OpenFile(path, code);
    }
    return db ? std::unique_ptr<SqliteConnection>(new SqliteConnection(db)) : nullptr;
}

SqliteConnection::~SqliteConnection() {
    // SQLite refuses to close a connection that still has statements, so they go first.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    std::string text = sql;
    // Each `$` is replaced, inside quotes too, so statements can't contain a literal one. A number
    // used twice, like `$2` in "VALUES (1, $1, 0, $2, $2)", is bound once.
    for (char& c : text)
        if (c == '$') c = '?';  // "?N" is SQLite's spelling of the N-th parameter
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, text.c_str(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        ServerLog::Errorf("score store: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db_));
        return nullptr;
    }
    return statements_[sql] = statement;
}

bool SqliteConnection::Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1: `params[0]` is `$1`.
        int at = int(i) + 1, code = SQLITE_OK;
        if (auto* n = std::get_if<std::int64_t>(&params[i]))
            code = sqlite3_bind_int64(statement, at, *n);
        else if (auto* s = std::get_if<std::string>(&params[i]))
            code = sqlite3_bind_text(statement, at, s->data(), int(s->size()), SQLITE_TRANSIENT);
        else
            code = sqlite3_bind_null(statement, at);
        if (code != SQLITE_OK) return false;
    }
    return true;
}

bool SqliteConnection::Each(const std::string& sql, const std::vector<SqlValue>& params,
                            const RowHandler& onRow) {
    sqlite3_stmt* statement = Prepared(sql);
    if (!statement) return false;
    SqlRow row;
    // A failed bind skips the loop but still passes through the reset and the error log below.
    int code = Bind(statement, params) ? SQLITE_ROW : SQLITE_RANGE;
    while (code == SQLITE_ROW && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        row.clear();
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i)
            row.push_back(ReadColumn(statement, i));
        // The same row object is refilled each time, so a handler copies what it wants to keep.
        onRow(row);
    }
    // The statement stays cached, and SQLite rejects new values on one that was stepped but not
    // reset.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    ServerLog::Errorf("score store: \"{}\" failed: {}", sql, sqlite3_errmsg(db_));
    return false;
}

bool SqliteConnection::Script(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    ServerLog::Errorf("score store: schema failed: {}", error ? error : "?");
    // SQLite allocated the message, so its own function must free it; null is accepted.
    sqlite3_free(error);
    return false;
}

}  // namespace server
