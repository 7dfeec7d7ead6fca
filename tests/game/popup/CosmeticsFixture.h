#pragma once
#include <gtest/gtest.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/CosmeticSprites.h"
#include "game/meta/Cosmetics.h"
#include "game/meta/CosmeticsAutomation.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/game/PlayingSceneFixture.h"

namespace cosmetics_test {

// The playing scene with no popup up, the driver's view of the popups and cosmetics, and the
// analytics events taken as they come.
class CosmeticsSceneTest : public testing_support::PlayingSceneTest {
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
        LoadPlayingScene();
        game().CloseAllPopups();
        StepFrames(1);
        Events();
    }

    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    engine::PrefStore& prefs() { return engine().Single<engine::PrefStore>(); }
    Vexbrook::PopupGameplayManager& popups() { return *game().PopupManager(); }
    template <class P>
    P& Popup(Vexbrook::PopupKey key) {
        return *popups().GetPopup<P>(key);
    }
    Vexbrook::PopupKey Shown() { return popups().ShownKey(); }
    // Opens the popup and waits until it is shown and still.
    void Open(Vexbrook::PopupKey key) {
        popups().Open(key);
        Run("idle");
        ASSERT_EQ(Shown(), key);
    }
    // The scene's background picture.
    engine::SpriteRenderer& SceneBackground() {
        return *game().node()->parent()->Find("Background")->GetComponent<engine::SpriteRenderer>();
    }
    // Shown by its own flag, whether or not its popup is up.
    static bool Shows(const engine::Node* node) { return node && node->activeSelf(); }
    static bool Shows(const engine::Component* part) { return part && part->node()->activeSelf(); }
    static bool IsRed(const engine::Text* text) { return text->color().g < 0.5f; }

    // The analytics events sent since the last call: names and params only.
    nlohmann::json Events() {
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
    static nlohmann::json GameEvent(const char* name,
                                    std::initializer_list<std::pair<const char*, nlohmann::json>> params) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, value] : params) list.push_back({key, value});
        return {{"name", name}, {"params", list}, {"service", "game"}};
    }
};

}  // namespace cosmetics_test
