/*
 * Keeps the window's place in a small JSON file and works out a first size when there is none.
 * Load accepts a file only as a whole: one missing or mistyped field rejects it.
 */
#include "engine/backend/sdl/WindowState.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"

namespace engine {

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // With exceptions off, bad JSON yields a discarded value, which fails the object test below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    WindowState s;
    bool ok = j.is_object();
    // Once ok is false the later calls do nothing, so j is indexed only when it is an object
    // holding the key.
    auto take = [&](const char* key, int* to) {
        ok = ok && j.contains(key) && j[key].is_number_integer();
        if (ok) *to = j[key].get<int>();
    };
    take("x", &s.x);
    take("y", &s.y);
    take("w", &s.w);
    take("h", &s.h);
    ok = ok && j.contains("fullscreen") && j["fullscreen"].is_boolean() && s.w > 0 && s.h > 0;
    if (!ok) {
        Log::Warningf("window state \"{}\" is damaged; the window opens at its first size", file.string());
        return std::nullopt;
    }
    s.fullscreen = j["fullscreen"].get<bool>();
    return s;
}

bool WindowState::Save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json{{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"fullscreen", fullscreen}}.dump() << "\n";
    // Flushing pushes the buffered text out, so this one test catches a failed open as well as a
    // failed write.
    if (out.flush()) return true;
    Log::Warningf("window state \"{}\" could not be written", file.string());
    return false;
}

// For 1080x1920 on a usable 1920x1080, the height is the least of 1920, 972 and 3413, so 972, and
// the width follows as 546.
void WindowState::FitFirst(int usableW, int usableH, int* w, int* h) {
    if (usableW <= 0 || usableH <= 0 || *w <= 0 || *h <= 0) return;
    // The height first, then the width from it, so the shape stays that of the picture.
    long fitted = std::min({long(*h), long(0.9 * usableH), long(usableW) * *h / *w});
    *w = std::max(1, int(fitted * *w / *h));
    *h = std::max(1, int(fitted));
}

}  // namespace engine
