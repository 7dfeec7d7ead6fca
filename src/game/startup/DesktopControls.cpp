#include "game/startup/DesktopControls.h"

#include <algorithm>
#include <string>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupSetting.h"

namespace Vexbrook {
namespace {
using engine::Key;

bool Playing() {
    GameManager* game = GameManager::Instance();
    return game && game->BoardManager() && game->GameStatus() == GameState::IS_PLAYING;
}
}  // namespace

void DesktopControls::Update() {
    engine::Input& input = engine::Engine::Current().input();
    if (engine::EventSystem::current().wantsTextInput()) return;
    // A popup or the end of the run takes the board away from under the held finger.
    if (holding && !Playing()) Lift();
    if (input.GetKeyDown(Key::Escape)) Back();
    if (input.GetKeyDown(Key::M)) Mute();
    if (!Playing()) return;
    constexpr Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5};
    for (int c = 0; c < BoardManager::BoardWidth; ++c)
        if (input.GetKeyDown(digits[c])) Aim(c);
    if (int n = input.GetKeyDown(Key::Right) - input.GetKeyDown(Key::Left))
        Aim(std::clamp(column + n, 0, BoardManager::BoardWidth - 1));
    if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) Send();
}

std::optional<engine::Vec2> DesktopControls::ColumnPoint(int c) const {
    const BoardGeometry& g = GameManager::Instance()->BoardManager()->Geometry();
    return engine::SceneQueries::WorldToScreen({g.ColumnCentre(c), g.MiddleY(), 0});
}

void DesktopControls::Aim(int c) {
    auto point = ColumnPoint(c);
    if (!point) return;
    column = c;
    engine::Input& input = engine::Engine::Current().input();
    if (holding)
        input.OwnPointerMove(*point);
    else
        input.OwnPointerDown(*point);
    holding = true;
    held = *point;
}

void DesktopControls::Send() {
    // Without a held aim, the block goes up the column last chosen, as a tap there would send it.
    if (!holding) Aim(column);
    if (holding) Lift();
}

void DesktopControls::Lift() {
    engine::Engine::Current().input().OwnPointerUp(held);
    holding = false;
}

void DesktopControls::Back() {
    PopupManager* popups = PopupManager::Active();
    if (popups && popups->ShownKey() != PopupKey::NONE) {
        // Only a popup with a close button can be backed out of; the rest wait for their buttons.
        BasePopup* top = popups->GetPopup(popups->ShownKey());
        if (auto* close = top ? engine::FindChild<engine::Button>(top->Popup(), "btnClose") : nullptr)
            close->Press();
        return;
    }
    std::string unused;
    engine::SceneQueries::PressButton("btnPause", &unused);
}

void DesktopControls::Mute() {
    PopupManager* popups = PopupManager::Active();
    auto* settings = popups && popups->HasPopup(PopupKey::SETTING)
                         ? popups->GetPopup<PopupSetting>(PopupKey::SETTING)
                         : nullptr;
    if (!settings) return;
    DataManager& data = DataManager::Instance();
    // Either one on: both go off. Both off: both come back.
    bool on = !(data.IsSoundOn() || data.IsMusicOn());
    if (data.IsSoundOn() != on) settings->OnTurnSound();
    if (data.IsMusicOn() != on) settings->OnTurnMusic();
}

}  // namespace Vexbrook
