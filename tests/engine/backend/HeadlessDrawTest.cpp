/*
 * Draws small scenes with the headless backend and checks single pixels of the picture. A test
 * puts sprites, a trail or a Scripted drawable under the root, calls Draw, then compares colours
 * read by Pixel, in screen pixels with y down, or by At, in world units with y up. Many tests
 * change the scene and draw it again, which also shows that nothing of the earlier picture stays
 * behind. The pixel numbers rest on the camera the fixture creates, so a test that moves, zooms or
 * removes it has to work with Pixel instead of At.
 */
#include <gtest/gtest.h>
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

namespace {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A drawable that runs a piece of drawing code: clips and alpha as a UI canvas uses them.
class Scripted : public engine::Component, public engine::Drawable {
public:
    // Must be set before the first Draw, since calling an empty std::function throws.
    std::function<void(engine::RenderContext&)> draw;
    // Above the orders 0 to 2 that the sprites here use, so scripted drawing comes after them.
    int sortingOrder() const override { return 100; }
    void Draw(engine::RenderContext& ctx) override { draw(ctx); }
};

// 540x960 screen, camera of size 5 at the origin on black: 96 pixels per unit, the world
// origin at pixel (270, 480).
class HeadlessDrawTest : public testing_support::EngineTest {
protected:
    HeadlessDrawTest() {
        backend_.Open(engine());
        camera_ = root()->CreateChild("Camera")->AddComponent<engine::Camera>();
        camera_->backgroundColor = {0, 0, 0, 1};
    }
    engine::SpriteRenderer* Sprite(const char* path, Vec3 at, Color color = Color::White(), int order = 0) {
        // The path doubles as the node's name; the node owns the renderer, so the returned pointer
        // is only borrowed.
        auto* r = root()->CreateChild(path)->AddComponent<engine::SpriteRenderer>();
        r->node()->setLocalPosition(at);
        r->sprite = engine::Resources::LoadSprite(path);
        r->setColor(color);
        r->setSortingOrder(order);
        return r;
    }
    void Draw() { ASSERT_TRUE(backend_.Draw()); }
    Color Pixel(int x, int y) const { return backend_.frame().PixelAt(x, y); }
    // World y grows upwards and pixel rows downwards, hence the minus: world (1, 2) is pixel (366,
    // 288).
    Color At(Vec2 world) const { return Pixel(int(270 + world.x * 96), int(480 - world.y * 96)); }

