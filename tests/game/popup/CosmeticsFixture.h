#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/app/CosmeticSprites.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/meta/CosmeticsAutomation.h"
#include "game/popup/PopupAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace cosmetics_test {

// The playing scene with no popup up, the driver's view of the popups and cosmetics, and the
// analytics events taken as they come.
class CosmeticsSceneTest : public testing_support::PopupSceneTest {
protected:
    CosmeticsSceneTest() { Boot(); }

    // The scene again, as a new process on the same data would build it.
    void Relaunch() {
        Restart();
        Boot();
    }
    void Boot() {
        Vexbrook::RegisterPopupAutomation();
        Vexbrook::RegisterCosmeticsAutomation();
        LoadSceneWithNoPopup();
    }

    engine::PrefStore& prefs() { return engine().Single<engine::PrefStore>(); }
    // The scene's background picture.
    engine::SpriteRenderer& SceneBackground() {
        return *game().node()->parent()->Find("Background")->GetComponent<engine::SpriteRenderer>();
    }
    // Shown by its own flag, whether or not its popup is up.
    static bool Shows(const engine::Node* node) { return node && node->activeSelf(); }
    static bool Shows(const engine::Component* part) { return part && part->node()->activeSelf(); }
    static bool IsRed(const engine::Text* text) { return text->color().g < 0.5f; }
};

}  // namespace cosmetics_test
