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

// A renderer drawing on the CPU gets its textures in its own first format (the one it draws into
// headless): an opaque copy is then a plain memory copy and a blended one takes SDL's fast path,
// instead of converting every pixel on every draw. Others take the pixels as they are.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* pixels) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        info.num_texture_formats == 0 || pixels->format->format == info.texture_formats[0])
        return SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, info.texture_formats[0], 0);
    if (!converted) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, converted);
    SDL_FreeSurface(converted);
    return texture;
}
}  // namespace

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

std::shared_ptr<Texture> Texture::Register(std::shared_ptr<Texture> t) {
    std::lock_guard lock(Live().mutex);
    Live().textures.insert(t.get());
    return t;
}

SDL_Surface* Texture::Fitted(SDL_Surface* made) const {
    if (!made || (made->w == width_ && made->h == height_)) return made;
    // A rasteriser's rounding of the other side is a pixel at most; more is worth a line.
    if (std::abs(made->w - width_) > 1 || std::abs(made->h - height_) > 1)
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
    if (!surface_ && rasterise_ && !rasteriseFailed_) {
        surface_ = Fitted(rasterise_(width_, height_));
        rasteriseFailed_ = !surface_;
    }
    return surface_;
}

Texture* Texture::ForDrawnSize(int w, int h) {
    constexpr int kMostHalvings = 4;
    if (!rasterise_) return this;
    auto halved = [](int size, int times) { return (size + (1 << times) - 1) >> times; };
    int times = 0;
    while (times < kMostHalvings && halved(width_, times + 1) >= w && halved(height_, times + 1) >= h)
        ++times;
    if (times == 0) return this;
    while (int(halvings_.size()) < times) {
        const int n = int(halvings_.size()) + 1;
        halvings_.push_back(FromPicture(halved(width_, n), halved(height_, n), rasterise_,
                                        fmt::format("{}@1/{}", name_, 1 << n), nullptr, large_));
    }
    return halvings_[size_t(times - 1)].get();
}

Texture::~Texture() {
    {
        std::lock_guard lock(Live().mutex);
        Live().textures.erase(this);
    }
    ReleasePixels();
}

void Texture::ReleasePixels() {
    for (auto& [renderer, texture] : uploads_) SDL_DestroyTexture(texture);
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
    for (auto& [r, texture] : uploads_)
        if (r == renderer) return texture;
    if (!surface()) return nullptr;
    SDL_Texture* texture = Upload(renderer, surface_);
    if (!texture) {
        if (!uploadFailed_) Log::Errorf("texture \"{}\" could not be uploaded: {}", name_, SDL_GetError());
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads_.emplace_back(renderer, texture);
    // A renderer on the GPU holds the picture now; one drawing on the CPU still scales and
    // inspects the pixels, and a picture can be rasterised again should another renderer want it.
    SDL_RendererInfo info;
    if (rasterise_ && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture;
}

SDL_Texture* Texture::GetScaled(SDL_Renderer* renderer, int x, int y, int regionW, int regionH, int w,
                                int h) {
    if (!renderer || w <= 0 || h <= 0 || !surface() || surface_->format->BytesPerPixel != 4) return nullptr;
    lastDrawn_ = framesDrawn;
    if (Resizing({x, y, regionW, regionH}, w, h)) return nullptr;
    for (auto& s : scaled_)
        if (s.renderer == renderer && s.x == x && s.y == y && s.regionW == regionW && s.regionH == regionH &&
            s.w == w && s.h == h) {
            s.lastUse = framesDrawn;
            return s.texture;
        }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
    SDL_Rect region{x, y, regionW, regionH};
    SDL_Texture* texture = nullptr;
    PixelRect core;
    if (copy && SDL_SoftStretchLinear(surface_, &region, copy, nullptr) == 0) {
        texture = Upload(renderer, copy);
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
    bool seenAtThisSize = false, otherSizeLastFrame = false;
    for (Asked& a : asked_) {
        if (!(a.region == region)) continue;
        if (a.w == w && a.h == h) {
            seenAtThisSize = a.frame < framesDrawn;
            a.frame = framesDrawn;
            if (seenAtThisSize) return false;
        } else if (a.frame + 1 == framesDrawn) {
            otherSizeLastFrame = true;
        }
    }
    if (!seenAtThisSize && std::none_of(asked_.begin(), asked_.end(), [&](const Asked& a) {
            return a.region == region && a.w == w && a.h == h;
        }))
        asked_.push_back({region, w, h, framesDrawn});
    return otherSizeLastFrame;
}

void Texture::KeepScaled(Scaled made) {
    // A sliced sheet draws up to nine pieces for each of its sprites, every frame: enough copies
    // for several of them stay, the least recently used going first once the pixels add up.
    constexpr size_t kKeptCopies = 64;
    constexpr long kKeptPixels = 1L << 21;
    long pixels = long(made.w) * made.h;
    for (const Scaled& s : scaled_) pixels += long(s.w) * s.h;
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
    PixelRect core = FindOpaqueCore(surface(), region);
    cores_.push_back({region, core});
    return core;
}

PixelRect Texture::VisiblePart(PixelRect region) {
    if (region.w * region.h < kMinCoreArea) return region;
    for (const Core& c : visibleParts_)
        if (c.region == region) return c.core;
    PixelRect part = FindVisibleBounds(surface(), region);
    visibleParts_.push_back({region, part});
    return part;
}

void Texture::Forget(SDL_Renderer* renderer) {
    std::erase_if(uploads_, [renderer](auto& u) { return u.first == renderer; });
    std::erase_if(scaled_, [renderer](auto& s) { return s.renderer == renderer; });
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) t->Forget(renderer);
}

void Texture::FrameDrawn() {
    if (++framesDrawn % kSweepEvery != 0) return;
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) {
        if (t->large_ && t->rasterise_ && t->lastDrawn_ + kIdleFrames < framesDrawn) t->ReleasePixels();
        t->DropIdleCopies();
    }
}

void Texture::DropIdleCopies() {
    auto idle = [](unsigned long long frame) { return frame + kIdleFrames < framesDrawn; };
    std::erase_if(scaled_, [&](const Scaled& s) {
        if (idle(s.lastUse)) SDL_DestroyTexture(s.texture);
        return idle(s.lastUse);
    });
    std::erase_if(asked_, [&](const Asked& a) { return idle(a.frame); });
}

long Texture::SurfaceBytes() {
    std::lock_guard lock(Live().mutex);
    long bytes = 0;
    for (const Texture* t : Live().textures)
        if (t->surface_) bytes += long(t->surface_->pitch) * t->surface_->h;
    return bytes;
}

}  // namespace engine
