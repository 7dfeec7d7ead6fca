#pragma once
#include <memory>
#include <mutex>

#include "server/ScoreStore.h"
#include "server/SqlConnection.h"
#include "server/SqlDialect.h"
#include "server/SqliteWriters.h"

namespace server {

// The store on an SQL database. Every write first bumps the version counter in the one meta row,
// which locks that row until the commit: writes are serialised, commit in version order, and
// the version counter never has gaps that a reader could skip past.
class SqlScoreStore : public ScoreStore {
public:
    // Creates the tables when missing; none when the database cannot be used (logged). Writes go
    // through `writer`, reads through `reader`, so a read never waits for a write's commit.
    // `writers` tells when no one else uses the database (SQLite); none for a shared server.
    static std::unique_ptr<SqlScoreStore> Open(std::unique_ptr<SqlConnection> writer,
                                               std::unique_ptr<SqlConnection> reader,
                                               const SqlDialect& dialect,
                                               std::unique_ptr<SqliteWriters> writers = nullptr);

    std::optional<StoreState> ReadEach(std::int64_t version, const PlayerHandler& onPlayer) override;
    std::optional<std::int64_t> LastVersion() override;
    bool OnlyWriter() const override { return writers_ && writers_->Alone(); }
    WriteResult Write(std::int32_t uid, const Change& change) override;
    std::optional<WindowState> AdvanceWindow(const WindowState& next) override;
    bool Import(const StoreState& state) override;

private:
    SqlScoreStore(std::unique_ptr<SqlConnection> writer, std::unique_ptr<SqlConnection> reader,
                  const SqlDialect& dialect, std::unique_ptr<SqliteWriters> writers);
    struct Claim {
        std::int64_t version;
        WindowState window;
    };
    bool CreateSchema();
    std::optional<StoreState> ReadAll(const PlayerHandler& onPlayer);
    std::optional<Claim> ClaimVersion();
    bool Update(const PlayerRecord& record);
    bool Insert(PlayerRecord& record);  // sets the new id
    bool InsertAll(const std::vector<PlayerRecord>& players);

    std::unique_ptr<SqlConnection> writer_;
    std::unique_ptr<SqlConnection> reader_;
    const SqlDialect& dialect_;
    std::unique_ptr<SqliteWriters> writers_;
    std::mutex writeMutex_;
    std::mutex readMutex_;
    // What the last version check found, and the database's change counter when it looked.
    std::optional<std::int64_t> checkedCounter_;
    std::int64_t checkedVersion_ = 0;
};

}  // namespace server
