#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "engine/render/OpaqueCore.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels loaded once (an SDL surface) and uploaded lazily to whichever renderer draws them, so
// textures can be loaded before a renderer exists and survive a change of renderer. A window and
// a screenshot renderer can use the same texture side by side.
class Texture {
public:
    // Takes ownership of the surface; nullptr for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // Pixels made by `decode` when first needed, for large pictures that may never be drawn; the
    // size is known before. A surface of another size is stretched to it; none leaves the texture
    // empty (drawn as nothing).
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<SDL_Surface*()> decode,
                                             std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // The pixels, made now if they were deferred.
    SDL_Surface* surface();
    // The texture for this renderer, uploaded on first use; nullptr (and a log line) on failure.
    SDL_Texture* Get(SDL_Renderer* renderer);

    // This region scaled once to w×h for the renderer, so drawing it at that size is a plain
    // blit: the software renderer is slowest when it scales and blends in one go. The copies used
    // last are kept, as many as a sliced sheet's pieces need within a budget of pixels; nullptr
    // when the copy can't be made.
    SDL_Texture* GetScaled(SDL_Renderer* renderer, int x, int y, int regionW, int regionH, int w, int h);

    // Copies at least this large look for their opaque middle (see FindOpaqueCore).
    static constexpr int kMinCoreArea = 32 * 32;
    // The opaque middle of what a copy blits: `region` of this texture's own upload, or the whole
    // of one of its scaled copies (`upload` tells which). Found once per region and kept; empty
    // for regions smaller than kMinCoreArea.
    PixelRect OpaqueCore(SDL_Texture* upload, PixelRect region);

    // A renderer is about to be destroyed (it takes its textures with it): forget every upload
    // made to it. Backends call this before SDL_DestroyRenderer.
    static void ReleaseRenderer(SDL_Renderer* renderer);

private:
    Texture() = default;
    static std::shared_ptr<Texture> Register(std::shared_ptr<Texture> t);
    void Forget(SDL_Renderer* renderer);

    SDL_Surface* surface_ = nullptr;
    std::function<SDL_Surface*()> decode_;
    std::once_flag decoded_;
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> uploads_;
    struct Scaled {
        SDL_Renderer* renderer;
        int x, y, regionW, regionH, w, h;
        SDL_Texture* texture;
        PixelRect core;
        unsigned long long lastUse;
    };
    void KeepScaled(Scaled made);
    std::vector<Scaled> scaled_;
    struct Core {
        PixelRect region, core;
    };
    std::vector<Core> cores_;  // of the texture's own pixels, by region
    unsigned long long uses_ = 0;
    bool uploadFailed_ = false;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
