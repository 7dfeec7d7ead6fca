/*
 * Registers four dump fields and a busy probe as functions that read the state when they are
 * called, so nothing has to be refreshed after a cosmetic changes.
 */
#include "game/meta/CosmeticsAutomation.h"

#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "game/data/DataManager.h"
#include "game/meta/Cosmetics.h"
#include "game/meta/IBackgroundPopup.h"

namespace Vexbrook {

void RegisterCosmeticsAutomation() {
    using engine::Automation;
    using nlohmann::json;
    Automation::AddDumpField("backgroundIndex",
                             []() -> json { return DataManager::Instance().IndexBackground(); });
    Automation::AddDumpField("backgroundsUnlocked",
                             []() -> json { return Cosmetics::BackgroundsUnlocked(); });
    Automation::AddDumpField("skinIndex", []() -> json { return Cosmetics::IndexBlockSkin(); });
    Automation::AddDumpField("skinsUnlocked", []() -> json { return Cosmetics::BlockSkinsUnlocked(); });
    // Without a popup there is no fade to wait for, so the null check makes the probe answer that
    // it is not busy.
    Automation::AddBusyProbe("background fade", [] {
        const IBackgroundPopup* popup = IBackgroundPopup::Find();
        return popup && popup->Fading();
    });
}

}  // namespace Vexbrook
