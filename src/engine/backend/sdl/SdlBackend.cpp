/*
 * Runs the game in an SDL window. Open creates the window and renderer and attaches an engine,
 * whose onPollEvents then leads back into PollEvents, so input is taken as part of stepping. Run
 * turns elapsed time into steps and draws between them. UpdateViewport computes the layout that
 * DrawFrame, the press test and ToScreen share, so it has to run again whenever the window, the
 * strip or the engine changes. Close undoes it all and saves the window's place.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include "engine/backend/SurfaceTarget.h"
#include "engine/backend/sdl/FixedStepper.h"
#include "engine/backend/sdl/QuietAlsa.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

bool SdlBackend::Open(Engine& engine) {
    // An open window is reused: only the engine changes, and the size, place and renderer stay as
    // they are.
    if (window_) {
        Attach(engine);
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("no video: {}", SDL_GetError());
        return false;
    }
    // Without a gamepad subsystem the keyboard and the mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Debugf("no gamepads: {}", SDL_GetError());
    QuietAlsa::Silence();
    if (!engine.config().dataDir.empty()) statePath_ = engine.config().dataDir / "window.json";
    windowed_ = FirstWindow(engine.config().screenSize);
    window_ = SDL_CreateWindow("Brickmoor", windowed_.x, windowed_.y, windowed_.w, windowed_.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_ || !CreateRenderer()) {
        Log::Errorf("the window could not open: {}", SDL_GetError());
        Close();
        return false;
    }
    // The window is created at its windowed size and only then goes full screen, so there is a
    // size to return to on leaving it.
    if (windowed_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    quit_ = false;
    // Attaching comes last because it lays out the viewport, which needs both the window and the
    // renderer.
    Attach(engine);
    return true;
}

WindowState SdlBackend::FirstWindow(Vec2 pictureSize) const {
    WindowState first{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), int(pictureSize.x),
                      int(pictureSize.y), false};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        WindowState::FitFirst(usable.w, usable.h, &first.w, &first.h);
    // Without a data folder the path is empty, and the fitted, centred first window is used.
    std::optional<WindowState> kept = statePath_.empty() ? std::nullopt : WindowState::Load(statePath_);
    if (!kept) return first;
    // A place on a display that has gone since (a monitor unplugged) would hide the window.
    SDL_Rect rect{kept->x, kept->y, kept->w, kept->h}, display{};
    // Any overlap with one display's usable area is enough. A window kept at x 2000 when only a
    // 1920 pixel wide display at 0 is left overlaps nothing, so it is centred, but keeps its size
    // and its full screen flag.
    bool onScreen = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !onScreen; ++i)
        onScreen = SDL_GetDisplayUsableBounds(i, &display) == 0 && SDL_HasIntersection(&rect, &display);
    if (!onScreen) kept->x = kept->y = int(SDL_WINDOWPOS_CENTERED);
    return *kept;
}

void SdlBackend::ToggleFullscreen() {
    if (!window_) return;
    // Noted before the switch, while the windowed size can still be read; on the way out of full
    // screen this call changes nothing.
    KeepWindowedPlace();
    // The desktop full screen flag is made of several bits, one of them shared with ordinary full
    // screen, so the whole mask is compared.
    bool full =
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warningf("full screen could not be {}: {}", full ? "left" : "entered", SDL_GetError());
    if (engine_) UpdateViewport();
}

bool SdlBackend::isFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Leaves windowed_ untouched in any state whose size is not the player's own choice, so the last
// true windowed place survives until Close saves it.
void SdlBackend::KeepWindowedPlace() {
    if (!window_ || isFullscreen() || minimized_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED))
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

// Detaching first clears the callback on the previous engine, which would otherwise go on calling
// this backend. The callback holds a bare this pointer, and Detach writes to the engine, so an
// engine must be detached before it is destroyed.
void SdlBackend::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    engine.onPollEvents = [this] { PollEvents(); };
    UpdateViewport();
}

void SdlBackend::Detach() {
    if (engine_) engine_->onPollEvents = nullptr;
    engine_ = nullptr;
}

bool SdlBackend::CreateRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        vsync_ = true;
        return true;
    }
    Log::Warningf("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    // Drawing in software is not paced by the display, so Run sleeps between steps when this is
    // false.
    vsync_ = false;
    return renderer_ != nullptr;
}

// Can be called again, as the destructor does, because each pointer is nulled once released.
// Textures go before their renderer, and the renderer before its window.
void SdlBackend::Close() {
    Detach();
    if (renderer_) {
        Texture::ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        // The place and the full screen flag are read from the live window, so they are taken and
        // saved before it is destroyed.
        KeepWindowedPlace();
        windowed_.fullscreen = isFullscreen();
        if (!statePath_.empty()) windowed_.Save(statePath_);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        for (SDL_GameController* pad : gamepads_) SDL_GameControllerClose(pad);
        gamepads_.clear();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlBackend::Run(Engine& engine, std::function<bool()> perFrame) {
    if (!window_ || &engine != engine_) {
        Log::Error("the window backend runs only the engine it was opened for");
        return;
    }
    FixedStepper stepper(Time::kStep);
    quit_ = false;
    auto last = std::chrono::steady_clock::now();
    while (!quit_) {
        // Frames behind a still picture run back to back and are not drawn (FramePacing).
        if (FramePacing* pacing = engine_ ? engine_->TrySingle<FramePacing>() : nullptr;
            pacing && pacing->TakeStillFrame()) {
            if (perFrame && !perFrame())
                quit_ = true;
            else
                engine_->Step();
            // The clock restarts after a still frame; otherwise the time spent on it would count
            // as elapsed and be simulated a second time.
            last = std::chrono::steady_clock::now();
            continue;
        }
        auto now = std::chrono::steady_clock::now();
        // Often 0 on a display faster than the step rate, and more than 1 on a slower one.
        int steps = stepper.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        // perFrame may relaunch the game (a script's restart), so each step takes the engine anew.
        for (int i = 0; i < steps && !quit_; ++i) {
            if (perFrame && !perFrame())
                quit_ = true;
            else if (engine_)
                engine_->Step();
        }
        if (quit_) break;
        // Without vsync (or while minimised, when presenting does not wait) sleep until the next
        // step rather than spin; the events keep coming meanwhile.
        if (steps == 0 && (!vsync_ || minimized_)) {
            // Events are otherwise taken while the engine steps, and this pass has no step.
            PollEvents();
            // The wait is cut to whole milliseconds: 0.0124 s left sleeps 12 ms. Anything under 1
            // ms still sleeps 1, since a delay of 0 would spin.
            SDL_Delay(Uint32(std::max(1.0, stepper.untilNextStep() * 1000)));
            continue;
        }
        // With vsync a pass without a step still draws, and the wait in presenting paces the loop.
        if (!minimized_) DrawFrame();
    }
}

void SdlBackend::PollEvents() {
    // A strip that came or went (a banner shown or hidden) takes its room from the picture.
    if (engine_ && engine_->stripBelow() != laidOutStrip_) UpdateViewport();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlBackend::Handle(const SDL_Event& e) {
    Input& input = engine_->input();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Presses on the black bars do nothing.
            if (e.button.button == SDL_BUTTON_LEFT &&
                viewport_.Contains(int(e.button.x * outputPerWindow_.x),
                                   int(e.button.y * outputPerWindow_.y)))
                input.PointerDown(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Unlike a press, a release counts on the black bars too, or a drag that ends there
            // would leave the pointer down.
            if (e.button.button == SDL_BUTTON_LEFT) input.PointerUp(ToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.PointerMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_TEXTINPUT:
            if (onTextInput) onTextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            HandleKey(e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Pads already connected at the start arrive through this event as well. Here which is
            // a device index, but in the removal event it is an instance id, hence the comparison
            // through the joystick below.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) gamepads_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(gamepads_, [&](SDL_GameController* pad) {
                bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
                if (gone) SDL_GameControllerClose(pad);
                return gone;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto key = SdlKeys::From(e)) SendKey(*key);
            break;
        default:
            break;
    }
}

void SdlBackend::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateViewport();
            // Also called for size changes caused by full screen or maximising, which it ignores
            // by itself.
            KeepWindowedPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            KeepWindowedPlace();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_->NotifyApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_->NotifyApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag is tested first so that a repeated event does not pause the engine twice;
            // the resume below is guarded the same way.
            if (!minimized_) engine_->NotifyApplicationPause(true);
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) engine_->NotifyApplicationPause(false);
            minimized_ = false;
            break;
        default:
            break;
    }
}

void SdlBackend::HandleKey(const SDL_Event& e) {
    // Tested before the game's keys, so Alt+Enter only switches the screen and never acts as
    // Return.
    if (SdlKeys::IsFullscreenToggle(e)) return ToggleFullscreen();
    SDL_Keycode key = e.key.keysym.sym;
    if (auto game = SdlKeys::From(e))
        SendKey(*game);
    else if (key == SDLK_BACKSPACE && onKey)
        onKey("Backspace");
    else if (key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText() && onTextInput) {
        // SDL allocates this text and the caller frees it. The listener receives a std::string
        // built for the call, so freeing it afterwards is fine.
        char* text = SDL_GetClipboardText();
        onTextInput(text);
        SDL_free(text);
    }
}

// With a listener, every key goes through it (it passes the game's keys on to the input, and a
// recorder hears them all); without one, the game's keys go straight to the input.
void SdlBackend::SendKey(Key key) {
    if (onKey)
        onKey(KeyName(key));
    else
        engine_->input().KeyDown(key);
}

void SdlBackend::UpdateViewport() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // If the renderer cannot tell its output size, the window's size stands in, which makes the
    // scale 1.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = ww, oh = wh;
    outputPerWindow_ = {ww > 0 ? float(ow) / ww : 1.f, wh > 0 ? float(oh) / wh : 1.f};
    laidOutStrip_ = engine_->stripBelow();
    viewport_ = Letterbox::Fit(ow, oh, laidOutStrip_);
    // Fit returns an empty box for a window without area; the engine then keeps its former screen
    // size.
    if (viewport_.w > 0 && viewport_.h > 0) engine_->setScreenSize({float(viewport_.w), float(viewport_.h)});
}

// Scales to output pixels, subtracts the picture's corner and flips y. Take an 800x600 window with
// a 1600x1200 output and no strip: the scale is 2 and the picture is 675x1200 at x 462. A press at
// 400, 300 becomes 800, 600 in the output, then 338 across and 1200 - 600 = 600 up.
Vec2 SdlBackend::ToScreen(int x, int y) const {
    float px = x * outputPerWindow_.x - viewport_.x;
    float py = y * outputPerWindow_.y - viewport_.y;
    return {px, float(viewport_.h) - py};
}

void SdlBackend::DrawFrame() {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect picture{viewport_.x, viewport_.y, viewport_.w, viewport_.h + viewport_.strip};
    // From here drawing is relative to the picture's corner and clipped to the picture and its
    // strip, so the bars stay black.
    SDL_RenderSetViewport(renderer_, &picture);
    RenderContext ctx(renderer_, picture.w, picture.h);
    scene_.DrawScene(*engine_, ctx, viewport_.h);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::Screenshot(const std::filesystem::path& file) {
    if (!engine_) {
        Log::Error("screenshot asked before the window opened");
        return false;
    }
    // A temporary target with its own software renderer, so the image has no black bars and
    // nothing is read back from the window.
    SurfaceTarget image;
    return image.Draw(*engine_, scene_) && image.SavePng(file);
}

}  // namespace engine
