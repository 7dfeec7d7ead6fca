#pragma once
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels loaded once (an SDL surface) and uploaded lazily to whichever renderer draws them, so
// textures can be loaded before a renderer exists and survive a change of renderer.
class Texture {
public:
    // Takes ownership of the surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    // The texture for this renderer, uploaded on first use.
    SDL_Texture* Get(SDL_Renderer* renderer);

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
};

}  // namespace engine
