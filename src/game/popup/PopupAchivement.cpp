/*
 * Shows the achievements as one tile per counted block, with the block's picture in the chosen
 * skin and its count. The constructor collects the tiles and gives them pictures through
 * ReloadBlocksSprite, while OnStart renews only the amounts, so a changed skin needs
 * ReloadBlocksSprite again. Throughout, tile i stands for block id i + AchievementCounts::FirstId.
 */
#include "game/popup/PopupAchivement.h"

#include <fmt/format.h>
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "game/app/BaseApplication.h"
#include "game/app/SpriteManager.h"
#include "game/data/GameDataModel.h"
#include "game/meta/AchievementCounts.h"
#include "game/popup/AchievementItem.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::TransformUtils;

// The chosen block skin, as the skin screen stores it.
int IndexBlockSkin() {
    return engine::Engine::Current().Single<engine::PrefStore>().GetInt(GameDataModel::PREF_SKIN_BLOCK_INDEX,
                                                                        0);
}

// The skin's block pictures in block id order: from the start-up catalogue, or straight from the
// sheet when the scene was loaded without the loading scene (tools, tests).
std::vector<engine::SpritePtr> SkinSprites(const std::string& path) {
    // A catalogue that has no list for this path also falls through to the sheet.
    if (KeshCore::SpriteManager* catalogue = KeshCore::BaseApplication::SpriteManager())
        if (const auto* list = catalogue->GetAllSprite(path)) return *list;
    std::vector<engine::SpritePtr> sprites;
    // A picture's position serves as its block id, so the order LoadSheet gives must be kept.
    for (const auto& [name, sprite] : engine::Resources::LoadSheet(path)) sprites.push_back(sprite);
    return sprites;
}
}  // namespace

PopupAchivement::PopupAchivement(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::ACHIEVEMENT, "Popup/PopupAchievement") {
    // On while the tiles are looked up, so that each has found its parts.
    popup->SetActive(true);
    engine::Node* scrollView = TransformUtils::GetTransformRecursive(popup, "ScrollView");
    // A tile that is not found still takes a slot as nullptr; leaving it out would shift the later
    // tiles to the wrong block ids. The highest block's tile has a name of its own and is searched
    // for in the whole popup.
    for (int i = 0; i < AchievementCounts::Size - 1; ++i)
        items.push_back(scrollView ? TransformUtils::GetRecursive<AchievementItem>(
                                         scrollView, fmt::format(fmt::runtime(FORMAT_BLOCK_ITEM), i))
                                   : nullptr);
    items.push_back(TransformUtils::GetRecursive<AchievementItem>(popup, BLOCK_ITEM_HIGHEST));
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i]) engine::Log::Errorf("achievements: tile {} is missing from the popup", i);
    ReloadBlocksSprite();
    popup->SetActive(false);
}

void PopupAchivement::ReloadBlocksSprite() {
    const std::string path = fmt::format(fmt::runtime(FORMAT_SKIN_BLOCKS), IndexBlockSkin());
    std::vector<engine::SpritePtr> sprites = SkinSprites(path);
    // Tested before the stored list is replaced, so a skin without pictures leaves both the old
    // list and the tiles unchanged.
    if (sprites.empty()) {
        engine::Log::Errorf("achievements: no block pictures under \"{}\"; the tiles keep theirs", path);
        return;
    }
    listBlockSprs = std::move(sprites);
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t id = i + AchievementCounts::FirstId;
        // A skin with fewer pictures than blocks leaves the tiles beyond its end as they were.
        if (items[i] && id < listBlockSprs.size()) items[i]->SetSprite(listBlockSprs[id]);
    }
}

void PopupAchivement::OnStart() {
    BasePopup::OnStart();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            items[i]->SetAmount(
                std::to_string(AchievementCounts::Shown(int(i) + AchievementCounts::FirstId)));
}

// Leads to home whichever popup was open before; the base closing steps follow once home has been
// opened.
void PopupAchivement::OnClose() {
    popupMng->Open(PopupKey::HOME);
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, ACHIEVEMENT, PopupAchivement);

}  // namespace Vexbrook
