/*
 * Asks the score server for rankings and tournament times, posts scores, and hands each answer to
 * a callback as a parsed record or nullopt. The public calls build a request that holds only a
 * path; Fetch wraps the callback with the JSON parsing, and Exchange completes the address and
 * starts a routine on the host component. That routine sends the request and waits across frames,
 * so callbacks run later, not inside the call. The only state kept here is the function that
 * supplies the embedded server's address.
 */
#include "game/data/HttpController.h"

#include <fmt/format.h>
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/JsonRecord.h"

namespace Vexbrook {
namespace {

constexpr const char* kPrefix = "/api/vexbrook/";

// Created on first use, so start-up order between source files does not matter. The returned
// reference is what SetEmbeddedServer assigns through.
std::function<std::string()>& EmbeddedServer() {
    static std::function<std::string()> address;
    return address;
}

engine::Settings& Settings() {
    return engine::Engine::Current().Single<engine::Settings>();
}

// Scheme, host and port, without a trailing slash; empty when no server is configured.
std::string BaseAddress() {
    std::string base =
        Settings().GetString(HttpController::BASE_ADDRESS_SETTING, HttpController::EMBEDDED_SERVER);
    // The function is called again for each request, so an address that changes later is picked
    // up. With no function set the base is empty, and Exchange answers with none.
    if (base == HttpController::EMBEDDED_SERVER) base = EmbeddedServer() ? EmbeddedServer()() : "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Nothing is put between the parts: path must start with '/', since the base has lost its own, and
// end with '/' to set the key apart.
std::string Url(const std::string& base, const std::string& path) {
    return base + path +
           Settings().GetSecret(HttpController::ACCESS_KEY_SETTING, HttpController::DEFAULT_ACCESS_KEY);
}

// Modes other than SPEED and TOURNAMENT use the classic column, including any added to the enum
// later.
const char* ColumnOf(GameMode mode) {
    switch (mode) {
        case GameMode::SPEED:
            return HttpController::SPEED_COLLUMN_NAME;
        case GameMode::TOURNAMENT:
            return HttpController::TOURNAMENT_COLLUMN_NAME;
        default:
            return HttpController::CLASSIC_COLLUMN_NAME;
    }
}

}  // namespace

void HttpController::GetRequest(GameMode mode, int uid, engine::Component* host,
                                Callback<AllRankData> callback, int limit) {
    Fetch(Get(RankingPath(ColumnOf(mode), limit, uid)), host, std::move(callback));
}

void HttpController::PostRequest(const AllRankData::RankData& data, engine::Component* host,
                                 Callback<AllRankData::RankData> callback) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = kPrefix;
    request.body = KeshCore::JsonRecord::ToText(data);
    request.headers.emplace_back("Content-Type", "application/json");
    Fetch(std::move(request), host, std::move(callback));
}

void HttpController::GetTournamentStartTime(engine::Component* host, Callback<TournamentTimeData> callback) {
    Fetch(Get(std::string(kPrefix) + "tour/"), host, std::move(callback));
}

void HttpController::GetTournamentStartTime(
    int score, engine::Component* host,
    std::function<void(std::optional<TournamentTimeData>, int)> callback) {
    GetTournamentStartTime(host,
                           [score, callback = std::move(callback)](std::optional<TournamentTimeData> data) {
                               // The wrapper handed to Fetch is never empty, so Fetch's own test
                               // cannot notice an empty callback inside it; the check has to be
                               // made here.
                               if (callback) callback(std::move(data), score);
                           });
}

void HttpController::GetPreviousTournamentRanking(int uid, engine::Component* host,
                                                  Callback<AllRankData> callback) {
    Fetch(Get(RankingPath(TOURNAMENT_RESULT_COLLUMN_NAME, PREVIOUS_TOURNAMENT_LIMIT, uid)), host,
          std::move(callback));
}

void HttpController::SetEmbeddedServer(std::function<std::string()> baseAddress) {
    EmbeddedServer() = std::move(baseAddress);
}

template <class R>
void HttpController::Fetch(engine::HttpRequest request, engine::Component* host, Callback<R> callback) {
    // A failed exchange and an unreadable body both reach the callback as nullopt. An empty
    // callback does not stop the request from being sent.
    Exchange(std::move(request), host, [callback = std::move(callback)](std::optional<std::string> body) {
        if (!callback) return;
        callback(body ? ReadReply<R>(*body) : std::nullopt);
    });
}

template <class R>
std::optional<R> HttpController::ReadReply(std::string_view body) {
    std::string why;
    std::optional<R> record = KeshCore::JsonRecord::FromText<R>(body, &why);
    if (!record) engine::Log::Warningf("score server: unreadable reply ({}); treated as no reply", why);
    return record;
}

// The template's body is in this source file, so these instantiations let other files that include
// the header link to it.
template std::optional<AllRankData> HttpController::ReadReply(std::string_view);
template std::optional<AllRankData::RankData> HttpController::ReadReply(std::string_view);
template std::optional<TournamentTimeData> HttpController::ReadReply(std::string_view);

// request.url holds the path until here, where the base address and the key are added.
void HttpController::Exchange(engine::HttpRequest request, engine::Component* host, BodyCallback done) {
    // Routines are started on the host, so without one the request is dropped and done is not
    // called, not even with nullopt.
    if (!host) {
        engine::Log::Errorf("score server: {} {} has no host to run on; not sent", request.method,
                            request.url);
        return;
    }
    const std::string base = BaseAddress();
    if (base.empty()) {
        engine::Log::Debugf("score server: no base address; {} {} answered with none", request.method,
                            request.url);
        host->StartRoutine(AnswerNone(std::move(done)));
        return;
    }
    request.url = Url(base, request.url);
    request.timeoutSeconds = TIMEOUT_SECONDS;
    host->StartRoutine(ExchangeRoutine(std::move(request), host->hostToken(), std::move(done)));
}

// On the next frame, so that a caller who asks again on none does not recurse.
engine::Routine HttpController::AnswerNone(BodyCallback done) {
    co_await engine::NextFrame{};
    done(std::nullopt);
}

engine::Routine HttpController::ExchangeRoutine(engine::HttpRequest request, engine::HostToken host,
                                                BodyCallback done) {
    // Built before request is moved into Send, because the failure line further down still needs
    // it.
    const std::string what = request.method + " " + request.url;
    engine::Log::Debugf("score server: {}", what);
    // The send callback and this routine share the slot, so it stays valid for whichever lasts
    // longer. It is empty until an answer arrives, which is what the wait tests.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::Engine::Current().Single<engine::Http>().Send(
        std::move(request), std::move(host), [reply](const engine::HttpResponse& r) { *reply = r; });
    // A named awaiter: GCC 12 destroys a lambda's captures twice when the lambda is a temporary
    // inside the co_await expression.
    engine::WaitUntil answered([reply] { return reply->has_value(); });
    co_await answered;
    const engine::HttpResponse& r = **reply;
    // A transport error and a status other than RESULT_OK both end as nullopt; when there is no
    // error text, the log gives the status number instead.
    if (r.error.empty() && r.status == RESULT_OK) {
        done(r.body);
        co_return;
    }
    engine::Log::Debugf("score server: {} failed: {}{}", what,
                        r.error.empty() ? fmt::format("status {}", r.status) : r.error,
                        r.timedOut ? " (timed out)" : "");
    done(std::nullopt);
}

engine::HttpRequest HttpController::Get(const std::string& path) {
    engine::HttpRequest request;
    request.url = path;
    return request;
}

// Column "c" with limit 50 and uid 7 gives "/api/vexbrook/c/50/7/"; the closing slash is there for
// the key that Url appends.
std::string HttpController::RankingPath(const char* column, int limit, int uid) {
    return fmt::format("{}{}/{}/{}/", kPrefix, column, limit, uid);
}

}  // namespace Vexbrook
