/*
 * Runs the main menu: it starts or continues runs, leads to the other screens, and keeps the
 * treasure, key bar and notification marks up to date. The constructor binds the buttons and finds
 * the parts once, and OnStart refreshes them from the player data and the game status at each
 * showing. Most ways out ask for the next popup before home closes itself. Template parts may be
 * missing, so their pointers are tested before use.
 */
#include "game/popup/PopupHome.h"

#include <algorithm>
#include <optional>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameDate.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupNotice.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

DataManager& Data() {
    return DataManager::Instance();
}

// A named part of the home screen; its absence is logged, and the screen works without it.
engine::Node* Part(engine::Node* under, const char* name) {
    // A null parent is accepted and gives null, which lets calls be nested: without "btnClassic",
    // looking for its "txtReplay" logs both names and yields null.
    engine::Node* n = under ? TransformUtils::GetTransformRecursive(under, name) : nullptr;
    if (!n) engine::Log::Errorf("home: no \"{}\" in the template; it is left out", name);
    return n;
}

std::optional<GameData> LoadSavedRun(GameMode mode) {
    // Any mode other than SPEED reads the classic save.
    return mode == GameMode::SPEED ? GameDataModel::LoadSpeedGameData()
                                   : GameDataModel::LoadClassicGameData();
}
}  // namespace

PopupHome::PopupHome(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::HOME, "Popup/PopupHome"),
      gameMng(GameManager::Instance()),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    // This must come before FindMarks, which looks for the cooldown text under btnWatchAds and
    // would find the pointer still null.
    BindButtons();
    FindKeyBar();
    FindMarks();
}

void PopupHome::BindButtons() {
    // A second tap while home fades out would act twice: the buttons work only while it is shown.
    auto bind = [this](const char* name, std::function<void()> action) {
        return PopupButtons::Bind(*this, name, std::move(action));
    };
    bind("btnClassic", [this] { OnPlay(GameMode::CLASSIC); });
    bind("btnSpeed", [this] { OnPlay(GameMode::SPEED); });
    bind("btnTournament", [this] { OnPlayTournamentMode(); });
    const std::pair<const char*, PopupKey> sideScreens[] = {{"btnDailyQuest", PopupKey::DAILY_QUEST},
                                                            {"btnDailyReward", PopupKey::DAILY_REWARD},
                                                            {"btnRanking", PopupKey::RANKING},
                                                            {"btnSetting", PopupKey::SETTING},
                                                            {"btnShop", PopupKey::SHOP},
                                                            {"btnAchievement", PopupKey::ACHIEVEMENT},
                                                            {"btnBackground", PopupKey::BACKGROUND},
                                                            {"btnChangeBlock", PopupKey::BLOCKS_COLLECTION}};
    // The init capture copies the key into each action, since the action outlives the loop and a
    // structured binding cannot be captured directly in C++17.
    for (const auto& [name, next] : sideScreens) bind(name, [this, next = next] { OnOpenPopup(next); });
    btnWatchAds = bind("btnWatch", [this] { OnWatchAds(); });
    btnRemoveAds = bind("btnRemoveAds", [this] { OnRemoveAds(); });
    btnTreasure = bind("btnTreasure", [this] { OnOpenTreasure(); });
    treasureAnimator = btnTreasure ? btnTreasure->node()->GetComponent<engine::Animator>() : nullptr;
}

void PopupHome::FindKeyBar() {
    if (engine::Node* bar = Part(popup, "Bar"); bar && bar->rect()) {
        barRect = bar->rect();
        // The template's width is kept here once as the full length. ShowKeys overwrites
        // sizeDelta.x, so measuring again later would take a shortened bar for a full one.
        fullBarWidth = barRect->sizeDelta.x;
    }
    txtKey = TransformUtils::GetRecursive<engine::Text>(popup, "txtKey");
    if (!txtKey) engine::Log::Error("home: no \"txtKey\" text; the key count is not shown");
}

