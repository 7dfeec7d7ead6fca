/*
 * Draws UI images on a canvas and reads pixels back to check how stretched, filled, sliced and
 * aspect-keeping images look, then checks the fill and aspect geometry without drawing. The
 * fixture makes the canvas and Place puts an image of a given size at its centre. A drawing test
 * sets the image's fields, steps a frame, draws, and samples points given as offsets from the
 * centre, with y pointing up. Samples lie close to either side of an expected edge, so an edge in
 * the wrong place changes a colour.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiSprites.h"

using namespace engine;
using ui_test::NearColor;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};
constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

// Half the cross product of two edges. The absolute value makes the winding irrelevant, so
// triangles of either direction add up instead of cancelling.
float TriangleArea(const ImageGeometry::Vertex* v) {
    Vec2 a = v[1].local - v[0].local, b = v[2].local - v[0].local;
    return std::abs(a.x * b.y - a.y * b.x) / 2;
}
}  // namespace

class ImageTest : public UiTest {
protected:
    ImageTest() { canvas = MakeCanvas(); }
    // A null sprite name leaves the image without a sprite, and it then draws as flat white.
    Image* Place(const char* sprite, Vec2 size) {
        Image* image = MakeImage(canvas->node(), "image", {0, 0}, size);
        if (sprite) image->sprite = UiSprites::Load(sprite);
        return image;
    }
    Color background() const { return Camera().backgroundColor; }
    Canvas* canvas;
};

TEST_F(ImageTest, SimpleImageStretchesItsSpriteOverTheRectangle) {
    Place("test-ui/split", {400, 200});
    StepFrames(1);
    DrawFrame();
    // The image spans -200 to 200 across, and the sprite's red and blue halves meet at 0. The last
    // sample, at 210, is 10 units outside the right edge.
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{-190, -90}), kRed));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{-10, 90}), kRed));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{10, 0}), kBlue));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{210, 0}), background()));
}

TEST_F(ImageTest, FilledImageShowsItsShare) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        Vec2 shown, hidden;  // canvas offsets from the centre
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, {-150, 0}, {-50, 0}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, {150, 0}, {50, 0}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, {0, -150}, {0, -50}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, {0, 150}, {0, 50}},
        // A quarter, clockwise from the bottom: the lower left quarter.
        {"radial from the bottom", Image::FillMethod::Radial360, 0, {-100, -100}, {100, -100}},
        {"radial from the top", Image::FillMethod::Radial360, 2, {100, 100}, {-100, 100}},
    };
    // With no sprite the filled part is plain white against the background. The image spans -200
    // to 200 both ways, so a quarter from the left covers -200 to -100: -150 is inside and -50 is
    // outside.
    Image* image = Place(nullptr, {400, 400});
    image->type = Image::Type::Filled;
    image->fillAmount = 0.25f;
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill fields change between draws with no frame stepped, so DrawFrame itself has to
        // pick up the new values.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        DrawFrame();
        EXPECT_TRUE(NearColor(PixelAt(kCentre + c.shown), kWhite));
        EXPECT_TRUE(NearColor(PixelAt(kCentre + c.hidden), background()));
    }
}

TEST_F(ImageTest, FilledImageCutsItsSpriteRatherThanSquashingIt) {
    Image* image = Place("test-ui/split", {400, 200});
    image->type = Image::Type::Filled;
    image->fillOrigin = 1;  // from the right: only the blue half shows at half fill
    image->fillAmount = 0.5f;
    StepFrames(1);
    DrawFrame();
    // At half fill the image covers 0 to 200. Cutting leaves the blue half where it was, so 10 is
    // blue; squashing the whole sprite into that space would put red there.
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{10, 0}), kBlue));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{190, 0}), kBlue));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{-10, 0}), background()));
}

TEST_F(ImageTest, SlicedImageKeepsItsBordersAtTheirSize) {
    Image* image = Place("test-ui/frame", {400, 300});
    image->type = Image::Type::Sliced;
    StepFrames(1);
    DrawFrame();
    // The sprite's 20-pixel border stays 20 canvas units wide however large the image.
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{-190, 0}), kRed));
    // The left edge is at -200 and the border ends at -180, so -190 and -170 straddle its inner
    // side. Vertically the top is at 150 and the border ends at 130, between the samples at 140
    // and 120.
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{-170, 0}), kWhite));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{0, 140}), kRed));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{0, 120}), kWhite));
}

TEST_F(ImageTest, PreserveAspectAndNativeSizeFollowTheSprite) {
    Image* image = Place("test-ui/tall", {400, 400});
    image->preserveAspect = true;
    StepFrames(1);
    DrawFrame();
    // The sprite is 50 x 100, so in a 400 x 400 square it fits as 200 x 400 and spans -100 to 100
    // across. The samples at 90 and 110 sit on either side of that edge.
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{90, 190}), kGreen));
    EXPECT_TRUE(NearColor(PixelAt(kCentre + Vec2{110, 0}), background()));

    image->SetNativeSize();
    EXPECT_EQ(image->node()->rectSize(), (Vec2{50, 100}));
}

TEST(ImageGeometryTest, RadialFillSweepsItsShareOfTheTurn) {
    const Rect rect{0, 0, 200, 100};
    // The sweep is by angle: each eighth of a turn covers an eighth of the rectangle.
    for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.625f, 1.f}) {
        // The arguments after the two rectangles are the origin (3 is the left), the clockwise
        // flag and the share of the turn.
        auto v = ImageGeometry::RadialFill(rect, {0, 0, 64, 32}, 3, false, amount);
        ASSERT_EQ(v.size() % 3, 0u);
        float area = 0;
        // The vertices form a plain triangle list, three to a triangle with none shared, which is
        // why the size must divide by three before this loop indexes them.
        for (size_t i = 0; i < v.size(); i += 3) area += TriangleArea(&v[i]);
        // The rectangle covers 20000, so an eighth must cover 2500. A true 45 degree sweep in this
        // 2:1 shape would cover 3750, so the angle has to be stretched along with the rectangle.
        EXPECT_NEAR(area, amount * rect.w * rect.h, 0.5f) << amount;
        for (auto& vertex : v) {  // texture coordinates follow the positions
            EXPECT_NEAR(vertex.src.x, vertex.local.x * 64 / 200, 1e-3f);
            // Positions run upwards and texture rows run downwards, hence the flip: local y 100
            // maps to source y 0, and local y 0 to 32.
            EXPECT_NEAR(vertex.src.y, (100 - vertex.local.y) * 32 / 100, 1e-3f);
        }
    }
    // From the left, counter-clockwise, a tenth of a turn ends 36 degrees below the left edge.
    auto v = ImageGeometry::RadialFill({0, 0, 1, 1}, {0, 0, 1, 1}, 3, false, 0.1f);
    // The last vertex lies on the edge where the sweep ends, so its direction from the centre
    // gives the end angle. A unit square is used because there the stretched angle equals the real
    // one. The left is -180 degrees, and 36 further is -144.
    Vec2 end = v.back().local - Vec2{0.5f, 0.5f};
    EXPECT_NEAR(std::atan2(end.y, end.x) * 180 / 3.14159265f, -180 + 36, 0.01f);
}

TEST(ImageGeometryTest, PreserveAspectFitsInsideAndSitsByThePivot) {
    // The arguments are the rectangle, the pivot and the width divided by the height. Here 400 x
    // 100 at ratio 2 gives 200 x 100, and the spare 200 is split by the pivot: 0.5 gives x 100, 0
    // gives x 0. In the last case the spare 300 is vertical, and pivot y 1 puts it wholly below
    // the result.
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 400, 100}, {0.5f, 0.5f}, 2), (Rect{100, 0, 200, 100}));
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 400, 100}, {0, 0}, 2), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 100, 400}, {0.5f, 1}, 1), (Rect{0, 300, 100, 100}));
}
