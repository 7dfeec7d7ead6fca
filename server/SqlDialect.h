#pragma once
#include <string>

namespace server {

// What differs between the SQL databases the store runs on; every other statement is shared.
struct SqlDialect {
    std::string name;         // for log lines
    std::string schema;       // creates what is missing, safe to run from several processes at once
    std::string beginWrite;   // a transaction that writes
    std::string afterImport;  // keeps new ids above imported ones (empty when the database does)

    static const SqlDialect& Sqlite();
    static const SqlDialect& Postgres();
};

}  // namespace server
