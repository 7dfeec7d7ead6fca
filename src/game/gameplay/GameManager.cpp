/*
 * Runs the playing scene: finds its nodes, builds the board, header, footer and popup managers,
 * and takes a run from its start through the frame updates to its end or its stored copy. The run
 * methods call the managers without null checks, so Start must have found the board before they
 * are used. Game status, game mode and the footer's skill state together decide what a frame does.
 * Sound, vibration, popups and effects are optional hooks; where an effect would also do
 * bookkeeping, such as handing blocks back to the pool, a fallback here does it.
 */
#include "game/gameplay/GameManager.h"

#include <fmt/format.h>
#include "engine/assets/ObjectPool.h"
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/PrefStore.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AdsController.h"
#include "game/app/SpriteName.h"
#include "game/app/SpriteSheet.h"
#include "game/data/AFTracking.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/CommonUtils.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/data/HttpController.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/gameplay/IGameplayEffects.h"
#include "game/gameplay/IGameplayPopups.h"
#include "game/gameplay/RewardController.h"
#include "game/gameplay/TutorialController.h"

namespace Vexbrook {
namespace {
// Frames a blast takes when no effect plays it.
constexpr int BlastFramesWithoutEffect = 30;

DataManager& Data() {
    return DataManager::Instance();
}
engine::PrefStore& Prefs() {
    return engine::Engine::Current().Single<engine::PrefStore>();
}

// CLASSIC leaves the switch and shares the final return, so a value outside the enum is also
// reported as "CLASSIC".
const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::SPEED:
            return "SPEED";
        case GameMode::TOURNAMENT:
            return "TOURNAMENT";
        case GameMode::CLASSIC:
            break;
    }
    return "CLASSIC";
}
}  // namespace

GameManager* GameManager::instance = nullptr;

// Indexed by block id: id 0 is "2", id 9 is "1024" and id 17 is "256K". An id has to be clamped to
// 0..17 before it is used here, as SendLevelEnd does.
const std::array<const char*, 18> GameManager::LevelNames{"2",    "4",   "8",   "16",   "32",   "64",
                                                          "128",  "256", "512", "1024", "2048", "4096",
                                                          "8192", "16K", "32K", "64K",  "128K", "256K"};

GameManager::GameManager() = default;
GameManager::~GameManager() {
    // Another GameManager may have taken the pointer in its Awake by now, so it is cleared only
    // while it still points here.
    if (instance == this) instance = nullptr;
}

void GameManager::Awake() {
    instance = this;
    engine::Engine::Current().Single<engine::ObjectPool>().ReleaseAll();
    itemScaleSpeed = 0.024f;
    TakeCatalogueSprites();
    AnalyticsEventHelper::OnScreenPlaying();
    // A shot and its chain are one change of the player's state: what they write is committed
    // together once the board settles, with the run stored for the next block.
    Prefs().HoldWhile(this, [this] { return boardMng && boardMng->Busy(); });
}

void GameManager::TakeCatalogueSprites() {
    using S = SpriteSheet;
    // Prefix for the fallback names below, which have the form atlas, colon, sprite.
    const std::string icons = std::string(S::ATLAS_SETTINGS) + ":";
    dictItemSprs[BlockType::COIN] = S::SpriteOr(&S::DictItemSprs, BlockType::COIN, S::SPRITE_COIN);
    dictItemSprs[BlockType::KEY] = S::SpriteOr(&S::DictItemSprs, BlockType::KEY, S::SPRITE_KEY);
    dictItemSprs[BlockType::PIGGY_COIN] =
        S::SpriteOr(&S::DictItemSprs, BlockType::PIGGY_COIN, S::SPRITE_PIGGY_COIN);
    dictRewardSprs[RewardKey::COIN] =
        S::SpriteOr(&S::DictRewardSprs, RewardKey::COIN, icons + SpriteName::IC_2COINS);
    dictRewardSprs[RewardKey::SWAP] =
        S::SpriteOr(&S::DictRewardSprs, RewardKey::SWAP, icons + SpriteName::IC_SWAP);
    dictRewardSprs[RewardKey::HAMMER] =
        S::SpriteOr(&S::DictRewardSprs, RewardKey::HAMMER, icons + SpriteName::IC_HAMMER);
    // Without the catalogue the banners come from their own atlas, which holds one for every combo.
    const S* catalogue = S::Instance();
    comboSpriteCount = catalogue && !catalogue->DictComboSprs().empty()
                           ? int(catalogue->DictComboSprs().size())
                           : EnumCount<Combo>;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The condition registered in Awake captures this object, so it is replaced by an empty one
    // before the object goes away.
    Prefs().HoldWhile(this, {});
}

