#pragma once
#include <optional>
#include <vector>
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class BlendMode { Alpha, Additive };

// A clip rectangle in target pixels (origin top left).
struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Drawing into the current target (a window or an image) through SDL_Renderer; the window and
// the headless backend share it. Coordinates given to the Draw calls are world units: the
// context maps them through the camera's view into target pixels.
class LayerCache;

class RenderContext {
public:
    // With a layer cache, a renderer drawing on the CPU copies the steady start of the frame from
    // it (see LayerCache); others ignore it.
    RenderContext(SDL_Renderer* renderer, int width, int height, LayerCache* layer = nullptr);

    SDL_Renderer* sdl() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // World to target pixels (y down), set by the scene renderer from the camera.
    void setView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& view() const { return view_; }

    // Fills the whole target with a colour. On the software renderer the fill waits for the first
    // draw: an opaque picture copied over the whole target then takes its place.
    void Clear(Color color);
    // Draws what still waits (a clear nothing has covered): the frame is complete.
    void Finish();

    // A quad of a texture region: corners in world units, lower left first, counter-clockwise.
    void DrawQuad(Texture* texture, const Rect& srcPixels, const Vec2 corners[4], Color tint,
                  BlendMode blend = BlendMode::Alpha);
    // A sprite placed by a world matrix (its pivot at the matrix's origin), at its unit size
    // times `size` / unitSize when size is given, sliced when it has borders.
    void DrawSprite(const Sprite& sprite, const Affine& world, Color tint, Vec2 size = {-1, -1},
                    BlendMode blend = BlendMode::Alpha);
    void FillQuad(const Vec2 corners[4], Color color, BlendMode blend = BlendMode::Alpha);
    // One colour per corner, blended across the quad (trails, gradients).
    void FillQuad(const Vec2 corners[4], const Color colors[4], BlendMode blend = BlendMode::Alpha);
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    // Textured triangles, three corners each, with one tint: shapes a quad cannot make (a radial
    // fill's fan). Corners in world units with their texture pixels (origin top left).
    struct Corner {
        Vec2 world;
        Vec2 src;
    };
    void DrawTriangles(Texture* texture, const std::vector<Corner>& corners, Color tint);

    // Clipping to a world-space rectangle's bounding box in pixels; nested clips intersect.
    void PushClip(const Vec2 corners[4]);
    void PopClip();

    // Multiplies every tint (canvas groups fade whole subtrees).
    void PushAlpha(float alpha);
    void PopAlpha();
    float alpha() const { return alphaStack_.empty() ? 1.f : alphaStack_.back(); }

private:
    friend class LayerCache;
    struct Quad {
        Vec2 corners[4];  // world units, lower left first, counter-clockwise
        Vec2 uv[4];
        Color colors[4];
    };
    struct Copy;
    void Submit(Texture* texture, const Quad* quads, int count, BlendMode blend);
    // What the calls draw, once the layer cache has let them through.
    void ClearNow(Color color);
    void SubmitNow(Texture* texture, const Quad* quads, int count, BlendMode blend, float fade);
    void DrawTrianglesNow(Texture* texture, const Corner* corners, int count, Color tint);
    void PushClipNow(ClipRect rect);
    void PopClipNow();
    bool DrawAsCopy(Texture& texture, SDL_Texture* uploaded, const Quad& quad, const Vec2 px[4], float fade,
                    BlendMode blend);
    void CopyWholePixels(Texture& texture, const Copy& copy);
    bool FillAsRectangle(const Quad& quad, const Vec2 px[4], float fade, BlendMode blend);
    void DrawPendingClear();
    void ApplyClip();

    SDL_Renderer* renderer_;
    bool software_ = false;  // the renderer draws on the CPU
    int width_, height_;
    Affine view_;
    std::vector<ClipRect> clips_;
    std::vector<float> alphaStack_;
    std::optional<Color> pendingClear_;
    LayerCache* layer_ = nullptr;
};

// A component that draws itself in the world pass, ordered by sortingOrder (then scene order).
// UI widgets are drawn by their canvas, which is itself one Drawable.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual int sortingOrder() const = 0;
    virtual void Draw(RenderContext& ctx) = 0;
};

// Anything with a colour an animator or a tween can drive (sprites, UI graphics, canvas groups).
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

}  // namespace engine
