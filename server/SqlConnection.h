#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

// A column value: NULL, an integer or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

// One session with a database. Statements take `$1`, `$2`, ... parameters, always bound, never
// spliced into the text. Not thread-safe: one user at a time.
class SqlConnection {
public:
    using RowHandler = std::function<void(const SqlRow&)>;

    virtual ~SqlConnection() = default;
    // Hands the rows of one statement to `onRow` as they come, so a million of them are never
    // all in memory at once; false on failure (logged).
    virtual bool Each(const std::string& sql, const std::vector<SqlValue>& params,
                      const RowHandler& onRow) = 0;
    // The rows of one statement, or none on failure (logged).
    std::optional<std::vector<SqlRow>> Run(const std::string& sql, const std::vector<SqlValue>& params = {}) {
        std::vector<SqlRow> rows;
        if (!Each(sql, params, [&rows](const SqlRow& row) { rows.push_back(row); })) return std::nullopt;
        return rows;
    }
    // Several statements without parameters (a schema).
    virtual bool Script(const std::string& sql) = 0;
};

}  // namespace server
