#pragma once
#include <string>
#include <string_view>

#include "server/AccessKey.h"
#include "server/HttpExchange.h"
#include "server/RateLimitedLog.h"
#include "server/ScoreService.h"

namespace server {

// The protocol's URLs:
//   POST /api/vexbrook/{key}                          register or update a player
//   GET  /api/vexbrook/{column}/{limit}/{uid}/{key}   a ranking
//   GET  /api/vexbrook/tour/{key}                     the tournament window
// A wrong key answers 404 like an unknown URL; a bad request answers 400 and stores nothing.
class HttpApi : public HttpHandler {
public:
    HttpApi(ScoreService& service, AccessKey key) : service_(service), key_(std::move(key)) {}
    std::optional<HttpReply> Handle(const HttpRequest& request, HttpDeferral& deferral) override;
    // Posts write to the store; rankings and the window are answered from memory.
    bool Blocks(const HttpRequest& request) const override { return request.method == "POST"; }

private:
    HttpReply OnPost(const HttpRequest& request, std::string_view key);
    // Answered at once when the book is known to be current; after the store was asked otherwise.
    std::optional<HttpReply> OnRanking(const HttpRequest& request, const std::string_view* segments,
                                       HttpDeferral& deferral);
    HttpReply Ranking(Column column, std::size_t limit, std::int32_t uid);
    HttpReply OnWindow(const HttpRequest& request, std::string_view key);
    bool Authorised(const HttpRequest& request, std::string_view key);
    HttpReply Refuse(const HttpRequest& request, std::string_view reason);

    ScoreService& service_;
    AccessKey key_;
    RateLimitedLog refusals_;
};

}  // namespace server