void PopupHome::FindMarks() {
    txtReplayClassic = Part(Part(popup, "btnClassic"), "txtReplay");
    txtReplaySpeed = Part(Part(popup, "btnSpeed"), "txtReplay");
    dailyQuestNotif = Part(Part(popup, "btnDailyQuest"), "Notification");
    dailyRewardNotif = Part(Part(popup, "btnDailyReward"), "Notification");
    // Both marks stay hidden until ShowNotifications decides on them at the first start.
    ExtensionMethod::SetShown(dailyQuestNotif, false);
    ExtensionMethod::SetShown(dailyRewardNotif, false);
    engine::Node* cooldown = btnWatchAds ? Part(btnWatchAds->node(), "tmpCooldown") : nullptr;
    tmpCooldown = cooldown ? cooldown->GetComponent<engine::Text>() : nullptr;
    ExtensionMethod::SetShown(cooldown, false);
}

// ---------------------------------------------------------------- showing

void PopupHome::OnStart() {
    ShowRunInProgress();
    // The button is only ever switched off here, from the stored flag; OnPurchaseSuccess does the
    // same for a purchase made while home is shown.
    if (Data().IsRemovedAds()) ExtensionMethod::SetInteractable(btnRemoveAds, false);
    BasePopup::OnStart();
    RefreshTreasure();
    ShowKeys();
    ShowNotifications();
}

void PopupHome::ShowRunInProgress() {
    // A paused run counts as running. That matters because opening a popup has normally turned
    // IS_PLAYING into IS_PAUSING before this is read.
    const bool running = gameMng && gameMng->GameStatus() != GameState::IS_NOT_PLAYING;
    const bool speed = Data().GameMode() == GameMode::SPEED;
    // Closing home makes sense only with a run to go back to; otherwise the player has to choose a
    // button.
    if (btnClose) btnClose->node()->SetActive(running);
    ExtensionMethod::SetShown(txtReplayClassic, running && !speed);
    ExtensionMethod::SetShown(txtReplaySpeed, running && speed);
}

void PopupHome::RefreshTreasure() {
    // Having more keys than needed also counts as full: with 10 needed, 9 keep the treasure
    // locked, while 10 or 12 unlock it.
    const bool full = Data().Key() >= Data().TotalKey();
    ExtensionMethod::SetInteractable(btnTreasure, full);
    if (full && treasureAnimator) treasureAnimator->Play("Shake");
}

void PopupHome::ShowKeys() {
    const int keys = Data().Key();
    const int needed = Data().TotalKey();
    if (barRect) {
        // With 7 of 10 keys, a bar 400 wide becomes 280. With 12 of 10 the ratio is clamped to 1,
        // though the text still reads "12/10". A need of zero shows a full bar and avoids the
        // division.
        const float ratio = needed > 0 ? std::clamp(float(keys) / float(needed), 0.f, 1.f) : 1.f;
        barRect->sizeDelta.x = fullBarWidth * ratio;
    }
    ExtensionMethod::SetString(txtKey, FORMAT_TEXT_KEY, keys, needed);
}

void PopupHome::ShowNotifications() {
    ExtensionMethod::SetShown(dailyQuestNotif, Data().CheckAnyDailyQuestDone());
    ExtensionMethod::SetShown(dailyRewardNotif,
                              GameDate::Compare(Data().NextRewardDate(), GameDate::Today()) == 0);
}

void PopupHome::OnClose() {
    SetTreasureTrigger("Done");
    BasePopup::OnClose();
}

void PopupHome::SetTreasureTrigger(const char* trigger) {
    if (treasureAnimator) treasureAnimator->SetTrigger(trigger);
}

// ---------------------------------------------------------------- play

void PopupHome::OnPlay(GameMode mode) {
    // Stored whichever branch follows, because ShowRunInProgress later reads it to choose the
    // button that gets the replay badge.
    Data().SetGameMode(mode);
    if (!gameMng) {
        engine::Log::Error("home: no game manager; no run can start");
    } else if (Data().IsTutorialDone()) {
        PlaySavedOrNewRun(mode);
    } else {
        // The framework resumes the run once home has closed, and the tutorial takes the frame.
        gameMng->SetGameStatus(GameState::IS_PAUSING);
        gameMng->StartTutorial();
    }
    OnClose();
}

