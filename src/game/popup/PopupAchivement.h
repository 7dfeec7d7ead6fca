#pragma once
#include <string>
#include <vector>
#include "engine/render/Sprite.h"
#include "game/popup/BasePopup.h"

namespace Vexbrook {

class AchievementItem;

// How many high blocks the player has made: one tile per block from 1024 to 256K, each the
// block's picture in the chosen skin and its classic and speed count together. It also keeps
// the chosen skin's block pictures for the screens that show blocks.
class PopupAchivement final : public BasePopup {
public:
    static constexpr const char* FORMAT_BLOCK_ITEM = "BlockItem ({0})";
    static constexpr const char* BLOCK_ITEM_HIGHEST = "BlockItemHighest";
    static constexpr const char* FORMAT_SKIN_BLOCKS = "SkinBlocks/block_skin_{0}";

    explicit PopupAchivement(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupAchievement"; }

    // The chosen skin's pictures; the screens call it again whenever the skin changes.
    void ReloadBlocksSprite();
    void OnStart() override;
    void OnClose() override;

    // By block id; empty when the skin's pictures did not load.
    const std::vector<engine::SpritePtr>& ListBlockSprs() const { return listBlockSprs; }
    // The nine tiles, 1024 first; an entry is null when the template lacks that tile.
    const std::vector<AchievementItem*>& Items() const { return items; }

private:
    std::vector<AchievementItem*> items;
    std::vector<engine::SpritePtr> listBlockSprs;
};

}  // namespace Vexbrook
