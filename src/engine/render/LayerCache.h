#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "engine/render/OpaqueCore.h"
#include "engine/render/RenderContext.h"

struct SDL_Texture;

namespace engine {

// What stays put in a frame, kept as one picture, for a renderer that draws on the CPU. Most of
// a frame is drawn the same as the frame before (the background, the board's frame, the header
// and footer while nothing in them counts), and drawing it costs far more than copying one
// opaque picture of the whole target. So every drawing call of a frame is recorded (what it
// draws, with which texture, colour, fade, clip and view, and the pixels it may touch), and the
// calls that have drawn the same for several frames are drawn once into a layer of the target's
// size: the frame's clear and every steady call outside a clip that no call which moves has
// drawn under first. The layer then stands for them: a frame that makes exactly those calls
// copies it and draws only its other calls, over it. Since no steady call lies over a moving one
// drawn before it, every pixel still sees its calls in their order.
//
// A frame that does not make the layer's calls as they were (something in it moved, or a moving
// call now lies under one) is drawn again from its start, call by call, and the layer is made
// anew from what is steady then. Comparing what is drawn rather than tracking what changed means
// nothing can be missed (an animation, a clip, a canvas group's fade, a new text): the picture is
// the same, pixel for pixel, as drawing every call. And as the target keeps the last frame, a
// frame over the same layer copies back from it only where the last frame drew over it.
class LayerCache {
public:
    // Layers in the target's pixel format, so copying one is a plain copy.
    explicit LayerCache(std::uint32_t pixelFormat) : pixelFormat_(pixelFormat) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // The renderer is about to go (taking its textures with it): start again.
    void Reset();
    // Frames drawn over the layer, and how many calls the layer holds.
    long framesFromLayer() const { return framesFromLayer_; }
    int callsInLayer() const { return layerValid_ ? int(layer_.ops.size()) : 0; }

private:
    friend class RenderContext;
    enum class Kind : std::uint8_t { Clear, Quads, Triangles, PushClip, PopClip };
    struct Op {
        Kind kind = Kind::Clear;
        BlendMode blend = BlendMode::Alpha;
        int depth = 0;  // clips open after it
        Texture* texture = nullptr;
        unsigned long long serial = 0;
        std::array<float, 4> value{};  // colour, fade or clip, by kind
        Affine view;
        std::uint32_t first = 0, count = 0;  // quads or corners
        // Not compared: a digest of all the above (told apart quickly), the target pixels it may
        // touch, frames drawn the same, in the layer.
        std::uint64_t digest = 0;
        PixelRect bounds;
        int steady = 0;
        bool layered = false;
    };
    struct Frame {
        std::vector<Op> ops;
        std::vector<RenderContext::Quad> quads;
        std::vector<RenderContext::Corner> corners;
        void Clear();
        void Append(const Frame& from, size_t op);
        bool Same(size_t op, const Frame& other, size_t otherOp) const;
    };
    // Live: no layer this frame. Match: the layer holds its calls. Build: its calls are drawn into
    // it now, the others after it.
    enum class Mode { Live, Match, Build };

    // Called by the context: a frame begins and ends, and each call in between, recorded. A call
    // taken (true) is not to be drawn now: the layer holds it, or it is drawn later.
    void BeginFrame(RenderContext& ctx);
    bool TakeClear(RenderContext& ctx, Color color);
    bool TakeQuads(RenderContext& ctx, Texture* texture, const RenderContext::Quad* quads, int count,
                   BlendMode blend, float fade);
    bool TakeTriangles(RenderContext& ctx, Texture* texture, const RenderContext::Corner* corners, int count,
                       Color tint);
    bool TakeClip(RenderContext& ctx, const ClipRect& rect);
    bool TakeUnclip(RenderContext& ctx);
    void Finish(RenderContext& ctx);

    bool Take(RenderContext& ctx, Op op, const RenderContext::Quad* quads = nullptr,
              const RenderContext::Corner* corners = nullptr);
    PixelRect BoundsOf(const Op& op, const RenderContext::Quad* quads,
                       const RenderContext::Corner* corners) const;
    bool UnderMoving(const PixelRect& bounds) const;
    // The frame so far drawn again from its start, straight onto the target; no layer this frame.
    void Fail(RenderContext& ctx);
    void Replay(RenderContext& ctx, bool onlyMoving) const;
    void ShowLayer(RenderContext& ctx);
    void ChooseNextLayer();

    std::uint32_t pixelFormat_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    Mode mode_ = Mode::Live;
    Frame current_, previous_, layer_;
    bool layerValid_ = false;        // the texture holds layer_'s calls (else they are to be drawn into it)
    bool shown_ = false;             // copied onto the target this frame
    size_t matched_ = 0;             // of layer_'s calls, in this frame
    std::vector<PixelRect> moving_;  // pixels the frame's other calls may have touched so far
    // The target still holds the layer with the last frame's other calls over it, here only: the
    // next frame over the same layer need copy back only these.
    bool targetHoldsLayer_ = false;
    std::vector<PixelRect> drawnOver_;
    long framesFromLayer_ = 0;
};

}  // namespace engine
