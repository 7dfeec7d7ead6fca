#include "engine/render/Texture.h"

#include <SDL.h>
#include <fmt/format.h>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_set>
#include "engine/core/Log.h"

namespace engine {
namespace {
// Every live texture, so a renderer going away can drop its uploads. Textures are made on
// loader threads too, hence the lock.
struct Registry {
    std::mutex mutex;
    std::unordered_set<Texture*> textures;
};

Registry& Live() {
    static Registry registry;
    return registry;
}

// Frames drawn by any renderer: how long ago a texture was last drawn is counted in them.
unsigned long long framesDrawn = 0;
// Large pictures not drawn for this many frames let go of their pixels (two seconds at 60 a second),
// looked at this often.
constexpr unsigned long long kIdleFrames = 120;
constexpr unsigned long long kSweepEvery = 30;
// A whole picture drawn at one size this many frames in a row (a tenth of a second) is
// rasterised at that size; one rasterised for a size not drawn for kSweepEvery frames goes.
constexpr int kHeldFrames = 6;

// A renderer drawing on the CPU gets its textures in its own first format (the one it draws into
// headless): an opaque copy is then a plain memory copy and a blended one takes SDL's fast path,
// instead of converting every pixel on every draw. Others take the pixels as they are (0).
Uint32 CpuFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        info.num_texture_formats == 0)
        return 0;
    return info.texture_formats[0];
}

// The pixels in that format: themselves when they are in it already (or no format is asked), else
// an exact converted copy the caller frees; nullptr when converting fails.
SDL_Surface* InFormat(SDL_Surface* pixels, Uint32 format) {
    if (format == 0 || pixels->format->format == format) return pixels;
    return SDL_ConvertSurfaceFormat(pixels, format, 0);
}

SDL_Texture* UploadInOwnFormat(SDL_Renderer* renderer, SDL_Surface* pixels) {
    SDL_Surface* converted = InFormat(pixels, CpuFormat(renderer));
    if (!converted) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    if (converted != pixels) SDL_FreeSurface(converted);
    return texture;
}
}  // namespace

// Pixels to read: our surface, or a renderer's streaming copy locked for the view's life.
class Texture::PixelView {
public:
    PixelView() = default;
    explicit PixelView(SDL_Surface* own) : surface_(own) {}
    explicit PixelView(SDL_Texture* upload) {
        void* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
        Uint32 format = 0;
        if (SDL_QueryTexture(upload, &format, nullptr, &w, &h) != 0 ||
            SDL_LockTexture(upload, nullptr, &pixels, &pitch) != 0)
            return;
        locked_ = upload;
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
        view_ = surface_ != nullptr;
    }
    ~PixelView() {
        if (view_) SDL_FreeSurface(surface_);  // a view: the pixels stay the renderer's
        if (locked_) SDL_UnlockTexture(locked_);
    }
    PixelView(const PixelView&) = delete;
    PixelView& operator=(const PixelView&) = delete;
    SDL_Surface* get() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* locked_ = nullptr;
    bool view_ = false;
};

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = surface;
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->name_ = std::move(name);
    return Register(std::move(t));
}

std::shared_ptr<Texture> Texture::FromPicture(int width, int height, Rasterise rasterise, std::string name,
                                              SDL_Surface* made, bool large) {
    std::shared_ptr<Texture> t(new Texture());
    t->rasterise_ = std::move(rasterise);
    t->large_ = large;
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->name_ = std::move(name);
    if (made) t->surface_ = t->Fitted(made);
    return Register(std::move(t));
}

// The set holds raw pointers so that it keeps no texture alive; the destructor takes the entry out
// under the same lock.
std::shared_ptr<Texture> Texture::Register(std::shared_ptr<Texture> t) {
    std::lock_guard lock(Live().mutex);
    Live().textures.insert(t.get());
    return t;
}

SDL_Surface* Texture::Fitted(SDL_Surface* made) const {
    if (!made || (made->w == width_ && made->h == height_)) return made;
    // A rasteriser's rounding of the other side is a pixel at most; more is worth a line, unless
    // the picture is drawn at that shape (stretched to its place).
    if (!forDrawnSize_ && (std::abs(made->w - width_) > 1 || std::abs(made->h - height_) > 1))
        Log::Warningf("texture \"{}\" was drawn at {}x{} instead of {}x{}; stretched", name_, made->w,
                      made->h, width_, height_);
    SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, made->format->format);
    if (fitted && SDL_SoftStretchLinear(made, nullptr, fitted, nullptr) != 0) {
        SDL_FreeSurface(fitted);
        fitted = nullptr;
    }
    SDL_FreeSurface(made);
    return fitted;
}

