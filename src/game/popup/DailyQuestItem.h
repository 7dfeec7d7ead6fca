#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/GameEnums.h"

namespace engine {
class Button;
class Text;
struct RectTransform;
}  // namespace engine

namespace Vexbrook {

class DailyQuest;
class PopupDailyQuest;

// One row of the daily quest list: the quest's text, its progress bar and count, and the button
// that takes its coins once it is complete. The bar first shows the progress the player has
// already seen, then runs up to the real progress.
class DailyQuestItem : public engine::Component {
public:
    void Awake() override;
    void Start() override { OnStart(); }

    // Binds the row to the quest; owner takes the quest away once its reward is taken.
    void OnFill(const DailyQuest& dailyQuest, PopupDailyQuest* owner);
    // The row's first frame: the bar runs up to progress not yet shown; the button works exactly
    // when the quest is complete.
    void OnStart();
    void OnGet();

    DailyQuestKey Key() const { return questKey; }
    float BarWidth() const { return barWidth; }
    float ShownBarWidth() const;
    bool BarRunning() const;
    engine::Button* BtnGet() const { return btnGet; }

private:
    // The row's quest in the player's list; nullptr once it has left the list.
    DailyQuest* Quest() const;
    float BarWidthAt(int times, const DailyQuest& quest) const;
    void SetBarWidth(float width);
    engine::Routine RunBar(float target);

    DailyQuestKey questKey = DailyQuestKey::GET_BLOCK_512;
    PopupDailyQuest* popup = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::RectTransform* progressBar = nullptr;
    engine::Button* btnGet = nullptr;
    float barWidth = 0;
    engine::RoutineHandle barRoutine;
};

}  // namespace Vexbrook