// A press that is held when focus goes may never report its release, so the input is cancelled
// rather than left half done.
void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) engine::Engine::Current().input().Cancel();
}

void GameManager::Start() {
    // Loaded before any run can begin, because BestScoreOfMode answers from these two fields and
    // not from the store.
    classicBestScore = GameDataModel::LoadClassicBestScore();
    speedBestScore = GameDataModel::LoadSpeedBestScore();
    ApplySwitches();
    engine::Node* root = node()->root();
    canvas = engine::FindDescendant(root, "Canvas");
    board = engine::FindDescendant(root, "Board");
    // Returning here leaves the managers null. Update and SaveGame test for a missing board, but
    // most of the run methods do not.
    if (!board) {
        engine::Log::Error("playing scene: no \"Board\"; the game cannot start");
        return;
    }
    FindOverlays();
    effectConfetti = canvas ? engine::FindDescendant(canvas, "EffectConfetti") : nullptr;
    if (effectConfetti) effectConfetti->SetActive(false);
    boardMng = std::make_unique<Vexbrook::BoardManager>(this, board);
    // Header and footer are built even without a canvas, then with a null panel, because the run
    // methods call them unconditionally.
    headerMng = std::make_unique<Vexbrook::HeaderManager>(
        this, canvas ? engine::FindDescendant(canvas, "PanelHeader") : nullptr);
    footerMng = std::make_unique<Vexbrook::FooterManager>(
        this, canvas ? engine::FindDescendant(canvas, "PanelFooter") : nullptr);
    if (canvas)
        popupMng = IGameplayPopups::Make(this, canvas);
    else
        engine::Log::Error("playing scene: no \"Canvas\"; popups cannot open");
    // Has to follow the creation of the board manager, whose block count gives the row length.
    CompleteAchievementTable();
    // A piggy bank that already holds the lower limit when the scene starts gets its countdown
    // here, as no new coin may arrive to trigger it.
    if (Data().PiggyCoin() >= GameConfig::PiggyBankLowerLimit()) footerMng->CountdownPiggyBank();
    StartRoutine(footerMng->CooldownFreeCoin());
    // A tournament goes straight into play; the other modes wait behind the HOME popup with a
    // status that keeps Update idle.
    if (Data().GameMode() == GameMode::TOURNAMENT) {
        StartTournamentGame();
    } else {
        gameStatus = GameState::IS_NOT_PLAYING;
        OpenPopup("HOME");
    }
    PlaySound("gameplay-music");
    // The footer's free-coin video and the banner shown a little after the scene starts.
    AdsController::Instance().OnPlayingSceneStarted(this, &footerMng->showRewardedInterstitialAd);
}

// Both overlays are optional. Without the tutorial, TutorialRunning is false and ordinary runs
// start at once; without the reward panel, treasure rewards are still credited but not displayed.
void GameManager::FindOverlays() {
    if (!canvas) return;
    tutorial = engine::FindChild<TutorialController>(canvas, "Tutorial");
    if (!tutorial)
        engine::Log::Warning("playing scene: no \"Tutorial\" overlay; the first-run tutorial is skipped");
    engine::Node* rewards = engine::Templates::Instantiate("Gameplay/RewardContainer", canvas);
    rewardMng = rewards ? rewards->GetComponent<RewardController>() : nullptr;
    if (rewards) rewards->SetActive(false);
}

void GameManager::CompleteAchievementTable() {
    auto& table = Data().AchievementNumbers();
    // Only empty rows are filled, so recorded numbers survive. With 18 blocks a row gets 9 zeros;
    // with 5 blocks, max turns -4 into 0, which would otherwise become a huge size_t.
    for (auto& row : table)
        if (row.empty()) row.assign(size_t(std::max(0, boardMng->GetBlockCount() - 9)), 0);
}

