/*
 * Keeps the list of owned backgrounds as JSON text in the preference store. Both public calls read
 * it afresh through Owned, so no copy is held between them. An unlock writes the whole list back,
 * then selects the background if asked and reports it.
 */
#include "game/popup/MilestoneBackgrounds.h"

#include <algorithm>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"
#include "game/data/JsonRecord.h"
#include "game/data/ListInt.h"

namespace Vexbrook {
namespace {
const std::string kKey = GameDataModel::PREF_BACKGROUNDS_UNLOCKED;

engine::PrefStore& Prefs() {
    return engine::Engine::Current().Single<engine::PrefStore>();
}

// Background 0 is owned from the first start, so a missing or damaged list stands for it alone.
std::vector<int> Owned() {
    const std::string text = Prefs().GetString(kKey);
    if (text.empty()) return {0};
    std::string why;
    auto list = KeshCore::JsonRecord::FromText<ListInt>(text, &why);
    if (!list) {
        engine::Log::Warningf("backgrounds: the owned list cannot be read ({}); only background 0 counts",
                              why);
        return {0};
    }
    return list->Values;
}
}  // namespace

bool MilestoneBackgrounds::IsUnlocked(int index) {
    const std::vector<int> owned = Owned();
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool MilestoneBackgrounds::UnlockNextBackground(int index, bool changeNow) {
    std::vector<int> owned = Owned();
    // Leaving here for an owned index keeps this call from adding a duplicate, which would inflate
    // the owned count reported below.
    if (std::find(owned.begin(), owned.end(), index) != owned.end()) return false;
    owned.push_back(index);
    // With nothing stored, unlocking 3 writes 0 and 3, so the implied background 0 becomes part of
    // the text. A list that could not be read is replaced in the same way.
    Prefs().SetString(kKey, KeshCore::JsonRecord::ToText(ListInt{owned}));
    if (changeNow) DataManager::Instance().SetIndexBackground(index);
    engine::Log::Infof("backgrounds: background {} unlocked by a milestone{}", index,
                       changeNow ? " and selected" : "");
    AFTrackingEvents::BackgroundGetMilestone(index, int(owned.size()));
    return true;
}

}  // namespace Vexbrook
