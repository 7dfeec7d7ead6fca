// Shortcuts of the software renderer's drawing must leave exactly the pixels that SDL's own
// drawing of the same quads leaves: each case draws once through the context and once the
// plain way straight through SDL, on the same background, and compares every byte.
#include <SDL.h>
#include <gtest/gtest.h>
#include <random>
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace {
using engine::Color;
using engine::RenderContext;
using engine::Texture;
using engine::Vec2;

// Fills below start anywhere from -20 to 170, so many of them cross an edge of this area or miss
// it altogether.
constexpr int kW = 160, kH = 120;

// A software target over an RGBA surface, filled with a pattern of colours and alphas.
struct Target {
    // The pattern depends on x and y alone, so two new targets start byte for byte alike and a
    // later difference comes from the drawing. It is written straight into the surface, before the
    // renderer has drawn anything.
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                // Colour bytes wrap at 256: at x 100, y 50 the red is 350 - 256 = 94. Alpha stays
                // within 160 to 255 (at x 10, y 10 it is 160 + 100 % 96 = 164), so a blend that
                // mishandles the target's own alpha shows up too.
                p[0] = Uint8(x * 3 + y), p[1] = Uint8(y * 7), p[2] = Uint8(x ^ y),
                p[3] = Uint8(160 + (x * y) % 96);
            }
    }
    ~Target() {
        // The order matters: textures let go of what they hold for this renderer while it still
        // exists, then the renderer goes, and last the surface it draws into.
        Texture::ReleaseRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A context whose world units are target pixels, y up from the bottom edge.
    RenderContext Context() {
        RenderContext ctx(renderer, kW, kH);
        // World (x, y) goes to pixel (x, 120 - y), so (10, 20) lands at (10, 100). ToPixels must
        // keep to the same mapping.
        ctx.setView({1, 0, 0, -1, 0, float(kH)});
        return ctx;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

::testing::AssertionResult SamePixels(const Target& a, const Target& b) {
    // SDL may queue drawing until a flush. Without these calls both surfaces could still hold the
    // bare background and compare equal for nothing.
    SDL_RenderFlush(a.renderer);
    SDL_RenderFlush(b.renderer);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Uint8* p = static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch + x * 4;
            const Uint8* q = static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch + x * 4;
            // Compares red, green, blue and alpha together and stops at the first difference,
            // going row by row from the top.
            if (SDL_memcmp(p, q, 4) != 0)
                return ::testing::AssertionFailure()
                       << "first difference at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1])
                       << " " << int(p[2]) << " " << int(p[3]) << " against " << int(q[0]) << " " << int(q[1])
                       << " " << int(q[2]) << " " << int(q[3]);
        }
    return ::testing::AssertionSuccess();
}

// Target pixels (y down) of world corners under Target::Context's view.
void ToPixels(const Vec2 corners[4], SDL_Vertex out[4], SDL_Color color, const Vec2 uv[4] = nullptr) {
    // A corner at world y 30 becomes pixel y 90. Without uv the texture coordinates are zero,
    // which does for a fill with no texture.
    for (int i = 0; i < 4; ++i)
        out[i] = {{corners[i].x, float(kH) - corners[i].y},
                  color,
                  uv ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{}};
}

// Two triangles that share the diagonal from corner 0 to corner 2, so the corners must run round
// the quad in order.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

TEST(SoftwareDraw, OpaqueRectangleFillsMatchSdlTriangles) {
    // The fixed seed gives the same quads on every run of a build, so a failing quad number can be
    // drawn again.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(-20.f, 170.f), size(0.f, 90.f), frac(0.f, 1.f);
    for (int i = 0; i < 400; ++i) {
        float x = at(random), y = at(random), w = size(random), h = size(random);
        // Only x and w become whole here; y and h keep their fractions, so the left and right
        // edges are tested exactly on pixel borders.
        if (i % 4 == 0) x = std::floor(x), w = std::floor(w);  // whole-pixel edges too
        Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        // The swaps exchange left and right in both rows: the area is the same, but the corners
        // run round it the other way.
        if (i % 3 == 0) {
            std::swap(corners[0], corners[1]);  // mirrored: SDL sees some of these as rectangles itself
            std::swap(corners[2], corners[3]);
        }
        // One quad in five is see-through. As 3, 4 and 5 share no factor, whole edges, mirroring
        // and transparency meet in every combination within 60 quads.
        Color color{frac(random), frac(random), frac(random), i % 5 == 0 ? 0.6f : 1.f};
        SCOPED_TRACE(testing::Message() << "quad " << i << " at " << x << "," << y << " " << w << "x" << h);
        // A fresh pair for each quad, so a mismatch belongs to this quad and not to one drawn
        // earlier.
        Target drawn, plain;
        RenderContext ctx = drawn.Context();
        ctx.FillQuad(corners, color);
        SDL_Vertex v[4];
        // Rounds to the nearest byte: 0.6 gives 153.
        Uint8 a = Uint8(color.a * 255.f + 0.5f);
        ToPixels(
            corners, v,
            {Uint8(color.r * 255.f + 0.5f), Uint8(color.g * 255.f + 0.5f), Uint8(color.b * 255.f + 0.5f), a});
        // A new SDL renderer starts without blending, and the quads with alpha 0.6 would then
        // overwrite the background.
        SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(plain.renderer, nullptr, v, 4, kQuadIndices, 6);
        // Nothing has called Finish, so FillQuad itself must have passed the fill on to SDL by
        // now.
        ASSERT_TRUE(SamePixels(drawn, plain));
    }
}

// A 100×80 picture: a half-clear rim, clear corners, an opaque patterned middle.
std::shared_ptr<Texture> Panel() {
    // The surface is handed over to the texture at the end, and nothing here frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            bool rim = x < 3 || y < 3 || x >= 97 || y >= 77;
            // Corners are 12 by 12 and win over the rim: (0, 0) gets alpha 0, (50, 0) gets 140 and
            // (50, 40) gets 255.
            bool corner = (x < 12 || x >= 88) && (y < 12 || y >= 68);
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x * 5), p[1] = Uint8(y * 3), p[2] = Uint8(x + y),
            p[3] = corner ? 0
                   : rim  ? 140
                          : 255;
        }
    return Texture::FromSurface(s, "panel");
}

