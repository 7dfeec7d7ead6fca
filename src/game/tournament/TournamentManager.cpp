/*
 * Runs the tournament lobby. Awake finds and binds the controls; Start shows the stored balances
 * and requests the server's data. Two answers then arrive independently: the ranking fills the
 * list and the player's panel, while the window's times drive the countdown, the play button, the
 * reset of the entry's scores and the payment of the previous window's prize. When the countdown
 * ends, both are requested again. Balances change in the stored data first, and the numbers on
 * screen follow through separate count-ups.
 */
#include "game/tournament/TournamentManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include "engine/assets/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InfiniteList.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/AudioManager.h"
#include "game/app/BaseApplication.h"
#include "game/app/SpriteManager.h"
#include "game/core/ClampToInt.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/HttpController.h"
#include "game/effects/EffectMultiCoinsController.h"
#include "game/tournament/CountUpText.h"
#include "game/tournament/LobbyRounds.h"
#include "game/tournament/PlayerRename.h"
#include "game/tournament/TournamentItem.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr const char* kBackgrounds = "Backgrounds";

DataManager& Data() {
    return DataManager::Instance();
}

// A named control of the lobby; its absence is logged and the lobby works without it.
engine::Node* Part(engine::Node* under, const char* name) {
    engine::Node* n = under ? TransformUtils::GetTransformRecursive(under, name) : nullptr;
    if (!n) engine::Log::Errorf("tournament lobby: no \"{}\"; it is left out", name);
    return n;
}

// Part already logs a missing node, so the second error is only for a node that exists but has no
// T. Both cases give nullptr.
template <class T>
T* PartOf(engine::Node* under, const char* name) {
    engine::Node* n = Part(under, name);
    T* component = n ? n->GetComponent<T>() : nullptr;
    if (n && !component)
        engine::Log::Errorf("tournament lobby: \"{}\" lacks its widget; it is left out", name);
    return component;
}

// The chosen background: from the start-up catalogue, or straight from the sheet when the scene
// was loaded without the loading scene (tools, tests).
engine::SpritePtr BackgroundSprite(int index) {
    std::vector<engine::SpritePtr> sprites;
    if (KeshCore::SpriteManager* catalogue = KeshCore::BaseApplication::SpriteManager())
        if (const auto* list = catalogue->GetAllSprite(kBackgrounds)) sprites = *list;
    if (sprites.empty())
        for (const auto& [name, sprite] : engine::Resources::LoadSheet(kBackgrounds))
            sprites.push_back(sprite);
    if (sprites.empty()) return nullptr;
    // An index outside the list takes the nearest end: with 8 sprites, 12 gives the last one and
    // -1 the first.
    return sprites[size_t(std::clamp(index, 0, int(sprites.size()) - 1))];
}
}  // namespace

TournamentManager* TournamentManager::instance = nullptr;

std::string TournamentManager::FormatTimeSpan(double seconds) {
    // Fractions are cut off and negative times count as 0. 3725.9 seconds give 1 hour, 2 minutes
    // and 5 seconds; hours do not wrap at a day, so two days give 48.
    const int64_t whole = std::max<int64_t>(0, int64_t(seconds));
    return fmt::format(fmt::runtime(FORMAT_TIME_SPAN), whole / 3600, whole / 60 % 60, whole % 60);
}

// ---------------------------------------------------------------- creation

void TournamentManager::Configure(const nlohmann::json& settings) {
    // Awake searches for the canvases by the names read here, so this has to run before it.
    engine::SettingsReader s(settings, "TournamentManager");
    s.Read("canvasBack", canvasBackName);
    s.Read("canvas", canvasName);
    s.Read("buttonJoinSprite", ButtonJoinSprite);
    s.Read("buttonPlayAgainSprite", ButtonPlayAgainSprite);
}

