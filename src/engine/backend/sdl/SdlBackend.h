#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/WindowState.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/render/SceneRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Engine;

// A resizable window letterboxed to 9:16 (black bars), drawn through an accelerated renderer
// with vsync (software when there is none). The simulation steps at 60 Hz whatever the display
// does. The mouse is the touch, in pixels of the 9:16 picture with the origin bottom left;
// Engine::screenSize follows that picture's size. While the engine asks for a strip below the
// picture, the picture shrinks to leave it room (a press there has a negative y). Focus and minimising reach
// the components as application focus and pause.
//
// The first window fits the display; later ones open as the last was left (window.json in the data
// folder). F11 or Alt+Enter toggle full screen. The keyboard's and gamepads' game keys go to
// Input::KeyDown (see SdlKeys).
class SdlBackend {
public:
    SdlBackend() = default;
    ~SdlBackend() { Close(); }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The window ("Brickmoor", the engine's screen size at first); false and a log line on failure.
    // With the window open already, it only moves to this engine (a relaunch keeps the window).
    bool Open(Engine& engine);
    // Lets go of the engine and keeps the window.
    void Detach();
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    void ToggleFullscreen();
    bool isFullscreen() const;

    // Until the window closes or perFrame (run once per simulation step, before Engine::Step)
    // returns false: steps the engine and draws once per display frame.
    void Run(Engine& engine, std::function<bool()> perFrame);
    // Ends Run after the current display frame.
    void RequestQuit() { quit_ = true; }
    // Takes the waiting window events (the engine does this at the start of every step).
    void PollEvents();
    // Draws the current scene into an image of the picture's size and writes it as a PNG.
    bool Screenshot(const std::filesystem::path& file);

    // Text typed while the window has the keyboard (the focused input field takes it), and the
    // keys: "Backspace" and the game's keys by their names ("Return", "Escape", "Left", …; see
    // KeyName). A listener passes the game's keys on to the input itself.
    std::function<void(const std::string&)> onTextInput;
    std::function<void(const std::string&)> onKey;

    SDL_Window* window() const { return window_; }
    // The 9:16 picture inside the window and its strip, in renderer output pixels.
    const Letterbox& viewport() const { return viewport_; }

private:
    bool CreateRenderer();
    // Where the window opens: as it was left, else centred at the picture size fitted to the display.
    WindowState FirstWindow(Vec2 pictureSize) const;
    // Notes the windowed size and place (not those of full screen, maximised or minimised).
    void KeepWindowedPlace();
    void Attach(Engine& engine);
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void SendKey(Key key);
    void UpdateViewport();
    void DrawFrame();
    // Window coordinates to picture pixels, origin bottom left.
    Vec2 ToScreen(int x, int y) const;

    Engine* engine_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool minimized_ = false;
    bool quit_ = false;
    Letterbox viewport_;
    float laidOutStrip_ = 0;      // the engine's strip the viewport was laid out for
    Vec2 outputPerWindow_{1, 1};  // renderer pixels per window unit (high-density displays)
    SceneRenderer scene_;
    std::filesystem::path statePath_;  // empty: nothing remembered
    WindowState windowed_;
    std::vector<_SDL_GameController*> gamepads_;
};

}  // namespace engine
