/*
 * Tests the strip of cells that MyScrollView builds from a JSON template: where things rest, how
 * the content moves, and which events are raised. A test builds a strip, moves it by placing the
 * content, by calls or by simulated finger input, and steps frames. The values in listPosition are
 * positions of the content that bring a cell to the centre, so they are the cells' own positions
 * negated. A free strip is kept within a range around the centre, while a snapping one is pulled
 * to a stage, and either pull can go on after the fling has ended.
 */
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>
#include "ScrollUiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/ScrollCell.h"

using engine::Node;
using engine::Vec2;
using Vexbrook::MyScrollView;

namespace {

// Keeps the closeness it hears.
class ClosenessCell : public Vexbrook::ScrollCell {
public:
    void SetAnimation() override {
        updateCellMethods = [this](float value) { closeness = value; };
    }
    // Far outside the values the tests expect, so a cell that was never told anything cannot pass.
    float closeness = -99;
};
// Lets the JSON template below create this component from its type name.
BRICKMOOR_REGISTER_COMPONENT(ClosenessCell);

// The middle of the strip in canvas coordinates, where the simulated finger goes down.
constexpr Vec2 kCentre{540, 960};
constexpr float kStep = 220;  // cell width 200 + spacing 20

std::shared_ptr<const nlohmann::json> CellTemplate() {
    return std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
        "name": "Cell", "rect": { "size": [200, 300] },
        "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "ClosenessCell" } ] })"));
}

}  // namespace

// A 600 x 300 strip in the middle of the canvas; cells 200 x 300, 20 apart, 30 from the ends.
class MyScrollViewTest : public scroll_test::ScrollUiTest {
protected:
    // The strip, its Viewport and its Content have to exist, and the fields have to be set, before
    // Init, which builds the cells from them. The counters belong to the fixture, so they run on
    // over all strips made in one test.
    MyScrollView* MakeStrip(int cellCount, bool snap = false, int tab = 0) {
        Node* strip = MakeRect(canvas, "Strip", {600, 300});
        strip->AddComponent<engine::Image>();
        MakeRect(MakeRect(strip, "Viewport", {600, 300}), "Content", {0, 0});
        auto* view = strip->AddComponent<MyScrollView>();
        view->Tab = tab;
        view->IsSnap = snap;
        view->spacing = 20;
        view->padding = 30;
        view->itemTemplate = CellTemplate();
        view->OnScroll = [this](float) { ++scrolls; };
        view->OnStageChange = [this](int stage) { stages.push_back(stage); };
        view->Init(cellCount);
        return view;
    }
    static float At(MyScrollView* view) { return view->content->localPosition().x; }
    static void Place(MyScrollView* view, float x) { view->content->setLocalPosition({x, 0, 0}); }
    // The cast relies on the template giving every cell a ClosenessCell.
    static float Closeness(MyScrollView* view, int i) {
        return static_cast<ClosenessCell*>(view->cells[size_t(i)])->closeness;
    }
    // Steps until the strip rests, at most `limit` frames.
    void Settle(MyScrollView* view, int limit = 600) {
        // Waits for the fling alone. The pull back into range or to a stage may follow it, which
        // is why tests step further frames before they check where the strip rests.
        for (int i = 0; i < limit && view->isScrolling; ++i) StepFrames(1);
        ASSERT_FALSE(view->isScrolling);
    }

    int scrolls = 0;
    std::vector<int> stages;
};

