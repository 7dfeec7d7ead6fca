/*
 * Turns the count of block values that have left the board's range into a row of their pictures
 * beside the block that caused it. The board calls OpenWithValue, which works out the ids and
 * fills the icons through OnOpen before the popup is queued or handed on to the block-mark popup.
 * Closing is what tells the board to clear the eliminated blocks.
 */
#include "game/popup/PopupEliminatedBlock.h"

#include <algorithm>
#include <vector>
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupBlockMark.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::TransformUtils;
}  // namespace

PopupEliminatedBlock::PopupEliminatedBlock(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::ELIMINATED_BLOCK, "Popup/PopupEliminatedBlock"),
      gameMng(GameManager::Instance()),
      icons(TransformUtils::GetRecursive<engine::Image>(popup, "icEliminatedBlock"), "eliminated block") {
    icNewBlock = TransformUtils::GetRecursive<engine::Image>(popup, "icNewBlock");
    btnGetIt = TransformUtils::GetRecursive<engine::Button>(popup, "btnGetIt");
    KeshCore::ExtensionMethod::SetAction(btnGetIt, [this] { OnClose(); });
}

// The minimum id has already been raised, so the old one is found by subtracting: with MinBlockId
// now 5 and total 2, oldMinId is 3 and the icons are those of ids 3 and 4.
void PopupEliminatedBlock::OpenWithValue(int total) {
    BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr;
    if (!board) {
        engine::Log::Error("eliminated block: no board; nothing to show");
        return;
    }
    // The board has raised its lowest id by total and holds the block that did it as its mark.
    OnOpen(board->GetBlockSprite(board->BlockIdMark()), total, board->MinBlockId() - total);
    const auto& queue = popupMng->OpeningKeys();
    auto* blockMark = popupMng->HasPopup(PopupKey::BLOCK_MARK)
                          ? popupMng->GetPopup<PopupBlockMark>(PopupKey::BLOCK_MARK)
                          : nullptr;
    // With the block-mark popup still in the opening queue, this one is not opened here; the flag
    // leaves that to the other popup.
    if (blockMark && std::find(queue.begin(), queue.end(), PopupKey::BLOCK_MARK) != queue.end())
        blockMark->IsEliminateBlocks = true;
    else
        popupMng->Open(key);
}

void PopupEliminatedBlock::OnOpen(engine::SpritePtr sprNewBlock, int total, int oldMinId) {
    if (icNewBlock) icNewBlock->sprite = std::move(sprNewBlock);
    std::vector<engine::SpritePtr> sprites;
    if (BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr)
        for (int i = 0; i < total; ++i) sprites.push_back(board->GetBlockSprite(oldMinId + i));
    icons.Show(sprites);
}

void PopupEliminatedBlock::OnStart() {
    BasePopup::OnStart();
    // OnClose leaves the button disabled, so it must be enabled at each start.
    if (btnGetIt) btnGetIt->setInteractable(true);
}

void PopupEliminatedBlock::OnClose() {
    // A call while another popup is shown must not reach the board.
    if (popupMng->ShownKey() != key) return;
    if (btnGetIt) btnGetIt->setInteractable(false);
    if (BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr) board->ClearEliminatedBlocks();
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, ELIMINATED_BLOCK, PopupEliminatedBlock);

}  // namespace Vexbrook
