/*
 * Builds and animates a list of equally sized views. InitData places the views by index through
 * Slot and then sizes the content. Recycle takes a view out of the list at once and leaves two
 * routines to show it: Shrink on the removed view, Slide on the rest. The pending end of a removal
 * lives in callback, and Finish runs it, either when Shrink ends or early when another Recycle
 * comes in.
 */
#include "game/ui/MyListScroll.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
// Float steps of ScaleSpeed from 1 land a hair above 0; that hair counts as 0.
constexpr float kScaleEpsilon = 1e-4f;
}  // namespace

void MyListScroll::Awake() {
    content = KeshCore::TransformUtils::GetTransformRecursive(node(), "Content");
    if (!content) engine::Log::Warningf("list \"{}\" has no \"Content\"", node()->name());
}

void MyListScroll::InitData(int count, const std::string& templatePath, const OnFill& onFill) {
    // Loaded before anything is cleared, so a missing template leaves the current items in place.
    auto tree = engine::Templates::Load(templatePath);
    if (!tree) {
        engine::Log::Warningf("list \"{}\" has no item template \"{}\"", node()->name(), templatePath);
        return;
    }
    InitData(count, *tree, onFill);
}

void MyListScroll::InitData(int count, const nlohmann::json& itemTemplate, const OnFill& onFill) {
    if (!content) return;
    if (!views.empty()) ClearData();
    this->count = std::max(0, count);
    for (int i = 0; i < this->count; ++i) {
        engine::Node* view = engine::Templates::Instantiate(itemTemplate, content);
        if (!view) {
            // count has to match views, so a failed view cuts it to those already built.
            this->count = i;
            break;
        }
        if (i == 0) size = view->rectSize();
        engine::Vec2 at = view->anchoredPosition();
        Along(at) = Slot(i);
        view->setAnchoredPosition(at);
        views.push_back(view);
        if (onFill) onFill(i, view);
    }
    FitContent(this->count);
}

float MyListScroll::Slot(int index) const {
    // In a column y falls going down: with TopPadding 10 and items 50 high, item 2 rests at -10 -
    // 100 = -110.
    return IsRow() ? LeftPadding + float(index) * size.x : -TopPadding - float(index) * size.y;
}

void MyListScroll::FitContent(int items) {
    engine::Vec2 want = content->rectSize();
    float n = float(items);
    Along(want) = IsRow() ? LeftPadding + size.x * n + RightPadding : TopPadding + size.y * n + BotPadding;
    // Adding the difference works even where sizeDelta is not the size itself, and it leaves the
    // other axis alone.
    content->AddRect().sizeDelta += want - content->rectSize();
}

void MyListScroll::Recycle(int index) {
    if (index < 0 || index >= int(views.size())) {
        engine::Log::Warningf("list \"{}\" has no item {} to remove (it has {})", node()->name(), index,
                              views.size());
        return;
    }
    --count;
    engine::Node* removed = views[size_t(index)];
    views.erase(views.begin() + index);
    Finish();
    // left is captured because count has moved on when a second Recycle runs this step early: of
    // five items, the first removal still fits four although count is already 3.
    callback = [this, removed, left = count] {
        removed->SetActive(false);
        FitContent(left);
    };
    // An old Shrink left running would end by calling Finish on the new removal's callback.
    StopAllRoutines();
    StartRoutine(Shrink(removed));
    StartRoutine(Slide());
}

void MyListScroll::Finish() {
    if (!callback) return;
    auto finish = std::move(callback);
    callback = nullptr;
    finish();
}

engine::Routine MyListScroll::Shrink(engine::Node* view) {
    for (;;) {
        engine::Vec3 scale = view->localScale();
        // A scale of 1 takes 20 steps of 0.05 to reach 0. The height is what shrinks in a row as
        // well.
        scale.y = scale.y > ScaleSpeed + kScaleEpsilon ? scale.y - ScaleSpeed : 0;
        view->setLocalScale(scale);
        if (scale.y == 0) break;
        co_await engine::NextFrame{};
    }
    Finish();
}

engine::Routine MyListScroll::Slide() {
    // Every item heads for its slot: those after the removed one, and any that an earlier
    // removal, cut short, left on their way.
    for (;;) {
        bool moving = false;
        for (size_t i = 0; i < views.size(); ++i) {
            engine::Vec2 at = views[i]->anchoredPosition();
            float& along = Along(at);
            float target = Slot(int(i));
            if (along == target) continue;
            // The last step lands on the target itself, which the exact comparison above needs for
            // the loop to end.
            along = std::abs(target - along) <= MoveSpeed ? target
                                                          : along + (target > along ? MoveSpeed : -MoveSpeed);
            views[i]->setAnchoredPosition(at);
            moving = true;
        }
        if (!moving) co_return;
        co_await engine::NextFrame{};
    }
}

void MyListScroll::ClearData() {
    StopAllRoutines();
    // The pending step is dropped, not run: the view it would hide is still a child of content and
    // is destroyed below.
    callback = nullptr;
    if (content)
        for (int i = 0; i < content->childCount(); ++i) engine::Destroy(content->child(i));
    views.clear();
    count = 0;
    ResetPosition();
}

void MyListScroll::ResetPosition() {
    if (content) content->setAnchoredPosition({0, 0});
}

void MyListScroll::Configure(const nlohmann::json& settings) {
    engine::SettingsReader s(settings, "MyListScroll");
    s.ReadEnum(
        "Direction", Direction,
        {{"vertical", Vexbrook::Direction::Vertical}, {"horizontal", Vexbrook::Direction::Horizontal}});
    s.Read("TopPadding", TopPadding);
    s.Read("BotPadding", BotPadding);
    s.Read("LeftPadding", LeftPadding);
    s.Read("RightPadding", RightPadding);
}

BRICKMOOR_REGISTER_COMPONENT(MyListScroll);

}  // namespace Vexbrook
