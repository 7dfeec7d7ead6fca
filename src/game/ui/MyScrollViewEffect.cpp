#include "game/ui/MyScrollViewEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/PresetCurves.h"

namespace Vexbrook {
namespace {
constexpr float kFade = 0.5f;
constexpr float kSlide = 0.5f;
// The slide and a short rest before the owner hears it is over.
constexpr float kSettle = kSlide + 0.2f;
}  // namespace

void MyScrollViewEffect::Awake() {
    myScroll = node()->GetComponent<MyScrollView>();
    if (!myScroll) engine::Log::Warningf("\"{}\" has no scroll view to remove cells from", node()->name());
}

void MyScrollViewEffect::RemoveIndex(int indexItem, std::function<void()> done) {
    engine::Node* cell = myScroll ? myScroll->CellAt(indexItem) : nullptr;
    if (!cell) {
        engine::Log::Warningf("\"{}\" has no cell {} to remove", node()->name(), indexItem);
        return;
    }
    StartRoutine(Remove(cell, std::move(done)));
}

engine::Routine MyScrollViewEffect::Remove(engine::Node* cell, std::function<void()> done) {
    auto* group = cell->GetComponent<engine::CanvasGroup>();
    if (!group) group = cell->AddComponent<engine::CanvasGroup>();
    engine::HostToken cellLife = group->hostToken();
    auto fade = AnimationUIExtension::DOCrossAlpha(group, PresetCurves::InEase, kFade, 1, 0);
    engine::WaitUntil faded([fade] { return fade->isCompleted(); });
    co_await faded;
    if (!cellLife.expired()) engine::Destroy(cell);
    // The cell is gone only once the frame ends.
    co_await engine::EndOfFrame{};
    myScroll->RefreshView();
    SlideCellsHome();
    co_await engine::WaitSeconds(kSettle);
    if (done) done();
}

void MyScrollViewEffect::SlideCellsHome() {
    for (int i = 0; i < myScroll->maxItem; ++i) {
        engine::Node* cell = myScroll->CellAt(i);
        // The tween moves the anchored position; the layout speaks of local positions.
        engine::Vec2 anchorOffset = cell->localPosition().xy() - cell->anchoredPosition();
        engine::Vec2 home = myScroll->listPosition[size_t(i)] * float(myScroll->fillOrigin) - anchorOffset;
        // A tween needs a component of the cell to watch; a bare cell just goes home.
        if (cell->components().empty()) {
            cell->setAnchoredPosition(home);
            continue;
        }
        AnimationUIExtension::DOMove(cell->components().front().get(), PresetCurves::Linear, kSlide,
                                     cell->anchoredPosition(), home);
    }
}

}  // namespace Vexbrook
