/*
 * Checks where canvas rectangles end up and how canvas, world and screen coordinates relate. The
 * canvas measures 1080 by 1920 units with its origin at the lower left, and is scaled to fill the
 * camera's view whatever the screen size. Layout tests take world corners back into canvas units,
 * so expected values can be worked out by hand. The last test draws a frame and reads pixels to
 * check the order of nested canvases.
 */
#include <gtest/gtest.h>
#include "UiFixture.h"
#include "engine/render/Camera.h"

using namespace engine;
using ui_test::UiTest;

namespace {
// The tolerance of a hundredth of a unit absorbs float rounding on the way through world
// coordinates and back.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The lower left and upper right corners of a node in canvas coordinates.
std::pair<Vec2, Vec2> CanvasCorners(Canvas* canvas, Node* n) {
    // Corners 0 and 2 are opposite each other, which is enough to describe an unrotated rectangle.
    Vec2 c[4];
    n->WorldCorners(c);
    return {canvas->WorldToCanvas(c[0]), canvas->WorldToCanvas(c[2])};
}
}  // namespace

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, RectanglesLayOutByAnchorsPivotAndSizeInCanvasCoordinates) {
    struct Case {
        const char* what;
        // In order: lower and upper anchor as fractions of the parent, pivot, size added to the
        // span between the anchors, and offset of the pivot from them.
        RectTransform rect;
        Vec2 lowerLeft, upperRight;
    };
    // Top right corner: the anchor is at {1080, 1920}, the offset moves the pivot to {1070, 1900},
    // and the size reaches back to {970, 1850}. With margins: the span of 1080 by 1920 shrinks by
    // 40 and 100, split evenly by the centred pivot, which leaves 20 to 1060 and 50 to 1870.
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}}, {440, 910}, {640, 1010}},
        {"top right corner, pivot at its corner",
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}},
         {970, 1850},
         {1070, 1900}},
        {"bottom left, pivot at its centre",
         {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50}},
         {0, 0},
         {100, 100}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}},
         {20, 50},
         {1060, 1870}},
        {"stretched across the top, moved down",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -100}},
         {0, 1620},
         {1080, 1820}},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Node* n = canvas->node()->CreateChild(c.what);
        n->AddRect() = c.rect;
        auto [ll, ur] = CanvasCorners(canvas, n);
        SCOPED_TRACE(c.what);
        ExpectNear(ll, c.lowerLeft);
        ExpectNear(ur, c.upperRight);
    }
}

TEST_F(CanvasTest, NestedRectanglesFollowTheirParentsRectangle) {
    Canvas* canvas = MakeCanvas();
    // Centred at {540 + 100, 960 + 200}, so it reaches from {440, 1010} to {840, 1310}.
    Node* panel = MakeRect(canvas->node(), "panel", {100, 200}, {400, 300});
    Node* child = panel->CreateChild("child");
    // Stretched along the panel's bottom edge: 400 - 20 = 380 wide, 40 high and raised by 10.
    child->AddRect() = {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 40}, {0, 10}};
    auto [ll, ur] = CanvasCorners(canvas, child);
    ExpectNear(ll, {440 + 10, 1010 + 10});
    ExpectNear(ur, {840 - 10, 1010 + 50});
}

TEST_F(CanvasTest, CoversTheCameraViewAndFollowsIt) {
    Canvas* canvas = MakeCanvas();
    StepFrames(1);
    // No camera: the default view of size 5 at the origin.
    Vec2 c[4];
    canvas->node()->WorldCorners(c);
    // The size is half the view's height. Half the width follows from the 9:16 screen: 5 * 9 / 16
    // = 2.8125.
    ExpectNear(c[0], {-5 * 9 / 16.f, -5});
    ExpectNear(c[2], {5 * 9 / 16.f, 5});

    auto* cam = root()->CreateChild("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->node()->setLocalPosition({3, -2, -10});
    // The canvas fits itself to the camera during a frame, so its corners are read after one.
    StepFrames(1);
    canvas->node()->WorldCorners(c);
    ExpectNear(c[0], {3 - 8 * 9 / 16.f, -10});
    ExpectNear(c[2], {3 + 8 * 9 / 16.f, 6});
    // A view of size 8 is 16 world units high and the canvas spreads 1920 units over it.
    EXPECT_NEAR(canvas->node()->lossyScale().x, 16.f / 1920.f, 1e-6f);

    // A widget's world position is where the camera shows it on screen.
    Node* counter = MakeRect(canvas->node(), "counter", {300, 800}, {10, 10});
    Vec2 screen = cam->WorldToScreenPoint(counter->position());
    ExpectNear(Canvas::ScreenToCanvas(screen), {540 + 300, 960 + 800});
}

TEST_F(CanvasTest, ScreenAndCanvasCoordinatesConvertBothWays) {
    ExpectNear(Canvas::CanvasToScreen({0, 0}), {0, 0});
    // The screen starts at 540 by 960, half the canvas in each direction.
    ExpectNear(Canvas::CanvasToScreen({1080, 1920}), {540, 960});
    // Now a canvas unit is 720 / 1080 = 2/3 of a pixel, so 540 becomes 360 and 480 becomes 320.
    // The conversion must use the current size, not the one from the start.
    engine().setScreenSize({720, 1280});
    ExpectNear(Canvas::CanvasToScreen({540, 480}), {360, 320});
    ExpectNear(Canvas::ScreenToCanvas(Canvas::CanvasToScreen({123, 456})), {123, 456});
}

TEST_F(CanvasTest, NestedCanvasWithItsOwnSortingDrawsOnceAtItsOrder) {
    Canvas* back = MakeCanvas(0);
    Canvas* front = MakeCanvas(5);
    MakeImage(front->node(), "white", {0, 0}, {400, 400});
    // Nested under the back canvas but sorted above the front one: on top, and drawn once
    // (half-transparent, a second pass would show).
    Node* popup = MakeRect(back->node(), "popup", {0, 0}, {600, 100});
    auto* own = popup->AddComponent<Canvas>();
    // Needed for the order below to lift the popup out of its parent's place in the drawing order.
    own->overrideSorting = true;
    own->setSortingOrder(10);
    MakeImage(popup, "red", {0, 0}, {600, 100})->setColor({1, 0, 0, 0.5f});
    // A nested canvas without its own sorting is drawn by its parent, under the front canvas.
    Node* plain = MakeRect(back->node(), "plain", {150, 150}, {50, 50});
    plain->AddComponent<Canvas>();
    MakeImage(plain, "green", {0, 0}, {50, 50})->setColor({0, 1, 0, 1});
    StepFrames(1);
    DrawFrame();
    Color background = Camera().backgroundColor;
    // Half red over white gives 0.5 for green and blue. Drawn twice it would be 0.25.
    EXPECT_TRUE(ui_test::NearColor(PixelAt({540, 960}), {1, 0.5f, 0.5f, 1}));
    // 250 to the side is beyond the white image, which ends at 200, but within the popup, which
    // ends at 300.
    EXPECT_TRUE(ui_test::NearColor(PixelAt({540 + 250, 960}), Color::Lerp(background, {1, 0, 0, 1}, 0.5f)));
    // The green square lies here, above the popup's strip, and must be hidden by the white image
    // of the front canvas.
    EXPECT_TRUE(ui_test::NearColor(PixelAt({540 + 150, 960 + 150}), {1, 1, 1, 1}));
}
