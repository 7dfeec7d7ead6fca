#pragma once
#include <optional>
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// The keyboard's and the gamepad's presses as the game's keys: arrows (or the D-pad) and 1 to 5
// choose, Space or Enter (or A) send, Escape (or B, or a phone's back key) go back, M mutes.
class SdlKeys {
public:
    // The key of a key-down or controller-button-down event; nullopt for any other. A held key's
    // repeats count only for the arrows.
    static std::optional<Key> From(const SDL_Event& event);
    // F11 or Alt+Enter.
    static bool IsFullscreenToggle(const SDL_Event& event);
};

}  // namespace engine
