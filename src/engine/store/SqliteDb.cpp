/*
 * Wraps one SQLite connection and the prepared statements that belong to it. Run looks up or
 * prepares a statement by its SQL text, binds, steps through the rows and leaves it reset for the
 * next call; Open and Close finalize the kept statements, as they cannot outlive their connection.
 */
#include "engine/store/SqliteDb.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <cstring>

namespace engine {
namespace {
constexpr int kBusyTimeoutMs = 1000;  // another process (a tool) may hold the lock briefly

// Leaves a kept statement ready for its next run, its read of the file ended and no values bound.
struct ResetAfterRun {
    sqlite3_stmt* stmt;
    // Runs on every way out of Run once a statement is found, a failed bind included.
    ~ResetAfterRun() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A path as an SQLite file URI: the characters that would start a query or an escape are escaped.
std::string FileUri(const std::filesystem::path& file) {
    // "a#1.sqlite" becomes "a%231.sqlite"; '%' is escaped too, or a name holding "%20" would be
    // decoded to a space.
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", unsigned(static_cast<unsigned char>(c)));
        else
            uri += c;
    }
    return uri;
}

int Bind(sqlite3_stmt* stmt, int index, const SqliteDb::Param& param) {
    if (auto* i = std::get_if<int>(&param)) return sqlite3_bind_int(stmt, index, *i);
    auto text = std::get<std::string_view>(param);
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
}  // namespace

int SqliteDb::Open(const std::filesystem::path& file, Mode mode) {
    Close();
    const bool write = mode == Mode::ReadWrite;
    // The mode and immutable options only work in a URI, so the two reading modes need one.
    const std::string name =
        write ? file.string() : FileUri(file) + (mode == Mode::ReadOnly ? "?mode=ro" : "?immutable=1");
    int rc = sqlite3_open_v2(
        name.c_str(), &db_,
        write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // A failed open usually still yields a handle, which serves lastError until Close frees it.
    if (db_) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return rc;
}

bool SqliteDb::readOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

bool SqliteDb::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void SqliteDb::Close() {
    for (const Prepared& p : prepared_) sqlite3_finalize(p.stmt);
    prepared_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqliteDb::Statement(const char* sql, int* rc) {
    // A hit leaves *rc untouched; Run starts it at SQLITE_OK.
    for (const Prepared& p : prepared_)
        if (std::strcmp(p.sql.c_str(), sql) == 0) return p.stmt;
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (*rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    prepared_.push_back({sql, stmt});
    return stmt;
}

int SqliteDb::Exec(const char* sql) {
    if (!db_) return SQLITE_MISUSE;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SqliteDb::Run(const char* sql, std::initializer_list<Param> params, const RowFn& onRow) {
    if (!db_) return SQLITE_MISUSE;
    int rc = SQLITE_OK;
    sqlite3_stmt* raw = Statement(sql, &rc);
    if (!raw) return rc;
    ResetAfterRun reset{raw};
    int index = 1;
    for (const Param& p : params)
        if ((rc = Bind(raw, index++, p)) != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        if (onRow) onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteDb::QueryText(const char* sql, int* rc) {
    std::string text;
    bool first = true;
    *rc = Run(sql, {}, [&](sqlite3_stmt* s) {
        // A flag, not text.empty(), marks the first row, so an empty first value is not replaced
        // by the second row's.
        if (first) text = ColumnText(s, 0);
        first = false;
    });
    return text;
}

std::string SqliteDb::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no connection";
}

int SqliteDb::systemErrno() const {
    return db_ ? sqlite3_system_errno(db_) : 0;
}

bool SqliteDb::IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string SqliteDb::ColumnText(sqlite3_stmt* stmt, int col) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    // The byte count is asked for after the text, so it measures the UTF-8 form; NULL becomes an
    // empty string.
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, col))) : std::string();
}

}  // namespace engine