void TournamentManager::Awake() {
    instance = this;
    Data().SetTournamentLobby(this);
    canvasBack = engine::FindDescendant(node()->root(), canvasBackName);
    canvas = engine::FindDescendant(node()->root(), canvasName);
    if (!canvas)
        engine::Log::Errorf("tournament lobby: no canvas \"{}\"; the lobby shows nothing", canvasName);
    engine::Node* container = Part(canvas, "UIContainer");
    // FindControls goes first because BindButtons attaches its listeners to the inputNameField
    // found there.
    FindControls(container);
    BindButtons(container);
    ShowBackground();
}

void TournamentManager::FindControls(engine::Node* container) {
    txtTime = PartOf<engine::Text>(container, "txtTime");
    txtTrophy = PartOf<engine::Text>(container, "txtTrophy");
    txtCoin = PartOf<engine::Text>(container, "txtCoin");
    icCoin = Part(container, "icCoin");
    icCoinAnim = icCoin ? icCoin->GetComponent<engine::Animator>() : nullptr;
    // Searched only when the coin icon exists, so a missing icon is logged once and not a second
    // time for its glow.
    glow = icCoin ? PartOf<engine::ParticleEmitter>(icCoin, "Glow") : nullptr;
    ExtensionMethod::SetShown(glow ? glow->node() : nullptr, false);
    engine::Node* chart = Part(container, "PanelChart");
    scrollView = PartOf<engine::InfiniteList>(chart, "ScrollView");
    // Needed before FillAllData calls InitData, which builds the list from it.
    if (scrollView) scrollView->rowTemplate = engine::Templates::Load(ROW_TEMPLATE);
    objTxtInvite = scrollView ? Part(scrollView->node(), "txtInvite") : nullptr;
    engine::Node* myInfo = Part(container, "PanelMyInfo");
    inputNameField = PartOf<engine::InputField>(myInfo, "InputField");
    txtPosition = PartOf<engine::Text>(myInfo, "txtPosition");
    txtTopScore = PartOf<engine::Text>(myInfo, "txtTopScore");
    rounds = std::make_unique<LobbyRounds>(myInfo);
    // The ranking and the player's panel each have an indicator of their own; ShowLoading switches
    // them together.
    for (engine::Node* panel : {chart, myInfo})
        if (engine::Node* indicator = Part(panel, "LoadingIndicator"))
            listLoadingIndicators.push_back(indicator);
    objTxtJoin = Part(container, "txtJoin");
    objTxtPlayAgain = Part(container, "txtPlayAgain");
    objTxtNotice = Part(container, "txtNotice");
    // The counters are made even when their text is missing, so the rest of the class calls them
    // without a null check.
    iCoin = std::make_unique<CountUpText>(this, txtCoin);
    iTrophy = std::make_unique<CountUpText>(this, txtTrophy);
}

void TournamentManager::BindButtons(engine::Node* container) {
    auto bind = [container](const char* name, std::function<void()> action) {
        auto* button = PartOf<engine::Button>(container, name);
        ExtensionMethod::SetAction(button, std::move(action));
        return button;
    };
    bind("btnShop", [this] { OpenPopup(PopupKey::SHOP); });
    btnInfo = bind("btnInfo", [this] { OpenPopup(PopupKey::TOURNAMENT_PRIZE); });
    // The mode is set before the scene change is requested, so it is in place when the playing
    // scene comes up.
    bind("btnHome", [] {
        Data().SetGameMode(GameMode::CLASSIC);
        engine::Engine::Current().scenes().LoadScene(PLAYING_SCENE);
    });
    btnRename = bind("btnRename", [this] { OnRename(); });
    // Only looked up here: its action depends on the entry's state and comes from SetUpButtonJoin
    // or SetUpButtonPlayAgain.
    btnPlay = PartOf<engine::Button>(container, "btnPlay");
    if (inputNameField) {
        inputNameField->onValidateInput = [](const std::u32string&, int, char32_t c) {
            return CommonUtils::ValidateName(c);
        };
        inputNameField->onEndEdit.AddListener([this](const std::string& text) { UpdateName(text); });
    }
}

void TournamentManager::ShowBackground() const {
    auto* image = canvasBack ? PartOf<engine::Image>(canvasBack, "Background") : nullptr;
    if (image) image->sprite = BackgroundSprite(Data().IndexBackground());
}

