/*
 * Keeps the two owned lists as JSON text in the preference store and works on both through the
 * same helpers, told apart by key. A question loads the list anew, and an unlock loads it, checks
 * for the item, appends and saves. Append's result tells its caller whether the item was new,
 * which decides if a skin is reported.
 */
#include "game/meta/Cosmetics.h"

#include <algorithm>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"
#include "game/data/JsonRecord.h"
#include "game/data/ListInt.h"
#include "game/meta/IBackgroundPopup.h"

namespace Vexbrook {
namespace {
const char* const kBackgrounds = GameDataModel::PREF_BACKGROUNDS_UNLOCKED;
const char* const kSkins = GameDataModel::PREF_SKIN_BLOCKS_UNLOCKED;

engine::PrefStore& Prefs() {
    return engine::Engine::Current().Single<engine::PrefStore>();
}

// Item 0 is always owned, so a missing or unreadable list stands for it alone.
std::vector<int> Load(const char* key) {
    const std::string text = Prefs().GetString(key);
    if (text.empty()) return {0};
    std::string why;
    auto list = KeshCore::JsonRecord::FromText<ListInt>(text, &why);
    if (!list) {
        engine::Log::Warningf("cosmetics: \"{}\" cannot be read ({}); only item 0 counts as owned", key, why);
        return {0};
    }
    // A stored list without 0 gets it put in front, so 3, 5 is read as 0, 3, 5; the store itself
    // gets the 0 with the next append.
    if (std::find(list->Values.begin(), list->Values.end(), 0) == list->Values.end())
        list->Values.insert(list->Values.begin(), 0);
    return list->Values;
}

void Save(const char* key, const std::vector<int>& owned) {
    Prefs().SetString(key, KeshCore::JsonRecord::ToText(ListInt{owned}));
}

bool Holds(const std::vector<int>& owned, int index) {
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

// Appends and writes; the new number of owned items, or 0 when it was owned already.
int Append(const char* key, int index) {
    std::vector<int> owned = Load(key);
    if (Holds(owned, index)) return 0;
    owned.push_back(index);
    Save(key, owned);
    // Load gives at least item 0, so a real append returns 2 or more and cannot be mistaken for
    // the 0 of an owned item.
    return int(owned.size());
}
}  // namespace

void Cosmetics::InitUnlockedJson() {
    for (const char* key : {kBackgrounds, kSkins})
        if (Prefs().GetString(key).empty()) Save(key, {0});
}

std::vector<int> Cosmetics::BackgroundsUnlocked() {
    return Load(kBackgrounds);
}

std::vector<int> Cosmetics::BlockSkinsUnlocked() {
    return Load(kSkins);
}

bool Cosmetics::BackgroundIsUnlocked(int index) {
    return Holds(BackgroundsUnlocked(), index);
}

bool Cosmetics::BlockSkinIsUnlocked(int index) {
    return Holds(BlockSkinsUnlocked(), index);
}

void Cosmetics::UnlockBackground(int index) {
    Append(kBackgrounds, index);
}

bool Cosmetics::UnlockNextBackground(int index, bool changeNow) {
    // Asked before the unlock, because UnlockBackground does not pass on Append's result and
    // afterwards the background would count as owned in either case.
    if (BackgroundIsUnlocked(index)) return false;
    UnlockBackground(index);
    IBackgroundPopup* popup = IBackgroundPopup::Find();
    if (popup) popup->updateUnlockBg(index);
    if (changeNow) {
        // The popup makes the change when there is one; without it the index goes straight into
        // the player data.
        if (popup)
            popup->OnChangeBackground(index);
        else
            DataManager::Instance().SetIndexBackground(index);
    }
    // Counted after the unlock, so the number includes the new background: with only background 0
    // owned before, it is 2.
    AFTrackingEvents::BackgroundGetMilestone(index, int(BackgroundsUnlocked().size()));
    return true;
}

void Cosmetics::UnlockBlockSkin(int index) {
    // Append gives 0 for a skin already owned, so a repeated unlock sends no report.
    if (int owned = Append(kSkins, index)) AFTrackingEvents::BlockGet(index, owned);
}

int Cosmetics::IndexBlockSkin() {
    return GameDataModel::LoadIndexBlockSkin();
}

void Cosmetics::SetIndexBlockSkin(int index) {
    GameDataModel::SaveIndexBlockSkin(index);
}

}  // namespace Vexbrook
