#pragma once
#include <filesystem>
#include "engine/math/Vec.h"
#include "engine/render/LayerCache.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Engine;
class SceneRenderer;

// A software renderer over an RGBA surface: the headless backend's frame and the window's
// screenshots, drawn by the same scene renderer as the window. Needs no display. The steady
// start of each frame is copied from a layer (see LayerCache) unless told not to.
class SurfaceTarget {
public:
    // The surface's pixel format: ARGB8888, the one SDL's software blitters have fast paths for
    // (tinted and faded copies blend several times faster into it than into RGBA32).
    static unsigned PixelFormat();

    explicit SurfaceTarget(bool layered = true) : layered_(layered) {}
    ~SurfaceTarget();
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    // Draws the engine's current scene at its screen size (the surface follows that size), with
    // the engine's strip below the picture when it has one.
    bool Draw(Engine& engine, SceneRenderer& scene);
    bool SavePng(const std::filesystem::path& file) const;

    // The pixel at x, y (origin top left); clear outside the surface.
    Color PixelAt(int x, int y) const;
    // The picture last drawn (nullptr before the first), and the layer it started from.
    const SDL_Surface* surface() const { return surface_; }
    const LayerCache& layer() const { return layer_; }

private:
    bool Resize(int width, int height);
    void Release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool layered_;
    LayerCache layer_{PixelFormat()};
};

}  // namespace engine
