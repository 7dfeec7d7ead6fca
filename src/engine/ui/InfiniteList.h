#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>
#include "engine/core/Component.h"

namespace engine {

class Node;
class ScrollRect;

// A vertical list of any number of rows that builds only the rows in view. It sits beside a
// vertical ScrollRect and lays its rows out in that scroll rect's content, hanging from the
// content's top edge one under the other; the content is sized to hold them all. As the content
// scrolls, a row that leaves the view is parked (hidden) and the next row to come into view
// takes it, so a list of thousands keeps about a screenful of rows. The owner fills a row by
// index each time one comes into view, and may give each row its own height.
//
// A disabled list keeps its rows where they are and stops following the scrolling; enabling
// it catches up at once. The rows belong to the list: the owner fills them and leaves their
// life to it.
class InfiniteList : public Component {
public:
    // Shows item `index` in `row`, a row template instance that shows other items before and after.
    std::function<void(int index, Node* row)> onFill;
    // The height of row `index` in canvas units; without it every row has the template's height.
    std::function<float(int index)> onHeight;
    // The row template (Templates::Load); changing it retires the rows built from the old one.
    std::shared_ptr<const nlohmann::json> rowTemplate;
    float spacing = 0;        // between two rows
    float paddingTop = 0;     // above the first row
    float paddingBottom = 0;  // below the last row

    // Shows `count` rows, scrolled to the top, and fills the ones in view.
    void InitData(int count);
    // Shows no rows; the rows built wait hidden for the next InitData.
    void Clear();
    int count() const { return int(tops_.size()); }
    // The row showing item `index`, or nullptr while that item is out of view.
    Node* RowAt(int index) const;
    // Scrolls item `index` to the top of the view, or as near as the content's range allows.
    void ScrollTo(int index);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    // "rowTemplate" (a template path), "spacing", "paddingTop", "paddingBottom".
    void Configure(const nlohmann::json& settings) override;

private:
    struct Row {
        int index;
        Node* node;
    };
    struct Span {
        int first, last;  // last is one past the end
    };

    ScrollRect* Scroll();
    Node* Content();
    void Measure(int count);
    float RowHeight(int index);
    void Layout();
    // Rows whose items lie at least partly inside the viewport.
    Span VisibleSpan();
    void Show(int index);
    Node* Take();
    void Park(Node* row);
    void ParkAll();
    void RetireRows();
    void SetContentHeight(float height);

    ScrollRect* scroll_ = nullptr;
    HostToken scrollLife_;
    int listenerId_ = 0;
    std::vector<float> tops_;     // each row's top, down from the content's top edge
    std::vector<float> bottoms_;  // and its bottom
    std::vector<Row> shown_;
    std::vector<Node*> idle_;
    std::shared_ptr<const nlohmann::json> builtFrom_;  // the template of the rows built
    float templateHeight_ = 0;
};

}  // namespace engine
