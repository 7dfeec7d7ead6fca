/*
 * Keeps the players and one meta row (version counter and windows) in SQL, over two sessions:
 * `writeMutex_` guards the writer, `readMutex_` the reader, and a full read takes both. A write
 * opens a transaction, claims a version, reads the stored record, lets the caller change it, saves
 * it and commits; an early return rolls all of it back, the claimed version included. Readers
 * compare `LastVersion` with what they hold and fetch the difference with `ReadEach`. `Open` hands
 * out a store only after its schema has been created and its version checked.
 */
#include "server/SqlScoreStore.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "server/ServerLog.h"

namespace server {
namespace {

constexpr int kSchemaVersion = 1;
// 1000 rows of 13 values bind 13000 parameters in one statement; databases cap that number, so
// check the cap before raising this or adding columns.
constexpr std::size_t kImportBatch = 1000;
constexpr std::size_t kFields = 13;
constexpr std::size_t kHandOverBatch = 4096;  // players read at start before the book takes them

// The order is shared by `FromRow`, `AppendFields` and the SET list in `Update`, and `kFields` is
// the number of names: a new column has to go into all of them. `uid` must stay first, because
// `Insert` cuts it off the front.
const std::string kColumns =
    "uid, uname, best_score_classic, classic_reached, best_score_speed, speed_reached, tournament_score, "
    "tournament_reached, tournament_window, tournament_score_result, result_reached, result_window, version";

// NULL or a text reads as 0, so callers that must tell NULL apart look at the variant themselves.
std::int64_t Int(const SqlValue& v) {
    auto* n = std::get_if<std::int64_t>(&v);
    return n ? *n : 0;
}

std::string Text(const SqlValue& v) {
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// A record from kFields columns starting at `at`.
PlayerRecord FromRow(const SqlRow& row, std::size_t at) {
    auto i = [&](std::size_t k) { return Int(row[at + k]); };
    // A score is two neighbouring columns, value then time: `score(2)` takes columns 2 and 3,
    // `score(9)` takes 9 and 10. The windows stand alone at 8 and 11, the version at 12.
    auto score = [&](std::size_t k) { return ScoreEntry{std::int32_t(i(k)), i(k + 1)}; };
    return PlayerRecord{
        std::int32_t(i(0)), Text(row[at + 1]), score(2), score(4), score(6), i(8), score(9), i(11), i(12)};
}

// The record's columns after uid, in kColumns order.
void AppendFields(std::vector<SqlValue>& out, const PlayerRecord& r) {
    out.emplace_back(r.uname);
    for (const ScoreEntry* e : {&r.classic, &r.speed}) {
        out.emplace_back(std::int64_t(e->value));
        out.emplace_back(e->reached);
    }
    // Here a window follows each score and its time. With the name, the two plain scores and the
    // version that makes 1 + 4 + 6 + 1 = 12 values, one less than `kFields`.
    for (auto [e, window] :
         {std::pair{&r.tournament, r.tournamentWindow}, std::pair{&r.result, r.resultWindow}}) {
        out.emplace_back(std::int64_t(e->value));
        out.emplace_back(e->reached);
        out.emplace_back(window);
    }
    out.emplace_back(r.version);
}

// "($1,...,$n),(...)" for `rows` rows of `fields` values.
std::string Placeholders(std::size_t rows, std::size_t fields) {
    // Numbers run on across rows: 2 rows of 3 fields give "($1,$2,$3),($4,$5,$6)", the second row
    // starting at 1 * 3 + 0 + 1 = 4.
    std::string out;
    for (std::size_t r = 0; r < rows; ++r) {
        out += r ? ",(" : "(";
        for (std::size_t f = 0; f < fields; ++f) out += (f ? ",$" : "$") + std::to_string(r * fields + f + 1);
        out += ")";
    }
    return out;
}

// Rolls back unless committed: no early return leaves a transaction open.
class Transaction {
public:
    // When the opening statement fails, `open_` is false and the destructor has nothing to roll
    // back; callers must test `open()` before they write.
    Transaction(SqlConnection& conn, const std::string& begin)
        : conn_(conn), open_(conn.Run(begin).has_value()) {}
    ~Transaction() {
        if (open_) conn_.Run("ROLLBACK");
    }
    bool open() const { return open_; }
    bool Commit() {
        // Cleared first, so the destructor doesn't roll back a second time, whichever way the
        // commit ends.
        open_ = false;
        if (conn_.Run("COMMIT")) return true;
        conn_.Run("ROLLBACK");  // a commit that failed may leave the transaction open
        return false;
    }

private:
    SqlConnection& conn_;
    bool open_;
};

}  // namespace

SqlScoreStore::SqlScoreStore(std::unique_ptr<SqlConnection> writer, std::unique_ptr<SqlConnection> reader,
                             const SqlDialect& dialect, std::unique_ptr<SqliteWriters> writers)
    : writer_(std::move(writer)),
      reader_(std::move(reader)),
      dialect_(dialect),
      writers_(std::move(writers)) {}

std::unique_ptr<SqlScoreStore> SqlScoreStore::Open(std::unique_ptr<SqlConnection> writer,
                                                   std::unique_ptr<SqlConnection> reader,
                                                   const SqlDialect& dialect,
                                                   std::unique_ptr<SqliteWriters> writers) {
    if (!writer || !reader) return nullptr;
    std::unique_ptr<SqlScoreStore> store(
        new SqlScoreStore(std::move(writer), std::move(reader), dialect, std::move(writers)));
    return store->CreateSchema() ? std::move(store) : nullptr;
}

bool SqlScoreStore::CreateSchema() {
    if (!writer_->Script(dialect_.schema)) return false;
    // On a database already in use the conflict clause keeps the existing row, so a restart resets
    // neither the counter nor the windows. `$2` fills both windows with `kNoWindow`.
    auto inserted = writer_->Run(
        "INSERT INTO meta (id, schema_version, last_version, current_window, previous_window) "
        "VALUES (1, $1, 0, $2, $2) ON CONFLICT DO NOTHING",
        {std::int64_t(kSchemaVersion), kNoWindow});
    // Read back rather than assumed: the row may have been there before, with another schema
    // version, and such a database is refused below.
    auto rows = writer_->Run("SELECT schema_version FROM meta WHERE id = 1");
    if (!inserted || !rows || rows->empty()) return false;
    if (Int((*rows)[0][0]) == kSchemaVersion) return true;
    ServerLog::Errorf("score store: the {} database has schema {}, this server knows {}", dialect_.name,
                      Int((*rows)[0][0]), kSchemaVersion);
    return false;
}

// Both sessions read half the players each, at once: decoding rows is most of a start. Each half
// is a later snapshot than the version read first, so nothing up to that version is missed; what
// came after it is read again by the next catch-up.
std::optional<StoreState> SqlScoreStore::ReadAll(const PlayerHandler& onPlayer) {
    // The writer session reads too, so writes through this store wait until the full read ends.
    // Taking both locks in one step avoids a deadlock over their order.
    std::scoped_lock lock(writeMutex_, readMutex_);
    auto meta = reader_->Run(
        "SELECT last_version, current_window, previous_window, (SELECT COALESCE(MAX(uid), 0) FROM players) "
        "FROM meta WHERE id = 1");
    if (!meta || meta->empty()) return std::nullopt;
    const SqlRow& m = (*meta)[0];
    StoreState state{{Int(m[1]), Int(m[2])}, Int(m[0]), {}};
    // Splits the id range, not the row count: with a highest uid of 9, the reader takes ids up to
    // 4 and the writer session those from 5. An empty table gives 0, and both halves come back
    // empty.
    const std::int64_t middle = Int(m[3]) / 2;
    std::mutex handOver;
    // Handed over in batches: taking the lock for every row would make the two readers queue.
    auto readHalf = [&](SqlConnection& conn, const char* where) {
        std::vector<PlayerRecord> batch;
        auto flush = [&] {
            // `onPlayer` is called from two threads but never by both at once, so it needs no lock
            // against itself. Players arrive in no particular order.
            std::lock_guard one(handOver);
            for (const PlayerRecord& record : batch) onPlayer(record);
            batch.clear();
        };
        bool ok = conn.Each("SELECT " + kColumns + " FROM players WHERE " + where, {middle},
                            [&](const SqlRow& row) {
                                batch.push_back(FromRow(row, 0));
                                if (batch.size() == kHandOverBatch) flush();
                            });
        // Hands over the last, partly filled batch. This happens after a failed read as well, so
        // the caller may have received players although the answer is none.
        flush();
        return ok;
    };
    bool upper = false;
    std::thread other([&] { upper = readHalf(*writer_, "uid > $1"); });
    bool lower = readHalf(*reader_, "uid <= $1");
    // `upper` belongs to the other thread until this join, and a thread still joinable when
    // destroyed would end the process: join before looking at either result.
    other.join();
    if (!lower || !upper) return std::nullopt;
    return state;
}

std::optional<StoreState> SqlScoreStore::ReadEach(std::int64_t version, const PlayerHandler& onPlayer) {
    // Only the first read asks for version 0; later ones take the single-statement path below, on
    // the reader session alone.
    if (version == 0) return ReadAll(onPlayer);
    std::lock_guard lock(readMutex_);
    StoreState state;
    bool any = false;
    auto onRow = [&](const SqlRow& row) {
        // The meta columns repeat on each row. When no player is newer, the LEFT JOIN still gives
        // one row with NULL player columns: the version and windows are taken, and the NULL uid in
        // column 3 keeps a blank player from being handed over. No row at all means the meta row
        // is missing, which counts as failure.
        any = true;
        state.lastVersion = Int(row[0]);
        state.window = {Int(row[1]), Int(row[2])};
        if (!std::holds_alternative<std::monostate>(row[3])) onPlayer(FromRow(row, 3));
    };
    // One statement, so the window state and the players come from one snapshot.
    if (!reader_->Each("SELECT m.last_version, m.current_window, m.previous_window, " + kColumns +
                           " FROM meta m LEFT JOIN players p ON p.version > $1 WHERE m.id = 1",
                       {version}, onRow) ||
        !any)
        return std::nullopt;
    return state;
}

std::optional<std::int64_t> SqlScoreStore::LastVersion() {
    std::lock_guard lock(readMutex_);
    std::optional<std::int64_t> counter;
    if (!dialect_.changeCounter.empty()) {
        // The counter is read before the version. A commit between the two leaves an old counter
        // beside the new version, which costs one more look next time; the other order could keep
        // an old version under the new counter. This store's own writes change it too, since they
        // go through the other session.
        auto rows = reader_->Run(dialect_.changeCounter);
        if (rows && !rows->empty()) counter = Int((*rows)[0][0]);
        if (counter && counter == checkedCounter_) return checkedVersion_;
    }
    auto rows = reader_->Run("SELECT last_version FROM meta WHERE id = 1");
    if (!rows || rows->empty()) return std::nullopt;
    // Without a counter this stores none, and the next call reads the table again.
    checkedCounter_ = counter;
    checkedVersion_ = Int((*rows)[0][0]);
    return checkedVersion_;
}

// Bumping the counter takes the meta row's lock, held until the transaction ends.
std::optional<SqlScoreStore::Claim> SqlScoreStore::ClaimVersion() {
    // Must run inside an open transaction, or the new number would be committed without its write.
    // RETURNING gives the value after the bump: 41 stored, 42 claimed.
    auto meta = writer_->Run(
        "UPDATE meta SET last_version = last_version + 1 WHERE id = 1 "
        "RETURNING last_version, current_window, previous_window");
    if (!meta || meta->empty()) return std::nullopt;
    return Claim{Int((*meta)[0][0]), {Int((*meta)[0][1]), Int((*meta)[0][2])}};
}

bool SqlScoreStore::Update(const PlayerRecord& record) {
    std::vector<SqlValue> params;
    AppendFields(params, record);
    // `AppendFields` fills $1 to $12, so the uid becomes $13.
    params.emplace_back(std::int64_t(record.uid));
    return writer_
        ->Run(
            "UPDATE players SET uname = $1, best_score_classic = $2, classic_reached = $3, "
            "best_score_speed = $4, speed_reached = $5, tournament_score = $6, tournament_reached = $7, "
            "tournament_window = $8, tournament_score_result = $9, result_reached = $10, result_window = "
            "$11, "
            "version = $12 WHERE uid = $13",
            params)
        .has_value();
}

bool SqlScoreStore::Insert(PlayerRecord& record) {
    std::vector<SqlValue> params;
    AppendFields(params, record);
    // Drops "uid, " from the column list and asks for 12 placeholders, so the database picks the
    // id.
    auto id = writer_->Run("INSERT INTO players (" + kColumns.substr(std::string_view("uid, ").size()) +
                               ") VALUES " + Placeholders(1, kFields - 1) + " RETURNING uid",
                           params);
    // Ids are 32 bits wide in a record; a larger one fails here, and the caller's rollback takes
    // the row out again.
    if (!id || id->empty() || Int((*id)[0][0]) > std::numeric_limits<std::int32_t>::max()) return false;
    record.uid = std::int32_t(Int((*id)[0][0]));
    return true;
}

WriteResult SqlScoreStore::Write(std::int32_t uid, const Change& change) {
    std::lock_guard lock(writeMutex_);
    // Declared after the lock, so a rollback is finished before the next writer gets the session.
    Transaction tx(*writer_, dialect_.beginWrite);
    // Claiming comes before the player is read: the meta row's lock then keeps other processes'
    // writes from changing that player between the read below and the update.
    auto claim = tx.open() ? ClaimVersion() : std::nullopt;
    if (!claim) return {};
    PlayerRecord stored;
    if (uid >= 0) {
        auto rows = writer_->Run("SELECT " + kColumns + " FROM players WHERE uid = $1", {std::int64_t(uid)});
        if (!rows) return {};
        if (rows->empty()) return {WriteStatus::UnknownPlayer, {}};
        stored = FromRow((*rows)[0], 0);
    }
    PlayerRecord next = change(stored, claim->version, claim->window);
    // The uid and version are set here whatever `change` returned. For a new player the uid is
    // still the blank record's, and `Insert` replaces it.
    next.uid = stored.uid;
    next.version = claim->version;
    if (!(uid >= 0 ? Update(next) : Insert(next)) || !tx.Commit()) return {};
    return {WriteStatus::Stored, next};
}

// The version counter is left alone, so `LastVersion` doesn't show a moved window; callers learn
// of it from this answer, a `ReadEach` or the state passed to a `Change`.
std::optional<WindowState> SqlScoreStore::AdvanceWindow(const WindowState& next) {
    std::lock_guard lock(writeMutex_);
    // Waits for the meta row's lock like a write, and then sees the latest window.
    if (!writer_->Run(
            "UPDATE meta SET current_window = $1, previous_window = $2 WHERE id = 1 AND current_window < $1",
            {next.current, next.previous}))
        return std::nullopt;
    // With 20 stored, a `next.current` of 20 or less updates nothing, and this answers the window
    // already there.
    auto rows = writer_->Run("SELECT current_window, previous_window FROM meta WHERE id = 1");
    if (!rows || rows->empty()) return std::nullopt;
    return WindowState{Int((*rows)[0][0]), Int((*rows)[0][1])};
}

bool SqlScoreStore::InsertAll(const std::vector<PlayerRecord>& players) {
    for (std::size_t at = 0; at < players.size(); at += kImportBatch) {
        // 2500 players go in as 1000, 1000 and 500. An earlier batch is undone by the caller's
        // transaction if a later one fails.
        std::size_t n = std::min(kImportBatch, players.size() - at);
        std::vector<SqlValue> params;
        params.reserve(n * kFields);
        for (std::size_t i = at; i < at + n; ++i) {
            params.emplace_back(std::int64_t(players[i].uid));
            AppendFields(params, players[i]);
        }
        if (!writer_->Run("INSERT INTO players (" + kColumns + ") VALUES " + Placeholders(n, kFields),
                          params))
            return false;
    }
    return true;
}

bool SqlScoreStore::Import(const StoreState& state) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(*writer_, dialect_.beginWrite);
    auto any = tx.open() ? writer_->Run("SELECT uid FROM players LIMIT 1") : std::nullopt;
    if (!any) return false;
    if (!any->empty()) {
        ServerLog::Error("score store: import refused: the target already has players");
        return false;
    }
    if (!InsertAll(state.players)) return false;
    // Takes over the source's counter, so the next write is numbered above the imported records.
    if (!writer_->Run(
            "UPDATE meta SET last_version = $1, current_window = $2, previous_window = $3 WHERE id = 1",
            {state.lastVersion, state.window.current, state.window.previous}))
        return false;
    if (!dialect_.afterImport.empty() && !writer_->Run(dialect_.afterImport)) return false;
    return tx.Commit();
}

}  // namespace server
