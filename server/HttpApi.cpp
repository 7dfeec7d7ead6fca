#include "server/HttpApi.h"

#include <array>
#include <charconv>
#include <exception>

#include "server/ServerLog.h"
#include "server/WireFormat.h"

namespace server {
namespace {
constexpr const char* kJson = "application/json";
constexpr std::string_view kPrefix = "/api/vexbrook/";
constexpr std::int64_t kMaxLimit = 1000;

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The segments of a path after the prefix; no URL of the protocol has more than four.
struct Segments {
    std::array<std::string_view, 4> at;
    std::size_t size = 0;
};

// None when the prefix is not there, a segment is empty or there are too many for any URL.
std::optional<Segments> Split(std::string_view path) {
    if (!path.starts_with(kPrefix)) return std::nullopt;
    path.remove_prefix(kPrefix.size());
    Segments out;
    for (std::size_t from = 0;;) {
        std::size_t slash = path.find('/', from);
        std::string_view segment = path.substr(from, slash == path.npos ? path.npos : slash - from);
        if (segment.empty() || out.size == out.at.size()) return std::nullopt;
        out.at[out.size++] = segment;
        if (slash == path.npos) return out;
        from = slash + 1;
    }
}

HttpReply NotFound() {
    return {404, {}, {}};
}

HttpReply Failed(const std::exception& e) {
    ServerLog::Errorf("score server: a request failed: {}", e.what());
    return {500, {}, {}};
}
}  // namespace

std::optional<HttpReply> HttpApi::Handle(const HttpRequest& request, HttpDeferral& deferral) {
    // The body is refused before anything else, as the size is known before the path is looked at.
    if (request.bodyTooLarge) return Refuse(request, "body larger than 16 KiB");
    auto segments = Split(request.path);
    if (!segments) return NotFound();
    const auto& s = segments->at;
    const std::size_t n = segments->size;
    try {
        if (request.method == "POST") return n == 1 ? OnPost(request, s[0]) : NotFound();
        if (request.method != "GET") return NotFound();
        if (n == 2 && s[0] == "tour") return OnWindow(request, s[1]);
        if (n == 4) return OnRanking(request, s.data(), deferral);
    } catch (const std::exception& e) {
        return Failed(e);
    }
    return NotFound();
}

bool HttpApi::Authorised(const HttpRequest& request, std::string_view key) {
    if (key_.Matches(key)) return true;
    // The path is not logged: it holds the wrong key, which may be a near miss of the right one.
    refusals_.Write(
        LogLevel::Info,
        fmt::format("score server: refused a request from {} with a wrong access key", request.remote));
    return false;
}

HttpReply HttpApi::Refuse(const HttpRequest& request, std::string_view reason) {
    refusals_.Write(LogLevel::Info,
                    fmt::format("score server: bad request from {}: {}", request.remote, reason));
    return {400, "text/plain", std::string(reason)};
}

HttpReply HttpApi::OnPost(const HttpRequest& request, std::string_view key) {
    if (!Authorised(request, key)) return NotFound();
    auto parsed = WireFormat::ParsePost(request.body);
    if (auto* reason = std::get_if<std::string>(&parsed)) return Refuse(request, *reason);
    const RankData& posted = std::get<RankData>(parsed);
    PostReply reply = service_.Post(posted);
    if (reply.status == PostStatus::UnknownPlayer) {
        refusals_.Write(LogLevel::Info, fmt::format("score server: post for unknown player {} from {}",
                                                    posted.uid, request.remote));
        return NotFound();
    }
    if (reply.status == PostStatus::Failed) return {500, {}, {}};
    return {200, kJson, WireFormat::Write(reply.record)};
}

std::optional<HttpReply> HttpApi::OnRanking(const HttpRequest& request, const std::string_view* s,
                                            HttpDeferral& deferral) {
    if (!Authorised(request, s[3])) return NotFound();
    auto column = ColumnFromName(s[0]);
    if (!column) return Refuse(request, "unknown column");
    auto limit = ParseInt(s[1]);
    if (!limit || *limit < 1 || *limit > kMaxLimit) return Refuse(request, "limit is not 1 to 1000");
    auto uid = ParseInt(s[2]);
    if (!uid) return Refuse(request, "uid is not a 32-bit integer");
    if (service_.Current()) return Ranking(*column, std::size_t(*limit), *uid);
    // The connection's thread goes on with other requests meanwhile.
    service_.AfterCatchUp([this, column = *column, limit = std::size_t(*limit), uid = *uid,
                           send = deferral.Defer()] { send(Ranking(column, limit, uid)); });
    return std::nullopt;
}

HttpReply HttpApi::Ranking(Column column, std::size_t limit, std::int32_t uid) {
    try {
        RankingText ranking = service_.RankingJson(column, limit, uid);
        return {200, kJson, std::move(ranking.mine), std::move(ranking.list)};
    } catch (const std::exception& e) {  // also on the checking thread, where nothing else would catch it
        return Failed(e);
    }
}

HttpReply HttpApi::OnWindow(const HttpRequest& request, std::string_view key) {
    if (!Authorised(request, key)) return NotFound();
    return {200, kJson, WireFormat::Write(service_.Window())};
}

}  // namespace server