void TournamentManager::Start() {
    // Made before RestartFreeCoinCountdown below, whose routine picks up the shop from it once, at
    // its start.
    if (canvas) popupMng = ITournamentPopups::Make(this, canvas);
    ShowTime(DEFAULT_TIME);
    iTrophy->Show(Data().Trophy());
    iCoin->Show(Data().Coin());
    // Every row has the height of the row template, the list's own default.
    if (scrollView)
        scrollView->onFill = [this](int index, engine::Node* row) {
            // The list counts rows from 0 and OnFill counts positions from 1, so row 0 is position
            // 1. The row reads allRankData at the time it is filled, so a new ranking needs no new
            // callback.
            auto* item = row->GetComponent<TournamentItem>();
            if (item && allRankData && index < int(allRankData->list.size()))
                item->OnFill(index + 1, allRankData->list[size_t(index)]);
        };
    // A provisional face: WaitForPostedScore chooses the final one once no score is being posted.
    SetUpButtonJoin();
    LoadTournamentData();
    StartRoutine(WaitForPostedScore());
    RestartFreeCoinCountdown();
}

void TournamentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    Data().SetTournamentLobby(nullptr);
}

void TournamentManager::OnApplicationFocus(bool focused) {
    if (!focused) LoadTournamentData();
}

// ---------------------------------------------------------------- the server's data

void TournamentManager::LoadTournamentData() {
    // Loading and the play lock are set here and lifted by different answers: FillAllData ends the
    // loading state, and FillTournamentTime unlocks play when the window is open. The requests
    // wait for the login callback because the ranking is asked for by uid.
    ShowLoading(true);
    SetPlayInteractable(false);
    Data().CheckLoggedIn(this, [this] {
        RequestRanking();
        RequestWindow();
    });
}

void TournamentManager::RequestRanking() {
    HttpController::GetRequest(
        GameMode::TOURNAMENT, Data().Uid(), this,
        [this](std::optional<AllRankData> data) { FillAllData(std::move(data)); }, RANKING_LIMIT);
}

void TournamentManager::RequestWindow() {
    HttpController::GetTournamentStartTime(
        this, [this](std::optional<TournamentTimeData> data) { FillTournamentTime(data); });
}

void TournamentManager::FillAllData(std::optional<AllRankData> allData) {
    // The old ranking stays in place while the retry waits.
    if (!allData) return ScheduleRankingRetry();
    rankingRetry.Reset();
    // Stored before InitData, because the rows are filled from allRankData.
    allRankData = std::move(allData);
    const bool empty = allRankData->list.empty();
    if (scrollView) scrollView->InitData(int(allRankData->list.size()));
    ExtensionMethod::SetShown(objTxtInvite, empty);
    ShowLoading(false);
    if (!allRankData->my_index.empty()) FillMyInfo(allRankData->my_index.front());
}

// Asking again at once would be a request every frame against a server that is down.
void TournamentManager::ScheduleRankingRetry() {
    // One waiting retry is enough. Returning before Next() also keeps a further failure during the
    // wait from doubling the delay.
    if (engine::Engine::Current().routines().IsRunning(rankingRetryRoutine)) return;
    const double wait = rankingRetry.Next();
    engine::Log::Warningf("tournament lobby: no ranking from the score server; asking again in {} s", wait);
    rankingRetryRoutine = StartRoutine(RetryRanking(wait));
}

engine::Routine TournamentManager::RetryRanking(double wait) {
    co_await engine::WaitSeconds(wait);
    RequestRanking();
}

void TournamentManager::FillMyInfo(const AllRankData::RankData& me) {
    // Set without notifying, so filling the field does not count as the player's edit. It holds
    // the GetSubName form; OnRename puts the full name back for editing.
    if (inputNameField) inputNameField->SetTextWithoutNotify(CommonUtils::GetSubName(me.uname));
    // A total of 0 counts as not ranked, whatever position the server sent.
    const bool ranked = me.tournament_score > 0;
    ExtensionMethod::SetString(
        txtPosition, ranked ? CommonUtils::GetOrdinalNumber(me.position) : Const::DEFAULT_TEXT_RANK);
    ExtensionMethod::SetString(txtTopScore,
                               ranked ? std::to_string(me.tournament_score) : Const::DEFAULT_TEXT_RANK);
}

