/*
 * Opens fonts on demand, keyed by weight and pixel size, and keeps them until the cache is
 * destroyed, so callers borrow the pointer and must not close it.
 */
#include "engine/ui/FontCache.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

FontCache::FontCache() {
    initialised_ = TTF_Init() == 0;
    if (!initialised_)
        Log::Errorf("text cannot be drawn: the font library did not start ({})", TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

FontCache& FontCache::current() {
    return Engine::Current().Single<FontCache>();
}

TTF_Font* FontCache::Get(bool bold, int pixelSize) {
    if (!initialised_ || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto path =
        Engine::Current().config().assetsDir / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) {
        // insert reports true just the first time a path is added, which limits the logging. The
        // failure itself is not cached, so the next call tries the file again.
        if (failed_.insert(path.string()).second)
            Log::Errorf("font \"{}\" cannot be opened ({}); its texts are not drawn", path.string(),
                        TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

}  // namespace engine
