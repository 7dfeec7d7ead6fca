/*
 * Checks a list that builds rows just for the items in view and reuses them while a ScrollRect
 * moves the content. The fixture builds the view, viewport and content nodes, adds both
 * components, and records through onFill which item each row node was last given. Tests load a
 * count with InitData, move the content by dragging or by normalized position, and step a frame so
 * the list follows. ExpectRowsMatchView then works out from the scroll offset which items should
 * have rows and compares that with the list.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/InfiniteList.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};
constexpr float kViewHeight = 600;

// Builds a fresh template object on each call, so two calls give the list different templates even
// for equal heights.
std::shared_ptr<const nlohmann::json> RowTemplate(float height) {
    return std::make_shared<const nlohmann::json>(nlohmann::json{
        {"name", "Row"}, {"rect", {{"size", {400, height}}}}, {"components", {{{"type", "Image"}}}}});
}
}  // namespace

// A 400 x 600 vertical scroll view whose list hangs 100-high rows from the content's top.
class InfiniteListTest : public UiTest {
protected:
    InfiniteListTest() {
        Canvas* canvas = MakeCanvas();
        Node* view = MakeImage(canvas->node(), "ScrollView", {0, 0}, {400, kViewHeight})->node();
        Node* viewport = MakeRect(view, "Viewport", {0, 0}, {0, 0});
        // Anchored to all four corners with no extra size, so the viewport takes the size of the
        // view.
        viewport->AddRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        content = MakeRect(viewport, "Content", {0, 0}, {0, 0});
        // Anchored along the viewport's top edge with the pivot at the top. An anchored y of 0
        // therefore shows the start of the list, and y grows as the list scrolls on.
        content->AddRect() = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}};
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        list = view->AddComponent<InfiniteList>();
        list->rowTemplate = RowTemplate(100);
        // A recycled row overwrites its old entry, so the map holds the latest item of a node and
        // fills counts the calls, reused rows included.
        list->onFill = [this](int index, Node* row) {
            shownBy[row] = index;
            ++fills;
        };
        StepFrames(1);
    }

    float scrolled() const { return content->anchoredPosition().y; }
    int builtRows() const { return content->childCount(); }

    // Every row whose item overlaps the view is shown, where that item belongs, and no other.
    void ExpectRowsMatchView(float rowHeight = 100) {
        // A row must reach a hair into the view to count.
        int first = int(std::floor((scrolled() + 0.01f) / rowHeight));
        // With the content at 250 and rows of 100, first is 2 and last is 9, so items 2 to 8 need
        // rows. At exactly 0 the range is 0 to 6, six rows; the hair of 0.01 keeps a row that
        // merely touches an edge from counting.
        int last = int(std::ceil((scrolled() + kViewHeight - 0.01f) / rowHeight));  // one past the end
        for (int i = 0; i < list->count(); ++i) {
            Node* row = list->RowAt(i);
            bool inView = i >= first && i < last;
            // A failed ASSERT leaves this helper but not the calling test, which carries on with
            // its next statement.
            ASSERT_EQ(row != nullptr, inView) << "item " << i << " with the content at " << scrolled();
            if (!row) continue;
            EXPECT_TRUE(row->activeSelf());
            EXPECT_EQ(shownBy[row], i);
            // Rows hang from the content's top, so item i sits at minus i row heights.
            EXPECT_FLOAT_EQ(row->anchoredPosition().y, -rowHeight * float(i));
        }
    }

    Node* content;
    ScrollRect* scroll;
    InfiniteList* list;
    std::map<Node*, int> shownBy;  // the item each row was last filled with
    int fills = 0;
};

TEST_F(InfiniteListTest, BuildsOnlyTheRowsInViewAndSizesTheContentForAll) {
    list->InitData(1000);
    EXPECT_FLOAT_EQ(content->rectSize().y, 100000);
    EXPECT_EQ(builtRows(), 6);
    EXPECT_EQ(fills, 6);
    ExpectRowsMatchView();
}

TEST_F(InfiniteListTest, ScrollingRecyclesRowsAndEveryFrameShowsWhatIsInView) {
    list->InitData(1000);
    Drag(kCentre, kCentre + Vec2{0, 500}, 5);  // a flick: the list glides on after the finger lifts
    for (int frame = 0; frame < 120; ++frame) {
        ExpectRowsMatchView();
        // A row partly in view at each edge at most.
        ASSERT_LE(builtRows(), 7);
        StepFrames(1);
    }
    EXPECT_GT(scrolled(), 1000);

    // The jump lands far from the current rows, so none of the items shown before is still in view
    // and the rows must take new ones.
    scroll->setVerticalNormalizedPosition(0.5f);
    StepFrames(1);
    // The scroll range is the content less the view, 100000 - 600 = 99400, so half of it is 49700.
    EXPECT_NEAR(scrolled(), 0.5f * (100000 - kViewHeight), 0.5f);
    ExpectRowsMatchView();
    EXPECT_LE(builtRows(), 7);
}

TEST_F(InfiniteListTest, RowsTakeTheOwnersHeightsSpacingAndPadding) {
    list->onHeight = [](int i) { return i % 2 ? 50.f : 150.f; };
    list->spacing = 10;
    list->paddingTop = 20;
    list->paddingBottom = 30;
    list->InitData(5);
    // 150 + 50 + 150 + 50 + 150, four gaps, both paddings.
    EXPECT_FLOAT_EQ(content->rectSize().y, 20 + 550 + 40 + 30);
    // Each top is the one before plus that row's height and the gap of 10, starting at the top
    // padding: 20, then 20 + 150 + 10 = 180, then 180 + 50 + 10 = 240, and so on. The last row
    // starts at 460, inside the 600 view, so all five have rows.
    const float tops[] = {20, 180, 240, 400, 460};
    for (int i = 0; i < 5; ++i) {
        Node* row = list->RowAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_FLOAT_EQ(row->anchoredPosition().y, -tops[i]) << i;
        EXPECT_FLOAT_EQ(row->rectSize().y, i % 2 ? 50 : 150) << i;
    }
}

TEST_F(InfiniteListTest, ADisabledListHoldsItsRowsUntilEnabledAgain) {
    list->InitData(1000);
    list->setEnabled(false);
    scroll->setVerticalNormalizedPosition(0.5f);
    StepFrames(1);
    EXPECT_NE(list->RowAt(0), nullptr) << "a disabled list does not follow the scrolling";
    EXPECT_EQ(list->RowAt(50), nullptr);

    list->setEnabled(true);
    // No frame is stepped here: enabling the list must bring its rows up to date at once.
    ExpectRowsMatchView();
}

TEST_F(InfiniteListTest, ClearHidesEveryRowAndTheNextDataReusesThem) {
    list->InitData(1000);
    // Scrolling away first makes the later check that the content is back at the top meaningful.
    scroll->setVerticalNormalizedPosition(0.5f);
    StepFrames(1);
    list->Clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_FLOAT_EQ(content->rectSize().y, 0);
    for (int i = 0; i < builtRows(); ++i) EXPECT_FALSE(content->child(i)->activeSelf());

    // Halfway down, at 49700, the view starts exactly on a row, so six rows were enough there too.
    // Three of those six now serve the new data.
    fills = 0;
    list->InitData(3);  // fewer rows than fill the view, back at the top
    EXPECT_FLOAT_EQ(scrolled(), 0);
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(builtRows(), 6) << "rows are reused, not built again";
    ExpectRowsMatchView();
}

TEST_F(InfiniteListTest, ANewTemplateRetiresTheRowsOfTheOldOne) {
    list->InitData(10);
    Node* oldRow = list->RowAt(0);
    list->rowTemplate = RowTemplate(200);
    list->InitData(10);
    // The old row is marked for destruction at once but stays a child of the content until the
    // frame ends, so the children are counted after StepFrames. A 600 view then holds three rows
    // of 200.
    EXPECT_TRUE(oldRow->isDestroying());
    ExpectRowsMatchView(200);
    StepFrames(1);
    EXPECT_EQ(builtRows(), 3);
}

TEST_F(InfiniteListTest, BadCountsAndHeightsAreLoggedAndFallBack) {
    // Empties the log, so that the count below covers just the lines written by this test.
    Log::TakeLines();
    list->InitData(-4);
    EXPECT_EQ(list->count(), 0);
    list->onHeight = [](int i) { return i == 1 ? std::nanf("") : -5.f; };
    list->InitData(3);
    ExpectRowsMatchView();  // every row takes the template's height
    int warnings = 0;
    for (auto& line : Log::TakeLines()) warnings += line.level == LogLevel::Warning;
    // One warning comes from the count of -4 and three from the heights: -5 for items 0 and 2, and
    // NaN for item 1.
    EXPECT_EQ(warnings, 4);

    list->rowTemplate = nullptr;
    list->InitData(3);
    EXPECT_EQ(list->RowAt(0), nullptr);
}
