#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "game/core/GameEnums.h"
#include "game/gameplay/SkillHammer.h"
#include "game/gameplay/SkillSwap.h"

namespace engine {
class Animator;
class Node;
class ParticleEmitter;
struct RectTransform;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The buttons under the board over "PanelFooter": the next-block preview bought with coins, the
// free-coin video with its cooldown, the piggy bank's fill bar and offer countdown, and the swap
// and hammer skills with their charges and prices. It keeps the skill state the frame loop reads.
class FooterManager {
public:
    static constexpr const char* FORMAT_TEXT_FREE_COIN = "+{0}";

    struct SkillObjects {
        engine::Node* CircleNumbers = nullptr;
        engine::Text* TxtNumbers = nullptr;
        engine::Text* TxtPrice = nullptr;
        engine::Animator* Animator = nullptr;
    };

    FooterManager(GameManager* gameMng, engine::Node* panelFooter);

    // The price of a skill; a remote setting with too few prices falls back on the built-in ones.
    static int SkillPrice(size_t i);
    // Owned charges per skill, sized to every skill whatever the stored list held.
    static std::vector<int> SkillCharges();

    SkillStatus SkillState() const { return skillState; }
    void SetSkillState(SkillStatus state) { skillState = state; }
    engine::Vec3 PiggyBankPosition() const { return piggyBankPos; }
    const std::string& ShownBlockNumber() const { return shownBlockNumber; }
    SkillSwap& Swap() { return swap; }
    SkillHammer& Hammer() { return hammer; }

    // What the free-coin button asks of the ad policy: show a rewarded interstitial ad and run the
    // action once its reward is earned. Unset, the button only logs.
    std::function<void(std::function<void()> onEarned)> showRewardedInterstitialAd;

    void RunEffectSplash();
    void ChangePiggyCoinBar();
    void SetTextBlockNumber(const std::string& text);
    void SetActivePreviewCoinTaskbar(bool shown);
    bool CheckCountdownPiggyBank() const;
    void CountdownPiggyBank();
    void StopCountDown();
    engine::Routine CooldownFreeCoin();
    void ChangeTextSkillNumbers(int i);
    void CheckSkillPrice();
    void ResetFooterData();

    // --- buttons
    void OnBuyPreviewBlock();
    void OnWatchAds();
    void OnEarnFreeCoin();
    void OnUsingSwapSkill();
    void OnUsingHammerSkill();

    // --- skills
    void CheckConditions(Skill skill, const std::function<bool()>& test);
    void OnUsingSkill(Skill skill);
    void UseSwapSkill();
    void UseHammerSkill();
    void StopUsingSkill(int i);
    // The end of a skill once its chain has settled: the button is done, the board is no longer
    // dropping, the run is stored, and a board the skill left without a shot ends the run as a
    // plain shot would.
    void FinishSkill(Skill skill);
    void ResetUsingSkill();

private:
    void BindPiggyBank(engine::Node* panelFooter);
    void BindPreviewBlock(engine::Node* panelFooter);
    void BindFreeCoin(engine::Node* panelFooter);
    void BindSkill(engine::Node* panelFooter, const char* name, Skill skill, std::function<void()> request);
    void SetQuestionShown(bool shown);
    // A purchase the balance cannot pay: shake the button; the second in a row opens the shop.
    void RefusePurchase(engine::Animator* animator, int& touchCount);
    static double FreeCoinSecondsLeft();
    engine::Routine CountPiggyBank();
    void ExpirePiggyBank();

    GameManager* gameMng;
    engine::Vec3 piggyBankPos;
    engine::ParticleEmitter* effectSplash = nullptr;
    engine::Node* notification = nullptr;
    engine::RectTransform* maskRect = nullptr;
    float fullMaskWidth = 0;
    engine::Animator* btnPreviewblockAnim = nullptr;
    engine::Node* icQuestion = nullptr;
    engine::Text* txtBlockNumber = nullptr;
    engine::Node* previewCoinTaskbar = nullptr;
    engine::Text* txtPricePreviewBlock = nullptr;
    engine::Node* btnFreeCoin = nullptr;
    engine::Node* blackScreen = nullptr;
    engine::Text* txtTime = nullptr;
    std::array<SkillObjects, EnumCount<Skill>> listSkillObjects{};
    std::map<Skill, std::function<void()>> dictSkillAction;
    SkillStatus skillState = SkillStatus::NOT_USE;
    engine::RoutineHandle piggyRoutine;
    int previewTouchCount = 0;
    std::vector<int> skillTouchCounts;
    std::string shownBlockNumber;
    SkillSwap swap;
    SkillHammer hammer;
};

}  // namespace Vexbrook
