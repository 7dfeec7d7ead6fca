/*
 * Turns a store location into an opened store, or into a text that can be logged without its
 * password. Open picks the database by the prefix, opens one connection for writing and one for
 * reading to the same place, and hands both to SqlScoreStore. When that yields no store, the
 * location goes through Describe into the log; an SQLite location passes through Describe
 * unchanged.
 */
#include "server/StoreAddress.h"

#include "server/PostgresConnection.h"
#include "server/ServerLog.h"
#include "server/SqlScoreStore.h"
#include "server/SqliteConnection.h"

namespace server {
namespace {
constexpr std::string_view kSqlite = "sqlite:";

std::string MaskQueryPassword(std::string text) {
    for (std::size_t at = text.find("password="); at != std::string::npos;
         at = text.find("password=", at + 1)) {
        // Skips the nine characters of "password=" and replaces the value up to the next '&' or
        // the end: "?password=ab&x=1" becomes "?password=***&x=1".
        std::size_t from = at + 9, to = text.find('&', from);
        text.replace(from, (to == std::string::npos ? text.size() : to) - from, "***");
    }
    return text;
}
}  // namespace

bool StoreAddress::IsPostgres(std::string_view location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string StoreAddress::Describe(std::string_view location) {
    std::string text(location);
    if (!IsPostgres(location)) return text;
    std::size_t start = text.find("://") + 3;
    std::size_t at = text.find('@', start), slash = text.find('/', start);
    std::size_t colon = text.find(':', start);
    if (at != std::string::npos && at < slash && colon < at) text.replace(colon + 1, at - colon - 1, "***");
    return MaskQueryPassword(text);
}

std::unique_ptr<ScoreStore> StoreAddress::Open(const std::string& location) {
    std::unique_ptr<ScoreStore> store;
    // A bare "sqlite:" without a path fails the size test and ends in the error branch.
    if (location.starts_with(kSqlite) && location.size() > kSqlite.size()) {
        std::string path = location.substr(kSqlite.size());
        // Joining the writers comes before anything is written, so that others see this store first.
        auto writers = SqliteWriters::Join(path);
        auto writer = SqliteConnection::Open(path);  // sets a damaged file aside before the reader comes
        auto reader = writer ? SqliteConnection::Open(path) : nullptr;
        store = SqlScoreStore::Open(std::move(writer), std::move(reader), SqlDialect::Sqlite(),
                                    std::move(writers));
    } else if (IsPostgres(location)) {
        auto writer = PostgresConnection::Open(location);
        auto reader = writer ? PostgresConnection::Open(location) : nullptr;
        store = SqlScoreStore::Open(std::move(writer), std::move(reader), SqlDialect::Postgres());
    } else {
        ServerLog::Errorf("score store: \"{}\" is neither sqlite:PATH nor a postgresql:// URI",
                          Describe(location));
        return nullptr;
    }
    if (!store) ServerLog::Errorf("score store: {} is not usable", Describe(location));
    return store;
}

}  // namespace server
