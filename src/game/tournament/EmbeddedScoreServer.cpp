#include "game/tournament/EmbeddedScoreServer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/data/HttpController.h"
#include "server/ScoreServer.h"

namespace Vexbrook {
namespace {
// A game process serves its own player only; a few threads are plenty.
constexpr int kThreads = 4;
}  // namespace

EmbeddedScoreServer::EmbeddedScoreServer() : scores(std::make_unique<server::ScoreServer>()) {}

EmbeddedScoreServer::~EmbeddedScoreServer() {
    scores->Stop();
}

void EmbeddedScoreServer::Install() {
    // The server is looked up at each call instead of being captured, so the address comes from
    // whichever engine is current.
    HttpController::SetEmbeddedServer(
        [] { return engine::Engine::Current().Single<EmbeddedScoreServer>().BaseAddress(); });
}

std::string EmbeddedScoreServer::BaseAddress() {
    if (tried) return address;
    tried = true;
    engine::Engine& e = engine::Engine::Current();
    server::ServerOptions options;
    options.accessKey = e.Single<engine::Settings>().GetSecret(HttpController::ACCESS_KEY_SETTING,
                                                               HttpController::DEFAULT_ACCESS_KEY);
    options.threads = kThreads;
    // The device's own server keeps the device's time, so a moved clock moves its tournaments too
    // and a headless run does not depend on the day it is run.
    options.clock = [&clock = e.clock()] { return clock.NowUtc(); };
    std::string store = "sqlite:" + (e.config().dataDir / "scores.sqlite").string();
    if (auto port = scores->Start("127.0.0.1", 0, store, options)) {
        address = "http://127.0.0.1:" + std::to_string(*port);
        engine::Log::Infof("embedded score server at {}", address);
    } else {
        engine::Log::Error("the embedded score server could not start; leaderboards are off");
    }
    return address;
}

}  // namespace Vexbrook
