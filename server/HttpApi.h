#pragma once
#include <string>
#include <string_view>

#include "server/AccessKey.h"
#include "server/ScoreService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The protocol's URLs on an HTTP server:
//   POST /api/vexbrook/{key}                          register or update a player
//   GET  /api/vexbrook/{column}/{limit}/{uid}/{key}   a ranking
//   GET  /api/vexbrook/tour/{key}                     the tournament window
// A wrong key answers 404 like an unknown URL; a bad request answers 400 and stores nothing.
class HttpApi {
public:
    HttpApi(ScoreService& service, AccessKey key) : service_(service), key_(std::move(key)) {}
    void Install(httplib::Server& http);

private:
    void OnPost(const httplib::Request& req, httplib::Response& res);
    void OnRanking(const httplib::Request& req, httplib::Response& res);
    void OnWindow(const httplib::Request& req, httplib::Response& res);
    bool Authorised(const httplib::Request& req, httplib::Response& res, std::string_view key) const;
    static void Refuse(const httplib::Request& req, httplib::Response& res, std::string_view reason);

    ScoreService& service_;
    AccessKey key_;
};

}  // namespace server
