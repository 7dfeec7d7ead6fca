#include "engine/store/PrefFile.h"

#include <sqlite3.h>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
constexpr int kLayoutVersion = 1;
constexpr const char* kCreateLayout =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Why a file cannot be written. A damaged one is set aside; any other trouble (no folder, no
// permission, no space, a lock, a newer layout) leaves the file alone, since it may well be fine.
struct Trouble {
    bool damaged = false;
    PrefFile::Outcome outcome;
    bool ok() const { return !damaged && outcome.ok(); }
};

PrefFault FaultOf(int rc, int systemErrno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return PrefFault::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
        systemErrno == EROFS || systemErrno == EACCES || systemErrno == EPERM)
        return PrefFault::NotWritable;
    return PrefFault::Unusable;
}

Trouble Failure(const SqliteDb& db, int rc, std::string_view what) {
    return {SqliteDb::IsDamage(rc),
            {FaultOf(rc, db.systemErrno()), fmt::format("{}: {}", what, db.lastError())}};
}

Trouble Damaged(std::string reason) {
    return {true, {PrefFault::Unusable, std::move(reason)}};
}

SqliteDb::Param AsParam(const PrefValue& v) {
    return std::visit([](const auto& x) -> SqliteDb::Param { return x; }, v);
}

// A hand-edited file may hold other kinds of values; those rows are skipped.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_TEXT:
            return SqliteDb::ColumnText(row, 1);
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(row, 1);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return int(v);
        }
        default:
            return std::nullopt;
    }
}

Trouble CheckLayout(SqliteDb& db, const fs::path& file, bool wasEmpty) {
    int version = -1, objects = -1;
    int rc =
        db.Run("SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)",
               {}, [&](sqlite3_stmt* s) {
                   version = sqlite3_column_int(s, 0);
                   objects = sqlite3_column_int(s, 1);
               });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the layout");
    if (version == 0 && objects == 0) {  // a new (or empty) file
        // An empty file that was there is worth a line: a crash or a full disk may have left it.
        if (wasEmpty)
            Log::Warningf("preference store {} is an empty file (0 bytes); it is replaced by a fresh store",
                          file.string());
        rc = db.Exec(kCreateLayout);
        return rc == SQLITE_OK ? Trouble{} : Failure(db, rc, "cannot create the layout");
    }
    // A newer game may come back to this file: it is kept as it is.
    if (version > kLayoutVersion)
        return {false,
                {PrefFault::NewerVersion,
                 fmt::format("written by a newer version of the game (layout {}; this one knows {})", version,
                             kLayoutVersion)}};
    if (version != kLayoutVersion) return Damaged(fmt::format("unknown layout (version {})", version));
    return {};
}

// Writes reach the write-ahead log without a sync; checkpoints sync. A killed process loses
// nothing committed, and a power cut may lose the last commits but never damages the file.
// Without that log a normal sync could damage the file on a power cut, so it syncs fully.
void UseDurableJournal(SqliteDb& db) {
    int rc = SQLITE_OK;
    std::string mode = db.QueryText("PRAGMA journal_mode = WAL", &rc);
    if (mode == "wal") {
        db.Exec("PRAGMA synchronous = NORMAL");
        return;
    }
    Log::Debugf("preference store keeps the \"{}\" journal (no write-ahead log here)", mode);
    db.Exec("PRAGMA synchronous = FULL");
}

Trouble Load(SqliteDb& db, PrefMap& out) {
    int skipped = 0;
    int rc = db.Run("SELECT key, value FROM prefs", {}, [&](sqlite3_stmt* row) {
        if (auto v = ReadValue(row))
            out[SqliteDb::ColumnText(row, 0)] = std::move(*v);
        else
            ++skipped;
    });
    if (skipped)
        Log::Warningf("preference store: {} entries hold neither a number nor a text; ignored", skipped);
    if (rc == SQLITE_OK) return {};
    // Past the integrity check, a failing select means the table is not ours.
    if (rc == SQLITE_ERROR || SqliteDb::IsDamage(rc)) return Damaged("wrong layout: " + db.lastError());
    return Failure(db, rc, "cannot read");
}