SDL_Surface* Texture::surface() {
    if (surface_) return surface_;
    if (SDL_Texture* upload = ReadableUpload()) {
        surface_ = CopyOfUpload(upload);
    } else if (rasterise_ && !rasteriseFailed_) {
        surface_ = Fitted(rasterise_(width_, height_));
        rasteriseFailed_ = !surface_;
    }
    return surface_;
}

SDL_Texture* Texture::ReadableUpload() const {
    for (const Upload& u : uploads_)
        if (u.readable) return u.texture;
    return nullptr;
}

Texture::PixelView Texture::Pixels() {
    if (surface_) return PixelView(surface_);
    if (SDL_Texture* upload = ReadableUpload()) return PixelView(upload);
    return PixelView(surface());
}

SDL_Surface* Texture::CopyOfUpload(SDL_Texture* upload) const {
    PixelView view(upload);
    // A plain copy of the pixels (converting does not blend), blending as a view of them would.
    return view.get() ? SDL_ConvertSurfaceFormat(view.get(), view.get()->format->format, 0) : nullptr;
}

Texture* Texture::ForDrawnSize(int w, int h) {
    if (!rasterise_ || w <= 0 || h <= 0 || WithinAPixel(w, h, width_, height_)) return this;
    const bool held = SizeHeld(w, h);
    for (auto& v : variants_)
        if (WithinAPixel(w, h, v->width_, v->height_)) {
            v->lastDrawn_ = framesDrawn;
            return v.get();
        }
    // A size that holds gets pictures of its own; one that changes every frame is scaled from the
    // nearest there is, so an animation rasterises only where it starts and where it settles.
    if (!held && !variants_.empty()) return NearestVariant(w, h);
    // The sizes it had on its way there are not drawn any more.
    std::erase_if(variants_,
                  [](const std::shared_ptr<Texture>& v) { return v->lastDrawn_ + 1 < framesDrawn; });
    variants_.push_back(FromPicture(w, h, rasterise_, fmt::format("{}@{}x{}", name_, w, h), nullptr, large_));
    variants_.back()->lastDrawn_ = framesDrawn;
    variants_.back()->forDrawnSize_ = true;
    return variants_.back().get();
}

bool Texture::WithinAPixel(int w, int h, int otherW, int otherH) {
    return std::abs(w - otherW) <= 1 && std::abs(h - otherH) <= 1;
}

bool Texture::SizeHeld(int w, int h) {
    // Its place on the target rounds a size a pixel either way: that is the same size.
    for (Drawn& d : drawnSizes_) {
        if (!WithinAPixel(w, h, d.w, d.h)) continue;
        if (d.last + 1 == framesDrawn)
            ++d.frames;
        else if (d.last != framesDrawn)
            d.frames = 1;
        d.last = framesDrawn;
        return d.frames >= kHeldFrames;
    }
    drawnSizes_.push_back({w, h, 1, framesDrawn});
    return false;
}

Texture* Texture::NearestVariant(int w, int h) {
    Texture* nearest = nullptr;
    long best = 0;
    for (auto& v : variants_) {
        long off = std::labs(long(v->width_) * v->height_ - long(w) * h);
        if (!nearest || off < best) nearest = v.get(), best = off;
    }
    nearest->lastDrawn_ = framesDrawn;
    return nearest;
}

Texture::~Texture() {
    {
        std::lock_guard lock(Live().mutex);
        Live().textures.erase(this);
    }
    ReleasePixels();
}