// Nothing moves and no input is handled while a blast is being counted, so the board cannot change
// under blocks that are still on their way out.
void GameManager::Update() {
    if (gameStatus != GameState::IS_PLAYING || !boardMng || boardMng->BlastCount() > 0) return;
    // The tutorial takes the whole frame: neither the stone nor the skills run beside it.
    if (TutorialRunning()) return boardMng->TutorialUpdate();
    // Comes before the skill switch, so in SPEED mode the stone keeps moving even while the player
    // is using a skill.
    if (Data().GameMode() == GameMode::SPEED) boardMng->MoveStone();
    switch (footerMng->SkillState()) {
        case SkillStatus::NOT_USE:
            boardMng->OnUpdate();
            break;
        case SkillStatus::USING_SWAP:
            footerMng->Swap().OnSwapBlocks();
            break;
        case SkillStatus::USING_HAMMER:
            footerMng->Hammer().OnBreakBlock();
            break;
        // Neither the board nor a skill handles the frame in this state; FinishSkill is the
        // footer's way out once the chain has settled.
        case SkillStatus::NOT_DONE:
            break;
    }
}

// Update, StartRun and SaveGame all ask this. It turns false as soon as SetTutorialDone stores the
// flag, and it is false throughout in tournaments.
bool GameManager::TutorialRunning() const {
    return tutorial && !Data().IsTutorialDone() && Data().GameMode() != GameMode::TOURNAMENT;
}

// Every mode but SPEED gets the classic score, tournaments included.
int GameManager::BestScoreOfMode() const {
    return Data().GameMode() == GameMode::SPEED ? speedBestScore : classicBestScore;
}

engine::SpritePtr GameManager::GetItemSprite(BlockType type) const {
    auto it = dictItemSprs.find(type);
    // A type without an entry gives null, so callers must be ready for a missing sprite.
    return it == dictItemSprs.end() ? nullptr : it->second;
}

engine::SpritePtr GameManager::GetRewardSprite(RewardKey key) const {
    auto it = dictRewardSprs.find(key);
    return it == dictRewardSprs.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- seams

void GameManager::PlaySound(std::string_view name) const {
    if (onSound) onSound(name);
}

void GameManager::Vibrate(int milliseconds) const {
    if (onVibrate) onVibrate(milliseconds);
}

void GameManager::ApplySwitches() const {
    if (onSwitches) onSwitches(Data().IsSoundOn(), Data().IsMusicOn());
}

Vexbrook::PopupManager* GameManager::PopupManager() const {
    return popupMng ? popupMng->Manager() : nullptr;
}

bool GameManager::OpenPopup(const std::string& key, int value) {
    // Recorded before the attempt, so the list also holds popups that could not open. The return
    // value is what tells whether one did.
    popupsAsked.push_back(key);
    engine::Log::Debugf("popup {} asked for ({})", key, value);
    return popupMng && popupMng->OpenByName(key, value);
}

void GameManager::CloseAllPopups() {
    if (popupMng) popupMng->CloseAll();
    popupsAsked.clear();
}

void GameManager::ShowToast(const std::string& text) {
    toasts.push_back(text);
    CommonUtils::ShowShortToast(text);
}

// Hands over the collected texts and leaves the list empty, so each toast is taken once.
std::vector<std::string> GameManager::TakeToasts() {
    return std::exchange(toasts, {});
}

// ---------------------------------------------------------------- effects

void GameManager::SpawnEffectMultiCoins(engine::Vec3 pos) {
    // The sound plays with or without effects. When no effects are attached, the header's coin
    // count is started directly, since no flying coins will do it.
    PlaySound("get-coin");
    if (effects)
        effects->SpawnEffectMultiCoins(pos);
    else if (headerMng)
        headerMng->StartAddCoinCount();
}

void GameManager::SpawnEffectScore(engine::Vec3 pos, int score) {
    if (effects) effects->SpawnEffectScore(pos, score);
}

void GameManager::SpawnEffectCoin(engine::Vec3 pos) {
    if (effects)
        effects->SpawnEffectCoin(pos);
    else if (headerMng)
        headerMng->StartAddCoinCount();
}

void GameManager::SpawnEffectKey(engine::Vec3 pos) {
    PlaySound("collect-key");
    if (effects) effects->SpawnEffectKey(pos);
}

void GameManager::SpawnEffectPiggyCoin(engine::Vec3 pos) {
    if (effects) effects->SpawnEffectPiggyCoin(pos);
}

void GameManager::SpawnEffectPortalGlow(engine::Vec3 pos, const std::vector<BlockController*>& blocks) {
    if (effects)
        effects->SpawnEffectPortalGlow(pos, blocks);
    else
        StartRoutine(BlastWithoutEffect(blocks));
}

// The list is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine GameManager::BlastWithoutEffect(std::vector<BlockController*> blocks) {
    // Raised before the first wait, so Update stands still for all 30 frames. The second counter
    // is what EffectsRunning reports.
    boardMng->BlastIncrement();
    ++blastsWithoutEffect;
    for (int i = 0; i < BlastFramesWithoutEffect; ++i) co_await engine::NextFrame{};
    // The blocks are reset and back in the pool before the blast count drops, so by the time
    // Update resumes, none of them is still out.
    for (auto* b : blocks) {
        b->ResetItem();
        boardMng->ReturnToPool(b);
    }
    --blastsWithoutEffect;
    boardMng->BlastDecrement();
}

