#pragma once
#include <array>
#include <functional>
#include <vector>
#include "engine/core/Component.h"
#include "game/core/GameEnums.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The overlay that shows what an opened treasure gave: one item per reward kind won, in a
// centred row. Tapping anywhere closes it (not during its first half second), and only then do
// the header and footer count the new coins and charges.
class RewardController : public engine::Component {
public:
    static constexpr float ItemSpacing = 300.0f;
    static constexpr const char* FORMAT_TEXT_NUMBER = "X{0}";
    static constexpr const char* PrefabRewardItem = "Gameplay/RewardItem";
    static constexpr float ButtonDelaySeconds = 0.5f;

    struct RewardItem {
        engine::Node* Rect = nullptr;
        engine::Animator* Anim = nullptr;
        engine::Text* TxtNumber = nullptr;
    };
    // Coins first, then one per skill in enumeration order.
    using RewardItems = std::array<RewardItem, 1 + EnumCount<Skill>>;

    void Awake() override;

    void SetUp(int coin, const std::vector<int>& skillNumbers);
    void OnClose();

    const RewardItems& Items() const { return rewardItems; }
    engine::Button* CloseButton() const { return btnClose; }

private:
    static RewardItem MakeItem(engine::Node* itemNode);
    void SetIcon(const RewardItem& item, RewardKey key) const;
    void ShowItem(size_t index, int number, std::function<void()> refresh);
    void LayOutActiveItems();
    engine::Routine EnableCloseLater();

    GameManager* gameMng = nullptr;
    engine::Button* btnClose = nullptr;
    RewardItems rewardItems{};
    std::vector<size_t> listActiveRewardItems;
    std::function<void()> onComplete;
};

}  // namespace Vexbrook