void Texture::ReleasePixels() {
    for (const Upload& u : uploads_) SDL_DestroyTexture(u.texture);
    for (auto& s : scaled_) SDL_DestroyTexture(s.texture);
    uploads_.clear();
    scaled_.clear();
    cores_.clear();
    visibleParts_.clear();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    lastDrawn_ = framesDrawn;
    for (const Upload& u : uploads_)
        if (u.renderer == renderer) return u.texture;
    if (!surface()) return nullptr;
    const Uint32 cpuFormat = CpuFormat(renderer);
    const bool cpu = cpuFormat != 0;
    SDL_Texture* texture = cpu ? UploadReadable(renderer, cpuFormat) : nullptr;
    const bool readable = texture != nullptr;
    if (!texture) texture = UploadInOwnFormat(renderer, surface_);
    if (!texture) {
        if (!uploadFailed_) Log::Errorf("texture \"{}\" could not be uploaded: {}", name_, SDL_GetError());
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads_.push_back({renderer, texture, readable});
    // The renderer holds the pixels now: a CPU renderer's copy can be read back, and a picture can
    // be rasterised again should another renderer want it.
    if (readable || (rasterise_ && !cpu)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture;
}

SDL_Texture* Texture::UploadReadable(SDL_Renderer* renderer, Uint32 format) {
    // As SDL_CreateTextureFromSurface would make it for a format the renderer takes as it is (the
    // same pixels, blending and tint), but streaming, so that its pixels can be locked and read.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (surface_->format->BytesPerPixel != 4 || !surface_->format->Amask || SDL_HasColorKey(surface_) ||
        SDL_GetSurfaceColorMod(surface_, &r, &g, &b) != 0 || SDL_GetSurfaceAlphaMod(surface_, &a) != 0 ||
        SDL_GetSurfaceBlendMode(surface_, &blend) != 0)
        return nullptr;
    // In the renderer's own format (see UploadInOwnFormat): converting is exact, so the pixels
    // read back are the same.
    SDL_Surface* pixels = InFormat(surface_, format);
    if (!pixels) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, pixels->format->format, SDL_TEXTUREACCESS_STREAMING,
                                             pixels->w, pixels->h);
    const bool filled = texture && SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) == 0;
    if (pixels != surface_) SDL_FreeSurface(pixels);
    if (!filled) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

SDL_Texture* Texture::GetScaled(SDL_Renderer* renderer, int x, int y, int regionW, int regionH, int w,
                                int h) {
    if (!renderer || w <= 0 || h <= 0) return nullptr;
    lastDrawn_ = framesDrawn;
    // A whole picture gets pictures of its own for sizes that hold (ForDrawnSize): asked for
    // another size, it is passing through it.
    const bool whole = x == 0 && y == 0 && regionW == width_ && regionH == height_;
    if ((rasterise_ && whole) || Resizing({x, y, regionW, regionH}, w, h)) return nullptr;
    auto sameRegion = [&](const Scaled& s) {
        return s.renderer == renderer && s.x == x && s.y == y && s.regionW == regionW && s.regionH == regionH;
    };
    for (auto& s : scaled_)
        if (sameRegion(s) && s.w == w && s.h == h) {
            s.lastUse = framesDrawn;
            return s.texture;
        }
    PixelView pixels = Pixels();
    SDL_Surface* source = pixels.get();
    if (!source || source->format->BytesPerPixel != 4) return nullptr;
    // The region's copies at sizes not drawn on this frame or the last were an animation's
    // passing sizes (a popup settling): the new size takes their place.
    std::erase_if(scaled_, [&](const Scaled& s) {
        bool passed = sameRegion(s) && s.lastUse + 1 < framesDrawn;
        if (passed) SDL_DestroyTexture(s.texture);
        return passed;
    });
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    SDL_Rect region{x, y, regionW, regionH};
    SDL_Texture* texture = nullptr;
    PixelRect core;
    if (copy && SDL_SoftStretchLinear(source, &region, copy, nullptr) == 0) {
        texture = UploadInOwnFormat(renderer, copy);
        if (w * h >= kMinCoreArea) core = FindOpaqueCore(copy, {0, 0, w, h});
    }
    SDL_FreeSurface(copy);
    if (!texture) return nullptr;
    KeepScaled({renderer, x, y, regionW, regionH, w, h, texture, core, framesDrawn});
    return texture;
}

bool Texture::Resizing(PixelRect region, int w, int h) {
    // A region asked at a size it was not asked at before, while it was drawn at another size on
    // the frame before, is being animated (a popup growing, a block pulsing): a copy at each size
    // would be used once and cost memory, so until a size holds the renderer scales as it copies.
    // A region drawn at two sizes every frame keeps a copy at each.
    Asked* same = nullptr;
    bool otherSizeLastFrame = false;
    for (Asked& a : asked_) {
        if (!(a.region == region)) continue;
        if (a.w == w && a.h == h)
            same = &a;
        else if (a.frame + 1 == framesDrawn)
            otherSizeLastFrame = true;
    }
    // Asked again in the same frame (another target drawing it): the same answer.
    if (same && same->frame == framesDrawn) return same->resizing;
    const bool resizing = !same && otherSizeLastFrame;
    if (same)
        *same = {region, w, h, framesDrawn, resizing};
    else
        asked_.push_back({region, w, h, framesDrawn, resizing});
    return resizing;
}

