#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "server/SqlConnection.h"

struct pg_conn;

namespace server {

// A session with a PostgreSQL server (libpq). Statements are prepared once per session; a
// session that broke is re-opened on its next use.
class PostgresConnection : public SqlConnection {
public:
    // `uri` is a libpq connection URI ("postgresql://user@host:port/database?...").
    static std::unique_ptr<PostgresConnection> Open(const std::string& uri);
    ~PostgresConnection() override;

    bool Each(const std::string& sql, const std::vector<SqlValue>& params, const RowHandler& onRow) override;
    bool Script(const std::string& sql) override;

private:
    explicit PostgresConnection(pg_conn* conn) : conn_(conn) {}
    bool Healthy();
    const std::string* Prepared(const std::string& sql);
    bool Send(const std::string& sql, const std::vector<SqlValue>& params);

    pg_conn* conn_;
    bool inTransaction_ = false;
    std::unordered_map<std::string, std::string> statements_;  // text -> prepared name
};

}  // namespace server
