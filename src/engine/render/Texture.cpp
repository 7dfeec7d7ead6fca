/*
 * Keeps decoded pixels in one surface and makes renderer textures from them on demand: a full-size
 * upload per renderer, plus a bounded set of copies scaled in advance. A registry shared by the
 * whole process lists the live textures, so that a renderer going away can be dropped from each of
 * them. Locking covers the registry and the one-time decode, not the upload, copy and core lists,
 * so calls that touch those lists for one texture must not overlap.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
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

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<SDL_Surface*()> decode,
                                           std::string name) {
    std::shared_ptr<Texture> t(new Texture());
    t->decode_ = std::move(decode);
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->name_ = std::move(name);
    return Register(std::move(t));
}

// The set holds raw pointers so that it keeps no texture alive; the destructor takes the entry out
// under the same lock.
std::shared_ptr<Texture> Texture::Register(std::shared_ptr<Texture> t) {
    std::lock_guard lock(Live().mutex);
    Live().textures.insert(t.get());
    return t;
}

SDL_Surface* Texture::surface() {
    // Threads that arrive together wait here until one of them has decoded. If decode throws, the
    // flag stays unset and a later call tries again.
    std::call_once(decoded_, [this] {
        if (!decode_) return;
        SDL_Surface* made = decode_();
        // Dropping the function frees whatever it captured, which is not needed after the one
        // decode.
        decode_ = nullptr;
        if (made && (made->w != width_ || made->h != height_)) {
            Log::Warningf("texture \"{}\" was drawn at {}x{} instead of {}x{}; stretched", name_, made->w,
                          made->h, width_, height_);
            // The stretch needs both surfaces in the same format, so the new one takes it from the
            // decoded one. Whether or not it succeeds, the decoded surface is freed, and a failure
            // leaves the texture empty.
            SDL_Surface* fitted =
                SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, made->format->format);
            if (fitted && SDL_SoftStretchLinear(made, nullptr, fitted, nullptr) != 0) {
                SDL_FreeSurface(fitted);
                fitted = nullptr;
            }
            SDL_FreeSurface(made);
            made = fitted;
        }
        surface_ = made;
    });
    return surface_;
}

Texture::~Texture() {
    {
        // Leaving the registry first keeps ReleaseRenderer from reaching a texture whose members
        // are going away.
        std::lock_guard lock(Live().mutex);
        Live().textures.erase(this);
    }
    // ReleaseRenderer must have run for any renderer already destroyed, or these handles would be
    // freed a second time.
    for (auto& [renderer, texture] : uploads_) SDL_DestroyTexture(texture);
    for (auto& s : scaled_) SDL_DestroyTexture(s.texture);
    SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    for (auto& [r, texture] : uploads_)
        if (r == renderer) return texture;
    if (!surface()) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture) {
        // The flag limits the log to one line per texture; the upload itself is tried again on the
        // next call.
        if (!uploadFailed_) Log::Errorf("texture \"{}\" could not be uploaded: {}", name_, SDL_GetError());
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads_.emplace_back(renderer, texture);
    return texture;
}

// The result stays owned by this texture and a later call may evict it, so draw with it before
// asking for another copy.
SDL_Texture* Texture::GetScaled(SDL_Renderer* renderer, int x, int y, int regionW, int regionH, int w,
                                int h) {
    if (!renderer || w <= 0 || h <= 0 || !surface() || surface_->format->BytesPerPixel != 4) return nullptr;
    for (auto& s : scaled_)
        if (s.renderer == renderer && s.x == x && s.y == y && s.regionW == regionW && s.regionH == regionH &&
            s.w == w && s.h == h) {
            // The counter serves as a clock for eviction: a higher number means a more recent use.
            s.lastUse = ++uses_;
            return s.texture;
        }
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface_->format->format);
    SDL_Rect region{x, y, regionW, regionH};
    SDL_Texture* texture = nullptr;
    PixelRect core;
    if (copy && SDL_SoftStretchLinear(surface_, &region, copy, nullptr) == 0) {
        texture = SDL_CreateTextureFromSurface(renderer, copy);
        // The core is searched for now, in the copy's own coordinates, because the copy's pixels
        // are freed just below.
        if (w * h >= kMinCoreArea) core = FindOpaqueCore(copy, {0, 0, w, h});
    }
    SDL_FreeSurface(copy);
    if (!texture) return nullptr;
    KeepScaled({renderer, x, y, regionW, regionH, w, h, texture, core, ++uses_});
    return texture;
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

// A scaled copy is recognised by its handle and answers with the core stored beside it. Any other
// handle is taken as a full-size upload, whose cores are keyed by region alone because the pixels
// are the same for each renderer.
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

// The handles are dropped without being destroyed, since the renderer frees them itself. The cores
// stay, as they depend only on the surface.
void Texture::Forget(SDL_Renderer* renderer) {
    std::erase_if(uploads_, [renderer](auto& u) { return u.first == renderer; });
    std::erase_if(scaled_, [renderer](auto& s) { return s.renderer == renderer; });
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) t->Forget(renderer);
}

}  // namespace engine
