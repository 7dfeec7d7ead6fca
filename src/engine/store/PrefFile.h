#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>
#include "engine/store/SqliteDb.h"

namespace engine {

using PrefValue = std::variant<int, std::string>;
// Looked up by any text (a key the game names with a literal builds no string).
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Why the preference file cannot be written.
enum class PrefFault {
    None,
    DiskFull,
    NotWritable,   // a read-only folder, file or file system, or no permission
    NewerVersion,  // written by a newer version of the game: read, never changed
    Unusable,      // anything else: no data folder, an I/O error, a damaged file that stays in the way
};

// One change of a batch: the key's new value, or none (nullptr) to delete it.
struct PrefChange {
    const std::string* key;
    const PrefValue* value;
};

// The preference store's SQLite file. Opened for writing when it can be, else read-only, so that
// what it holds is shown even from a full disk or a read-only folder. A damaged file is set aside
// (renamed "<file>.damaged-<epoch>") for a fresh one; a newer version's file is only ever read.
// Changes go a batch at a time, each batch one transaction.
class PrefFile {
public:
    enum class Access { None, ReadOnly, Writable };
    struct Outcome {
        PrefFault fault = PrefFault::None;
        std::string reason;  // what went wrong, for the log; empty when nothing did
        bool ok() const { return fault == PrefFault::None; }
    };

    // Opens file (closing any earlier connection) and loads every entry into out. Not ok: the
    // file cannot be written, and access() says whether it could at least be read.
    Outcome Open(const std::filesystem::path& file, PrefMap& out);
    // One transaction: every entry deleted first if clearAll, then the changes in order. When it
    // fails, none of it is on disk.
    Outcome Write(bool clearAll, const std::vector<PrefChange>& changes);
    Access access() const { return access_; }

private:
    SqliteDb db_;
    Access access_ = Access::None;
};

}  // namespace engine