void GameManager::SpawnEffectBlast(engine::Vec3 pos) {
    if (effects) effects->SpawnEffectBlast(pos);
}

// Without effects the block is already back in the pool when the action runs, so the action must
// not count on it still being on the board.
void GameManager::SpawnEffectHammer(BlockController* block, std::function<void()> action) {
    if (effects) return effects->SpawnEffectHammer(block, std::move(action));
    block->ResetItem();
    boardMng->ReturnToPool(block);
    if (action) action();
}

// Unlike the hammer fallback, this one does not touch the block; it only runs the action at once.
void GameManager::SpawnEffectBlockBroken(BlockController* block, std::function<void()> action) {
    if (effects) return effects->SpawnEffectBlockBroken(block, std::move(action));
    if (action) action();
}

void GameManager::SpawnEffectSmoke(engine::Vec3 blockPos) {
    if (effects) effects->SpawnEffectSmoke(blockPos);
}

void GameManager::ShowEffectCombo(Combo combo) {
    PlaySound("combo");
    if (effects) effects->ShowEffectCombo(combo);
}

bool GameManager::EffectsRunning() const {
    return blastsWithoutEffect > 0 || (effects && effects->AnyRunning());
}

// ---------------------------------------------------------------- coins

void GameManager::AddCoin(int n, engine::SourceLocation from) {
    // The hook hears of the amount before the balance is written, so a listener that reads the
    // balance sees the old one. The skill prices are checked afterwards, against the new one.
    if (onCoin) onCoin(n, from);
    Data().SetCoin(Data().Coin() + n);
    if (footerMng) footerMng->CheckSkillPrice();
}

void GameManager::AddPiggyCoin() {
    // The countdown starts only when the data manager reports true and none is running, so further
    // coins do not restart it.
    if (Data().AddPiggyCoin(GameConfig::PiggyCoinPerBlock()) && !footerMng->CheckCountdownPiggyBank())
        footerMng->CountdownPiggyBank();
    footerMng->ChangePiggyCoinBar();
}

void GameManager::EarnPiggyCoin(engine::Vec3 pos) {
    // Paid out before the reset; the other way round, the amount read would already be gone.
    AddCoin(Data().PiggyCoin());
    Data().ResetPiggyCoin();
    SpawnEffectMultiCoins(pos);
}

// The coins are added inside the data manager and not through AddCoin, so the price check that
// AddCoin would make is repeated here.
void GameManager::AddFreeCoin(engine::Vec3 pos) {
    Data().AddFreeCoin();
    boardMng->RemoveDragging();
    footerMng->CheckSkillPrice();
    StartRoutine(footerMng->CooldownFreeCoin());
    SpawnEffectMultiCoins(pos);
}

// Turns keys into one coin budget, lets each skill in enum order spend part of it on charges, and
// pays the rest as coins. With a budget of 100 and a price of 30, winning 2 charges leaves 40 for
// the skills after it.
void GameManager::GenerateTreasureRewards() {
    int budget = Data().TotalKey() * TreasureCoinsPerKey;
    std::vector<int> rewards;
    for (int i = 0; i < EnumCount<Skill>; ++i) rewards.push_back(DrawSkillReward(Skill(i), budget));
    Data().ResetKey();
    AddCoin(budget);
    if (rewardMng) rewardMng->SetUp(budget, rewards);
}

