#include "engine/render/LayerCache.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include "engine/render/Texture.h"

namespace engine {
namespace {
// A call must have drawn the same for this many frames in a row before the layer takes it: a
// layer made of something still moving would be made again at once.
constexpr int kSteadyFrames = 8;
// A layer of the clear and one picture saves nothing: copying it costs about as much as the one
// opaque picture it would replace.
constexpr int kMinDrawsInLayer = 3;
// How far ahead in the frame before a call is looked for (calls come and go as things move).
constexpr size_t kLookAhead = 256;
// Pixels a call may touch beyond the whole pixels its corners span: none for upright copies and
// fills (their edges round inside that span), some for turned copies (drawn through a scratch
// picture a pixel larger) and triangles.
constexpr int kTurnedMargin = 2;

bool Upright(const Vec2 px[4]) {
    return (px[0].y == px[1].y && px[1].x == px[2].x && px[2].y == px[3].y && px[3].x == px[0].x) ||
           (px[0].x == px[1].x && px[1].y == px[2].y && px[2].x == px[3].x && px[3].y == px[0].y);
}

// Mixes 32-bit words into a digest (FNV-1a over words: fast, and good enough to tell calls apart
// before comparing them in full).
std::uint64_t Mix(std::uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 1099511628211ull;
    }
    return h;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}
}  // namespace

LayerCache::~LayerCache() {
    Reset();
}

void LayerCache::Reset() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
    width_ = height_ = 0;
    mode_ = Mode::Live;
    current_.Clear();
    previous_.Clear();
    layer_.Clear();
    layerValid_ = false;
    targetHoldsLayer_ = false;
    drawnOver_.clear();
}

void LayerCache::Frame::Clear() {
    ops.clear();
    quads.clear();
    corners.clear();
}

void LayerCache::Frame::Append(const Frame& from, size_t op) {
    Op o = from.ops[op];
    if (o.kind == Kind::Quads) {
        auto begin = from.quads.begin() + o.first;
        o.first = std::uint32_t(quads.size());
        quads.insert(quads.end(), begin, begin + o.count);
    } else if (o.kind == Kind::Triangles) {
        auto begin = from.corners.begin() + o.first;
        o.first = std::uint32_t(corners.size());
        corners.insert(corners.end(), begin, begin + o.count);
    }
    ops.push_back(o);
}

bool LayerCache::Frame::Same(size_t op, const Frame& other, size_t otherOp) const {
    const Op &a = ops[op], &b = other.ops[otherOp];
    if (a.digest != b.digest) return false;
    // Bit for bit: a colour or a position a hair apart is another picture.
    if (a.kind != b.kind || a.blend != b.blend || a.depth != b.depth || a.serial != b.serial ||
        a.count != b.count || std::memcmp(a.value.data(), b.value.data(), sizeof a.value) != 0 ||
        std::memcmp(&a.view, &b.view, sizeof a.view) != 0)
        return false;
    if (a.kind == Kind::Quads)
        return std::memcmp(&quads[a.first], &other.quads[b.first], a.count * sizeof(RenderContext::Quad)) ==
               0;
    if (a.kind == Kind::Triangles)
        return std::memcmp(&corners[a.first], &other.corners[b.first],
                           a.count * sizeof(RenderContext::Corner)) == 0;
    return true;
}

void LayerCache::BeginFrame(RenderContext& ctx) {
    if (ctx.renderer_ != renderer_ || ctx.width_ != width_ || ctx.height_ != height_) {
        Reset();
        renderer_ = ctx.renderer_;
        width_ = ctx.width_;
        height_ = ctx.height_;
    }
    current_.Clear();
    moving_.clear();
    matched_ = 0;
    shown_ = false;
    mode_ = Mode::Live;
    if (layer_.ops.empty()) return;
    if (layerValid_) {
        mode_ = Mode::Match;
        return;
    }
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (texture_ && SDL_SetRenderTarget(renderer_, texture_) == 0) mode_ = Mode::Build;
}

bool LayerCache::TakeClear(RenderContext& ctx, Color color) {
    Op op;
    op.kind = Kind::Clear;
    op.value = {color.r, color.g, color.b, color.a};
    return Take(ctx, op);
}

bool LayerCache::TakeQuads(RenderContext& ctx, Texture* texture, const RenderContext::Quad* quads, int count,
                           BlendMode blend, float fade) {
    Op op;
    op.kind = Kind::Quads;
    op.blend = blend;
    op.texture = texture;
    op.serial = texture ? texture->serial() : 0;
    op.value[0] = fade;
    op.count = std::uint32_t(count);
    return Take(ctx, op, quads);
}

