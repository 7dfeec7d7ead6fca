#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace runsetup_test {

// The playing scene with no popup up and no run in progress, as the home screen leaves it when a
// run is about to be set up. Sounds asked for are kept; analytics are taken per step.
class RunSetupTest : public testing_support::PopupSceneTest {
protected:
    RunSetupTest() {
        Vexbrook::RegisterPopupAutomation();
        game().CloseAllPopups();
        game().onSound = [this](std::string_view name) { sounds.emplace_back(name); };
        StepFrames(1);
        Events();
    }

    // A real touch at the middle of the node, through whatever is drawn over it.
    void Tap(engine::Node* n) {
        engine::Canvas* canvas = engine::Canvas::Of(n);
        ASSERT_NE(canvas, nullptr);
        engine::Vec2 at = canvas->WorldToCanvas(n->position().xy());
        Run(fmt::format("tap-ui {} {}\nidle", at.x, at.y));
    }
    int HandId() {
        auto* hand = board().BlockListener();
        return hand ? hand->Id() : -1;
    }

    // The "sdk_ad_scene" of each "IAA" event.
    static std::vector<std::string> AdScenes(const nlohmann::json& events) {
        std::vector<std::string> out;
        for (const auto& p : ParamsOf(events, "IAA")) out.push_back(p[0][1]);
        return out;
    }

    std::vector<std::string> sounds;
};

}  // namespace runsetup_test
