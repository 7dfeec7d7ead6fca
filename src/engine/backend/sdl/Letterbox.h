#pragma once

namespace engine {

// The largest 9:16 rectangle centred in a window; the rest shows as black bars.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;

    static Letterbox Fit(int windowWidth, int windowHeight);
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

}  // namespace engine