TEST_F(MyScrollViewTest, CellsLieSymmetricallyAroundTheCentreFirstCellFirst) {
    struct Case {
        int count, tab;
        std::vector<float> rest;  // along the axis
        Vec2 contentSize;
    };
    // Three cells in a row take 3 * 200 + 2 * 20 + 2 * 30 = 700, with rests 200 + 20 = 220 apart
    // around 0. In the column a cell counts 300 along the axis, giving 3 * 300 + 40 + 60 = 1000
    // and rests 320 apart, while the width stays that of one cell.
    const Case cases[] = {
        {1, 0, {0}, {260, 300}},
        {2, 0, {110, -110}, {480, 300}},
        {3, 0, {220, 0, -220}, {700, 300}},
        {4, 0, {330, 110, -110, -330}, {920, 300}},
        {3, 1, {320, 0, -320}, {200, 1000}},  // a column: cells 300 high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cells, tab " << c.tab);
        std::vector<int> filled;
        Node* strip = MakeRect(canvas, "Strip", {600, 300});
        MakeRect(MakeRect(strip, "Viewport", {600, 300}), "Content", {0, 0});
        auto* view = strip->AddComponent<MyScrollView>();
        view->Tab = c.tab;
        view->spacing = 20;
        view->padding = 30;
        view->itemTemplate = CellTemplate();
        // Has to be in place before Init fills the cells; MakeStrip calls Init itself, so the
        // strip is put together by hand here.
        view->OnFill = [&](int i, Node* cell) {
            filled.push_back(i);
            EXPECT_EQ(cell->name(), "Cell (" + std::to_string(i) + ")");
        };
        view->Init(c.count);

        EXPECT_EQ(view->maxItem, c.count);
        EXPECT_EQ(view->content->rectSize(), c.contentSize);
        ASSERT_EQ(view->listPosition.size(), c.rest.size());
        for (int i = 0; i < c.count; ++i) {
            Vec2 rest = view->listPosition[size_t(i)];
            EXPECT_FLOAT_EQ(c.tab == 0 ? rest.x : rest.y, c.rest[size_t(i)]) << i;
            EXPECT_FLOAT_EQ(c.tab == 0 ? rest.y : rest.x, 0) << i;
            // fillOrigin -1: the first cell on the left (or at the bottom).
            Vec2 at = view->CellAt(i)->localPosition().xy();
            // Content and cell move against each other: the first of three cells lies at -220 and
            // is centred when the content stands at 220.
            EXPECT_EQ(at, rest * -1) << i;
            EXPECT_NE(view->cells[size_t(i)], nullptr);
        }
        EXPECT_EQ(filled.size(), size_t(c.count));
        engine::Destroy(strip);
    }
}

TEST_F(MyScrollViewTest, EachCellHearsHowCloseItIsToTheCentre) {
    MyScrollView* view = MakeStrip(5);  // rest positions 440, 220, 0, -220, -440
    struct Case {
        float content;
        std::vector<float> closeness;
    };
    // Closeness is 1 - distance / 440, that is, half a unit for each cell of distance. With the
    // content at 220, the last cell rests 660 away and hears 1 - 1.5 = -0.5, so the value is not
    // cut off at 0. At -110 the centre falls between cells 2 and 3, and both hear 0.75.
    const Case cases[] = {
        {0, {0, 0.5f, 1, 0.5f, 0}},
        {kStep, {0.5f, 1, 0.5f, 0, -0.5f}},
        {-110, {-0.25f, 0.25f, 0.75f, 0.75f, 0.25f}},
    };
    for (const Case& c : cases) {
        Place(view, c.content);
        StepFrames(1);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Closeness(view, i), c.closeness[size_t(i)]) << c.content;
    }
}

TEST_F(MyScrollViewTest, NormalizedPositionRunsFromTheFirstCellToTheLast) {
    MyScrollView* view = MakeStrip(5);  // 1140 long in a 600 view: range +-270
    // The content is 5 * 200 + 4 * 20 + 2 * 30 = 1140 long, and (1140 - 600) / 2 = 270.
    ASSERT_FLOAT_EQ(view->limitContentPosition.x, 270);
    // The result is (270 - x) / 540, so 135 gives 0.25. Positions beyond the range, such as 400,
    // are held to 0 or 1.
    const std::pair<float, float> cases[] = {{270, 0},     {0, 0.5f}, {-270, 1},
                                             {135, 0.25f}, {400, 0},  {-400, 1}};
    for (auto [content, normalized] : cases) {
        Place(view, content);
        EXPECT_FLOAT_EQ(view->NormalizedPosition(), normalized) << content;
    }
    view->SetNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(At(view), 135);
    // Clamped to 1 first, so the content goes to the far end and no further.
    view->SetNormalizedPosition(2);
    EXPECT_FLOAT_EQ(At(view), -270);

    MyScrollView* snap = MakeStrip(5, true);
    Place(snap, 100);
    snap->SetNormalizedPosition(0);
    EXPECT_FLOAT_EQ(At(snap), 100) << "a snapping strip is placed by stage only";
}

