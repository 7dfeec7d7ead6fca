#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;
class MyListScroll;
class StartBlockItem;
struct StartBlockInfo;

// The run set-up, shown before every new classic or speed run: a higher start block and the
// preview of the next block, each for coins or a video, then play. Coins spent here are given
// back when the player leaves without playing. The very first showing is a guided tour in which
// both boosts are free, an arrow pointing at each step.
class PopupBoostItems final : public BasePopup {
public:
    static constexpr const char* TEXT_FREE = "Free";
    // How far the arrow stays left of what it points at.
    static constexpr float ArrowGap = 15;
    // The drawing layer a pointed-at control gets above the tour's overlay, counted from the
    // popup's own canvas; the arrow sits one above it.
    static constexpr int TutorialTargetOrder = 3;

    explicit PopupBoostItems(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupBoostItems"; }

    void OnStart() override;
    // Leaving without playing: the coins spent here come back, then home.
    void OnClose() override;

    void OnChooseBlock(int index);
    void OnBuyStartBlock();
    void OnWatchAdsStartBlock();
    void OnEarnStartBlock();
    void OnBuyPreviewBlock();
    void OnWatchAdsPreviewBlock();
    void OnEarnPreviewBlock();
    void OnRemoveAds();
    void OnPlay();

    // --- what the popup shows, for tests and the driver
    const std::vector<StartBlockItem*>& ListBlockItems() const { return listBlockItems; }
    int ChosenIndex() const { return chosenIndex; }
    int CoinSpent() const { return coin; }
    bool IsWatchedAds() const { return isWatchedAds; }
    bool TutorialShown() const;
    engine::Node* Arrow() const { return arrow; }

private:
    void FillList();
    void StartTutorial();
    void ResetSetup();
    void HideTutorial();
    void SetArrowPosition(engine::Node* target);
    // The canvas of the popup's root tree: the tour's layers are counted from its order.
    int BaseSortingOrder() const;
    const StartBlockInfo* ChosenInfo() const;
    // A start block was taken (bought, earned or given by the tour).
    bool StartBlockTaken() const;

    void BuyStartBlock(const StartBlockInfo& blockInfo);
    void TakeStartBlock();
    void BuyPreviewBlock();
    void TakePreviewBlock();
    void OnRemoveAdsSuccess();
    void SetStartBlockButtons(bool interactable);
    void SetPreviewButtons(bool interactable);
    void CheckStartBlockPrice();
    void CheckPreviewBlockPrice();
    // Takes price coins through the header's counter; false (a shake, a sound) when short.
    bool Spend(int price, engine::Animator* buttonAnim);
    // An action that runs only while this popup's scene lives (videos and purchases answer late).
    std::function<void()> WhileAlive(void (PopupBoostItems::*action)());

    GameManager* gameMng;
    MyListScroll* scrollView = nullptr;
    std::vector<StartBlockItem*> listBlockItems;
    engine::Button* btnWatchAdsStartBlock = nullptr;
    engine::Button* btnBuyStartBlock = nullptr;
    engine::Animator* btnBuyStartBlockAnim = nullptr;
    engine::Text* txtPriceStartBlock = nullptr;
    engine::Node* glowPreview = nullptr;
    engine::Node* tickPreview = nullptr;
    engine::Button* btnWatchAdsPreviewBlock = nullptr;
    engine::Button* btnBuyPreviewBlock = nullptr;
    engine::Animator* btnBuyPreviewBlockAnim = nullptr;
    engine::Text* txtPricePreviewBlock = nullptr;
    engine::Button* btnRemoveAds = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Node* tutorialScreen = nullptr;
    engine::Node* arrow = nullptr;
    int chosenIndex = -1;
    int coin = 0;
    bool isWatchedAds = false;
    engine::HostToken life;
};

}  // namespace Vexbrook