void TournamentManager::FillTournamentTime(std::optional<TournamentTimeData> data) {
    // Returns before anything is stored, so an unusable answer can neither reset scores nor pay a
    // prize.
    if (!data || data->startEpochTime < 0 || data->endEpochTime < 0) return ShowTime(DEFAULT_TIME);
    const int end = data->endEpochTime;
    // The first visit ever settles nothing: no earlier window is paid.
    if (Data().TournamentEndTime() == 0) Data().SetTournamentEndTime(end);
    endTime = end;
    // Widened first, so the subtraction is done in 64 bits.
    tournamentTime = std::chrono::seconds(int64_t(end) - data->startEpochTime);
    // Measured against the server's own current time, not the device's clock: an end of 1000 at a
    // current time of 940 leaves 60 seconds.
    const int64_t remaining = int64_t(end) - data->currentEpochTime;
    if (remaining < 0) {
        ShowTime(FormatTimeSpan(0));
        // Replaces an earlier poll, so repeated answers about a closed window do not pile up
        // requests.
        StopRoutine(windowPoll);
        windowPoll = StartRoutine(PollClosedWindow());
    } else {
        ShowTime(FormatTimeSpan(double(remaining)));
        SetPlayInteractable(true);
        StartCountdown(double(remaining));
    }
    // Scores belong to one window, known by its end time. If the last stored end is 1000 and the
    // server now says 2000, the scores are cleared once; later answers with 2000 leave them alone.
    if (Data().TournamentScoresLastEndTime() < end) {
        Data().SetTournamentScoresLastEndTime(end);
        ResetScores();
    }
    // TournamentEndTime is the window up to which prizes are settled. The request goes out only
    // when the server's end is later, and the flag keeps a second one from starting while the
    // first is unanswered, which could pay the prize twice.
    if (isCheckingLastRank || Data().TournamentEndTime() >= end) return;
    isCheckingLastRank = true;
    HttpController::GetPreviousTournamentRanking(
        Data().Uid(), this,
        [this](std::optional<AllRankData> previous) { CheckLastRank(std::move(previous)); });
}

engine::Routine TournamentManager::PollClosedWindow() {
    co_await engine::WaitSeconds(CLOSED_WINDOW_POLL);
    // The answer goes through FillTournamentTime, which starts this routine again for as long as
    // the window is still closed.
    RequestWindow();
}

void TournamentManager::StartCountdown(double total) {
    // Every window answer brings a fresh remaining time, so the old countdown must stop or two
    // would write to the same text.
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown(total));
}

engine::Routine TournamentManager::Countdown(double total) {
    // Counts down by frame times from the server's figure: with 1 second left and frames of 0.25,
    // four frames are shown before the final zero.
    for (double left = total; left > 0; left -= engine::Engine::Current().time().deltaTime) {
        ShowTime(FormatTimeSpan(left));
        co_await engine::NextFrame{};
    }
    ShowTime(FormatTimeSpan(0));
    LoadTournamentData();
}

void TournamentManager::CheckLastRank(std::optional<AllRankData> allData) {
    // Lowered for a failed answer too. In that case the settled end time stays as it was, so the
    // next window answer asks again.
    isCheckingLastRank = false;
    if (!allData) return;
    // This window's previous result is settled, whatever follows.
    Data().SetTournamentEndTime(endTime);
    if (allData->list.empty() || allData->my_index.empty()) return;
    const AllRankData::RankData& me = allData->my_index.front();
    // No result in the closed window means no prize and no popup.
    if (me.tournament_score_result <= 0) return;
    const TournamentPrize& prize =
        GameConfig::TournamentPrizes()[size_t(CommonUtils::GetTournamentIndex(me.position))];
    // The end time was stored above, before paying, so another answer for the same window pays
    // nothing more. The sum is made in 64 bits because a balance of 2147483600 plus 100 does not
    // fit an int.
    Data().SetCoin(ClampToInt(int64_t(Data().Coin()) + prize.Coin));
    Data().SetTrophy(ClampToInt(int64_t(Data().Trophy()) + prize.Trophy));
    // The balances on screen are still the old ones here; StartAddCoinCount and
    // StartAddTrophyCount bring them up to date.
    if (popupMng) popupMng->ShowReward(allData->list, me.position, prize);
}