TEST_F(MyScrollViewTest, DragMovesTheContentAlongTheAxisBehindTheFinger) {
    MyScrollView* view = MakeStrip(5);
    StepFrames(1);
    // 100 to the left, and 80 up that a horizontal strip ignores.
    Drag(kCentre, kCentre + Vec2{-100, 80}, 5);
    EXPECT_LT(At(view), -20);
    EXPECT_GT(At(view), -100) << "the content is damped behind the finger";
    EXPECT_FLOAT_EQ(view->content->localPosition().y, 0);
    EXPECT_GE(scrolls, 4);
    Settle(view);
    // The glide after release must not leave the strip beyond the end of its range.
    EXPECT_GE(At(view), -270);
}

TEST_F(MyScrollViewTest, AFlickGlidesOnAfterTheFingerLiftsAndComesToRest) {
    // Indexed by the flag: 0 for a plain release, 1 for a flick.
    float glide[2];
    for (bool flick : {false, true}) {
        MyScrollView* view = MakeStrip(5);
        StepFrames(1);
        Drag(kCentre, kCentre + Vec2{-100, 0}, 5, flick);
        float released = At(view);
        EXPECT_TRUE(view->isScrolling && view->isInertia);
        Settle(view);
        // The content travels left, towards smaller x, so gliding on in that direction gives a
        // positive number.
        glide[flick] = released - At(view);
        EXPECT_GE(glide[flick], 0) << "it glides on the way it went";
        // Both strips lie under the same finger position, so the first is removed, and a frame
        // passes, before the next is made.
        engine::Destroy(view->node());
        StepFrames(1);
    }
    EXPECT_GT(glide[true], glide[false] + 20);
}

TEST_F(MyScrollViewTest, ContentDraggedPastItsRangeIsPulledBackToTheEnd) {
    MyScrollView* view = MakeStrip(5);
    StepFrames(1);
    // Far enough to leave the range of 270 even though the content lags behind the finger.
    Drag(kCentre, kCentre + Vec2{900, 0}, 10);
    ASSERT_GT(At(view), 270);
    float stretched = At(view);
    StepFrames(2);
    EXPECT_FALSE(view->isScrolling) << "out of range, the fling stops at once";
    // Taken once the fling is over, so whatever is added later would come from the pull back.
    int scrollsBefore = scrolls;
    StepFrames(3);
    EXPECT_LT(At(view), stretched);
    // Still outside after three frames: the content is drawn back gradually, not set to the end in
    // one jump.
    EXPECT_GT(At(view), 270);
    StepFrames(120);
    EXPECT_NEAR(At(view), 270, 0.1f);
    EXPECT_EQ(scrolls, scrollsBefore) << "the pull back is not a scroll";
}

TEST_F(MyScrollViewTest, AStripShorterThanItsViewGoesBackToItsStart) {
    MyScrollView* view = MakeStrip(2);  // 480 long in a 600 view
    // The same formula gives (480 - 600) / 2 = -60, negative because the content is the shorter
    // one. Centred there, its left end is at -60 - 240 = -300, just where the view begins.
    ASSERT_FLOAT_EQ(view->limitContentPosition.x, -60);
    Drag(kCentre, kCentre + Vec2{150, 0}, 5);
    StepFrames(180);
    EXPECT_NEAR(At(view), -60, 0.1f) << "the first cell sits at the view's left end";
}