int GameManager::DrawSkillReward(Skill skill, int& budget) {
    int price = Vexbrook::FooterManager::SkillPrice(size_t(skill));
    // The price is a divisor below, so zero must not get through, and a negative one would make
    // the budget grow.
    if (price <= 0) {
        engine::Log::Warningf("treasure: skill {} has no price ({}); no charges drawn", int(skill), price);
        return 0;
    }
    // The whole charges the budget can pay set the range: 100 / 30 gives 3, so 4 is passed as the
    // bound. With 40 left and a price of 50, the bound is 1.
    int won = CommonUtils::Random(0, budget / price + 1);
    // The list has an entry for every skill, so the index is valid even if the stored list was
    // shorter. It is changed as a copy and written back whole.
    std::vector<int> charges = Vexbrook::FooterManager::SkillCharges();
    charges[size_t(skill)] += won;
    Data().SetSkillNumbers(charges);
    if (footerMng) footerMng->ChangeTextSkillNumbers(int(skill));
    // The budget is the caller's variable, so the next skill and the final coin payout see what is
    // left.
    budget -= won * price;
    return won;
}

// ---------------------------------------------------------------- end of a run

void GameManager::OpenPopupRevive() {
    // The stored run goes first, so leaving the game while the popup is open leaves nothing to
    // continue.
    DeleteGameData();
    boardMng->DeactiveCollumn();
    headerMng->StopAddScore();
    // A life is spent when the revive is offered, not when it is accepted. With one life, the
    // first loss opens REVIVE and drops it to 0, and the second goes straight to game over.
    if (life <= 0) return OpenPopupGameOver();
    --life;
    OpenPopup("REVIVE");
}

void GameManager::CountPlayQuest() {
    Data().UpdateDailyQuest(Data().GameMode() == GameMode::SPEED ? DailyQuestKey::PLAY_SPEED
                                                                 : DailyQuestKey::PLAY_CLASSIC);
}

void GameManager::OpenPopupGameOver() {
    if (headerMng->CheckBestScore()) {
        int best = headerMng->Score();
        if (Data().GameMode() == GameMode::SPEED) {
            // The new best is put in the field before the login check, because the callback reads
            // both fields when it runs and posts them together.
            speedBestScore = best;
            GameDataModel::SaveSpeedBestScore(best);
        } else {
            classicBestScore = best;
            GameDataModel::SaveClassicBestScore(best);
        }
        CountPlayQuest();
        Data().CheckLoggedIn(this, [this] {
            const DataManager& d = Data();
            HttpController::PostRequest({d.Uid(), d.Uname(), classicBestScore, speedBestScore}, this);
        });
        OpenPopup("NEW_RECORD");
        if (effectConfetti) effectConfetti->SetActive(true);
        PlaySound("new-record");
    } else {
        CountPlayQuest();
        OpenPopup("GAME_OVER");
        PlaySound("game-over");
    }
    AnalyticsEventHelper::GameOver(Data().GameMode(), boardMng->BlockIdMark());
    // Changes the field from a start time to a duration: started at 120 s and ended at 200 s, it
    // becomes 80. SendLevelEnd reads the duration, so it has to come after.
    m_timer = float(engine::Engine::Current().time().time) - m_timer;
    SendLevelEnd();
    // Cleared only after the event has used it, so that the next StartRun can fill in its default.
    LevelWay.clear();
}

// The name is clamped to the 18 known levels, but the numeric id is not: a mark of 20 is sent as
// 20 with the name "256K". The time loses its fraction, so 80.9 is sent as 80.
void GameManager::SendLevelEnd() {
    int mark = boardMng->BlockIdMark();
    AFTracking::Sent("g_level_end", {{"g_level_type", ModeName(Data().GameMode())},
                                     {"g_level_id", mark},
                                     {"g_level_id_str", LevelNames[size_t(std::clamp(mark, 0, 17))]},
                                     {"g_level_way", LevelWay},
                                     {"g_level_result", "Failed"},
                                     {"g_level_time", int(m_timer)}});
}