// ---------------------------------------------------------------- the player's name

void TournamentManager::OnRename() {
    // Editing needs the player's own record, which holds the full name.
    if (!inputNameField || !allRankData || allRankData->my_index.empty()) return;
    inputNameField->SetTextWithoutNotify(allRankData->my_index.front().uname);
    inputNameField->ActivateInputField();
}

void TournamentManager::UpdateName(const std::string& name) {
    if (!allRankData || allRankData->my_index.empty()) return;
    ShowLoading(true);
    const AllRankData::RankData& me = allRankData->my_index.front();
    if (!PlayerRename::IsNewName(name, me.uname)) {
        // A blank or unchanged name is not posted; this puts the current name back into the field.
        FillMyInfo(me);
        return ShowLoading(false);
    }
    // After a successful rename the ranking is requested again, so the list and the field show the
    // stored name and FillAllData ends the loading state.
    PlayerRename::Post(name, this, [this] { RequestRanking(); });
}

// ---------------------------------------------------------------- the games of the entry

engine::Routine TournamentManager::WaitForPostedScore() {
    // The stored scores appear at once and are drawn again after the wait, since a post may still
    // be running when the lobby opens.
    UpdateUIScores();
    engine::WaitUntil posted([] { return !DataManager::Instance().IsPostingScore(); });
    co_await posted;
    UpdateUIScores();
    const std::vector<int>& scores = Data().TournamentScores();
    // A game not played is -1: {120, 80, -1} keeps the join button, while {120, 80, 95} has used
    // up the entry and offers to play again.
    if (std::all_of(scores.begin(), scores.end(), [](int s) { return s >= 0; }))
        SetUpButtonPlayAgain();
    else
        SetUpButtonJoin();
}

void TournamentManager::UpdateUIScores() {
    rounds->Show(Data().TournamentScores());
}

void TournamentManager::ResetUIScores() {
    rounds->Reset();
}

void TournamentManager::ResetScores() {
    Data().ResetTournamentScores();
    // Called in place of UpdateUIScores because Show would paint games with -1 in the colour of
    // games not played.
    ResetUIScores();
    SetUpButtonJoin();
}

void TournamentManager::SetUpButtonJoin() {
    ExtensionMethod::SetShown(objTxtJoin, true);
    ExtensionMethod::SetShown(objTxtPlayAgain, false);
    ExtensionMethod::SetShown(objTxtNotice, false);
    if (!btnPlay) return;
    if (auto* image = btnPlay->node()->GetComponent<engine::Image>()) image->sprite = ButtonJoinSprite;
    // One button serves both states, so its action has to change together with its picture and
    // texts.
    ExtensionMethod::SetAction(btnPlay, [this] { OnJoin(); });
}

void TournamentManager::SetUpButtonPlayAgain() {
    ExtensionMethod::SetShown(objTxtJoin, false);
    ExtensionMethod::SetShown(objTxtPlayAgain, true);
    ExtensionMethod::SetShown(objTxtNotice, true);
    if (!btnPlay) return;
    if (auto* image = btnPlay->node()->GetComponent<engine::Image>()) image->sprite = ButtonPlayAgainSprite;
    // A finished entry leads to the ticket popup and not straight into a game.
    ExtensionMethod::SetAction(btnPlay, [this] { OnPlayAgain(); });
}

void TournamentManager::OnJoin() {
    Data().SetGameMode(GameMode::TOURNAMENT);
    engine::Engine::Current().scenes().LoadScene(PLAYING_SCENE);
}

void TournamentManager::OnPlayAgain() {
    OpenPopup(PopupKey::GET_TICKET);
}

void TournamentManager::OpenPopup(PopupKey key) {
    // popupMng is null without a canvas or a registered maker; the button press then does nothing.
    if (popupMng) popupMng->Open(key);
}

