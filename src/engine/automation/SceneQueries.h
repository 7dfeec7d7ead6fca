#pragma once
#include <optional>
#include <string>
#include "engine/math/Vec.h"

namespace engine {

// The scene as the automation driver reaches it: coordinates, buttons and input fields by name.
class SceneQueries {
public:
    // Screen pixels of a world point through the main camera; nullopt without a camera.
    static std::optional<Vec2> WorldToScreen(Vec3 world);
    // And back (z 0); nullopt without a camera.
    static std::optional<Vec3> ScreenToWorld(Vec2 screen);
    // Canvas coordinates (1080×1920, origin bottom left) to screen pixels.
    static Vec2 CanvasToScreen(Vec2 canvas);
    // Clicks the first active, interactable button named `name`: the roots the game names first
    // (the popup on screen), then the rest of the scene.
    static bool PressButton(const std::string& name, std::string* error);
    // A scroll rectangle of the scene is dragged, gliding or springing back.
    static bool ScrollMoving();
    // Types through the field's filter, then ends editing.
    static bool TypeInto(const std::string& field, const std::string& text, std::string* error);
};

}  // namespace engine