void PopupHome::PlaySavedOrNewRun(GameMode mode) {
    // The saved run is moved into the notice's callback, which owns it from then on. The callback
    // captures the game manager and not this popup, so it does not depend on home, which closes
    // right after. The early return keeps ResetGame away from a run that is to be continued.
    if (std::optional<GameData> saved = LoadSavedRun(mode)) {
        GameManager* game = gameMng;
        if (auto* notice = popupMng->GetPopup<PopupNotice>(PopupKey::NOTICE))
            notice->OnOpen([game, run = std::move(*saved)] { game->ContinueGame(run); });
        return;
    }
    // The reset precedes the boost popup so that boosts are chosen for a fresh run and not for the
    // previous one.
    gameMng->ResetGame();
    popupMng->Open(PopupKey::BOOST_ITEMS);
}

void PopupHome::OnPlayTournamentMode() {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    // The scene is checked first, so a build without the tournament logs an error and leaves home
    // on screen.
    if (!scenes.IsRegistered(TOURNAMENT_SCENE))
        return engine::Log::Errorf("home: this build has no \"{}\"; the tournament cannot open",
                                   TOURNAMENT_SCENE);
    scenes.LoadScene(TOURNAMENT_SCENE);
}

void PopupHome::OnOpenPopup(PopupKey next) {
    // Leaving home for a screen this build lacks would leave the player with no screen at all.
    if (!popupMng->HasPopup(next))
        return engine::Log::Errorf("home: {} is not part of this build; home stays", PopupKeyName(next));
    popupMng->Open(next);
    OnClose();
}

// ---------------------------------------------------------------- free coins, ads, treasure

void PopupHome::OnWatchAds() {
    // The token is tested before the popup is touched, as the answer may come late. Unlike a
    // tournament ticket, a late free-coin reward is dropped, because OnEarnFreeCoin works through
    // this popup's members.
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::FreeCoinInHome, [this, life = life] {
        if (life.expired())
            engine::Log::Warning("home: a free-coin video paid out after its scene had gone; nothing paid");
        else
            OnEarnFreeCoin();
    });
}

void PopupHome::OnEarnFreeCoin() {
    if (!gameMng) return;
    // The position of the video button is passed along with the reward; without the button it is a
    // default vector.
    gameMng->AddFreeCoin(btnWatchAds ? btnWatchAds->node()->position() : engine::Vec3{});
    AnalyticsEventHelper::WatchAdsFreeCoin();
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_VIDEO_AT_HOME, GameConfig::FreeCoin(), Data().Coin());
}

void PopupHome::SetWatchAdsEnable(bool enable) {
    ExtensionMethod::SetInteractable(btnWatchAds, !enable);
    ExtensionMethod::SetShown(tmpCooldown ? tmpCooldown->node() : nullptr, enable);
}

void PopupHome::UpdateCooldown(const std::string& text) {
    ExtensionMethod::SetString(tmpCooldown, text);
}

void PopupHome::OnRemoveAds() {
    // The purchase itself switches ads off, stores it and plays its sound; the answer reaches
    // this popup only while its scene is loaded.
    IAPController::Instance().BuyRemoveAds([this] { OnPurchaseSuccess(); });
}

void PopupHome::OnPurchaseSuccess() {
    ExtensionMethod::SetInteractable(btnRemoveAds, false);
}

void PopupHome::OnOpenTreasure() {
    if (!gameMng) return;
    // The rewards come first so that ShowKeys below draws the key count as they leave it.
    gameMng->GenerateTreasureRewards();
    // Disabled at once, so a second tap cannot generate rewards again. RefreshTreasure decides
    // anew at the next start.
    ExtensionMethod::SetInteractable(btnTreasure, false);
    SetTreasureTrigger("Done");
    ShowKeys();
    AnalyticsEventHelper::OpenTreasure(Data().TotalKey());
}

BRICKMOOR_REGISTER_POPUP(Gameplay, HOME, PopupHome);

}  // namespace Vexbrook