// ---------------------------------------------------------------- coins and trophies

void TournamentManager::AddFreeCoin(engine::Vec3 position) {
    // The stored data changes first: the cooldown and the coin count-up both read their values
    // from it afterwards.
    Data().AddFreeCoin();
    RestartFreeCoinCountdown();
    SpawnEffectMultiCoins(position);
}

void TournamentManager::RestartFreeCoinCountdown() {
    // Stops the running cooldown, so two routines never write the shop's text in turn.
    StopRoutine(freeCoinCountdown);
    freeCoinCountdown = StartRoutine(CooldownFreeCoin());
}

engine::Routine TournamentManager::CooldownFreeCoin() {
    ITournamentPopups* shop = popupMng && popupMng->HasShop() ? popupMng.get() : nullptr;
    if (shop) shop->SetWatchAdsEnable(true);
    // Worked out anew from the stored end time on each pass, so the cooldown follows the clock and
    // not the sum of frame times.
    auto left = [] {
        return double(Data().FreeCoinEndTime()) - engine::Engine::Current().clock().NowUtcSeconds();
    };
    for (double seconds = left(); seconds > 0; seconds = left()) {
        // 125.7 seconds left are passed on as 2 minutes and 5 seconds.
        const int whole = int(seconds);
        if (shop)
            shop->ChangeTextCooldown(
                fmt::format(fmt::runtime(Const::FORMAT_TEXT_FREE_COIN_TIME), whole / 60 % 60, whole % 60));
        co_await engine::NextFrame{};
    }
    if (shop) shop->SetWatchAdsEnable(false);
}

void TournamentManager::SpawnEffectMultiCoins(engine::Vec3 position) {
    AudioManager::Instance().PlayGetCoinSound();
    auto& pool = engine::Engine::Current().Single<engine::ObjectPool>();
    engine::Node* n = pool.Spawn(EFFECT_MULTI_COINS, position);
    auto* effect = n ? n->GetComponent<EffectMultiCoinsController>() : nullptr;
    if (!effect) {
        engine::Log::Errorf("tournament lobby: \"{}\" cannot be shown; the coins count up without it",
                            EFFECT_MULTI_COINS);
        // A spawned node without the controller goes back to the pool, and the count-up starts
        // directly, so the new balance still gets shown.
        if (n) pool.Despawn(n);
        return StartAddCoinCount();
    }
    effect->SetUp(icCoin ? icCoin->position() : engine::Vec3{}, this, this);
}

void TournamentManager::PlayEffectCoin() {
    if (icCoinAnim) icCoinAnim->Play("Shake");
    if (!glow) return;
    // FindControls hid the glow, so its node is activated before the emitter plays.
    glow->node()->SetActive(true);
    glow->Play();
}

void TournamentManager::StartAddCoinCount() {
    // The target is the whole stored balance and not an amount to add, so several gains before one
    // call are counted up together.
    iCoin->CountTo(Data().Coin());
}

void TournamentManager::StartAddTrophyCount() {
    iTrophy->CountTo(Data().Trophy());
}

bool TournamentManager::Counting() const {
    return iCoin->Counting() || iTrophy->Counting();
}

// ---------------------------------------------------------------- showing

void TournamentManager::ShowLoading(bool shown) {
    for (engine::Node* indicator : listLoadingIndicators) indicator->SetActive(shown);
    // Renaming is locked while loading, so an edit cannot start on a record that the coming answer
    // replaces.
    ExtensionMethod::SetInteractable(btnRename, !shown);
}

void TournamentManager::SetPlayInteractable(bool interactable) {
    ExtensionMethod::SetInteractable(btnPlay, interactable);
    // The prize button shares the play button's lock and opens up only with an open window.
    ExtensionMethod::SetInteractable(btnInfo, interactable);
}

void TournamentManager::ShowTime(const std::string& text) {
    ExtensionMethod::SetString(txtTime, text);
}

BRICKMOOR_REGISTER_COMPONENT(TournamentManager);

}  // namespace Vexbrook
