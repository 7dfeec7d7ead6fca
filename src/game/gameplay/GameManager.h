#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/SourceLocation.h"
#include "engine/render/Sprite.h"
#include "game/core/GameEnums.h"
#include "game/data/GameData.h"

namespace engine {
class Node;
}

namespace Vexbrook {

class BlockController;
class BoardManager;
class FooterManager;
class HeaderManager;
class IGameplayEffects;
class IGameplayPopups;
class PopupManager;
class RewardController;
class TutorialController;

// The playing scene's owner of the game being played: it builds the board, header and footer,
// routes each frame, and keeps the values several parts share (state, lives, best scores, the
// highest block ever made, play counts), the coin entry points and the end-of-run decisions.
class GameManager : public engine::Component {
public:
    static constexpr int EffectCoinFrame = 35;
    static constexpr int ItemScaleFrame = 10;
    static constexpr const char* KeyHighestBlockID = "pref_highest_block_id";
    static constexpr const char* FormatKeyPlayTimes = "pref_play_times_{0}";
    // Coins a treasure is worth per key it needed.
    static constexpr int TreasureCoinsPerKey = 100;
    static const std::array<const char*, 18> LevelNames;

    GameManager();
    ~GameManager() override;

    // The scene's game manager; nullptr outside the playing scene.
    static GameManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A touch held while the window loses focus never sees its release: it is cancelled, so a
    // drag in progress sends nothing.
    void OnApplicationFocus(bool focused) override;

    Vexbrook::BoardManager* BoardManager() const { return boardMng.get(); }
    Vexbrook::HeaderManager* HeaderManager() const { return headerMng.get(); }
    Vexbrook::FooterManager* FooterManager() const { return footerMng.get(); }
    // The first-run tutorial's overlay and the treasure's reward overlay; nullptr until Start has
    // found them (or when the scene lacks them).
    TutorialController* Tutorial() const { return tutorial; }
    RewardController* RewardManager() const { return rewardMng; }
    // nullptr until Start has built it (or when the scene has no canvas).
    IGameplayPopups* Popups() const { return popupMng.get(); }
    Vexbrook::PopupManager* PopupManager() const;
    int ClassicBestScore() const { return classicBestScore; }
    int SpeedBestScore() const { return speedBestScore; }
    int BestScoreOfMode() const;
    GameState GameStatus() const { return gameStatus; }
    // How fast a flying coin or key grows to its item size, a frame.
    float ItemScaleSpeed() const { return itemScaleSpeed; }
    void SetGameStatus(GameState s) { gameStatus = s; }
    int Life() const { return life; }
    engine::SpritePtr GetItemSprite(BlockType type) const;
    engine::SpritePtr GetRewardSprite(RewardKey key) const;
    // The combo banners there are to show; fewer than combos when their art is short.
    int GetComboSpriteCount() const { return comboSpriteCount; }

    // --- seams for the parts that plug in later (each may stay null)
    void SetEffects(IGameplayEffects* e) { effects = e; }
    std::function<void(std::string_view)> onSound;
    std::function<void(int)> onVibrate;
    // Told of every change of the coin balance and the code that made it (the balance simulator).
    std::function<void(int, const engine::SourceLocation&)> onCoin;
    // Applies the stored sound and music switches (at the start and after each toggle).
    std::function<void(bool soundOn, bool musicOn)> onSwitches;
    void PlaySound(std::string_view name) const;
    void Vibrate(int milliseconds) const;
    // Asks for a popup; true when one took over. The keys asked for are kept for the driver.
    bool OpenPopup(const std::string& key, int value = 0);
    void CloseAllPopups();
    // A short toast on the device, drawn over the game (and logged); kept for the driver too.
    void ShowToast(const std::string& text);
    const std::vector<std::string>& PopupsAsked() const { return popupsAsked; }
    std::vector<std::string> TakeToasts();

