#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "support/EngineFixture.h"

namespace Vexbrook {
class BoardManager;
class GameManager;
}  // namespace Vexbrook

namespace testing_support {

// The real playing scene, headless, with the first-run tutorial done, driven through the
// automation driver's commands as a script would.
class PlayingSceneTest : public EngineTest {
protected:
    PlayingSceneTest();
    // Runs driver lines (one command a line), stepping frames as they ask; fails the test if a
    // command fails. Returns what the commands printed, one JSON value a line.
    std::vector<nlohmann::json> Run(const std::string& script);
    nlohmann::json Dump();
    // The board's cell as the dump shows it: null or {"id", "type"}.
    static nlohmann::json Cell(const nlohmann::json& dump, int x, int y) { return dump["board"][x][y]; }
    static int CellId(const nlohmann::json& dump, int x, int y);
    void LoadPlayingScene();

    Vexbrook::GameManager& game();
    Vexbrook::BoardManager& board();
};

}  // namespace testing_support
