#pragma once
#include <string>
#include "game/popup/BasePopup.h"
#include "game/popup/MilestoneIconRow.h"
#include "game/popup/MilestonePresentation.h"

namespace engine {
class Node;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// A new highest block of the run: the new block (or blocks, when one merge jumps several levels),
// their coin reward, multiplied by a video if the player likes, and the background it earned.
class PopupBlockMark final : public BasePopup {
public:
    static constexpr const char* FORMAT_COIN = "+{0}";
    static constexpr const char* FORMAT_TEXT_CLAIM = "Claim x{0}";

    explicit PopupBlockMark(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupBlockMark"; }

    // The board asks with the number of levels gained, while its mark still holds the old highest id.
    void OpenWithValue(int total) override { OnOpen(total); }
    void OnOpen(int total);
    void OnStart() override;
    void OnClaimCoin();
    void OnWatchAds();
    void OnClaimXCoin();
    void ClaimCoin(int x);
    // Opens the eliminated-block popup after this one when the milestone also removed values.
    void OnClose() override;

    // The reward waiting to be claimed; it survives a trip through a shortcut.
    int Coin() const { return coin; }
    const MilestoneIconRow& Icons() const { return icons; }

    // Set after OnOpen when this milestone also removes the lowest values from the board.
    bool IsEliminateBlocks = false;

private:
    void StopSpark();

    GameManager* gameMng;
    MilestonePresentation presentation;
    MilestoneIconRow icons;
    engine::Text* txtCoin = nullptr;
    engine::ParticleEmitter* psSpark = nullptr;
    engine::Node* txtNotice = nullptr;
    int coin = 0;
};

}  // namespace Vexbrook