    engine::HeadlessBackend backend_;
    engine::Camera* camera_;
};

// Compares red, green and blue only. Three levels out of 255 leave room for rounding when colours
// are blended in bytes.
void ExpectColor(Color actual, Color expected, const char* where) {
    SCOPED_TRACE(where);
    const float tolerance = 3 / 255.f;
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST_F(HeadlessDrawTest, SpriteLandsOnTheExpectedPixels) {
    Sprite("test/square", {1, 2, 0});  // one unit: pixels 318..413 by 240..335
    Draw();
    ExpectColor(Pixel(366, 288), kWhite, "centre");
    ExpectColor(Pixel(320, 242), kWhite, "top left inside");
    ExpectColor(Pixel(411, 333), kWhite, "bottom right inside");
    ExpectColor(Pixel(315, 288), kBlack, "left outside");
    ExpectColor(Pixel(366, 338), kBlack, "below outside");

    camera_->node()->setLocalPosition({1, 2, -10});
    camera_->orthographicSize = 2.5f;  // twice the zoom: the square spans 192 pixels
    Draw();
    ExpectColor(Pixel(270, 480), kWhite, "centred under the camera");
    // At 192 pixels per unit half the square is 96 pixels, so 90 is still inside and 100 is
    // outside.
    ExpectColor(Pixel(270 - 90, 480 + 90), kWhite, "zoomed corner");
    ExpectColor(Pixel(270 - 100, 480), kBlack, "zoomed outside");
}

TEST_F(HeadlessDrawTest, DefaultCameraWhenTheSceneHasNone) {
    engine::Destroy(camera_->node());
    // Lets a frame pass so that the destroyed camera is gone when the picture is drawn.
    StepFrames(1);
    Sprite("test/square", {0, 0, 0});
    Draw();
    ExpectColor(Pixel(270, 480), kWhite, "origin at the centre");
    ExpectColor(Pixel(270 + 60, 480), Color{0.1f, 0.1f, 0.12f}, "default background");
}

TEST_F(HeadlessDrawTest, SortingOrderDecidesOverlapAndTiesKeepSceneOrder) {
    Sprite("test/square", {0, 0, 0}, kRed, 2);
    Sprite("test/square", {0.5f, 0, 0}, kBlue, 1);
    Sprite("test/square", {-0.5f, 0, 0}, Color{0, 1, 0, 1}, 2);  // same order, later in the scene
    engine::Node* survivor = root()->CreateChild("Survivor");
    engine().DontDestroyOnLoad(survivor);
    auto* top = survivor->AddComponent<engine::SpriteRenderer>();
    top->sprite = engine::Resources::LoadSprite("test/square");
    top->setSortingOrder(2);
    survivor->setLocalPosition({0, 1, 0});
    top->setColor(kWhite);
    Draw();
    // Red covers x from -0.5 to 0.5 and blue from 0 to 1, so both reach 0.25. Red was added first
    // and wins by its order alone. Green covers -1 to 0 and meets red at -0.25, where their orders
    // are equal.
    ExpectColor(At({0.25f, 0}), kRed, "higher order over lower");
    ExpectColor(At({-0.25f, 0}), Color{0, 1, 0, 1}, "tie: later in the scene on top");
    ExpectColor(At({0, 0.6f}), kWhite, "tie: survivors after the scene");
    ExpectColor(At({0.8f, 0}), kBlue, "lower order where alone");
}

TEST_F(HeadlessDrawTest, InactiveAndDisabledDrawNothing) {
    Sprite("test/square", {0, 0, 0})->setEnabled(false);
    Sprite("test/square", {2, 0, 0})->node()->SetActive(false);
    engine::Node* parent = root()->CreateChild("Hidden");
    auto* child = Sprite("test/square", {-2, 0, 0});
    child->node()->SetParent(parent, true);
    // The child itself stays active and enabled; only its parent hides it.
    parent->SetActive(false);
    Draw();
    for (Vec2 p : {Vec2{0, 0}, Vec2{2, 0}, Vec2{-2, 0}}) ExpectColor(At(p), kBlack, "hidden");
}

TEST_F(HeadlessDrawTest, TintAlphaAndAdditiveBlending) {
    Sprite("test/square", {-1.5f, 0, 0}, Color{1, 0.5f, 0, 1});
    Sprite("test/square", {0, 0, 0}, Color{1, 1, 1, 0.5f});
    Sprite("test/square", {1.5f, 0, 0}, kRed, 0);
    // Order 1 puts the green over the red square at the same place: half green over full red gives
    // (0.5, 0.5, 0).
    auto* glow = Sprite("test/square", {1.5f, 0, 0}, Color{0, 1, 0, 0.5f}, 1);
    auto* faded = root()->CreateChild("Faded")->AddComponent<Scripted>();
    faded->draw = [&](engine::RenderContext& ctx) {
        ctx.PushAlpha(0.5f);
        // The second push multiplies with the first, so white is drawn at 0.25. Every push needs
        // its pop, or the sprite drawn last would be faded too.
        ctx.PushAlpha(0.5f);
        ctx.DrawSprite(*glow->sprite, engine::Affine::TRS({0, 2, 0}, 0, Vec3::One()), kWhite);
        ctx.PopAlpha();
        ctx.PopAlpha();
        ctx.DrawSprite(*glow->sprite, engine::Affine::TRS({0, -2, 0}, 0, Vec3::One()), kWhite);
    };
    glow->material = std::make_shared<engine::Material>("Add", engine::Shader::Glow);
    glow->material->SetFloat("_AlphaThreshold", 0);  // glow off: the plain sprite, half transparent
    Draw();
    ExpectColor(At({-1.5f, 0}), Color{1, 0.5f, 0}, "tint");
    ExpectColor(At({0, 0}), Color{0.5f, 0.5f, 0.5f}, "half alpha over black");
    ExpectColor(At({1.5f, 0}), Color{0.5f, 0.5f, 0}, "alpha over red");
    ExpectColor(At({0, 2}), Color{0.25f, 0.25f, 0.25f}, "nested alpha multiplies");
    ExpectColor(At({0, -2}), kWhite, "alpha popped");

    glow->material->SetFloat("_AlphaThreshold", 3);  // clamped to 1: an additive copy at the sprite's alpha
    Draw();
    // The plain pass leaves (0.5, 0.5, 0); the copy adds green at alpha 0.5 and brings green to 1.
    ExpectColor(At({1.5f, 0}), Color{0.5f, 1, 0}, "additive copy adds");
}

TEST_F(HeadlessDrawTest, SharedMaterialsDriveEverySpriteDrawnWithThem) {
    engine::MaterialPtr dissolve = engine::Resources::LoadMaterial("DissolveMat");
    engine::MaterialPtr glow = engine::Resources::LoadMaterial("SpriteCustom");
    Color grey{0.4f, 0.4f, 0.4f, 1};
    // The sprites hold the same material pointer, so a value set afterwards on that material
    // reaches both.
    for (float x : {-2.f, -1.f}) Sprite("test/square", {x, 0, 0})->material = dissolve;
    for (float x : {1.f, 2.f}) Sprite("test/square", {x, 0, 0}, grey)->material = glow;
    // White dissolved by 0.75 keeps a quarter of its strength over black, which is 0.25.
    dissolve->SetFloat("_Level", 0.75f);
    // The glow adds half of the sprite's own colour: 0.4 + 0.5 * 0.4 = 0.6.
    glow->SetFloat("_AlphaThreshold", 0.5f);
    Draw();
    for (float x : {-2.f, -1.f}) ExpectColor(At({x, 0}), Color{0.25f, 0.25f, 0.25f}, "dissolving");
    for (float x : {1.f, 2.f}) ExpectColor(At({x, 0}), Color{0.6f, 0.6f, 0.6f}, "glowing");
    dissolve->SetFloat("_Level", 1);
    glow->SetFloat("_AlphaThreshold", 0);
    Draw();
    for (float x : {-2.f, -1.f}) ExpectColor(At({x, 0}), kBlack, "dissolved");
    for (float x : {1.f, 2.f}) ExpectColor(At({x, 0}), grey, "glow off");
}

TEST_F(HeadlessDrawTest, SlicedSpriteKeepsItsCornersWhenStretched) {
    // frame: 100 reference pixels, a 20-pixel red border around white; drawn 4 units wide, its
    // border stays 0.2 units (19 pixels) instead of growing to 0.8.
    auto* frame = Sprite("test/frame", {0, 0, 0});
    frame->size = Vec2{4, 4};
    Draw();
    // Four units are 384 pixels, so the sprite starts 192 left of and above the centre. A border
    // stretched along with it would be about 77 pixels wide and would still be red at 30.
    int left = 270 - 192, top = 480 - 192;
    ExpectColor(Pixel(left + 8, top + 8), kRed, "corner");
    ExpectColor(Pixel(left + 8, 480), kRed, "left edge");
    ExpectColor(Pixel(left + 30, top + 30), kWhite, "inside the kept border");
    ExpectColor(Pixel(270, 480), kWhite, "middle");
    ExpectColor(Pixel(left + 384 - 8, top + 384 - 8), kRed, "far corner");
    ExpectColor(Pixel(left - 3, 480), kBlack, "outside");

    // Two borders of 0.2 units need 0.4, so no room is left for the white middle.
    frame->size = Vec2{0.2f, 0.2f};  // smaller than both borders: all border
    Draw();
    ExpectColor(Pixel(270, 480), kRed, "shrunk borders");
}

TEST_F(HeadlessDrawTest, FlipMirrorsAboutThePivot) {
    auto* corner = Sprite("test/corner", {0, 0, 0});  // pivot at its lower left, 2 units wide
    Draw();
    ExpectColor(At({1, 1}), Color{0, 1, 0}, "right of the pivot");
    ExpectColor(At({-1, 1}), kBlack, "nothing left");
    // The sprite moves to the other side of its pivot, from x 0..2 to -2..0, rather than being
    // mirrored in place.
    corner->flipX = true;
    Draw();
    ExpectColor(At({-1, 1}), Color{0, 1, 0}, "flipped left");
    ExpectColor(At({1, 1}), kBlack, "nothing right");
}

TEST_F(HeadlessDrawTest, ClipsNestAndIntersect) {
    auto* clip = root()->CreateChild("Clip")->AddComponent<Scripted>();
    clip->draw = [](engine::RenderContext& ctx) {
        Vec2 outer[4] = {{-2, -2}, {1, -2}, {1, 2}, {-2, 2}};
        Vec2 inner[4] = {{0, -3}, {3, -3}, {3, 3}, {0, 3}};
        Vec2 all[4] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
        // The outer clip spans x from -2 to 1 and the inner one from 0 to 3, so the red fill may
        // only show from 0 to 1.
        ctx.PushClip(outer);
        ctx.PushClip(inner);
        ctx.FillQuad(all, kRed);
        ctx.PopClip();
        // With the inner clip popped, the half transparent blue fills the whole outer clip: over
        // red it gives (0.5, 0, 0.5), over black (0, 0, 0.5).
        ctx.FillQuad(all, Color{0, 0, 1, 0.5f});
        ctx.PopClip();
        // Runs below the outer clip's edge at y = -2, so it shows only if both clips are really
        // gone.
        ctx.DrawLine({-3, -2.5f}, {3, -2.5f}, 0.2f, kWhite);
    };
    Draw();
    ExpectColor(At({0.5f, 0}), Color{0.5f, 0, 0.5f}, "both clips: red, then blue over it");
    ExpectColor(At({-1, 0}), Color{0, 0, 0.5f}, "outer clip only");
    ExpectColor(At({2, 0}), kBlack, "outside the outer clip");
    ExpectColor(At({2.5f, -2.5f}), kWhite, "clip popped");
}

TEST_F(HeadlessDrawTest, TrailLeavesAStripBehindItsNode) {
    engine::Node* mover = root()->CreateChild("Mover");
    auto* trail = mover->AddComponent<engine::TrailRenderer>();
    trail->time = 1;
    trail->startWidth = trail->endWidth = 0.2f;
    trail->startColor = trail->endColor = kWhite;
    for (int i = 0; i <= 20; ++i) {
        mover->setLocalPosition({-2 + 0.2f * i, 0, 0});
        // One frame for each position, so the trail can follow the node along the path from -2 to
        // 2.
        StepFrames(1);
    }
    Draw();
    ExpectColor(At({0, 0}), kWhite, "on the path");
    // The strip reaches 0.1 to either side of the path, so 0.3 is well clear of it.
    ExpectColor(At({0, 0.3f}), kBlack, "beside the path");
    // No frame passes before the next Draw, so the strip has to vanish at once.
    trail->Clear();
    Draw();
    ExpectColor(At({0, 0}), kBlack, "cleared");
}

}  // namespace
