#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A content rectangle dragged inside a viewport (the child "Viewport" unless another is given,
// else its own node), with the content as the viewport's child "Content" by default. After the
// finger lifts, the content glides on (inertia: the velocity decays by decelerationRate per
// second) and, when elastic, springs back into range in about `elasticity` seconds; clamped
// content never leaves the range; unrestricted content goes anywhere. Stepped in LateUpdate
// with the frame's unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;   // canvas units per wheel step
    UiEvent<Vec2> onValueChanged;  // the normalized position, when the content moved

    Node* content() const { return content_; }
    Node* viewport() const;

    Vec2 velocity() const { return velocity_; }
    // Dragged, gliding, or springing back into range.
    bool moving() const;
    void StopMovement() { velocity_ = {}; }

    // 0 at the left / bottom end of the range, 1 at the right / top.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    // "content", "viewport" (paths), "horizontal", "vertical", "movementType" (unrestricted,
    // elastic, clamped), "elasticity", "inertia", "decelerationRate", "scrollSensitivity".
    void Configure(const nlohmann::json& settings) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds ContentBounds() const;
    // How far the content must move to be back in range after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(int axis, float value);
    Vec2 LocalCursor(const PointerEventData& data) const;
    void RememberFrame();

    std::string contentPath_ = "Viewport/Content";
    std::string viewportPath_ = "Viewport";
    Node* content_ = nullptr;
    Node* viewport_ = nullptr;
    Bounds view_, contentBounds_;
    Bounds prevView_, prevContent_;
    Vec2 prevPosition_;
    Vec2 velocity_;
    Vec2 pointerStart_, contentStart_;
    bool dragging_ = false;
    bool scrolling_ = false;
};

}  // namespace engine