TEST(SoftwareDraw, PicturesWithAnOpaqueMiddleMatchOneBlendedCopy) {
    struct Case {
        const char* what;
        float x, y, w, h;
        Color tint;
        bool clipped;
    };
    const Case cases[] = {
        {"native size", 20.3f, 10.6f, 100, 80, Color::White(), false},
        {"tinted", 20.3f, 10.6f, 100, 80, Color{1, 0.5f, 0.25f, 1}, false},
        {"scaled", -7.6f, 4.2f, 131.4f, 96.7f, Color::White(), false},
        {"clipped", 30, 20, 100, 80, Color{0.8f, 1, 1, 1}, true},
        {"half faded: blended all over", 20, 10, 100, 80, Color{1, 1, 1, 0.5f}, false},
    };
    // Made before the targets, so the texture is still alive when each target releases its
    // renderer.
    auto panel = Panel();
    // World y 30 to 70 is pixel y 50 to 90, which makes this the same area as clipPx below: 50 by
    // 40 pixels from (40, 50).
    const Vec2 clip[4] = {{40, 30}, {90, 30}, {90, 70}, {40, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target drawn, plain;
        RenderContext ctx = drawn.Context();
        if (c.clipped) ctx.PushClip(clip);
        Vec2 corners[4] = {{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
        ctx.DrawQuad(panel.get(), {0, 0, 100, 80}, corners, c.tint);
        if (c.clipped) ctx.PopClip();
        // The plain way: one blended copy at whole pixels, from a copy scaled to the drawn size.
        float left = std::round(c.x), top = std::round(float(kH) - c.y - c.h);
        // The edges are rounded, not the size. In the scaled case the left edge -7.6 goes to -8
        // and the right edge 123.8 to 124, so the width is 132, although 131.4 alone would round
        // to 131.
        int w = int(std::round(c.x + c.w) - left), h = int(std::round(float(kH) - c.y) - top);
        // SDL textures belong to one renderer, so the plain side asks for its own. Either texture
        // is w by h pixels, which is why src can start at 0, 0.
        SDL_Texture* from = w == 100 && h == 80 ? panel->Get(plain.renderer)
                                                : panel->GetScaled(plain.renderer, 0, 0, 100, 80, w, h);
        SDL_Rect src{0, 0, w, h}, dst{int(left), int(top), w, h}, clipPx{40, 50, 50, 40};
        SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
        // The tint is rounded as the fills' colours are: 0.5 becomes 128 and 0.25 becomes 64.
        SDL_SetTextureColorMod(from, Uint8(c.tint.r * 255.f + 0.5f), Uint8(c.tint.g * 255.f + 0.5f),
                               Uint8(c.tint.b * 255.f + 0.5f));
        SDL_SetTextureAlphaMod(from, Uint8(c.tint.a * 255.f + 0.5f));
        if (c.clipped) SDL_RenderSetClipRect(plain.renderer, &clipPx);
        SDL_RenderCopy(plain.renderer, from, &src, &dst);
        ASSERT_TRUE(SamePixels(drawn, plain));
    }
}

TEST(SoftwareDraw, AClearWaitsForTheFirstDrawAndGivesWayToAPictureOverEverything) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = Uint8(x), p[1] = Uint8(y), p[2] = 7, p[3] = 255;
        }
    auto screen = Texture::FromSurface(s, "screen");
    // Exactly the whole target, so an opaque picture drawn here leaves nothing of the clear to
    // see.
    const Vec2 all[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    const Vec2 small[4] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const Vec2 clip[4] = {{0, 0}, {80, 0}, {80, kH}, {0, kH}};
    const Color grey{0.2f, 0.3f, 0.4f, 1};
    struct Case {
        const char* what;
        // The same function draws on both targets. The lambdas capture nothing, so the picture and
        // the three quads come in as arguments.
        void (*draw)(RenderContext&, Texture*, const Vec2*, const Vec2*, const Vec2*);
    };
    const Case cases[] = {
        {"the picture covers the clear",
         [](RenderContext& ctx, Texture* t, const Vec2* all, const Vec2*, const Vec2*) {
             ctx.DrawQuad(t, {0, 0, kW, kH}, all, Color::White());
         }},
        {"a small fill first: the clear is drawn before it",
         [](RenderContext& ctx, Texture* t, const Vec2* all, const Vec2* small, const Vec2*) {
             // Both this fill and the picture after it are half clear, so the clear still shows
             // through, and drawing it late or not at all changes the pixels.
             ctx.FillQuad(small, Color{1, 0, 0, 0.5f});
             ctx.DrawQuad(t, {0, 0, kW, kH}, all, Color{1, 1, 1, 0.5f});
         }},
        {"the picture clipped to half: the clear shows beside it",
         [](RenderContext& ctx, Texture* t, const Vec2* all, const Vec2*, const Vec2* clip) {
             // The clip leaves x 80 to 159 untouched by the picture; there the grey must show and
             // not the background pattern.
             ctx.PushClip(clip);
             ctx.DrawQuad(t, {0, 0, kW, kH}, all, Color::White());
             ctx.PopClip();
         }},
        {"nothing drawn: the clear at the end",
         [](RenderContext&, Texture*, const Vec2*, const Vec2*, const Vec2*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target drawn, plain;
        RenderContext ctx = drawn.Context();
        ctx.Clear(grey);
        c.draw(ctx, screen.get(), all, small, clip);
        // When nothing was drawn, this is the last chance for the waiting clear to reach the
        // target; without it the pattern could remain.
        ctx.Finish();
        // The plain way: the clear first, then the same drawing with nothing waiting.
        SDL_SetRenderDrawBlendMode(plain.renderer, SDL_BLENDMODE_NONE);
        // The same grey in bytes: 0.2, 0.3 and 0.4 of 255, rounded, are 51, 77 and 102.
        SDL_SetRenderDrawColor(plain.renderer, 51, 77, 102, 255);
        SDL_Rect whole{0, 0, kW, kH};
        SDL_RenderFillRect(plain.renderer, &whole);
        RenderContext after = plain.Context();
        c.draw(after, screen.get(), all, small, clip);
        ASSERT_TRUE(SamePixels(drawn, plain));
    }
}

TEST(SoftwareDraw, ScaledCopiesOfEverySliceOfSeveralSpritesStayBetweenFrames) {
    // The pixels are left as created, since this test asks which texture comes back and not what
    // it shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto sheet = Texture::FromSurface(s, "sheet");
    Target target;
    // Four sliced sprites of nine pieces each, as a frame draws them; the first frame marks its
    // copies, the second must get the marked ones back.
    int marks[36];
    for (int frame = 0; frame < 2; ++frame)
        for (int piece = 0; piece < 36; ++piece) {
            // Pieces lie on a grid of six by six: piece 35 starts at (50, 50) and ends at 59,
            // inside the 64-pixel sheet. Each is asked for at 12 by 13.
            SDL_Texture* t =
                sheet->GetScaled(target.renderer, piece % 6 * 10, piece / 6 * 10, 10, 10, 12, 13);
            ASSERT_NE(t, nullptr);
            // The mark's address sits on the SDL texture itself, and a newly made texture carries
            // none. Comparing texture pointers could be fooled if a new texture got the address of
            // a freed one.
            if (frame == 0)
                SDL_SetTextureUserData(t, &marks[piece]);
            else
                EXPECT_EQ(SDL_GetTextureUserData(t), &marks[piece]) << "piece " << piece << " was made again";
        }
}

}  // namespace