TEST_F(MyScrollViewTest, SnapStripSettlesOnTheStageAFlickEndsNearest) {
    MyScrollView* view = MakeStrip(5, true);
    StepFrames(120);
    EXPECT_NEAR(At(view), 440, 0.1f) << "stage 0 is centred at first";
    // Being pulled to the first stage at the start is not a change of stage, so it is not
    // reported.
    EXPECT_TRUE(stages.empty());
    EXPECT_GT(scrolls, 0) << "the pull to a stage is a scroll";

    // Less than half a cell: the fling ends over the same stage, which is not news.
    Drag(kCentre, kCentre + Vec2{-60, 0}, 4);
    Settle(view);
    EXPECT_TRUE(stages.empty());
    StepFrames(120);
    EXPECT_NEAR(At(view), 440, 0.1f);

    float atChange = 0;
    // Replaces the fixture's handler to note where the content stands at the moment of the change;
    // afterwards the pull moves it on to the stage.
    view->OnStageChange = [&](int stage) {
        stages.push_back(stage);
        atChange = At(view);
    };
    Drag(kCentre, kCentre + Vec2{-300, 0}, 6, true);
    Settle(view);
    ASSERT_EQ(stages.size(), 1u);
    int stage = stages[0];
    EXPECT_GT(stage, 0);
    // Rests are 220 apart, so the nearest one is less than 110 away unless the content stops
    // exactly between two cells.
    EXPECT_LT(std::abs(view->listPosition[size_t(stage)].x - atChange), kStep / 2)
        << "the stage is the cell under the centre when the fling ends";
    StepFrames(120);
    EXPECT_NEAR(At(view), view->listPosition[size_t(stage)].x, 0.1f);
    EXPECT_NEAR(Closeness(view, stage), 1, 0.001f);
}

// What the driver's `idle` waits for: the fling's end is not yet rest, the pull to the stage is.
TEST_F(MyScrollViewTest, ItMovesUntilItRestsOnItsStageAndNotAFrameLonger) {
    MyScrollView* view = MakeStrip(5, true);
    // Lets the first pull to stage 0 finish, so that the movement measured below comes from the
    // drag.
    StepFrames(120);
    EXPECT_FALSE(view->Moving());
    Drag(kCentre, kCentre + Vec2{-300, 0}, 6, true);
    EXPECT_TRUE(view->Moving());
    bool pulledAfterTheFling = false;
    for (int i = 0; i < 600 && view->Moving(); ++i) {
        StepFrames(1);
        // Becomes true in a frame where the fling is over but the strip still moves, which shows
        // that Moving() covers the pull as well.
        pulledAfterTheFling |= !view->isScrolling && view->Moving();
    }
    ASSERT_FALSE(view->Moving());
    EXPECT_TRUE(pulledAfterTheFling);
    const float rest = At(view);
    StepFrames(60);
    // Compared exactly: once Moving() is false, the content may not creep on by even a fraction.
    EXPECT_EQ(At(view), rest);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_NEAR(rest, view->listPosition[size_t(stages[0])].x, 0.1f);
}

TEST_F(MyScrollViewTest, StagesMoveByCallAndByTappingACell) {
    MyScrollView* view = MakeStrip(5, true);
    view->LefpToStage(3);
    // Asking for the current stage again is no change, so just one 3 is recorded. The list is
    // checked without stepping a frame, so the news has to come from within the call.
    view->LefpToStage(3);
    EXPECT_EQ(stages, std::vector<int>{3});
    view->NextStage();
    view->NextStage();  // at the end: clamped, no news
    view->PreviousStage();
    EXPECT_EQ(stages, (std::vector<int>{3, 4, 3}));
    view->LefpToStage(9);  // no such stage: logged, nothing happens
    // The refused 9 must leave the index as it was, not clamp it to the last stage.
    EXPECT_EQ(view->curIndex, 3);
    StepFrames(120);
    EXPECT_NEAR(At(view), -220, 0.1f);

    // Cell 2 lies one cell to the left of the centre now.
    Tap(kCentre + Vec2{-kStep, 0});
    // With stage 3 centred the content stands at -220, so cell 2, whose own position is 0, appears
    // 220 to the left, right under the tap.
    EXPECT_EQ(stages.back(), 2);
    // From 2 down to 1 and 0; the extra call after the loop adds nothing to the list.
    for (int i = 0; i < 2; ++i) view->PreviousStage();
    view->PreviousStage();  // at the start: clamped, no news
    EXPECT_EQ(stages, (std::vector<int>{3, 4, 3, 2, 1, 0}));
}
