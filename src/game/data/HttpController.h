#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "engine/net/Http.h"
#include "engine/routine/Routine.h"
#include "game/core/AllRankData.h"
#include "game/core/GameEnums.h"
#include "game/core/TournamentTimeData.h"

namespace Vexbrook {

// The game's only client of its score server. Each request runs as a routine on the host
// component given (so it ends, without calling back, when the host goes or is deactivated) and
// ends with the callback on the main thread: the record on success, none on any failure. No
// retries here; the callers decide.
class HttpController {
public:
    static constexpr const char* CLASSIC_COLLUMN_NAME = "best_score_classic";
    static constexpr const char* SPEED_COLLUMN_NAME = "best_score_speed";
    static constexpr const char* TOURNAMENT_COLLUMN_NAME = "tournament_score";
    static constexpr const char* TOURNAMENT_RESULT_COLLUMN_NAME = "tournament_score_result";
    static constexpr int RESULT_OK = 200;
    static constexpr double TIMEOUT_SECONDS = 60;
    static constexpr int PREVIOUS_TOURNAMENT_LIMIT = 3;

    // Settings: the server's scheme, host and port ("embedded": the server built into the game;
    // empty: none, every request answers none), and the access key (a secret, masked in logs).
    static constexpr const char* BASE_ADDRESS_SETTING = "score_server";
    static constexpr const char* EMBEDDED_SERVER = "embedded";
    static constexpr const char* ACCESS_KEY_SETTING = "score_server_key";
    static constexpr const char* DEFAULT_ACCESS_KEY = "Hq4WzN7bKcV2pXe5TmYa8JdF3uGn6RsB9k";

    template <class T>
    using Callback = std::function<void(std::optional<T>)>;

    // The ranking by the mode's column (classic for any mode but speed and tournament).
    static void GetRequest(GameMode mode, int uid, engine::Component* host, Callback<AllRankData> callback,
                           int limit);
    // Registers (negative uid) or updates a player; the reply is the server's stored record.
    static void PostRequest(const AllRankData::RankData& data, engine::Component* host,
                            Callback<AllRankData::RankData> callback = {});
    static void GetTournamentStartTime(engine::Component* host, Callback<TournamentTimeData> callback);
    // The same request; score comes back unchanged, with the reply or without.
    static void GetTournamentStartTime(int score, engine::Component* host,
                                       std::function<void(std::optional<TournamentTimeData>, int)> callback);
    static void GetPreviousTournamentRanking(int uid, engine::Component* host,
                                             Callback<AllRankData> callback);

    // Where "embedded" points: the embedded server's base address, or empty while it is not running.
    static void SetEmbeddedServer(std::function<std::string()> baseAddress);

    // A reply body as AllRankData, AllRankData::RankData or TournamentTimeData: members it lacks
    // keep their defaults, members it has of the wrong type or range make it none, with a warning.
    template <class R>
    static std::optional<R> ReadReply(std::string_view body);

private:
    using BodyCallback = std::function<void(std::optional<std::string>)>;
    template <class R>
    static void Fetch(engine::HttpRequest request, engine::Component* host, Callback<R> callback);
    static void Exchange(engine::HttpRequest request, engine::Component* host, BodyCallback done);
    static engine::Routine AnswerNone(BodyCallback done);
    static engine::Routine ExchangeRoutine(engine::HttpRequest request, engine::HostToken host,
                                           BodyCallback done);
    static engine::HttpRequest Get(const std::string& path);
    static std::string RankingPath(const char* column, int limit, int uid);
};

}  // namespace Vexbrook