void GameManager::OpenPopupTournamentGameOver() {
    // This status stops Update and makes SaveGame refuse to store the finished run.
    gameStatus = GameState::IS_GAME_OVER;
    Data().AddTournamentScore(headerMng->Score());
    boardMng->DeactiveCollumn();
    OpenPopup("TOURNAMENT_END");
}

// ---------------------------------------------------------------- runs

void GameManager::StartRun(GameMode mode, int startBlockId) {
    // The mode comes first because the steps below depend on it: ResetGame deletes the stored run
    // of the current mode, and the best score and rank are picked by it.
    Data().SetGameMode(mode);
    headerMng->ChangePanelHeader();
    if (mode == GameMode::TOURNAMENT) {
        ResetGame();
        return StartTournamentGame();
    }
    // No ordinary run before the first-run tutorial: every way into a run leads to it.
    if (TutorialRunning()) {
        StartTutorial();
        gameStatus = GameState::IS_PLAYING;
        return;
    }
    ResetGame();
    // Set between the reset and the spawn, so that the reset cannot undo it and the first block
    // can follow it.
    boardMng->SetNextId(startBlockId);
    boardMng->SpawnNewBlock();
    footerMng->SetActivePreviewCoinTaskbar(!boardMng->IsPreviewed());
    headerMng->ChangeBestScore(BestScoreOfMode());
    ReloadRank();
    AnalyticsEventHelper::StartPlaying(mode);
    m_timer = float(engine::Engine::Current().time().time);
    // A caller may name its own way into the run beforehand; only an empty value gets the default.
    if (LevelWay.empty()) LevelWay = "New Run";
    gameStatus = GameState::IS_PLAYING;
}

void GameManager::StartTournamentGame() {
    gameStatus = GameState::IS_PLAYING;
    boardMng->SpawnRandomNewBlock();
    Vexbrook::HeaderManager* header = headerMng.get();
    // Only stored here; the countdown begins when CountdownTourTime is called.
    actionCountdownTourTime = [header] { header->CountdownTourTime(); };
}

void GameManager::StartTutorial() {
    ResetGame();
    boardMng->LoadTutorial();
}

// Starts afresh: refills the lives and deletes the current mode's stored run, then clears board,
// header and footer. ClearGame does only the clearing and leaves lives and stored run alone.
void GameManager::ResetGame() {
    ResetGameData();
    boardMng->ResetBlockData();
    headerMng->ResetHeaderData(0);
    footerMng->ResetFooterData();
}

void GameManager::ResetGameData() {
    life = GameConfig::Life();
    DeleteGameData();
}

void GameManager::ClearGame() {
    boardMng->ResetBlockData();
    headerMng->ResetHeaderData(0);
    footerMng->ResetFooterData();
}

void GameManager::DeleteGameData() {
    switch (Data().GameMode()) {
        case GameMode::SPEED:
            return GameDataModel::DeleteSpeedGameData();
        case GameMode::TOURNAMENT:
            return GameDataModel::DeleteTournamentGameData();
        case GameMode::CLASSIC:
            return GameDataModel::DeleteClassicGameData();
    }
}

void GameManager::SaveGame() {
    // A run that has ended was deleted by its end; storing it again would offer a stuck run.
    if (TutorialRunning() || !boardMng || gameStatus == GameState::IS_GAME_OVER) return;
    GameMode mode = Data().GameMode();
    if (mode == GameMode::TOURNAMENT) return;
    BlockController* hand = boardMng->BlockListener();
    // Kept between shots, so the list of blocks keeps its room.
    GameData& data = savedRun;
    // The record is reused from the last save, so every field has to be written here; one left out
    // would keep the value of an earlier shot.
    data.Life = life;
    data.Score = headerMng->Score();
    boardMng->GetListBlocksData(data.ListBlocksData);
    // With no block in hand, id 0 and type NONE are stored. Id 0 alone would not show this, as it
    // is also a real block's id.
    data.BlockListener = {0, 0, hand ? hand->Id() : 0, hand ? hand->Type() : BlockType::NONE};
    data.BlocksAreaPosition = boardMng->GetBlocksAreaPosition();
    data.NextId = boardMng->NextId();
    data.BlockIdMark = boardMng->BlockIdMark();
    data.IsShowedPopupDouble = boardMng->IsShowedPopupDouble();
    data.IsPreviewed = boardMng->IsPreviewed();
    data.PushCount = boardMng->MoveUpCount();
    if (mode == GameMode::SPEED)
        GameDataModel::SaveSpeedGameData(data);
    else
        GameDataModel::SaveClassicGameData(data);
}

