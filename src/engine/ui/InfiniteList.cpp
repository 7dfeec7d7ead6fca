/*
 * Shows a long list with just enough row nodes to fill the view. Measure turns row heights into
 * tops_ and bottoms_, distances down from the content's top, and sizes the content to match.
 * Layout asks VisibleSpan which indices are in view, parks rows that left and calls Show for those
 * that came in. Row nodes move between shown_ and idle_, and are destroyed here when the template
 * changes.
 */
#include "engine/ui/InfiniteList.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
constexpr float kEdge = 0.01f;  // canvas units
}  // namespace

ScrollRect* InfiniteList::Scroll() {
    // The cached pointer is good only while its token lives; after that the component is looked up
    // again.
    if (scroll_ && scrollLife_.expired()) scroll_ = nullptr;
    if (!scroll_) {
        scroll_ = node()->GetComponent<ScrollRect>();
        if (scroll_) scrollLife_ = scroll_->hostToken();
    }
    return scroll_;
}

Node* InfiniteList::Content() {
    return Scroll() ? scroll_->content() : nullptr;
}

void InfiniteList::Start() {
    if (!Scroll()) {
        Log::Warningf("infinite list \"{}\" has no scroll rect beside it; it shows nothing", node()->name());
        return;
    }
    // The scroll rect reports every move of its content, whatever moved it.
    listenerId_ = scroll_->onValueChanged.AddListener([this](Vec2) {
        // Moves are ignored while disabled, and OnEnable lays the rows out again to catch up.
        if (isActiveAndEnabled()) Layout();
    });
}

void InfiniteList::OnEnable() {
    Layout();
}

void InfiniteList::OnDestroy() {
    // The scroll rect may be destroyed before the list, and then there is nothing to unsubscribe
    // from.
    if (listenerId_ && !scrollLife_.expired()) scroll_->onValueChanged.RemoveListener(listenerId_);
}

void InfiniteList::InitData(int count) {
    if (count < 0) {
        Log::Warningf("infinite list \"{}\" was given {} rows; it shows none", node()->name(), count);
        count = 0;
    }
    if (!rowTemplate && count > 0)
        Log::Warningf("infinite list \"{}\" has no row template; it shows no rows", node()->name());
    // Rows built from another template cannot be reused, and its measured height no longer
    // applies.
    if (builtFrom_ != rowTemplate) RetireRows();
    // Rows still in view are parked too, so that Layout shows them again and onFill puts the new
    // data in.
    ParkAll();
    Measure(count);
    if (Scroll()) {
        scroll_->StopMovement();
        scroll_->setVerticalNormalizedPosition(1);
    }
    // Called directly, so the rows appear even if the position was already at the top and no move
    // is reported.
    Layout();
}

void InfiniteList::Clear() {
    InitData(0);
}

// Gives nullptr for a row that is out of view, since such a row has no node.
Node* InfiniteList::RowAt(int index) const {
    auto it = std::ranges::find(shown_, index, &Row::index);
    return it == shown_.end() ? nullptr : it->node;
}

void InfiniteList::ScrollTo(int index) {
    if (index < 0 || index >= count() || !Content()) return;
    // How far the content can travel; at zero or less everything fits and there is nowhere to
    // scroll.
    float range = Content()->rectSize().y - scroll_->viewport()->rectSize().y;
    if (range <= 0) return;
    scroll_->StopMovement();
    // Position 1 is the top and 0 the bottom. With content 2000, view 500 and a row top at 600,
    // the range is 1500 and the position 0.6. Rows near the end clamp to 0.
    scroll_->setVerticalNormalizedPosition(1 - std::clamp(tops_[size_t(index)] / range, 0.f, 1.f));
    Layout();
}

// With padding 10, spacing 5 and rows of 100, the tops are 10 and 115, the bottoms 110 and 215,
// and the content is 225 high. VisibleSpan searches both arrays by halving, so they must stay in
// ascending order.
void InfiniteList::Measure(int count) {
    tops_.clear();
    bottoms_.clear();
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        tops_.push_back(y);
        bottoms_.push_back(y + RowHeight(i));
        y = bottoms_.back() + spacing;
    }
    SetContentHeight((count > 0 ? bottoms_.back() : paddingTop) + paddingBottom);
}