Trouble OpenWritable(SqliteDb& db, const fs::path& file, PrefMap& out) {
    std::error_code ec;
    const bool wasEmpty = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;
    int rc = db.Open(file, SqliteDb::Mode::ReadWrite);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot open");
    if (db.readOnly()) return {false, {PrefFault::NotWritable, "the file or its folder is read-only"}};
    // The first read of the file: garbage shows up here as "not a database".
    std::string check = db.QueryText("PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read");
    if (check != "ok") return Damaged("integrity check: " + check);
    if (Trouble t = CheckLayout(db, file, wasEmpty); !t.ok()) return t;
    if (Trouble t = Load(db, out); !t.ok()) return t;
    // Only now, so that a file set aside or a newer one is left as it was found.
    UseDurableJournal(db);
    return {};
}

// A write-ahead log is read through its index file, which a read-only folder may not hold; then
// the main file is read alone, which misses what the log holds.
bool OpenReadable(SqliteDb& db, const fs::path& file, PrefMap& out) {
    for (SqliteDb::Mode mode : {SqliteDb::Mode::ReadOnly, SqliteDb::Mode::Immutable}) {
        out.clear();
        if (db.Open(file, mode) != SQLITE_OK || !Load(db, out).ok()) continue;
        std::error_code ec;
        const fs::path log = file.string() + "-wal";
        if (mode == SqliteDb::Mode::Immutable && fs::exists(log, ec) && fs::file_size(log, ec) > 0)
            Log::Warningf(
                "preference store {}: its write-ahead log cannot be read here; the latest changes "
                "in it are not shown",
                file.string());
        return true;
    }
    db.Close();
    out.clear();
    return false;
}

// Renames the damaged file, with its journal files, out of the way.
PrefFile::Outcome SetAside(const fs::path& file, const std::string& reason) {
    auto epoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string stem = file.string() + ".damaged-" + std::to_string(epoch);
    std::error_code ec;
    fs::path aside = stem;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec)
        return {FaultOf(SQLITE_OK, ec.value()),
                fmt::format("damaged ({}) and cannot be set aside: {}", reason, ec.message())};
    // A stale write-ahead log must not be replayed into the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path part = file.string() + suffix;
        if (fs::exists(part, ec)) fs::rename(part, aside.string() + suffix, ec);
    }
    Log::Warningf("preference store {} is damaged ({}); set aside as {}, starting a fresh store",
                  file.string(), reason, aside.filename().string());
    return {};
}
}  // namespace

PrefFile::Outcome PrefFile::Open(const fs::path& file, PrefMap& out) {
    db_.Close();
    access_ = Access::None;
    out.clear();
    if (file.empty()) return {PrefFault::Unusable, "no data folder is set"};
    Trouble t = OpenWritable(db_, file, out);
    if (t.damaged) {
        db_.Close();
        out.clear();
        if (Outcome moved = SetAside(file, t.outcome.reason); !moved.ok()) return moved;
        t = OpenWritable(db_, file, out);
    }
    if (t.ok()) {
        access_ = Access::Writable;
        return {};
    }
    db_.Close();
    out.clear();
    if (!t.damaged && OpenReadable(db_, file, out)) access_ = Access::ReadOnly;
    return t.outcome;
}

PrefFile::Outcome PrefFile::Write(bool clearAll, const std::vector<PrefChange>& changes) {
    int rc = db_.Run("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && clearAll) rc = db_.Run(kDeleteAll);
    for (const PrefChange& c : changes) {
        if (rc != SQLITE_OK) break;
        rc = c.value ? db_.Run(kUpsert, {*c.key, AsParam(*c.value)}) : db_.Run(kDelete, {*c.key});
    }
    if (rc == SQLITE_OK) rc = db_.Run("COMMIT");
    if (rc == SQLITE_OK) return {};
    Outcome failed = Failure(db_, rc, "cannot save").outcome;
    if (db_.inTransaction()) db_.Run("ROLLBACK");
    return failed;
}

}  // namespace engine
