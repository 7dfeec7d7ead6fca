/*
 * Registers the callbacks through which an automation driver observes the popups and finds what to
 * press. Each one asks PopupManager::Active() when it runs, so registration needs no manager and
 * no pointer is held across scenes.
 */
#include "game/popup/PopupAutomation.h"

#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "game/popup/PopupManager.h"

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
        // Without an active manager nothing counts as animating, so the probe does not report
        // busy.
        return m && m->Animating();
    });
    // `press` looks in the popup on screen first.
    engine::Automation::SetPressRoots([]() -> std::vector<engine::Node*> {
        PopupManager* m = PopupManager::Active();
        // HasPopup guards GetPopup; with nothing on screen the driver gets no popup root.
        if (!m || m->ShownKey() == PopupKey::NONE || !m->HasPopup(m->ShownKey())) return {};
        return {m->GetPopup(m->ShownKey())->Popup()};
    });
}

}  // namespace Vexbrook
