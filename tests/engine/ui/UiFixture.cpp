/*
 * Builds canvases, rectangles, images and buttons under the scene root, plays pointer gestures on
 * them and reads back what was drawn. Gestures reach the engine's input as screen points converted
 * from canvas points, with frames stepped between the events. Drawing goes through a software
 * renderer into a memory surface that the first DrawFrame makes and later ones reuse. PixelAt and
 * CountPixels read that surface directly, so DrawFrame has to come before them.
 */
#include "UiFixture.h"

#include <cmath>
#include "engine/render/Texture.h"

using namespace engine;

namespace ui_test {

UiTest::~UiTest() {
    // A test that drew nothing has no renderer. Otherwise its textures go while it still exists,
    // and the surface goes last because the renderer draws into it.
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

Canvas* UiTest::MakeCanvas(int order) {
    Node* n = root()->CreateChild("Canvas" + std::to_string(order));
    auto* c = n->AddComponent<Canvas>();
    c->setSortingOrder(order);
    return c;
}

Node* UiTest::MakeRect(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    Node* n = parent->CreateChild(name);
    n->AddRect().sizeDelta = size;
    n->setAnchoredPosition(pos);
    return n;
}

Image* UiTest::MakeImage(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
    return MakeRect(parent, name, pos, size)->AddComponent<Image>();
}

Button* UiTest::MakeButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
    Node* n = MakeImage(parent, name, pos, size)->node();
    auto* b = n->AddComponent<Button>();
    // The listener keeps the raw pointer, so the counter must outlive the last click.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

void UiTest::Down(Vec2 canvas) {
    engine().input().PointerDown(Canvas::CanvasToScreen(canvas));
}
void UiTest::Move(Vec2 canvas) {
    engine().input().PointerMove(Canvas::CanvasToScreen(canvas));
}
void UiTest::Up(Vec2 canvas) {
    engine().input().PointerUp(Canvas::CanvasToScreen(canvas));
}

void UiTest::Tap(Vec2 canvas) {
    Down(canvas);
    StepFrames(1);
    Up(canvas);
    StepFrames(1);
}

void UiTest::Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Starting at 1 makes the last move land on `to`: 4 steps give 0.25, 0.5, 0.75 and 1. With
        // 0 steps there is no move, only the release at `to`.
        Move(Vec2::Lerp(from, to, float(i) / float(steps)));
        StepFrames(1);
    }
    Up(to);
    StepFrames(1);
}

void UiTest::DrawFrame() {
    Vec2 size = engine().screenSize();
    if (!surface_) {
        // RGBA32 takes 4 bytes a pixel, which the offset in PixelAt relies on.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    RenderContext ctx(renderer_, surface_->w, surface_->h);
    scene_.DrawScene(engine(), ctx);
    SDL_RenderFlush(renderer_);
}

Color UiTest::PixelAt(Vec2 canvas) const {
    Vec2 s = Canvas::CanvasToScreen(canvas);
    // Screen y grows upwards but surface rows run down, so in a surface 1920 high y 0.5 is row
    // 1919. The floor turns -0.5 into -1, which the range check rejects, where a plain cast would
    // give 0.
    int x = int(std::floor(s.x)), y = surface_->h - 1 - int(std::floor(s.y));
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    Uint32 pixel;
    SDL_memcpy(&pixel, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4,
               sizeof pixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

int UiTest::CountPixels(Rect canvas, Color color, float tolerance) const {
    Vec2 lo = Canvas::CanvasToScreen({canvas.x, canvas.y});
    Vec2 hi = Canvas::CanvasToScreen({canvas.x + canvas.w, canvas.y + canvas.h});
    int count = 0;
    // Samples lie half a pixel in: a range from 10 to 13 reads 10.5, 11.5 and 12.5.
    for (float y = lo.y + 0.5f; y < hi.y; y += 1)
        for (float x = lo.x + 0.5f; x < hi.x; x += 1) {
            Color c = PixelAt(Canvas::ScreenToCanvas({x, y}));
            auto near = [tolerance](float a, float b) { return std::abs(a - b) <= tolerance; };
            if (near(c.r, color.r) && near(c.g, color.g) && near(c.b, color.b) && near(c.a, color.a)) ++count;
        }
    return count;
}

::testing::AssertionResult NearColor(Color actual, Color expected, float tolerance) {
    auto near = [tolerance](float a, float b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << ") is not (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

}  // namespace ui_test
