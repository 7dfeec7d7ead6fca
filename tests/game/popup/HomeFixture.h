#pragma once
#include <gtest/gtest.h>
#include <string>
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/popup/ShopFixture.h"

namespace home_test {

// The playing scene after start-up, no popup up and no run in progress, for the home screen and
// the settings and rating reached from it. The app store is up (for ad removal); a video asked
// for leaves its reward pending until EarnTheVideo pays it, as a watched video would.
class HomeSceneTest : public shop_test::StoreSceneTest {
protected:
    bool Interactable(Vexbrook::PopupKey key, const std::string& button) {
        return ButtonOf(key, button).interactable();
    }
    // Whether the popup shows its part name, looked for below the part under when one is given.
    bool Active(Vexbrook::PopupKey key, const std::string& name, const std::string& under = "") {
        engine::Node* parent = under.empty() ? PopupNode(key) : Find(PopupNode(key), under);
        engine::Node* n = parent ? Find(parent, name) : nullptr;
        return n && n->activeInHierarchy();
    }
    // What the pause popup's home leaves behind: the run of the mode stored, the board cleared.
    void LeaveARun(const std::string& mode) {
        Run("start " + mode + "\nclear-board\nplace 0 6 4\nplace 1 6 3\nhand 2\nidle");
        game().SaveGame();
        game().ClearGame();
        game().CloseAllPopups();
        game().SetGameStatus(Vexbrook::GameState::IS_NOT_PLAYING);
        Run("idle");
    }
};

}  // namespace home_test
