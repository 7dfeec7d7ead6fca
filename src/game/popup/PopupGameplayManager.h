#pragma once
#include <string>
#include "game/gameplay/IGameplayPopups.h"
#include "game/popup/PopupManager.h"

namespace Vexbrook {

class GameManager;

// The playing scene's popups. While any popup is up over a run the run is paused, and it resumes
// when the last popup of the chain has closed.
class PopupGameplayManager final : public PopupManager, public IGameplayPopups {
public:
    PopupGameplayManager(engine::Component* mono, engine::Node* canvas);

    bool OpenByName(const std::string& keyName, int value) override;
    void CloseAll() override { PopupManager::CloseAll(); }
    void ChangePiggyCoinBar() override;
    void ChangePiggyTime(int64_t secondsLeft) override;
    void ResetPiggyBank() override;
    void SetWatchAdsEnable(bool enable) override;
    void ChangeTextCooldown(const std::string& text) override;
    void ChangeTextRank(const std::string& text) override;
    Vexbrook::PopupManager* Manager() override { return this; }

protected:
    void AddPopups() override;
    void BeforeOpenPopup() override;
    void AfterClosePopup() override;

private:
    // The scene's popup of that key, nullptr when this build has none.
    template <class P>
    P* Built(PopupKey key) const {
        return HasPopup(key) ? GetPopup<P>(key) : nullptr;
    }

    GameManager* gameMng;
};

}  // namespace Vexbrook
