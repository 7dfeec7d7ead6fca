/*
 * Loads the real playing scene into the test engine and drives it with automation scripts. Run
 * parses the script, steps the engine for as long as the runner wants frames, and hands back the
 * printed JSON, which Dump and CellId read for the state of the board. The scene has to be loaded
 * before game() or board() is used, since both dereference the manager at once.
 */
#include "support/game/PlayingSceneFixture.h"

#include <sstream>
#include "engine/automation/ScriptParser.h"
#include "engine/automation/ScriptRunner.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/startup/PlayingScene.h"

namespace testing_support {
namespace {
class NoHost : public engine::ScriptHost {
public:
    void Restart() override { ADD_FAILURE() << "restart is not available here"; }
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "no screenshots here";
        return false;
    }
};
}  // namespace

PlayingSceneTest::PlayingSceneTest() {
    LoadPlayingScene();
}

void PlayingSceneTest::LoadPlayingScene() {
    Vexbrook::DataManager::Instance().SetIsTutorialDone(true);
    Vexbrook::RegisterPlayingScene(engine());
    engine().scenes().LoadSceneNow("PlayingScene");
    StepFrames(1);
}

std::vector<nlohmann::json> PlayingSceneTest::Run(const std::string& script) {
    int badLine = 0;
    std::string error;
    auto lines = engine::ScriptParser::Parse(script, &badLine, &error);
    // A parse error marks the test failed but does not stop it: the lines that came back still
    // run.
    EXPECT_EQ(badLine, 0) << error;
    NoHost host;
    std::ostringstream out;
    engine::ScriptRunner runner(lines, host, out);
    while (runner.WantsFrame()) engine().Step();
    EXPECT_FALSE(runner.failed()) << "line " << runner.errorLine() << ": " << runner.errorReason();
    std::vector<nlohmann::json> printed;
    std::istringstream in(out.str());
    // Parsing throws on a line that is not one whole JSON value, and a blank line counts as such.
    for (std::string line; std::getline(in, line);) printed.push_back(nlohmann::json::parse(line));
    return printed;
}

nlohmann::json PlayingSceneTest::Dump() {
    auto printed = Run("dump");
    return printed.empty() ? nlohmann::json() : printed.back();
}

int PlayingSceneTest::CellId(const nlohmann::json& dump, int x, int y) {
    // Cell returns a copy; binding it to a const reference keeps it alive until the function
    // returns.
    const auto& c = Cell(dump, x, y);
    return c.is_null() ? -1 : c["id"].get<int>();
}

Vexbrook::GameManager& PlayingSceneTest::game() {
    return *Vexbrook::GameManager::Instance();
}
Vexbrook::BoardManager& PlayingSceneTest::board() {
    return *game().BoardManager();
}

}  // namespace testing_support
