#pragma once
#include <SDL_ttf.h>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine {

// The game's fonts (DejaVu Sans, regular and bold, from the assets' "fonts" folder) opened once
// per pixel size. One per engine context: Engine::Current().Single<FontCache>().
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    static FontCache& current();
    // nullptr, with one log line per file, when the font cannot be opened.
    TTF_Font* Get(bool bold, int pixelSize);

private:
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    bool initialised_ = false;
};

}  // namespace engine
