/*
 * Translates SDL keyboard and gamepad presses into the game's keys, using two tables for the
 * keyboard and a switch for the pad. From chooses the path by event type and turns away the full
 * screen keys first. No state is kept between events, so repeats are recognised only by SDL's own
 * flag.
 */
#include "engine/backend/sdl/SdlKeys.h"

#include <SDL.h>

namespace engine {
namespace {
struct KeyOf {
    SDL_Keycode code;
    Key key;
};
// Held arrows repeat (the aim walks along the board); the other keys act once a press.
constexpr KeyOf kRepeating[] = {{SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}};
// Keypad digits and the keypad's Enter have keycodes of their own, so they need separate rows.
constexpr KeyOf kOnce[] = {
    {SDLK_1, Key::Digit1},        {SDLK_KP_1, Key::Digit1},
    {SDLK_2, Key::Digit2},        {SDLK_KP_2, Key::Digit2},
    {SDLK_3, Key::Digit3},        {SDLK_KP_3, Key::Digit3},
    {SDLK_4, Key::Digit4},        {SDLK_KP_4, Key::Digit4},
    {SDLK_5, Key::Digit5},        {SDLK_KP_5, Key::Digit5},
    {SDLK_SPACE, Key::Space},     {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return}, {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},  {SDLK_m, Key::M},
};

std::optional<Key> FromKeyboard(const SDL_KeyboardEvent& e) {
    for (const KeyOf& k : kRepeating)
        if (k.code == e.keysym.sym) return k.key;
    // Stands between the two tables on purpose: a held Left has already matched above and returns
    // on every repeat, while a held M gets past here only once.
    if (e.repeat) return std::nullopt;
    for (const KeyOf& k : kOnce)
        if (k.code == e.keysym.sym) return k.key;
    return std::nullopt;
}

std::optional<Key> FromController(const SDL_ControllerButtonEvent& e) {
    switch (e.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<Key> SdlKeys::From(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !IsFullscreenToggle(event)) return FromKeyboard(event.key);
    if (event.type == SDL_CONTROLLERBUTTONDOWN) return FromController(event.cbutton);
    return std::nullopt;
}

bool SdlKeys::IsFullscreenToggle(const SDL_Event& event) {
    // A repeat of a held Alt+Enter is no toggle, or the screen would flip back and forth. From
    // then hands it to FromKeyboard, which drops it as a repeat.
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    SDL_Keycode k = event.key.keysym.sym;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER));
}

}  // namespace engine
