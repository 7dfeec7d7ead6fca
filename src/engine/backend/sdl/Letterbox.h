#pragma once

namespace engine {

// The largest 9:16 picture centred in a window, with a strip of its own below it when asked for
// (stripShare of the picture's height); the rest shows as black bars.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
    int strip = 0;  // pixels below the picture

    static Letterbox Fit(int windowWidth, int windowHeight, float stripShare = 0);
    // The picture or its strip.
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h + strip; }
};

}  // namespace engine
