/*
 * Publishes the popup state to the automation driver: two dump fields, two busy probes and the
 * node where presses are looked up first. The callbacks keep no pointers; each asks for the active
 * manager or scene when it runs, so one registration still holds after either has changed or gone.
 */
#include "game/popup/PopupAutomation.h"

#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/popup/PopupManager.h"
#include "game/ui/MyScrollView.h"

namespace Vexbrook {

void RegisterPopupAutomation() {
    using nlohmann::json;
    engine::Automation::AddDumpField("popups", []() -> json {
        json keys = json::array();
        if (PopupManager* m = PopupManager::Active())
            for (PopupKey k : m->OpeningKeys()) keys.push_back(PopupKeyName(k));
        return keys;
    });
    engine::Automation::AddDumpField(
        "popupShown",
        []() -> json {
            PopupManager* m = PopupManager::Active();
            if (!m || m->ShownKey() == PopupKey::NONE) return nullptr;
            return PopupKeyName(m->ShownKey());
        },
        true);
    engine::Automation::AddBusyProbe("popup animation", [] {
        PopupManager* m = PopupManager::Active();
        return m && m->Animating();
    });
    // A paged strip (the backgrounds) settles on its page after the finger lifts.
    engine::Automation::AddBusyProbe("scroll strips", [] {
        engine::Scene* scene = engine::Engine::Current().scenes().active();
        if (!scene) return false;
        // A strip on a hidden popup is skipped, so one left in motion when its popup closed does
        // not keep the driver waiting.
        for (auto* strip : scene->root()->GetComponentsInChildren<MyScrollView>())
            if (strip->isActiveAndEnabled() && strip->Moving()) return true;
        return false;
    });
    // `press` looks in the popup on screen first.
    engine::Automation::SetPressRoots([]() -> std::vector<engine::Node*> {
        PopupManager* m = PopupManager::Active();
        // HasPopup is tested before GetPopup is called; an empty list means that no popup root
        // comes first.
        if (!m || m->ShownKey() == PopupKey::NONE || !m->HasPopup(m->ShownKey())) return {};
        return {m->GetPopup(m->ShownKey())->Popup()};
    });
}

}  // namespace Vexbrook
