#pragma once
#include <string>
#include "engine/render/Sprite.h"
#include "game/popup/BasePopup.h"
#include "game/popup/MilestoneIconRow.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// A high block raised the lowest value that can still appear: the values now gone from the
// board. The board has already taken those blocks out of its grid; when the player closes this
// popup they dissolve and the blocks below them fly up.
class PopupEliminatedBlock final : public BasePopup {
public:
    explicit PopupEliminatedBlock(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupEliminatedBlock"; }

    // The board asks with the number of values removed, once its range has been raised and the
    // blocks are taken out. After a new highest block the popup waits for the block-mark popup
    // to close; after a double it follows at once.
    void OpenWithValue(int total) override;
    // Shows the new block and the total removed values from oldMinId up.
    void OnOpen(engine::SpritePtr sprNewBlock, int total, int oldMinId);
    void OnStart() override;
    // Dissolves the removed blocks, then lets the blocks below them fly up.
    void OnClose() override;

    const MilestoneIconRow& Icons() const { return icons; }

private:
    GameManager* gameMng;
    engine::Image* icNewBlock = nullptr;
    engine::Button* btnGetIt = nullptr;
    MilestoneIconRow icons;
};

}  // namespace Vexbrook
