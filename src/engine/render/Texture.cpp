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
    std::lock_guard lock(Live().mutex);
    Live().textures.insert(t.get());
    return t;
}

Texture::~Texture() {
    {
        std::lock_guard lock(Live().mutex);
        Live().textures.erase(this);
    }
    for (auto& [renderer, texture] : uploads_) SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    for (auto& [r, texture] : uploads_)
        if (r == renderer) return texture;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture) {
        if (!uploadFailed_) Log::Errorf("texture \"{}\" could not be uploaded: {}", name_, SDL_GetError());
        uploadFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads_.emplace_back(renderer, texture);
    return texture;
}

void Texture::Forget(SDL_Renderer* renderer) {
    std::erase_if(uploads_, [renderer](auto& u) { return u.first == renderer; });
}

void Texture::ReleaseRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(Live().mutex);
    for (Texture* t : Live().textures) t->Forget(renderer);
}

}  // namespace engine