bool LayerCache::TakeTriangles(RenderContext& ctx, Texture* texture, const RenderContext::Corner* corners,
                               int count, Color tint) {
    Op op;
    op.kind = Kind::Triangles;
    op.texture = texture;
    op.serial = texture ? texture->serial() : 0;
    op.value = {tint.r, tint.g, tint.b, tint.a};
    op.count = std::uint32_t(count);
    return Take(ctx, op, nullptr, corners);
}

bool LayerCache::TakeClip(RenderContext& ctx, const ClipRect& rect) {
    Op op;
    op.kind = Kind::PushClip;
    op.value = {float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
    return Take(ctx, op);
}

bool LayerCache::TakeUnclip(RenderContext& ctx) {
    Op op;
    op.kind = Kind::PopClip;
    return Take(ctx, op);
}

bool LayerCache::Take(RenderContext& ctx, Op op, const RenderContext::Quad* quads,
                      const RenderContext::Corner* corners) {
    const size_t index = current_.ops.size();
    const int depthBefore = index ? current_.ops.back().depth : 0;
    op.depth = op.kind == Kind::PushClip  ? depthBefore + 1
               : op.kind == Kind::PopClip ? std::max(0, depthBefore - 1)
                                          : depthBefore;
    op.view = ctx.view_;
    op.bounds = BoundsOf(op, quads, corners);
    std::uint64_t h = Mix(14695981039346656037ull, &op.value, sizeof op.value);
    h = Mix(h, &op.view, sizeof op.view);
    const std::uint32_t fields[] = {std::uint32_t(op.kind),         std::uint32_t(op.blend),
                                    std::uint32_t(op.depth),        std::uint32_t(op.serial),
                                    std::uint32_t(op.serial >> 32), op.count};
    h = Mix(h, fields, sizeof fields);
    if (quads) h = Mix(h, quads, op.count * sizeof *quads);
    if (corners) h = Mix(h, corners, op.count * sizeof *corners);
    op.digest = h;
    if (quads) {
        op.first = std::uint32_t(current_.quads.size());
        current_.quads.insert(current_.quads.end(), quads, quads + op.count);
    } else if (corners) {
        op.first = std::uint32_t(current_.corners.size());
        current_.corners.insert(current_.corners.end(), corners, corners + op.count);
    }
    current_.ops.push_back(op);
    if (mode_ == Mode::Live) return false;
    Op& taken = current_.ops.back();
    if (matched_ < layer_.ops.size() && current_.Same(index, layer_, matched_)) {
        // Held by the layer, but something that moves was drawn under it first.
        if (UnderMoving(taken.bounds)) {
            Fail(ctx);
            return true;
        }
        taken.layered = true;
        ++matched_;
        if (mode_ == Mode::Build) return false;  // drawn now, into the layer
        // Not drawn, but in use: a picture kept alive by drawing must not be let go of.
        if (taken.texture) taken.texture->Get(renderer_);
        return true;
    }
    if (taken.kind == Kind::Clear || taken.kind == Kind::Quads || taken.kind == Kind::Triangles)
        moving_.push_back(taken.bounds);
    if (mode_ == Mode::Build) return true;  // drawn over the layer once it is whole
    if (!shown_) ShowLayer(ctx);
    return false;
}

PixelRect LayerCache::BoundsOf(const Op& op, const RenderContext::Quad* quads,
                               const RenderContext::Corner* corners) const {
    if (op.kind == Kind::Clear) return {0, 0, width_, height_};
    float x0 = 1e6f, y0 = 1e6f, x1 = -1e6f, y1 = -1e6f;
    auto add = [&](Vec2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    int margin = corners ? kTurnedMargin : 0;
    for (std::uint32_t q = 0; quads && q < op.count; ++q) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) add(px[i] = op.view.Apply(quads[q].corners[i]));
        if (!Upright(px)) margin = kTurnedMargin;
    }
    for (std::uint32_t c = 0; corners && c < op.count; ++c) add(op.view.Apply(corners[c].world));
    if (!(x0 <= x1 && y0 <= y1)) return {};  // no corners, or not finite
    auto whole = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
    // Cut to the target: what falls outside it draws nothing, and lies under nothing.
    int left = std::max(0, whole(std::floor(x0)) - margin), top = std::max(0, whole(std::floor(y0)) - margin);
    int right = std::min(width_, whole(std::ceil(x1)) + margin);
    int bottom = std::min(height_, whole(std::ceil(y1)) + margin);
    return {left, top, right - left, bottom - top};
}

bool LayerCache::UnderMoving(const PixelRect& bounds) const {
    return std::any_of(moving_.begin(), moving_.end(),
                       [&](const PixelRect& m) { return Overlap(m, bounds); });
}

