/*
 * Builds a strip of cells and moves its content by drag, fling and pull. Init creates the cells,
 * RefreshView works out the range and the rest positions, and PlaceCells puts the cells there; the
 * motion relies on those numbers. Pointer events set isScrolling and isInertia, and LateUpdate
 * picks the motion from them: Fling after a release, Pull at rest, neither while a finger drags,
 * as OnDrag moves the content itself. All three share velocity through MoveToward, so one motion
 * hands its speed to the next. In snap mode Pull heads for curIndex, so a stage change only has to
 * set that.
 */
#include "game/ui/MyScrollView.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Damping.h"
#include "game/ui/ScrollCell.h"

namespace Vexbrook {
namespace {
// Closer than this to its target, a pull is done.
constexpr float kSettled = 0.1f;
}  // namespace

void MyScrollView::Awake() {
    // Content assigned beforehand wins over the path, and a path configured after this point is
    // not looked up.
    if (!content) content = node()->Find(contentPath_);
    if (!content) {
        engine::Log::Warningf("scroll view \"{}\" has no content \"{}\"", node()->name(), contentPath_);
        return;
    }
    content->AddRect();
    ViewportRect = content->parent();
}

void MyScrollView::Init(int amount) {
    if (!content || !itemTemplate) {
        engine::Log::Warningf("scroll view \"{}\" has no {} to build cells in", node()->name(),
                              content ? "cell template" : "content");
        return;
    }
    for (int i = 0; i < amount; ++i) {
        engine::Node* view = engine::Templates::Instantiate(*itemTemplate, content);
        if (!view) return;
        // The first cell's size stands for the whole strip, which has a single step per cell. With
        // an amount of 0 the old width and height stay.
        if (i == 0) {
            engine::Vec2 size = view->rectSize();
            width = size.x;
            height = size.y;
        }
        view->setName(fmt::format("{} ({})", view->name(), i));
        if (OnFill) OnFill(i, view);
    }
    ViewportRect = content->parent();
    // Must come before PlaceCells, which reads the listPosition filled here.
    RefreshView();
    PlaceCells();
}

// Items beyond the last cell are handed over too; CellAt gives nullptr for their index.
void MyScrollView::ReFill(const std::vector<std::any>& listItems) {
    if (!OnReFill) return;
    for (size_t i = 0; i < listItems.size(); ++i) OnReFill(int(i), listItems[i]);
}

// Nodes on their way out are left out, so the indices have no holes and cell i matches
// listPosition[i] after a RefreshView.
std::vector<engine::Node*> MyScrollView::CellNodes() const {
    std::vector<engine::Node*> nodes;
    if (!content) return nodes;
    for (int i = 0; i < content->childCount(); ++i)
        if (!content->child(i)->isDestroying()) nodes.push_back(content->child(i));
    return nodes;
}

engine::Node* MyScrollView::CellAt(int index) const {
    auto nodes = CellNodes();
    return index >= 0 && index < int(nodes.size()) ? nodes[size_t(index)] : nullptr;
}

// Computes sizes, range and rest positions from the live children, using the width and height Init
// took; the nodes themselves are moved by PlaceCells.
void MyScrollView::RefreshView() {
    if (!content) return;
    auto nodes = CellNodes();
    maxItem = int(nodes.size());
    cells.clear();
    cellLives_.clear();
    listPosition.clear();
    float n = float(maxItem);
    float gaps = spacing * std::max(0.f, n - 1);
    sizePerItem = (Horizontal() ? width : height) + spacing;
    // Three cells 90 wide with spacing 10 and padding 20 give 40 + 20 + 270 = 330.
    SetContentSize(Horizontal() ? Vec2{2 * padding + gaps + width * n, height}
                                : Vec2{width, 2 * padding + gaps + height * n});
    float viewLength = ViewportRect ? Along(ViewportRect->rectSize()) : 0;
    // Read after the resize above, or the range would belong to the old length. Content of 330 in
    // a viewport of 230 may move 50 either way from 0.
    limitContentPosition = Axis() * ((Along(content->rectSize()) - viewLength) / 2);
    for (int i = 0; i < maxItem; ++i) {
        // Centred on 0: +s, 0, -s for three cells; 1.5 s, 0.5 s, -0.5 s, -1.5 s for four.
        listPosition.push_back(Axis() * (sizePerItem * ((n - 1) / 2 - float(i))));
        auto* cell = nodes[size_t(i)]->GetComponent<ScrollCell>();
        cells.push_back(cell);
        // One token per cell, empty for a null one, keeps this list in step with cells.
        cellLives_.push_back(cell ? cell->hostToken() : engine::HostToken{});
        // Wired anew at each refresh, so a tap leads to the cell's present index after others have
        // gone.
        if (IsSnap && cell) cell->SetAction([this, i] { LefpToStage(i); });
    }
    curIndex = std::clamp(curIndex, 0, std::max(0, maxItem - 1));
}

// Adds the difference rather than setting sizeDelta, which need not equal the measured size: with
// sizeDelta 0 and a measured 300, a wanted 500 makes it 200.
void MyScrollView::SetContentSize(Vec2 size) {
    engine::RectTransform& r = content->AddRect();
    r.sizeDelta += size - content->rectSize();
}

void MyScrollView::PlaceCells() {
    auto nodes = CellNodes();
    for (size_t i = 0; i < nodes.size() && i < listPosition.size(); ++i) {
        // With fillOrigin -1 the order flips: the first of three cells sits at -s, the last at +s.
        Vec2 at = listPosition[i] * float(fillOrigin);
        nodes[i]->setLocalPosition({at.x, at.y, nodes[i]->localPosition().z});
    }
}

float MyScrollView::Position() const {
    return content ? Along(content->localPosition().xy()) : 0;
}

void MyScrollView::SetPosition(float along) {
    engine::Vec3 p = content->localPosition();
    (Horizontal() ? p.x : p.y) = along;
    content->setLocalPosition(p);
}

void MyScrollView::MoveToward(float target, float time) {
    // SmoothDamp carries its speed from step to step through this reference; Fling reads the same
    // value to see when the glide has ended.
    float& speed = Horizontal() ? velocity.x : velocity.y;
    float dt = engine::Engine::Current().time().deltaTime;
    SetPosition(engine::Damping::SmoothDamp(Position(), target, speed, time, dt));
}

float MyScrollView::Bound() const {
    // A shorter strip than its viewport has a negative limit: it is never in range, and always
    // goes back to its resting place.
    return IsSnap ? Along(content->rectSize()) / 2 : Along(limitContentPosition);
}

bool MyScrollView::InBound() const {
    return std::abs(Position()) <= Bound();
}

float MyScrollView::SmoothTime() const {
    // The farther past its range, the heavier the content moves.
    float overshoot = std::max(0.f, std::abs(Position()) - Bound());
    // With 100 per item, 50 past the range adds 0.5 to the smoothing time. Before any layout
    // sizePerItem is 0 and must not be divided by.
    return smoothTime + (sizePerItem > 0 ? overshoot / sizePerItem : 0);
}

// Measured in the parent's space because the content itself moves. Converting two points and
// subtracting leaves only the movement, without the space's offset.
float MyScrollView::PointerDelta(const engine::PointerEventData& data) const {
    engine::Node* space = content->parent();
    Vec2 now = engine::Canvas::ScreenToLocal(space, data.position);
    Vec2 before = engine::Canvas::ScreenToLocal(space, data.position - data.delta);
    return Along(now - before);
}

void MyScrollView::OnInitializePotentialDrag(engine::PointerEventData&) {
    // isScrolling is left as it is: still set from a fling, it keeps Pull from running while the
    // finger rests.
    isInertia = false;
    direction = {};
}

void MyScrollView::OnBeginDrag(engine::PointerEventData&) {
    isScrolling = true;
}

void MyScrollView::OnDrag(engine::PointerEventData& data) {
    if (!content) return;
    MoveToward(Position() + sensitivity * PointerDelta(data), SmoothTime());
    if (OnScroll) OnScroll(NormalizedPosition());
}

void MyScrollView::OnEndDrag(engine::PointerEventData& data) {
    if (!content) return;
    if (InBound()) {
        direction = Axis() * (sensitivity * PointerDelta(data));
    } else {
        direction = {};
        // Without speed the next Fling ends at once, and the pull back starts on the frame after.
        velocity = {};
    }
    isInertia = true;
}

void MyScrollView::LateUpdate() {
    if (!content) return;
    // A press during a fling holds it; lifted without a drag, the fling goes on to its end.
    if (isScrolling && !isInertia && !engine::Engine::Current().input().GetMouseButton()) isInertia = true;
    if (isScrolling && isInertia)
        Fling();
    else if (!isScrolling)
        Pull();
    UpdateCloseness();
}

void MyScrollView::Fling() {
    // Judged by the damped speed, not by direction. In snap mode the cell now nearest the centre
    // becomes the stage, and Pull then brings it in.
    if (std::abs(Along(velocity)) <= kSettled) {
        isScrolling = isInertia = false;
        if (!IsSnap) return;
        int stage = StageUnderCentre();
        if (stage == curIndex) return;
        curIndex = stage;
        UpdateCellState();
        return;
    }
    // The target runs ahead of the content by direction, which shrinks each frame: with the
    // default settings and inside the range, by the factor 1 - (0.05 + 0.01) = 0.94.
    MoveToward(Position() + Along(direction), SmoothTime());
    // Far past the range the factor would turn negative and the fling would swing back and forth.
    direction = direction * std::max(0.f, 1 - (decelerationRate + SmoothTime()));
    if (OnScroll) OnScroll(NormalizedPosition());
}

std::optional<float> MyScrollView::PullTarget() const {
    const float p = Position();
    if (IsSnap) {
        if (curIndex < 0 || curIndex >= int(listPosition.size())) return std::nullopt;
        // Stage i is centred with the content at -fillOrigin x its rest position.
        const float target = -float(fillOrigin) * Along(listPosition[size_t(curIndex)]);
        return std::abs(p - target) <= kSettled ? std::nullopt : std::optional(target);
    }
    const float limit = Along(limitContentPosition);
    if (std::abs(p) <= limit) return std::nullopt;
    // The nearer end: with a limit of 50, content at 70 goes back to 50. A short strip, say 300 in
    // a viewport of 500, has limit -100 and with fillOrigin -1 rests at -100.
    const float target = limit <= 0 ? -float(fillOrigin) * limit : (p >= 0 ? limit : -limit);
    return std::abs(p - target) <= kSettled ? std::nullopt : std::optional(target);
}

void MyScrollView::Pull() {
    auto target = PullTarget();
    if (!target) return;
    MoveToward(*target, elasticity / sensitivity);
    // In free mode nothing is reported while the content is pulled back.
    if (IsSnap && OnScroll) OnScroll(NormalizedPosition());
}

bool MyScrollView::Moving() const {
    return content && (isScrolling || PullTarget());
}

int MyScrollView::StageUnderCentre() const {
    // In list order: with the usual fillOrigin of -1 this is the content position itself.
    float p = -float(fillOrigin) * Position();
    float half = Along(content->rectSize()) / 2;
    if (p > half) return 0;
    if (p < -half) return std::max(0, maxItem - 1);
    for (size_t i = 0; i < listPosition.size(); ++i)
        if (std::abs(Along(listPosition[i]) - p) < sizePerItem / 2) return int(i);
    return 0;
}

void MyScrollView::UpdateCloseness() {
    if (sizePerItem <= 0) return;
    float p = Position();
    for (size_t j = 0; j < cells.size() && j < listPosition.size(); ++j) {
        if (!cells[j] || cellLives_[j].expired()) continue;
        // The distance of cell j from the centre. A centred cell hears 1, its neighbour 0.5, the
        // next one 0, and those farther off negative values.
        float d = std::abs(p + float(fillOrigin) * Along(listPosition[j]));
        cells[j]->UpdateState(1 - d / (2 * sizePerItem));
    }
}

float MyScrollView::NormalizedPosition() const {
    float p = Position(), limit = Along(limitContentPosition);
    if (p < -limit) return 1;
    if (p > limit) return 0;
    // Only a limit of 0 with the content at 0 gets this far; it would divide by zero below.
    if (limit <= 0) return 0;
    return std::abs(limit * -float(fillOrigin) - p) / (2 * limit);
}

void MyScrollView::SetNormalizedPosition(float value) {
    if (IsSnap || !content) return;
    float limit = Along(limitContentPosition);
    // With limit 100 and fillOrigin -1, 0 gives 100, 0.25 gives 50 and 1 gives -100. The speed is
    // not reset.
    SetPosition((limit - 2 * std::clamp(value, 0.f, 1.f) * limit) * -float(fillOrigin));
}

void MyScrollView::LefpToStage(int index) {
    // Ends a drag or fling even if the index turns out bad or unchanged, so Pull takes over and
    // centres the current stage.
    isScrolling = isInertia = false;
    direction = {};
    if (index < 0 || index >= maxItem) {
        engine::Log::Warningf("scroll view \"{}\" has no stage {} (it has {})", node()->name(), index,
                              maxItem);
        return;
    }
    if (index == curIndex) return;
    curIndex = index;
    UpdateCellState();
}

// At the first stage nothing is announced. The scrolling flags stay, so Pull moves to the new
// stage only once no scroll is under way.
void MyScrollView::PreviousStage() {
    if (curIndex <= 0) {
        curIndex = 0;
        return;
    }
    --curIndex;
    UpdateCellState();
}

void MyScrollView::NextStage() {
    if (curIndex >= maxItem - 1) {
        curIndex = std::max(0, maxItem - 1);
        return;
    }
    ++curIndex;
    UpdateCellState();
}

void MyScrollView::UpdateCellState() {
    if (OnStageChange) OnStageChange(curIndex);
}

void MyScrollView::Configure(const nlohmann::json& settings) {
    engine::SettingsReader s(settings, "MyScrollView");
    s.Read("Tab", Tab);
    if (auto path = s.Text("itemTemplate")) itemTemplate = engine::Templates::Load(*path);
    s.Read("content", contentPath_);
    s.Read("spacing", spacing);
    s.Read("padding", padding);
    s.Read("sensitivity", sensitivity);
    s.Read("decelerationRate", decelerationRate);
    s.Read("elasticity", elasticity);
    s.Read("fillOrigin", fillOrigin);
    s.Read("IsSnap", IsSnap);
    s.Read("smoothTime", smoothTime);
    // Used as a sign throughout; 0 would put all cells on one spot.
    if (fillOrigin != -1 && fillOrigin != 1) {
        engine::Log::Warningf("MyScrollView setting \"fillOrigin\" must be -1 or 1, not {}; -1 is used",
                              fillOrigin);
        fillOrigin = -1;
    }
    // Pull divides by it, and a negative value would move the content against the finger.
    if (sensitivity <= 0) {
        engine::Log::Warningf("MyScrollView setting \"sensitivity\" must be above 0, not {}; 1 is used",
                              sensitivity);
        sensitivity = 1;
    }
}

BRICKMOOR_REGISTER_COMPONENT(MyScrollView);

}  // namespace Vexbrook
