/*
 * Runs SQL over one libpq session and hands results back as SqlValue rows. Each goes through Send,
 * which asks Healthy for a live session and Prepared for the statement's name, then sends the
 * parameters as text; Each reads the results itself. Script checks the session too but runs its
 * text unprepared. They share the session, its statement names and the transaction flag without a
 * lock, so one thread at a time may use a connection.
 */
#include "server/PostgresConnection.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <charconv>
#include <utility>

#include "server/ServerLog.h"

namespace server {
namespace {
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23;

void LogNotice(void*, const char* message) {
    ServerLog::Debugf("score store: {}", message);
}

// libpq messages may run over several lines; a log line takes the first. Null gives an empty
// string.
std::string FirstLine(const char* text) {
    std::string s = text ? text : "";
    return s.substr(0, s.find('\n'));
}

// Values arrive as text because Send asks for text results: an integer column holding "42" becomes
// the number 42, other types stay strings, and NULL becomes monostate. Strings are copied, so they
// outlive the PQclear.
SqlValue ReadColumn(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return std::monostate{};
    const char* text = PQgetvalue(result, row, column);
    Oid type = PQftype(result, column);
    if (type == kInt8 || type == kInt4 || type == kInt2) {
        std::int64_t n = 0;
        std::from_chars(text, text + PQgetlength(result, row, column), n);
        return n;
    }
    return std::string(text, std::size_t(PQgetlength(result, row, column)));
}

}  // namespace

std::unique_ptr<PostgresConnection> PostgresConnection::Open(const std::string& uri) {
    // Defaults first: what the URI itself sets wins.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "brickmoor-server", uri.c_str(), nullptr};
    // The 1 lets libpq expand dbname as a whole connection URI instead of taking it as a
    // database's name.
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        ServerLog::Errorf("score store: cannot connect to PostgreSQL: {}",
                          conn ? FirstLine(PQerrorMessage(conn)) : "out of memory");
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, LogNotice, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(conn));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

bool PostgresConnection::Healthy() {
    // PQstatus reports what libpq last saw and asks the server nothing, so a session lost in
    // silence shows up only when a statement fails.
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    // The rest of a transaction that died with its session must fail, not run on a new session
    // outside any transaction; the next statement (its rollback) opens the new one.
    if (std::exchange(inTransaction_, false)) return false;
    statements_.clear();  // prepared statements die with the session
    PQreset(conn_);
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    ServerLog::Errorf("score store: PostgreSQL unreachable: {}", FirstLine(PQerrorMessage(conn_)));
    return false;
}

const std::string* PostgresConnection::Prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return &it->second;
    // Names count up from s0. Only statements that were prepared enter the map, so a failed one
    // leaves its number free.
    std::string name = fmt::format("s{}", statements_.size());
    PGresult* result = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok) {
        ServerLog::Errorf("score store: cannot prepare \"{}\": {}", sql, FirstLine(PQerrorMessage(conn_)));
        return nullptr;
    }
    std::string& slot = statements_[sql];
    slot = std::move(name);
    return &slot;
}

bool PostgresConnection::Send(const std::string& sql, const std::vector<SqlValue>& params) {
    const std::string* name = Healthy() ? Prepared(sql) : nullptr;
    if (!name) return false;
    // Sized up front so that no string moves once values points into it; an entry left null is
    // sent as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (auto* n = std::get_if<std::int64_t>(&params[i]))
            texts[i] = std::to_string(*n);
        else if (auto* s = std::get_if<std::string>(&params[i]))
            texts[i] = *s;
        else
            continue;
        values[i] = texts[i].c_str();
    }
    if (!PQsendQueryPrepared(conn_, name->c_str(), int(params.size()), values.data(), nullptr, nullptr, 0))
        return false;
    PQsetSingleRowMode(conn_);  // rows one by one; without it they come all at once, which works too
    return true;
}

bool PostgresConnection::Each(const std::string& sql, const std::vector<SqlValue>& params,
                              const RowHandler& onRow) {
    if (!Send(sql, params)) {
        ServerLog::Errorf("score store: \"{}\" not sent: {}", sql, FirstLine(PQerrorMessage(conn_)));
        return false;
    }
    bool ok = true;
    SqlRow row;
    // Every result is read, also after a failure, so that the session is ready for the next statement.
    while (PGresult* result = PQgetResult(conn_)) {
        ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            ServerLog::Errorf("score store: \"{}\" failed: {}", sql, FirstLine(PQresultErrorMessage(result)));
            ok = false;
        }
        for (int r = 0; ok && r < PQntuples(result); ++r) {
            row.clear();
            for (int c = 0; c < PQnfields(result); ++c) row.push_back(ReadColumn(result, r, c));
            // A later result can still fail after rows were handed over, so false does not mean
            // onRow was never called. It must not run a statement on this session, whose results
            // are still being read.
            onRow(row);
        }
        PQclear(result);
    }
    // Asked after the last result, since until then libpq reports the session as active. A failed
    // transaction counts as open until it is rolled back.
    PGTransactionStatusType state = PQtransactionStatus(conn_);
    inTransaction_ = state == PQTRANS_INTRANS || state == PQTRANS_INERROR;
    return ok;
}

bool PostgresConnection::Script(const std::string& sql) {
    if (!Healthy()) return false;
    // PQexec takes several statements in one string, which a prepared statement cannot.
    PGresult* result = PQexec(conn_, sql.c_str());
    bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) ServerLog::Errorf("score store: schema failed: {}", FirstLine(PQerrorMessage(conn_)));
    PQclear(result);
    return ok;
}

}  // namespace server
