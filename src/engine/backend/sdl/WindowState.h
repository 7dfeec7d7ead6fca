#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// The window as the player left it: its size and place while windowed, and whether it was full
// screen. Kept in the data folder as window.json (the game's preferences are the game's; this is
// the desktop's), read at launch and written when the window closes.
struct WindowState {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;

    // nullopt when there is no file; a damaged one is logged and ignored.
    static std::optional<WindowState> Load(const std::filesystem::path& file);
    bool Save(const std::filesystem::path& file) const;

    // The first window on a display whose usable area is usableW × usableH: the preferred size,
    // shrunk to at most 90 % of the usable height (and the usable width) at the same aspect ratio.
    static void FitFirst(int usableW, int usableH, int* w, int* h);
};

}  // namespace engine
