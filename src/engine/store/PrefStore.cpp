/*
 * Keeps the key-to-value map in memory and writes its changes through to a SQLite table. The
 * constructor opens the file, checks its integrity, creates or verifies the layout, loads the rows
 * into the map and then switches the journal; a damaged file is renamed and the same sequence runs
 * once more on a fresh one. Getters read the map alone, while setters change the map first and
 * then the table, so a failed write loses persistence but not the value. One mutex covers both the
 * map and the connection once construction is done.
 */
#include "engine/store/PrefStore.h"

#include <sqlite3.h>
#include <chrono>
#include <limits>
#include <optional>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// Must equal the user_version that kCreateLayout writes. If they differ, a store created in one
// run counts as damaged at the next open and is set aside.
constexpr int kLayoutVersion = 1;
// One transaction, so the table and its version number appear together; a table left at version 0
// would be rejected by CheckLayout. The value column has no declared type, so SQLite keeps
// integers and texts as they were bound, which ReadValue needs to tell them apart.
constexpr const char* kCreateLayout =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Why a file cannot be used. A damaged one is set aside; any other trouble (no folder, no
// permission, a lock) leaves the file alone, since it may well be fine.
struct Trouble {
    bool damaged = false;
    std::string reason;
    bool ok() const { return reason.empty(); }
};

// Call it right after the failing call, since the next call on the connection may replace the
// message. The prefix keeps reason from being empty, which ok() would take as success.
Trouble Failure(const SqliteDb& db, int rc, std::string_view what) {
    return {SqliteDb::IsDamage(rc), fmt::format("{}: {}", what, db.lastError())};
}

// A text becomes a view into v, so v has to outlive the statement that uses the parameter.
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
            // An integer that does not fit, such as 3000000000 with a 32-bit int, is skipped,
            // because narrowing it would load a different number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return int(v);
        }
        default:
            return std::nullopt;
    }
}

Trouble CheckLayout(SqliteDb& db) {
    int version = -1, objects = -1;
    int rc =
        db.Run("SELECT (SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_schema)",
               {}, [&](sqlite3_stmt* s) {
                   version = sqlite3_column_int(s, 0);
                   objects = sqlite3_column_int(s, 1);
               });
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read the layout");
    if (version == 0 && objects == 0) {  // a new (or empty) file
        rc = db.Exec(kCreateLayout);
        return rc == SQLITE_OK ? Trouble{} : Failure(db, rc, "cannot create the layout");
    }
    // Marked as damaged although SQLite can read it, so that Attach moves it away instead of
    // writing into it. A file at version 2 ends here, and so does one at version 0 that already
    // holds a table.
    if (version != kLayoutVersion) return {true, fmt::format("unknown layout (version {})", version)};
    return {};
}

void UseDurableJournal(SqliteDb& db) {
    int rc = SQLITE_OK;
    std::string mode = db.QueryText("PRAGMA journal_mode = WAL", &rc);
    if (mode != "wal")
        Log::Debugf("preference store keeps the \"{}\" journal (no write-ahead log here)", mode);
    // With a write-ahead log, FULL syncs the log at each commit; the NORMAL level could lose the
    // latest commits in a power cut.
    db.Exec("PRAGMA synchronous = FULL");
}

// Rows read before a failure stay in out, so Attach clears the map when this reports trouble.
// Skipped rows stay in the table, where a Set of the same key replaces them.
Trouble Load(SqliteDb& db, std::map<std::string, PrefValue>& out) {
    int skipped = 0;
    int rc = db.Run("SELECT key, value FROM prefs", {}, [&](sqlite3_stmt* row) {
        if (auto v = ReadValue(row))
            out[SqliteDb::ColumnText(row, 0)] = std::move(*v);
        else
            ++skipped;
    });
    if (skipped)
        Log::Warningf("preference store: {} entries hold neither a number nor a text; ignored", skipped);
    // Past the integrity check, a failing select means the table is not ours.
    if (rc != SQLITE_OK)
        return {rc == SQLITE_ERROR || SqliteDb::IsDamage(rc), "wrong layout: " + db.lastError()};
    return {};
}