    // --- effects
    void SpawnEffectMultiCoins(engine::Vec3 pos);
    void SpawnEffectScore(engine::Vec3 pos, int score);
    void SpawnEffectCoin(engine::Vec3 pos);
    void SpawnEffectKey(engine::Vec3 pos);
    void SpawnEffectPiggyCoin(engine::Vec3 pos);
    void SpawnEffectPortalGlow(engine::Vec3 pos, const std::vector<BlockController*>& blocks);
    void SpawnEffectBlast(engine::Vec3 pos);
    void SpawnEffectHammer(BlockController* block, std::function<void()> action);
    void SpawnEffectBlockBroken(BlockController* block, std::function<void()> action);
    void SpawnEffectSmoke(engine::Vec3 blockPos);
    void ShowEffectCombo(Combo combo);
    bool EffectsRunning() const;

    // --- coins
    void AddCoin(int n, engine::SourceLocation from = engine::SourceLocation::current());
    void AddPiggyCoin();
    void EarnPiggyCoin(engine::Vec3 pos);
    void AddFreeCoin(engine::Vec3 pos);
    // Opens a full treasure: its keys become skill charges and coins, shown on the reward overlay.
    void GenerateTreasureRewards();

    // --- end of a run
    void OpenPopupRevive();
    void OpenPopupGameOver();
    void OpenPopupTournamentGameOver();

    // --- runs
    // What the run set-up's play button does: mode, a fresh board and the first block in hand.
    void StartRun(GameMode mode, int startBlockId);
    void StartTournamentGame();
    // What the home screen's play and the pause popup's restart do before the first-run tutorial
    // is done: a fresh board set up for the tutorial. The caller sets the game state.
    void StartTutorial();
    void ResetGame();
    void ResetGameData();
    void ClearGame();
    void DeleteGameData();
    void SaveGame();
    void ContinueGame(const GameData& data);
    // Asks the score server for the player's rank in the mode; the header shows "--" meanwhile.
    void ReloadRank();

    // --- values in the preference store
    int HighestBlockId() const;
    void SetHighestBlockId(int id);
    int GetLevelCount(int id) const;
    void SetLevelCount(int id);

    // --- switches
    void SwitchSound();
    void SwitchMusic();
    void SetIsRemovedAds();
    void SetTutorialDone();
    void CountdownTourTime();
    // The first-run tutorial takes the frame: it is not done, its overlay exists, and this is no
    // tournament game (one entered before the tutorial is played as usual).
    bool TutorialRunning() const;

    float m_timer = 0;
    std::string LevelWay;

private:
    engine::Routine BlastWithoutEffect(std::vector<BlockController*> blocks);
    void CompleteAchievementTable();
    void CountPlayQuest();
    void SendLevelEnd();
    void ApplySwitches() const;
    void FindOverlays();
    // Pictures of the start-up catalogue, or of the assets when the scene was loaded on its own.
    void TakeCatalogueSprites();
    // Draws a treasure's charges of one skill from what is left of its budget; returns them.
    int DrawSkillReward(Skill skill, int& budget);

    static GameManager* instance;
    engine::Node* canvas = nullptr;
    engine::Node* board = nullptr;
    std::map<BlockType, engine::SpritePtr> dictItemSprs;
    std::map<RewardKey, engine::SpritePtr> dictRewardSprs;
    int comboSpriteCount = EnumCount<Combo>;
    std::unique_ptr<Vexbrook::BoardManager> boardMng;
    std::unique_ptr<Vexbrook::HeaderManager> headerMng;
    std::unique_ptr<Vexbrook::FooterManager> footerMng;
    TutorialController* tutorial = nullptr;
    RewardController* rewardMng = nullptr;
    std::unique_ptr<IGameplayPopups> popupMng;
    IGameplayEffects* effects = nullptr;
    engine::Node* effectConfetti = nullptr;
    float itemScaleSpeed = 0;
    int classicBestScore = 0;
    int speedBestScore = 0;
    int life = 0;
    GameData savedRun;  // what SaveGame stores, kept between shots
    GameState gameStatus = GameState::IS_NOT_PLAYING;
    std::function<void()> actionCountdownTourTime;
    std::vector<std::string> popupsAsked;
    std::vector<std::string> toasts;
    int blastsWithoutEffect = 0;
};

}  // namespace Vexbrook
