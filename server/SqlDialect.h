#pragma once
#include <string>

namespace server {

// What differs between the SQL databases the store runs on; every other statement is shared.
struct SqlDialect {
    std::string name;         // for log lines
    std::string schema;       // creates what is missing, safe to run from several processes at once
    std::string beginWrite;   // a transaction that writes
    std::string afterImport;  // keeps new ids above imported ones (empty when the database does)
    // A statement answering a number that changes whenever another connection commits, read
    // without touching the tables; empty when the database has none.
    std::string changeCounter;

    static const SqlDialect& Sqlite();
    static const SqlDialect& Postgres();
};

}  // namespace server