Trouble OpenChecked(SqliteDb& db, const fs::path& file, std::map<std::string, PrefValue>& out) {
    // SQLite takes an empty name as a temporary database that vanishes on close, so the store
    // would seem to work and keep nothing.
    if (file.empty()) return {false, "no data folder is set"};
    int rc = db.Open(file);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot open");
    // The first read of the file: garbage shows up here as "not a database".
    std::string check = db.QueryText("PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read");
    if (check != "ok") return {true, "integrity check: " + check};
    if (Trouble t = CheckLayout(db); !t.ok()) return t;
    if (Trouble t = Load(db, out); !t.ok()) return t;
    // Only now, so that a file set aside is left as it was found.
    UseDurableJournal(db);
    return {};
}

// Renames the damaged file, with its journal files, out of the way. Returns an error text.
std::string SetAside(const fs::path& file, const std::string& reason) {
    auto epoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string stem = file.string() + ".damaged-" + std::to_string(epoch);
    std::error_code ec;
    fs::path aside = stem;
    // Two files set aside in the same second would share a name, and a rename can replace an
    // existing file. If "x.damaged-100" is taken, this tries "x.damaged-100-2", then "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return "cannot set the damaged file aside: " + ec.message();
    // A stale write-ahead log must not be replayed into the fresh file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path part = file.string() + suffix;
        // The suffix follows the new name, so the log still sits beside its database under the
        // name SQLite looks for.
        if (fs::exists(part, ec)) fs::rename(part, aside.string() + suffix, ec);
    }
    Log::Warningf("preference store {} is damaged ({}); set aside as {}, starting a fresh store",
                  file.string(), reason, aside.filename().string());
    return {};
}

// Needs a current engine. Without a data folder the path stays empty, which OpenChecked refuses,
// leaving the store in memory.
fs::path DefaultFile() {
    const fs::path& dir = Engine::Current().config().dataDir;
    return dir.empty() ? fs::path() : dir / "prefs.sqlite";
}
}  // namespace

PrefStore::PrefStore() : PrefStore(DefaultFile()) {}

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // A failure here is only logged; the open in Attach decides whether the store can use the
    // file.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec)
        Log::Warningf("cannot create the folder of the preference store {}: {}", file_.string(),
                      ec.message());
    Attach();
}

void PrefStore::Attach() {
    Trouble t = OpenChecked(db_, file_, cache_);
    if (t.damaged) {
        // The connection has to be closed before the rename, or it would go on holding the moved
        // file and its journals.
        db_.Close();
        cache_.clear();
        std::string moveError = SetAside(file_, t.reason);
        // There is one retry. If the rename or the second open fails, the code below closes the
        // connection, and that closed state is what makes Persist skip its writes.
        t = moveError.empty() ? OpenChecked(db_, file_, cache_) : Trouble{false, moveError};
    }
    if (t.ok()) return;
    db_.Close();
    cache_.clear();
    Log::Errorf("preference store {} cannot be used ({}); preferences are kept in memory for this run only",
                file_.string(), t.reason);
}

// The caller holds mutex_ and has already changed the map. With no connection it returns silently,
// as Attach has logged the reason once.
void PrefStore::Persist(const char* sql, std::initializer_list<SqliteDb::Param> params) {
    if (!db_.isOpen()) return;
    if (db_.Run(sql, params) == SQLITE_OK) return;
    Log::Warningf("preference store {} could not save ({}); the change holds for this run only",
                  file_.string(), db_.lastError());
}

void PrefStore::Set(const std::string& key, PrefValue value) {
    std::lock_guard lock(mutex_);
    // The text has been moved into the map, so the parameter must view the stored copy and not
    // value. The lock keeps that copy in place until Persist returns.
    const PrefValue& stored = cache_[key] = std::move(value);
    Persist(kUpsert, {key, AsParam(stored)});
}

void PrefStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

int PrefStore::GetInt(const std::string& key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    // A value of the other kind gives a null pointer and so def; the text "7" is not parsed into a
    // number.
    const int* v = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    const std::string* v = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return cache_.count(key) > 0;
}

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // An unknown key costs no write to the file.
    if (cache_.erase(key) == 0) return;
    Persist(kDelete, {key});
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    cache_.clear();
    Persist(kDeleteAll, {});
}

// Returns copies made under the lock, so the caller can walk them while other threads change the
// store. The order comes from the map.
std::vector<PrefEntry> PrefStore::All() const {
    std::lock_guard lock(mutex_);
    std::vector<PrefEntry> out;
    out.reserve(cache_.size());
    for (const auto& [key, value] : cache_) out.push_back({key, value});
    return out;
}

}  // namespace engine
