#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "server/ScoreStore.h"

namespace server {

// Where the players are kept, as the `--store` setting names it: "sqlite:PATH" or a PostgreSQL
// connection URI ("postgresql://user@host:port/database").
class StoreAddress {
public:
    // The opened store, or none when the location is malformed or the database unusable (logged).
    static std::unique_ptr<ScoreStore> Open(const std::string& location);
    // The location with any password hidden, fit for a log line.
    static std::string Describe(std::string_view location);
    static bool IsPostgres(std::string_view location);
};

}  // namespace server
