/*
 * Moves a content node inside a viewport in answer to drags, wheel turns and its own momentum.
 * Ranges are checked in the viewport's coordinates: UpdateBounds measures both rectangles,
 * CalculateOffset tells how far the content is out of range, and SetContentPosition moves it and
 * measures again. Drag and wheel handlers place the content directly, while LateUpdate glides or
 * springs it between drags and reports changes through onValueChanged. Measured bounds go stale
 * when nodes move, so the handlers that move content call UpdateBounds first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <deque>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Damping.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
// Lets one loop serve both axes: 0 is x, anything else is y.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Past the range the content follows the finger less and less, as if held by a rubber band.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Levels off towards viewSize: in a view of 200, an overshoot of 100 gives k = 1 - 1 / 1.275,
    // about 0.216, so the result is about 43.
    float k = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A node is only used while it still lies below (or is) the scroll rect's own node: a node
// destroyed on its own would leave a dangling pointer.
bool Below(const Node* root, const Node* n) {
    // n is only compared, never dereferenced, so the search works even when its node has gone;
    // root must be alive.
    if (!n) return false;
    std::deque<const Node*> queue{root};
    while (!queue.empty()) {
        const Node* at = queue.front();
        queue.pop_front();
        if (at == n) return true;
        for (int i = 0; i < at->childCount(); ++i) queue.push_back(at->child(i));
    }
    return false;
}
}  // namespace

Node* ScrollRect::viewport() const {
    return viewport_ ? viewport_ : node();
}

void ScrollRect::Awake() {
    node()->AddRect();
    // The viewport comes first because the fallback content is its first child. The paths are used
    // only here, so a later Configure does not replace nodes already found.
    if (!viewport_) viewport_ = node()->Find(viewportPath_);
    if (!content_) content_ = node()->Find(contentPath_);
    if (!content_ && viewport()->childCount() > 0) content_ = viewport()->child(0);
    if (!content_)
        Log::Warningf("scroll rect \"{}\" has no content \"{}\"", node()->name(), contentPath_);
    else
        content_->AddRect();
    viewport()->AddRect();
}

void ScrollRect::OnEnable() {
    // Takes the present state as the baseline, so moves made while disabled are not reported as a
    // change.
    UpdateBounds();
    RememberFrame();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    // A lost viewport falls back to the own node; a lost content becomes null, so code that moves
    // the content tests content_ again after this call.
    if (viewport_ && !Below(node(), viewport_)) viewport_ = nullptr;
    if (content_ && !Below(node(), content_)) content_ = nullptr;
    Rect v = viewport()->localRect();
    view_ = {{v.x, v.y}, {v.x + v.w, v.y + v.h}};
    contentBounds_ = ContentBounds();
    if (!content_) return;
    // Content smaller than the view counts as as large as the view, placed by its pivot.
    Vec2 size = contentBounds_.size();
    Vec2 center = (contentBounds_.min + contentBounds_.max) * 0.5f;
    Vec2 pivot = content_->rect()->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(view_.size(), axis) - At(size, axis);
        if (excess <= 0) continue;
        // Grows the box away from the pivot: content 100 tall in a view of 300 with pivot 1 has an
        // excess of 200, so the centre drops by 100 and the top edge stays put.
        At(center, axis) -= excess * (At(pivot, axis) - 0.5f);
        At(size, axis) = At(view_.size(), axis);
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content_) return {};
    Vec2 corners[4];
    content_->WorldCorners(corners);
    // Starts inside out so the first corner sets both ends. Taking all four corners gives turned
    // content an upright enclosing box.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 world : corners) {
        Vec2 p = viewport()->InverseTransformPoint(world);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        float min = At(contentBounds_.min, axis) + At(delta, axis);
        float max = At(contentBounds_.max, axis) + At(delta, axis);
        float minOffset = At(view_.min, axis) - min;  // > 0: the content's low end is inside the view
        float maxOffset = At(view_.max, axis) - max;  // < 0: its high end is past the view
        // A gap at the high end moves the content up, a gap at the low end moves it down.
        // UpdateBounds makes the content at least view-sized, so one correction is enough. View
        // 0..200 with content at -350..150 gives 50.
        if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
        else if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    // Needs content_ set. An axis that is switched off keeps its place whatever the caller worked
    // out.
    Vec2 current = content_->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    content_->setAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    UpdateBounds();
    if (!content_) return;
    float dt = Engine::Current().time().unscaledDeltaTime;
    Vec2 current = content_->anchoredPosition();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                // A wheel turn since the last step gets a spring three times slower, so it is not
                // pulled back at once.
                float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                At(position, axis) = Damping::SmoothDamp(
                    At(current, axis), At(current, axis) + At(offset, axis), v, smoothTime, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, a speed of 1000
                // falls to 135 in one second. The cut below 1 lets the glide end.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // Corrects an overshoot before the content is placed, so it is not seen out of range.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Needs the previous frame's position, so it must run before RememberFrame. Blending evens
        // out jerky pointer movement for the glide after release.
        Vec2 fresh = (content_->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, dt * 10);
    }
    // Comparing with the remembered frame catches drags, wheel turns, SetNormalized and resizing
    // alike, with at most one report a frame.
    if (!(view_ == prevView_) || !(contentBounds_ == prevContent_) ||
        !(content_->anchoredPosition() == prevPosition_)) {
        onValueChanged.Invoke(normalizedPosition());
        RememberFrame();
    }
    scrolling_ = false;
}

bool ScrollRect::moving() const {
    return content_ && (dragging_ || !(velocity_ == Vec2{}) ||
                        (movementType == MovementType::Elastic && !(CalculateOffset({}) == Vec2{})));
}

void ScrollRect::RememberFrame() {
    prevView_ = view_;
    prevContent_ = contentBounds_;
    prevPosition_ = content_ ? content_->anchoredPosition() : Vec2{};
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
        float fromMin = At(view_.min, axis) - At(contentBounds_.min, axis);
        // Content of 500 in a view of 200 hides 300; with 75 of it below the view this gives 0.25.
        // Content that fits hides nothing, so the answer is 0 or 1 without dividing.
        At(out, axis) = hidden <= 0.001f ? (fromMin > 0 ? 1.f : 0.f) : fromMin / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::SetNormalized(int axis, float value) {
    UpdateBounds();
    if (!content_) return;
    float hidden = At(contentBounds_.size(), axis) - At(view_.size(), axis);
    // Solves normalizedPosition for the content's low end. The value is not clamped, and the
    // horizontal and vertical switches are not consulted.
    float delta = At(view_.min, axis) - value * hidden - At(contentBounds_.min, axis);
    if (std::abs(delta) <= 0.01f) return;
    Vec2 p = content_->anchoredPosition();
    At(p, axis) += delta;
    content_->setAnchoredPosition(p);
    // A glide left running would carry the content away from the place just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
}

Vec2 ScrollRect::LocalCursor(const PointerEventData& data) const {
    return Canvas::ScreenToLocal(viewport(), data.position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press alone stops the glide, before any drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    UpdateBounds();
    if (!content_) return;
    pointerStart_ = LocalCursor(data);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    UpdateBounds();
    if (!content_) return;
    // Measured from the drag's start, not from the last position, so the rubber band's resistance
    // does not add up from one event to the next.
    Vec2 position = contentStart_ + (LocalCursor(data) - pointerStart_);
    Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view_.size(), axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate turns it into the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    UpdateBounds();
    if (!content_ || dragging_) return;
    // A wheel turned up shows what lies above: the content moves down.
    Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A one-axis view follows the stronger wheel direction, so a turn of (5, 2) moves a vertical
    // one by 5 steps.
    if (vertical && !horizontal) delta = {0, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
    if (horizontal && !vertical) delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0};
    Vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    scrolling_ = true;
    SetContentPosition(position);
}

void ScrollRect::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "ScrollRect");
    s.Read("content", contentPath_);
    s.Read("viewport", viewportPath_);
    s.Read("horizontal", horizontal);
    s.Read("vertical", vertical);
    s.ReadEnum("movementType", movementType,
               {{"unrestricted", MovementType::Unrestricted},
                {"elastic", MovementType::Elastic},
                {"clamped", MovementType::Clamped}});
    s.Read("elasticity", elasticity);
    s.Read("inertia", inertia);
    s.Read("decelerationRate", decelerationRate);
    s.Read("scrollSensitivity", scrollSensitivity);
}

BRICKMOOR_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