void GameManager::ContinueGame(const GameData& data) {
    // An empty fault text means the stored data can be used. Otherwise nothing of it is loaded and
    // the player gets a new run from block id 0 in the same mode.
    if (std::string fault = data.FindFault(); !fault.empty()) {
        engine::Log::Warningf("stored run not continued: {}; a new run starts", fault);
        return StartRun(Data().GameMode(), 0);
    }
    // The loaded board stays still, since Update runs only in IS_PLAYING; something else has to
    // set that status before play goes on.
    gameStatus = GameState::IS_PAUSING;
    life = data.Life;
    boardMng->LoadBoardData(data);
    headerMng->ResetHeaderData(data.Score);
    headerMng->ChangeBestScore(BestScoreOfMode());
    ReloadRank();
    // Sends its own "IAA" with the "Continue Game" scene.
    AdsController::Instance().ShowInterstitialAd(InterstitialPlacement::ContinueGame);
    AnalyticsEventHelper::StartPlaying(Data().GameMode());
}

void GameManager::ReloadRank() {
    // The default text is shown at once and stays if the request fails, the answer has no entry or
    // the player has no score yet.
    headerMng->ChangeTextRank(Const::DEFAULT_TEXT_RANK);
    // Captured for the reply, which may arrive after the current mode has changed.
    GameMode mode = Data().GameMode();
    Vexbrook::HeaderManager* header = headerMng.get();
    HttpController::GetRequest(
        mode, Data().Uid(), this,
        [header, mode](std::optional<AllRankData> data) {
            if (!data || data->my_index.empty()) return;
            const AllRankData::RankData& mine = data->my_index.front();
            // A rank counts only with a score above zero in the mode that was asked for, so a
            // tournament keeps the default text.
            bool ranked = (mode == GameMode::CLASSIC && mine.best_score_classic > 0) ||
                          (mode == GameMode::SPEED && mine.best_score_speed > 0);
            if (ranked) header->ChangeTextRank(std::to_string(mine.position));
        },
        100);
}

// ---------------------------------------------------------------- the preference store

int GameManager::HighestBlockId() const {
    return Prefs().GetInt(KeyHighestBlockID, 0);
}

void GameManager::SetHighestBlockId(int id) {
    // The stored value only rises: with 7 stored, an id of 5 changes nothing.
    if (id > HighestBlockId()) Prefs().SetInt(KeyHighestBlockID, id);
}

int GameManager::GetLevelCount(int id) const {
    return Prefs().GetInt(fmt::format(FormatKeyPlayTimes, id), 0);
}

// Each id has its own key, and a missing one reads as 0, so the first call stores 1.
void GameManager::SetLevelCount(int id) {
    Prefs().SetInt(fmt::format(FormatKeyPlayTimes, id), GetLevelCount(id) + 1);
}

// ---------------------------------------------------------------- switches

void GameManager::SwitchSound() {
    Data().SetIsSoundOn(!Data().IsSoundOn());
    ApplySwitches();
}

void GameManager::SwitchMusic() {
    Data().SetIsMusicOn(!Data().IsMusicOn());
    ApplySwitches();
}

void GameManager::SetIsRemovedAds() {
    KeshCore::AdServiceManager::DisableAd();
    Data().SetIsRemovedAds(true);
    // A banner may already be on screen, so it is hidden as well as ads being turned off for
    // later.
    AdsController::Instance().HideBanner();
}

void GameManager::SetTutorialDone() {
    // From here TutorialRunning is false, so the next frame goes to the normal update and later
    // runs can be stored.
    Data().SetIsTutorialDone(true);
    if (tutorial) tutorial->Deactive();
}

void GameManager::CountdownTourTime() {
    // Taken out of the field before it runs, so it fires once per tournament start and may set a
    // new action itself. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    auto action = std::move(actionCountdownTourTime);
    actionCountdownTourTime = nullptr;
    if (action) action();
}

BRICKMOOR_REGISTER_COMPONENT(GameManager);

}  // namespace Vexbrook
