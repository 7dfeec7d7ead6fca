#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/core/GameEnums.h"

namespace engine {
class Animator;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// One block on the board or in hand: its id, the item it carries and how it looks.
class BlockController : public engine::Component {
public:
    static constexpr const char* hashDoubleFocus = "DoubleFocus";
    static constexpr const char* hashSwapFocus = "SwapFocus";
    static constexpr const char* hashImpact = "Impact";

    void Awake() override;

    void SetGameManager(GameManager* g) { gameMng = g; }
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    BlockType Type() const { return type; }

    void DoubleFocus();
    void SwapFocus();
    void Impact();
    void ResetAnimator();
    void SetMaterial(engine::MaterialPtr m);
    void ResetMaterial();
    void SetItem(BlockType value);
    void ResetItem();
    void EnableTrail();
    void DisableTrail();
    void SetIdAndSprite(int value);
    void SetSpriteAndTrail();
    void UpdateSkinRealtime();
    // Books the carried item's reward at once and arms its flight for RunAnimationItem.
    void ExecuteItem();
    void RunAnimationItem();
    void ChangeToHigherSorting();
    void ReturnToDefaultSorting();

    engine::SpriteRenderer* Sprite() const { return sprrdr; }

private:
    void Play(const char* state);
    void ClearTrail();
    void ShiftSorting(int delta);

    GameManager* gameMng = nullptr;
    engine::Animator* animator = nullptr;
    engine::SpriteRenderer* sprrdr = nullptr;
    engine::MaterialPtr defMat;
    engine::SpriteRenderer* item = nullptr;
    engine::TrailRenderer* trail = nullptr;
    int id = 0;
    BlockType type = BlockType::NONE;
    // The effect of the item collected last, played by RunAnimationItem: plain fields rather
    // than a stored callback, which would not fit its inline room and allocate on every item.
    struct CollectedItem {
        BlockType type = BlockType::NONE;
        engine::Vec3 at;
        GameManager* game = nullptr;
    };
    CollectedItem collected;
};

}  // namespace Vexbrook
