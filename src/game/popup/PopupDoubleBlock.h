#pragma once
#include <string>
#include "game/popup/BasePopup.h"
#include "game/popup/MilestonePresentation.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class BlockController;
class GameManager;

// The offer to double the run's highest block when the player has made it again: free with a
// video up to 8192, for coins from 16K on. A double is a new highest block, and from 8192 on it
// earns a background.
class PopupDoubleBlock final : public BasePopup {
public:
    static constexpr int BLOCK_ID_MUST_BUY = 13;
    static constexpr int PRICE_BASE = 1000;
    static constexpr int DELTA_PRICE = 500;
    static constexpr const char* FORMAT_TEXT_NOTICE =
        "You've created block <color=#FFFF75>{0}</color> again!\nDo you want to Double it?";
    static constexpr const char* FORMAT_TEXT_BONUS_NOTICE =
        "You've created block <color=#FFFF75>{0}</color> again!\nDo you want to Double "
        "it?\n<color=#FFF000>*Unlock "
        "new background</color>";
    static constexpr const char* TEXT_CLAIM = "CLAIM";

    // What doubling a block of this id costs, from BLOCK_ID_MUST_BUY on.
    static int Price(int blockId) { return PRICE_BASE + (blockId - BLOCK_ID_MUST_BUY) * DELTA_PRICE; }

    explicit PopupDoubleBlock(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupDoubleBlock"; }

    // The board asks with the id of the block it offers (its pending double offer).
    void OpenWithValue(int blockId) override;
    void OnOpen(BlockController* block);
    void OnStart() override;
    void OnWatchAds();
    void OnClaim();
    // Declines the offer.
    void OnClose() override;

private:
    bool MustBuy() const;

    GameManager* gameMng;
    engine::Image* icBlock = nullptr;
    engine::Text* txtNotice = nullptr;
    engine::Node* iconAds = nullptr;
    engine::Node* iconCoin = nullptr;
    engine::Text* tmpClaim = nullptr;
    BlockController* doubleBlock = nullptr;
    MilestonePresentation presentation;
};

}  // namespace Vexbrook
