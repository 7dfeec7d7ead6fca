/*
 * Renders a scene into memory instead of a window. Draw sizes the surface through Resize, runs the
 * scene renderer over it and leaves the pixels for SavePng and PixelAt. The surface and its
 * software renderer are made and dropped together, so after a failed Draw both are null and the
 * readers find no picture.
 */
#include "engine/backend/SurfaceTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

unsigned SurfaceTarget::PixelFormat() {
    return SDL_PIXELFORMAT_ARGB8888;
}

SurfaceTarget::~SurfaceTarget() {
    Release();
}

void SurfaceTarget::Release() {
    if (renderer_) {
        // The layer and the textures go while their renderer still exists, because SDL frees a
        // renderer's textures along with it.
        layer_.Reset();
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    // Freed after the renderer that draws into it; SDL accepts null here.
    SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

bool SurfaceTarget::Resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    Release();
    if (width <= 0 || height <= 0) {
        Log::Errorf("cannot draw into a {}x{} image", width, height);
        return false;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, PixelFormat());
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Errorf("software renderer could not start: {}", SDL_GetError());
        Release();
        return false;
    }
    return true;
}

bool SurfaceTarget::Draw(Engine& engine, SceneRenderer& scene) {
    Vec2 size = engine.screenSize();
    const int picture = int(std::lround(size.y));
    // A 540x960 screen with a strip share of 0.1 gives a picture of 960 rows and a strip of 96, so
    // the surface is 540x1056.
    const int strip = int(std::lround(size.y * engine.stripBelow()));
    if (!Resize(int(std::lround(size.x)), picture + strip)) return false;
    RenderContext ctx(renderer_, surface_->w, surface_->h, layered_ ? &layer_ : nullptr);
    scene.DrawScene(engine, ctx, picture);
    // SDL may queue drawing commands; the flush makes them reach the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer_);
    return true;
}

bool SurfaceTarget::SavePng(const std::filesystem::path& file) const {
    if (!surface_) {
        Log::Errorf("screenshot \"{}\": nothing has been drawn", file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        Log::Errorf("screenshot \"{}\" could not be written: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

Color SurfaceTarget::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // The pitch is in bytes and may exceed four times the width, so rows are stepped by it.
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel;
    SDL_memcpy(&pixel, row + x * 4, sizeof pixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace engine
