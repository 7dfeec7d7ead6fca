#pragma once
#include <any>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/EventHandlers.h"

namespace Vexbrook {

class ScrollCell;

// A drag-scrolled strip of equally sized cells laid out symmetrically around the centre of its
// viewport (the content's parent). A flick glides on and slows down; content dragged past its
// range is pulled back once the finger lifts. In snap mode the strip settles on one cell, the
// stage, instead. Every frame each cell hears how close it is to the centre.
//
// Positions are the content's local position along the strip's axis (x for a horizontal strip,
// y for a vertical one); the motion is the engine's smooth damping, stepped in scaled time.
class MyScrollView : public engine::Component,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    using Vec2 = engine::Vec2;

    int Tab = 0;  // 0: a horizontal strip; anything else: vertical
    std::shared_ptr<const nlohmann::json> itemTemplate;
    engine::Node* content = nullptr;
    engine::Node* ViewportRect = nullptr;
    float spacing = 0;
    float padding = 0;
    float sensitivity = 1;
    float decelerationRate = 0.05f;
    float elasticity = 0.1f;
    int fillOrigin = -1;
    bool IsSnap = false;
    float width = 0, height = 0;
    std::vector<Vec2> listPosition;
    std::vector<ScrollCell*> cells;  // null where a child has no ScrollCell
    bool isScrolling = false, isInertia = false;
    Vec2 velocity, direction;
    Vec2 limitContentPosition;
    float smoothTime = 0.01f;  // small: a drag follows the finger closely
    int curIndex = 0;
    float sizePerItem = 0;
    int maxItem = 0;

    std::function<void(int)> OnStageChange;
    std::function<void(int, engine::Node*)> OnFill;
    std::function<void(int, const std::any&)> OnReFill;
    std::function<void(float)> OnScroll;

    bool Horizontal() const { return Tab == 0; }

    // Builds `amount` cells from itemTemplate, has the owner fill each, then lays them out.
    void Init(int amount);
    void ReFill(const std::vector<std::any>& listItems);
    // Lays the cells out again from the content's current children.
    void RefreshView();
    // The i-th cell's node, or nullptr.
    engine::Node* CellAt(int index) const;

    float NormalizedPosition() const;
    // Dragged, flinging, or still being pulled into place.
    bool Moving() const;
    // Ignored in snap mode.
    void SetNormalizedPosition(float value);
    void LefpToStage(int index);
    void PreviousStage();
    void NextStage();
    void UpdateCellState();

    void Awake() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // "Tab", "itemTemplate" (a template path), "content" (a path below this node, default
    // "Viewport/Content"), "spacing", "padding", "sensitivity", "decelerationRate", "elasticity",
    // "fillOrigin" (-1 or 1), "IsSnap", "smoothTime".
    void Configure(const nlohmann::json& settings) override;

private:
    Vec2 Axis() const { return Horizontal() ? Vec2{1, 0} : Vec2{0, 1}; }
    float Along(Vec2 v) const { return Horizontal() ? v.x : v.y; }
    float Position() const;
    void SetPosition(float along);
    // One smooth-damped step of the content toward a position along the axis.
    void MoveToward(float target, float time);
    float Bound() const;
    bool InBound() const;
    float SmoothTime() const;
    // The pointer's movement, in the viewport's units, along the axis.
    float PointerDelta(const engine::PointerEventData& data) const;
    void Fling();
    // At rest: where the elastic pull (free mode) or the snap (to the current stage) takes the
    // content, while it is farther than the settling distance from there.
    std::optional<float> PullTarget() const;
    void Pull();
    int StageUnderCentre() const;
    void UpdateCloseness();
    std::vector<engine::Node*> CellNodes() const;
    void SetContentSize(Vec2 size);
    void PlaceCells();

    std::string contentPath_ = "Viewport/Content";
    std::vector<engine::HostToken> cellLives_;  // beside cells: a cell destroyed meanwhile is skipped
};

}  // namespace Vexbrook
