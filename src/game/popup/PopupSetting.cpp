/*
 * Runs the settings popup: two switches for sound and music, and buttons for home, sharing and
 * rating. A switch press goes to the game manager, and RefreshIcons then reads the stored choice
 * back from DataManager to pick the icon. Leaving by OnClose or OnHome opens the home popup, while
 * the rating button opens its own popup instead.
 */
#include "game/popup/PopupSetting.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/KeshUtil.h"
#include "game/app/SpriteName.h"
#include "game/app/SpriteSheet.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr const char* SHARE_MESSAGE = "url";

// The switch's icon from the sprite catalogue; straight from its atlas when the catalogue has not
// been loaded (a scene started on its own).
engine::SpritePtr SwitchSprite(bool music, bool on) {
    if (SpriteSheet* sheet = SpriteSheet::Instance()) {
        const auto& sprites = music ? sheet->DictMusicSprs() : sheet->DictSoundSprs();
        // A catalogue without an entry for this state, or with an empty sprite in it, also falls
        // through to the atlas below.
        if (auto it = sprites.find(on); it != sprites.end() && it->second) return it->second;
    }
    const char* name = music ? (on ? SpriteName::IC_MUSIC_ON : SpriteName::IC_MUSIC_OFF)
                             : (on ? SpriteName::IC_SOUND_ON : SpriteName::IC_SOUND_OFF);
    return engine::Resources::LoadSpriteRef(std::string(SpriteSheet::ATLAS_SETTINGS) + ":" + name);
}
}  // namespace

PopupSetting::PopupSetting(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::SETTING, "Popup/PopupSetting"), gameMng(GameManager::Instance()) {
    imgSound = BindSwitch("btnSound", [this] { OnTurnSound(); });
    imgMusic = BindSwitch("btnMusic", [this] { OnTurnMusic(); });
    const std::pair<const char*, void (PopupSetting::*)()> buttons[] = {
        {"btnHome", &PopupSetting::OnHome},
        {"btnShare", &PopupSetting::OnShare},
        {"btnRate", &PopupSetting::OnOpenPopupRate}};
    // The init-capture copies the member pointer into each handler, which outlives the loop and
    // its array; a structured binding also cannot be captured directly in C++17.
    for (const auto& [name, action] : buttons)
        PopupButtons::Bind(*this, name, [this, action = action] { (this->*action)(); });
    RefreshIcons();
}

// Returns the image that shows the switch's state, or null when the button or its image is absent.
// A button without an image still works as a switch, and RefreshIcons skips its icon.
engine::Image* PopupSetting::BindSwitch(const char* name, std::function<void()> action) {
    engine::Button* button = PopupButtons::Bind(*this, name, std::move(action));
    auto* image = button ? button->node()->GetComponent<engine::Image>() : nullptr;
    if (button && !image)
        engine::Log::Errorf("settings: \"{}\" has no image; its switch shows no state", name);
    return image;
}

void PopupSetting::RefreshIcons() {
    if (imgSound) imgSound->sprite = SwitchSprite(false, DataManager::Instance().IsSoundOn());
    if (imgMusic) imgMusic->sprite = SwitchSprite(true, DataManager::Instance().IsMusicOn());
}

void PopupSetting::OnTurnSound() {
    // The icon is redrawn from the stored setting rather than flipped here, so it cannot drift
    // from it; without a game manager nothing is switched and the icon stays as stored.
    if (gameMng) gameMng->SwitchSound();
    RefreshIcons();
}

void PopupSetting::OnTurnMusic() {
    if (gameMng) gameMng->SwitchMusic();
    RefreshIcons();
}

void PopupSetting::OnShare() {
    KeshCore::KeshUtil::ShareApp(GameConfig::GAME_NAME, SHARE_MESSAGE);
    AnalyticsEventHelper::Share();
}

void PopupSetting::OnOpenPopupRate() {
    popupMng->Open(PopupKey::RATE);
    // Closes through the base, since this class's OnClose would open the home popup as well.
    BasePopup::OnClose();
}

void PopupSetting::OnHome() {
    popupMng->Open(PopupKey::HOME);
    // OnClose forwards to this method, so calling the virtual OnClose here would recurse without
    // end.
    BasePopup::OnClose();
}

void PopupSetting::OnClose() {
    OnHome();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, SETTING, PopupSetting);

}  // namespace Vexbrook
