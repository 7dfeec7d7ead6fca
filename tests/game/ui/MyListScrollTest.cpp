/*
 * Checks a list that lays out one view per item, fills each through a callback, and animates
 * removals. InitData builds the views and sizes the content; Recycle takes an item out of count
 * and views at once, then shrinks its node while later items slide into the gap; the content gets
 * its new size when the shrinking ends. The list's callback is set while a removal is running and
 * empty otherwise, so the tests read it to see whether one is pending. Frames are stepped by hand
 * to catch the stages between.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>
#include "ScrollUiFixture.h"
#include "engine/core/Log.h"
#include "game/ui/MyListScroll.h"

using engine::Node;
using engine::Vec2;
using Vexbrook::MyListScroll;

namespace {
const nlohmann::json kItem = {{"name", "Item"}, {"rect", {{"size", {300, 100}}}}};
}

// A list whose content holds 300 x 100 items, 20 from the top and the bottom (or 15 and 25 from
// the sides, as a row).
class MyListScrollTest : public scroll_test::ScrollUiTest {
protected:
    // The Viewport and Content nodes are made before the list component is added. The content
    // starts with no height, so any height seen later comes from the list.
    MyListScroll* MakeList(int count, Vexbrook::Direction direction = Vexbrook::Direction::Vertical) {
        Node* listNode = MakeRect(canvas, "List", {400, 500});
        MakeRect(MakeRect(listNode, "Viewport", {400, 500}), "Content", {400, 0});
        auto* list = listNode->AddComponent<MyListScroll>();
        list->Direction = direction;
        list->TopPadding = list->BotPadding = 20;
        list->LeftPadding = 15;
        list->RightPadding = 25;
        list->InitData(count, kItem, [this](int i, Node* view) {
            // Records the position at the moment of the call, which shows whether the item was
            // placed before it was filled.
            filled.push_back({i, view->anchoredPosition()});
        });
        return list;
    }
    static std::vector<float> Ys(const MyListScroll* list) {
        std::vector<float> ys;
        for (Node* v : list->views) ys.push_back(v->anchoredPosition().y);
        return ys;
    }

    std::vector<std::pair<int, Vec2>> filled;  // the index and where the item was when filled
};

TEST_F(MyListScrollTest, AColumnStacksItsItemsDownFromTheTopPadding) {
    MyListScroll* list = MakeList(3);
    // Paddings and items add up to 20 + 3 * 100 + 20 = 340.
    EXPECT_EQ(list->content->rectSize(), (Vec2{400, 340}));
    EXPECT_EQ(Ys(list), (std::vector<float>{-20, -120, -220}));
    ASSERT_EQ(filled.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(filled[size_t(i)].first, i);
        EXPECT_FLOAT_EQ(filled[size_t(i)].second.y, -20 - 100.f * float(i)) << "placed before it is filled";
    }
}

TEST_F(MyListScrollTest, ARowLinesItsItemsUpFromTheLeftPadding) {
    MyListScroll* list = MakeList(3, Vexbrook::Direction::Horizontal);
    EXPECT_FLOAT_EQ(list->content->rectSize().x, 15 + 900 + 25);
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 0) << "the other side is left alone";
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(list->views[size_t(i)]->anchoredPosition().x, 15 + 300.f * float(i));
}

TEST_F(MyListScrollTest, RemovingAnItemShrinksItAsTheOthersSlideUpThenTheContentShrinks) {
    MyListScroll* list = MakeList(3);
    // The node is kept by pointer because Recycle drops it from views at once, and index 0 then
    // means the next item.
    Node* removed = list->views[0];
    list->Recycle(0);
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->views.size(), 2u);
    EXPECT_FLOAT_EQ(removed->localScale().y, 0.95f) << "the first step comes at once";
    // The items were at -120 and -220 and are bound for -20 and -120; the first step of 10 is
    // taken inside Recycle.
    EXPECT_EQ(Ys(list), (std::vector<float>{-110, -210})) << "at most 10 a frame";

    // With the step already taken this makes ten, 10 * 10 = 100, the full height of the gap. The
    // item is at half its size by then, so it is still active.
    StepFrames(9);
    EXPECT_EQ(Ys(list), (std::vector<float>{-20, -120}));
    EXPECT_TRUE(removed->activeSelf());
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 340) << "the content keeps its size while the item shrinks";

    StepFrames(10);  // twenty frames of 0.05
    EXPECT_FLOAT_EQ(removed->localScale().y, 0);
    EXPECT_FALSE(removed->activeSelf());
    // One item of 100 less: 340 - 100.
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 240);
    EXPECT_FALSE(list->callback);
}

TEST_F(MyListScrollTest, RemovingTheLastItemMovesNoOther) {
    MyListScroll* list = MakeList(3);
    Node* removed = list->views[2];
    list->Recycle(2);
    StepFrames(20);
    EXPECT_EQ(Ys(list), (std::vector<float>{-20, -120}));
    EXPECT_FALSE(removed->activeSelf());
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 240);
}

TEST_F(MyListScrollTest, ASecondRemovalFinishesTheFirstAtOnce) {
    MyListScroll* list = MakeList(3);
    Node* first = list->views[0];
    Node* second = list->views[1];
    list->Recycle(0);
    StepFrames(3);
    // After the first removal index 0 is the former second item, so this takes out a different
    // node while the first is still shrinking.
    list->Recycle(0);
    EXPECT_FALSE(first->activeSelf()) << "the first removal is finished, not left half shrunk";
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 240);
    StepFrames(30);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FLOAT_EQ(list->content->rectSize().y, 140);
    EXPECT_EQ(Ys(list), std::vector<float>{-20});
    // Removed nodes may still be children of the content, so it is their active state that counts,
    // not the number of children.
    for (int i = 0; i < list->content->childCount(); ++i) {
        Node* child = list->content->child(i);
        EXPECT_EQ(child->activeSelf(), child == list->views[0]) << "only the live item shows";
    }
}

TEST_F(MyListScrollTest, ClearDataTakesEveryViewAwayAndGoesBackToTheTop) {
    MyListScroll* list = MakeList(3);
    // Leaves a removal half done, so ClearData has to drop the pending callback as well as the
    // views.
    list->Recycle(1);
    list->content->setAnchoredPosition({0, 75});
    list->ClearData();
    EXPECT_EQ(list->count, 0);
    EXPECT_TRUE(list->views.empty());
    EXPECT_FALSE(list->callback);
    EXPECT_EQ(list->content->anchoredPosition(), (Vec2{0, 0}));
    // Destroyed nodes leave the tree when the frame is stepped, so the children are counted after
    // it.
    StepFrames(1);
    EXPECT_EQ(list->content->childCount(), 0);
}

TEST_F(MyListScrollTest, BadRequestsAreLoggedAndChangeNothing) {
    MyListScroll* list = MakeList(2);
    engine::Log::TakeLines();
    // With two items the valid indexes are 0 and 1, so this is the first one past the end.
    list->Recycle(2);
    list->Recycle(-1);
    EXPECT_EQ(list->count, 2);
    list->InitData(2, std::string("Item/NoSuchItem"), nullptr);
    EXPECT_EQ(list->count, 2) << "a missing template builds nothing";
    EXPECT_GE(engine::Log::TakeLines().size(), 3u);
}
