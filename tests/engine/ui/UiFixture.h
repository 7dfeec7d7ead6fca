#pragma once
#include <SDL.h>
#include <string>
#include "engine/core/Node.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace ui_test {

// A fresh headless context with helpers to build widgets in canvas units and to drive the
// pointer in canvas coordinates (origin bottom left, 1080 x 1920).
class UiTest : public testing_support::EngineTest {
protected:
    ~UiTest() override;

    engine::Canvas* MakeCanvas(int order = 0);
    // A child with a centred rectangle: pos from the parent's centre, in canvas units.
    engine::Node* MakeRect(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                           engine::Vec2 size);
    engine::Image* MakeImage(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                             engine::Vec2 size);
    // An image with a button that counts its clicks.
    engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size, int* clicks);

    void Down(engine::Vec2 canvas);
    void Move(engine::Vec2 canvas);
    void Up(engine::Vec2 canvas);
    // Down, a frame, up, a frame.
    void Tap(engine::Vec2 canvas);
    // Down at from, `steps` moves of one frame each to to, up at to.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);

    // Draws the scene into a software surface of the screen size.
    void DrawFrame();
    // The drawn pixel at a canvas point.
    engine::Color PixelAt(engine::Vec2 canvas) const;
    // How many drawn pixels inside a canvas rectangle (lower left x, y, size) are near a colour.
    int CountPixels(engine::Rect canvas, engine::Color color, float tolerance = 0.1f) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    engine::SceneRenderer scene_;
};

// Colours compare to a byte's precision.
::testing::AssertionResult NearColor(engine::Color actual, engine::Color expected,
                                     float tolerance = 2.f / 255.f);

}  // namespace ui_test