float InfiniteList::RowHeight(int index) {
    if (onHeight) {
        float h = onHeight(index);
        // NaN, infinite, zero and negative heights fall back to the template's height.
        if (std::isfinite(h) && h > 0) return h;
        Log::Warningf("infinite list \"{}\": row {} was given height {}; the template's is used",
                      node()->name(), index, h);
    }
    if (templateHeight_ <= 0) {
        // Measured on a real row, which then waits for its turn.
        if (Node* row = Take()) {
            templateHeight_ = row->rectSize().y;
            Park(row);
        }
        // Used when there is no template or its row has no height of its own.
        if (templateHeight_ <= 0) templateHeight_ = 100;
    }
    return templateHeight_;
}

void InfiniteList::SetContentHeight(float height) {
    Node* content = Content();
    if (!content) return;
    RectTransform& r = content->AddRect();
    // Adjusted by the difference rather than assigned, because with stretched anchors sizeDelta is
    // not the height itself.
    r.sizeDelta.y += height - content->rectSize().y;
}

void InfiniteList::Layout() {
    if (!Content()) return;
    Span span = VisibleSpan();
    // Rows leaving the view are parked first, so the ones coming in can take them.
    std::erase_if(shown_, [&](const Row& r) {
        if (r.index >= span.first && r.index < span.last) return false;
        Park(r.node);
        return true;
    });
    // Rows already shown are left alone, so onFill runs when a row comes into view and not on each
    // scroll step.
    for (int i = span.first; i < span.last; ++i)
        if (!RowAt(i)) Show(i);
}

InfiniteList::Span InfiniteList::VisibleSpan() {
    Node* content = Content();
    Vec2 corners[4];
    scroll_->viewport()->WorldCorners(corners);
    float low = 1e30f, high = -1e30f;
    for (Vec2 world : corners) {
        // Going through world space takes the scroll offset and any scaling between view and
        // content into account.
        float y = content->InverseTransformPoint(world).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    Rect r = content->localRect();
    float contentTop = r.y + r.h;
    // The view, down from the content's top. A row must reach a little into it to count: the
    // trip through world space leaves rounding at the edges.
    float from = contentTop - high + kEdge, to = contentTop - low - kEdge;
    // The first row whose bottom is below the view's top, then one past the last row whose top is
    // above its bottom. With tops 10, 115, 220 and bottoms 110, 215, 320, a view from 111 to 216
    // gives {1, 2}, which is row 1 alone.
    int first = int(std::ranges::upper_bound(bottoms_, from) - bottoms_.begin());
    int last = int(std::ranges::lower_bound(tops_, to) - tops_.begin());
    return {first, std::max(first, last)};
}

void InfiniteList::Show(int index) {
    Node* row = Take();
    if (!row) return;
    // Rows hang from the content's top edge, whatever the template says about height.
    RectTransform& r = row->AddRect();
    // Only the vertical settings are overridden; the horizontal layout stays the template's.
    r.anchorMin.y = r.anchorMax.y = 1;
    r.pivot.y = 1;
    r.sizeDelta.y = bottoms_[size_t(index)] - tops_[size_t(index)];
    // Negative because y points up: a top of 115 is placed at -115.
    r.anchoredPosition.y = -tops_[size_t(index)];
    // Recorded before onFill, so the callback can already find the row through RowAt.
    shown_.push_back({index, row});
    if (onFill) onFill(index, row);
}

Node* InfiniteList::Take() {
    // A reused row still carries its previous contents until onFill replaces them.
    if (!idle_.empty()) {
        Node* row = idle_.back();
        idle_.pop_back();
        row->SetActive(true);
        return row;
    }
    if (!rowTemplate) return nullptr;
    // Remembered so that InitData can tell when the pooled rows no longer match the template.
    builtFrom_ = rowTemplate;
    return Templates::Instantiate(*rowTemplate, Content());
}

void InfiniteList::Park(Node* row) {
    // A parked row is hidden but not detached from the content.
    row->SetActive(false);
    idle_.push_back(row);
}

void InfiniteList::ParkAll() {
    for (const Row& r : shown_) Park(r.node);
    shown_.clear();
}

void InfiniteList::RetireRows() {
    // Gathers the shown rows into idle_ first, so one loop destroys them all.
    ParkAll();
    for (Node* row : idle_) Destroy(row);
    idle_.clear();
    builtFrom_ = nullptr;
    templateHeight_ = 0;
}

void InfiniteList::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "InfiniteList");
    if (auto path = s.Text("rowTemplate")) rowTemplate = Templates::Load(*path);
    s.Read("spacing", spacing);
    s.Read("paddingTop", paddingTop);
    s.Read("paddingBottom", paddingBottom);
}

BRICKMOOR_REGISTER_COMPONENT(InfiniteList);

}  // namespace engine