void LayerCache::Fail(RenderContext& ctx) {
    if (mode_ == Mode::Build) SDL_SetRenderTarget(renderer_, nullptr);
    mode_ = Mode::Live;
    layerValid_ = false;
    targetHoldsLayer_ = false;
    // From the start: the frame's clear covers whatever was drawn so far.
    ctx.clips_.clear();
    ctx.ApplyClip();
    ctx.pendingClear_.reset();
    Replay(ctx, false);
}

void LayerCache::Finish(RenderContext& ctx) {
    if (mode_ != Mode::Live && matched_ < layer_.ops.size()) {
        Fail(ctx);
    } else if (mode_ == Mode::Match && !shown_) {
        ShowLayer(ctx);
    } else if (mode_ == Mode::Build) {
        ctx.DrawPendingClear();  // into the layer: it is whole
        SDL_SetRenderTarget(renderer_, nullptr);
        ctx.ApplyClip();
        layerValid_ = true;
        targetHoldsLayer_ = false;  // an older layer, if any
        ShowLayer(ctx);
        Replay(ctx, true);
    }
    targetHoldsLayer_ = mode_ != Mode::Live;
    if (targetHoldsLayer_) std::swap(drawnOver_, moving_);
    mode_ = Mode::Live;
    ChooseNextLayer();
    std::swap(previous_, current_);
}

void LayerCache::Replay(RenderContext& ctx, bool onlyMoving) const {
    const Affine view = ctx.view_;
    for (const Op& op : current_.ops) {
        if (onlyMoving && op.layered) continue;
        const auto& v = op.value;
        ctx.view_ = op.view;
        switch (op.kind) {
            case Kind::Clear:
                ctx.ClearNow({v[0], v[1], v[2], v[3]});
                break;
            case Kind::Quads:
                ctx.SubmitNow(op.texture, &current_.quads[op.first], int(op.count), op.blend, v[0]);
                break;
            case Kind::Triangles:
                ctx.DrawTrianglesNow(op.texture, &current_.corners[op.first], int(op.count),
                                     {v[0], v[1], v[2], v[3]});
                break;
            case Kind::PushClip:
                ctx.PushClipNow({int(v[0]), int(v[1]), int(v[2]), int(v[3])});
                break;
            case Kind::PopClip:
                ctx.PopClipNow();
                break;
        }
    }
    ctx.view_ = view;
}

void LayerCache::ShowLayer(RenderContext& ctx) {
    // The layer began with the frame's clear, so it covers the whole target.
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    if (targetHoldsLayer_) {
        for (const PixelRect& r : drawnOver_) {
            SDL_Rect back{r.x, r.y, r.w, r.h};
            SDL_RenderCopy(renderer_, texture_, &back, &back);
        }
    } else {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    ctx.pendingClear_.reset();
    shown_ = true;
    ++framesFromLayer_;
}

void LayerCache::ChooseNextLayer() {
    // How long each call has drawn the same: found again in the frame before, in order.
    size_t from = 0;
    for (size_t i = 0; i < current_.ops.size(); ++i) {
        Op& op = current_.ops[i];
        op.steady = 0;
        for (size_t k = from; k < previous_.ops.size() && k < from + kLookAhead; ++k)
            if (current_.Same(i, previous_, k)) {
                op.steady = previous_.ops[k].steady + 1;
                from = k + 1;
                break;
            }
    }
    // The next layer: the clear, then each steady call outside a clip that nothing moving lies under.
    Frame next;
    std::vector<PixelRect> moving;
    int draws = 0;
    if (!current_.ops.empty() && current_.ops[0].kind == Kind::Clear &&
        current_.ops[0].steady >= kSteadyFrames) {
        for (size_t i = 0; i < current_.ops.size(); ++i) {
            const Op& op = current_.ops[i];
            if (op.kind == Kind::PushClip || op.kind == Kind::PopClip) continue;
            bool under = std::any_of(moving.begin(), moving.end(),
                                     [&](const PixelRect& m) { return Overlap(m, op.bounds); });
            if (op.depth == 0 && op.steady >= kSteadyFrames && !under) {
                next.Append(current_, i);
                ++draws;
            } else {
                moving.push_back(op.bounds);
            }
        }
    }
    if (draws < kMinDrawsInLayer) next.Clear();
    bool same = layerValid_ && next.ops.size() == layer_.ops.size();
    for (size_t i = 0; same && i < next.ops.size(); ++i) same = next.Same(i, layer_, i);
    if (same) return;
    std::swap(layer_, next);
    layerValid_ = false;
}

}  // namespace engine
