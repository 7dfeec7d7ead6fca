#pragma once
#include <memory>
#include <string>

namespace server {
class ScoreServer;
}

namespace Vexbrook {

// The score server built into the game: when the settings leave the score server "embedded" (the
// default), the first request starts it on 127.0.0.1 at a free port, with its store in the data
// directory, so a fresh install has working leaderboards and tournaments with no set-up. It stops
// when the engine context ends.
class EmbeddedScoreServer {
public:
    EmbeddedScoreServer();
    ~EmbeddedScoreServer();

    // Points the score-server client at the embedded server of the running context.
    static void Install();
    // "http://127.0.0.1:PORT", starting the server on first use; empty when it cannot start.
    std::string BaseAddress();

private:
    std::unique_ptr<server::ScoreServer> scores;
    std::string address;
    bool tried = false;
};

}  // namespace Vexbrook