void Texture::KeepScaled(Scaled made) {
    // A sliced sheet draws up to nine pieces for each of its sprites, every frame: enough copies
    // for several of them stay, the least recently used going first once the pixels add up.
    constexpr size_t kKeptCopies = 64;
    constexpr long kKeptPixels = 1L << 21;
    long pixels = long(made.w) * made.h;
    for (const Scaled& s : scaled_) pixels += long(s.w) * s.h;
    // The new copy counts towards the budget of 2097152 pixels. With two 1024x1024 copies kept, a
    // third makes 3145728, so the oldest goes and the total is back at the limit. A copy over the
    // budget by itself empties the list and is still kept.
    while (!scaled_.empty() && (scaled_.size() >= kKeptCopies || pixels > kKeptPixels)) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const Scaled& a, const Scaled& b) {
            return a.lastUse < b.lastUse;
        });
        pixels -= long(oldest->w) * oldest->h;
        SDL_DestroyTexture(oldest->texture);
        scaled_.erase(oldest);
    }
    scaled_.push_back(made);
}

PixelRect Texture::OpaqueCore(SDL_Texture* upload, PixelRect region) {
    if (region.w * region.h < kMinCoreArea) return {};
    for (const Scaled& s : scaled_)
        if (s.texture == upload) return s.core;
    for (const Core& c : cores_)
        if (c.region == region) return c.core;
    PixelRect core = FindOpaqueCore(Pixels().get(), region);
    cores_.push_back({region, core});
    return core;
}

PixelRect Texture::VisiblePart(PixelRect region) {
    if (region.w * region.h < kMinCoreArea) return region;
    for (const Core& c : visibleParts_)
        if (c.region == region) return c.core;
    PixelRect part = FindVisibleBounds(Pixels().get(), region);
    visibleParts_.push_back({region, part});
    return part;
}

void Texture::Forget(SDL_Renderer* renderer) {
    std::erase_if(scaled_, [renderer](const Scaled& s) { return s.renderer == renderer; });
    auto going = std::find_if(uploads_.begin(), uploads_.end(),
                              [&](const Upload& u) { return u.renderer == renderer; });
    if (going == uploads_.end()) return;
    SDL_Texture* texture = going->texture;
    const bool readable = going->readable;
    uploads_.erase(going);
    // The renderer's copy may have been the only one of the pixels: they are kept before it goes.
    if (readable && !surface_ && !ReadableUpload()) surface_ = CopyOfUpload(texture);
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) t->Forget(renderer);
}

void Texture::FrameDrawn(int engineFrame) {
    // A frame drawn twice (a window and a screenshot, two targets side by side) counts once, so
    // both draws decide alike what to rasterise, scale and keep.
    static int lastEngineFrame = -1;
    if (engineFrame == lastEngineFrame) return;
    lastEngineFrame = engineFrame;
    if (++framesDrawn % kSweepEvery != 0) return;
    std::vector<std::shared_ptr<Texture>> idleVariants;  // destroyed once the lock is let go of
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) {
        if (t->large_ && t->rasterise_ && t->lastDrawn_ + kIdleFrames < framesDrawn) t->ReleasePixels();
        t->DropIdleCopies();
        std::erase_if(t->variants_, [&](std::shared_ptr<Texture>& v) {
            bool idle = v->lastDrawn_ + kSweepEvery < framesDrawn;
            if (idle) idleVariants.push_back(std::move(v));
            return idle;
        });
    }
}

void Texture::DropIdleCopies() {
    auto idle = [](unsigned long long frame) { return frame + kIdleFrames < framesDrawn; };
    std::erase_if(scaled_, [&](const Scaled& s) {
        if (idle(s.lastUse)) SDL_DestroyTexture(s.texture);
        return idle(s.lastUse);
    });
    std::erase_if(asked_, [&](const Asked& a) { return idle(a.frame); });
    std::erase_if(drawnSizes_, [&](const Drawn& d) { return idle(d.last); });
}

long Texture::PixelBytes() {
    std::lock_guard lock(Live().mutex);
    long bytes = 0;
    for (const Texture* t : Live().textures) {
        if (t->surface_) bytes += long(t->surface_->pitch) * t->surface_->h;
        for (const Upload& u : t->uploads_)
            if (u.readable) bytes += 4L * t->width_ * t->height_;
        for (const Scaled& s : t->scaled_) bytes += 4L * s.w * s.h;
    }
    return bytes;
}

}  // namespace engine
