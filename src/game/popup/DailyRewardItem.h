#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "game/data/DailyRewardData.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

// One day of the daily reward calendar: its day, its reward and amount, the claim button (which
// the item template leaves disabled) and the overlay "Black" that marks a day as taken.
class DailyRewardItem : public engine::Component {
public:
    void Awake() override;

    // Binds the item to the calendar's day index (0-based).
    void OnFill(int index);
    // Refreshes the item for a popup opening; day is its 1-based day.
    void CheckCanGetReward(int day);
    // The claim: pays the day's reward and shows it on the reward display.
    void OnGet();

    const DailyRewardData& Reward() const { return dailyReward; }
    engine::Button* BtnGet() const { return btnGet; }
    bool IsShaded() const;

private:
    void PayCoins() const;
    // Adds the charges to the stored ones and marks them in shown (one slot per skill).
    void PaySkill(std::vector<int>& shown) const;
    void ShowTaken();

    DailyRewardData dailyReward;
    engine::Text* txtDay = nullptr;
    engine::Text* txtNumber = nullptr;
    engine::Image* imgReward = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Node* black = nullptr;
};

}  // namespace Vexbrook
