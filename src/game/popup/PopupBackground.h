#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"
#include "game/meta/IBackgroundPopup.h"
#include "game/popup/CosmeticsPopup.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Vexbrook {

class MyScrollView;

// The backgrounds of the playing scene, four to a page: the first few are earned by high blocks
// (the hint says which), the others are bought with coins or trophies. Choosing one fades the
// scene over to it. Every page exists from the start, so a milestone can uncover and choose a
// background while the popup is closed.
class PopupBackground final : public CosmeticsPopup, public IBackgroundPopup {
public:
    static constexpr int MIN_BG_INDEX_CAN_BUY = 7;
    static constexpr int ItemsPerPage = 4;
    static constexpr float FadeSeconds = 1;
    static constexpr const char* TEXT_REQUIRE = "* Require to achieve block";
    static constexpr const char* SELECT_BAR_ANIMATION = "SelectBarAnimation";
    // Backgrounds 7 to 19 in order.
    static const std::array<ConsumePrice, 13> prices;

    // One background of a page, found by its parts' names.
    struct ItemModel {
        int Index = 0;
        engine::Image* imgPreview = nullptr;
        engine::Button* btnSelect = nullptr;
        engine::Node* Selected = nullptr;
        engine::Node* icSelected = nullptr;
        engine::Node* Lock = nullptr;
        engine::Button* btnUnlock = nullptr;
        engine::Button* btnBuy = nullptr;
        engine::Text* txtPrice = nullptr;
        engine::Image* icon = nullptr;

        static ItemModel Find(engine::Node* item, int index);
        // Both markers on and the select button hidden, or the reverse.
        void SetSelected(bool selected) const;
    };

    explicit PopupBackground(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupBackground"; }

    void OnStart() override;
    void OnChangeBackground(int index) override;
    // Hides the lock of background index.
    void updateUnlockBg(int index) override;

    // The price of a bought background; none for the earned ones.
    static std::optional<ConsumePrice> PriceOf(int index);
    const std::vector<ItemModel>& ListItem() const { return listItem; }
    MyScrollView* ScrollView() const { return scrollView; }
    // The scene's background picture is fading over to a new one.
    bool Fading() const override { return fadeCopy != nullptr; }

private:
    void FindSceneBackground();
    void onFill(int stage, engine::Node* cell);
    // Once: the preview, the price and the buttons' actions.
    void FillItem(const ItemModel& item, int selected);
    // The lock, its buttons and the markers, as the store has them.
    void ShowItem(const ItemModel& item, int selected) const;
    void onBuyBackground(int index);
    void onUnlockBackground(int index);
    void OnUpdateSelectBar(float normalized);
    void RecolourPrices(std::optional<ConsumeType> only = std::nullopt);
    void JumpToPage(int page);
    void FadeFrom(engine::SpritePtr old);
    const ItemModel* Item(int index) const;
    // The stored choice, or 0 (with a log line) when it names no background.
    int SelectedIndex() const;

    MyScrollView* scrollView = nullptr;
    std::vector<engine::SpritePtr> Backgrounds;
    engine::SpriteRenderer* imgBackground = nullptr;
    std::vector<ItemModel> listItem;
    engine::Animator* SelectBarAnimator = nullptr;
    engine::Node* fadeCopy = nullptr;
};

}  // namespace Vexbrook
