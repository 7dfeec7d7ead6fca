/*
 * Turns HTTP requests into ScoreService calls and the answers into JSON. Install binds each URL to
 * a handler; the handler checks the access key first, then any other input, and calls the service
 * only when all of it holds. A refusal sets the status and ends the handler early.
 */
#include "server/HttpApi.h"

#include <httplib.h>

#include <charconv>
#include <exception>

#include "engine/core/Log.h"
#include "server/WireFormat.h"

namespace server {
namespace {
constexpr const char* kJson = "application/json";
constexpr std::int64_t kMaxLimit = 1000;

// Accepts only text that is a 32-bit decimal number from end to end: "12" gives 12, while "",
// "12x", "+5" and "3000000000" give nullopt.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void HttpApi::Install(httplib::Server& http) {
    http.set_payload_max_length(WireFormat::kMaxBodyBytes);
    // Each ([^/]+) takes exactly one path segment, so method and segment count keep the routes
    // apart. Group 0 is the whole match, so the handlers count their segments from 1. The lambdas
    // hold `this`: the HttpApi must outlive the server's use of them.
    http.Post(R"(/api/vexbrook/([^/]+))", [this](const auto& req, auto& res) { OnPost(req, res); });
    http.Get(R"(/api/vexbrook/tour/([^/]+))", [this](const auto& req, auto& res) { OnWindow(req, res); });
    http.Get(R"(/api/vexbrook/([^/]+)/([^/]+)/([^/]+)/([^/]+))",
             [this](const auto& req, auto& res) { OnRanking(req, res); });
    // The HTTP layer answers an oversized body with 413; the protocol says 400.
    http.set_error_handler(httplib::Server::HandlerWithResponse([](const auto& req, auto& res) {
        // Unhandled leaves other error answers, such as the 404 for a wrong key, as they are.
        if (res.status != 413) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(req, res, "body larger than 16 KiB");
        return httplib::Server::HandlerResponse::Handled;
    }));
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The exception's text goes to the log only; the client just gets the 500.
        engine::Log::Errorf("score server: a request failed: {}", what);
        res.status = 500;
    });
}

// On false the 404 is already set, so the caller must return without doing anything more.
bool HttpApi::Authorised(const httplib::Request& req, httplib::Response& res, std::string_view key) const {
    if (key_.Matches(key)) return true;
    // The path is not logged: it holds the wrong key, which may be a near miss of the right one.
    engine::Log::Infof("score server: refused a request from {} with a wrong access key", req.remote_addr);
    res.status = 404;
    return false;
}

void HttpApi::Refuse(const httplib::Request& req, httplib::Response& res, std::string_view reason) {
    engine::Log::Infof("score server: bad request from {}: {}", req.remote_addr, reason);
    res.status = 400;
    res.set_content(std::string(reason), "text/plain");
}

void HttpApi::OnPost(const httplib::Request& req, httplib::Response& res) {
    if (!Authorised(req, res, req.matches[1].str())) return;
    auto parsed = WireFormat::ParsePost(req.body);
    // ParsePost gives either a string, the reason for refusal, or the parsed record.
    if (auto* reason = std::get_if<std::string>(&parsed)) return Refuse(req, res, *reason);
    const RankData& posted = std::get<RankData>(parsed);
    PostReply reply = service_.Post(posted);
    if (reply.status == PostStatus::UnknownPlayer) {
        engine::Log::Infof("score server: post for unknown player {} from {}", posted.uid, req.remote_addr);
        res.status = 404;
        return;
    }
    if (reply.status == PostStatus::Failed) {
        res.status = 500;
        return;
    }
    res.set_content(WireFormat::Write(reply.record), kJson);
}

void HttpApi::OnRanking(const httplib::Request& req, httplib::Response& res) {
    // The key is the last segment: group 4 here, group 1 in the other two handlers.
    if (!Authorised(req, res, req.matches[4].str())) return;
    auto column = ColumnFromName(req.matches[1].str());
    if (!column) return Refuse(req, res, "unknown column");
    auto limit = ParseInt(req.matches[2].str());
    // The range is checked before the cast to size_t below, where a negative limit would turn into
    // a huge one.
    if (!limit || *limit < 1 || *limit > kMaxLimit) return Refuse(req, res, "limit is not 1 to 1000");
    auto uid = ParseInt(req.matches[3].str());
    if (!uid) return Refuse(req, res, "uid is not a 32-bit integer");
    res.set_content(WireFormat::Write(service_.Ranking(*column, std::size_t(*limit), *uid)), kJson);
}

void HttpApi::OnWindow(const httplib::Request& req, httplib::Response& res) {
    if (!Authorised(req, res, req.matches[1].str())) return;
    res.set_content(WireFormat::Write(service_.Window()), kJson);
}

}  // namespace server
