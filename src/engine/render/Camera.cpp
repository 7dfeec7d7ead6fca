/*
 * Keeps a per-engine list of cameras and converts between screen pixels and world units. Awake
 * adds a camera and OnDestroy removes it, while main() picks from the list on each call. The
 * conversions share one scale taken from the height alone, and the width follows from it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
// The cameras of this engine context, in the order they woke up.
struct CameraList {
    // Plain pointers that own nothing, so OnDestroy has to remove a camera before it goes away.
    std::vector<Camera*> cameras;
};

// World units per screen pixel: the view height spans the screen height.
float UnitsPerPixel(const Camera& cam, float screenHeight) {
    return screenHeight > 0 ? cam.viewHeight() / screenHeight : 0.f;
}

Vec2 CameraCenter(const Camera& cam) {
    return cam.node() ? cam.node()->position().xy() : Vec2{};
}
}  // namespace

void Camera::Configure(const nlohmann::json& settings) {
    SettingsReader in(settings, "Camera");
    in.Read("orthographicSize", orthographicSize);
    in.Read("backgroundColor", backgroundColor);
}

void Camera::Awake() {
    Engine::Current().Single<CameraList>().cameras.push_back(this);
}

// Both lookups may give null here, in which case there is no list to leave.
void Camera::OnDestroy() {
    Engine* engine = Engine::TryCurrent();
    if (auto* list = engine ? engine->TrySingle<CameraList>() : nullptr) std::erase(list->cameras, this);
}

Camera* Camera::main() {
    Engine* engine = Engine::TryCurrent();
    auto* list = engine ? engine->TrySingle<CameraList>() : nullptr;
    if (!list) return nullptr;
    auto it = std::find_if(list->cameras.begin(), list->cameras.end(),
                           [](Camera* c) { return c->isActiveAndEnabled(); });
    return it == list->cameras.end() ? nullptr : *it;
}

// With orthographicSize 5 and a screen 1000 pixels high, a pixel is 0.01 units, so a point 100
// pixels above the middle lies 1 unit above the camera.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 size = Engine::Current().screenSize();
    float upp = UnitsPerPixel(*this, size.y);
    Vec2 c = CameraCenter(*this);
    return {c.x + (screen.x - size.x / 2) * upp, c.y + (screen.y - size.y / 2) * upp, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 size = Engine::Current().screenSize();
    float upp = UnitsPerPixel(*this, size.y);
    // The scale is a divisor below; a zero height or view size gives the origin instead.
    if (upp <= 0) return {};
    Vec2 c = CameraCenter(*this);
    return {size.x / 2 + (world.x - c.x) / upp, size.y / 2 + (world.y - c.y) / upp};
}

Affine Camera::WorldToPixels(int width, int height) const {
    float upp = UnitsPerPixel(*this, float(height));
    if (upp <= 0) return {};
    Vec2 c = CameraCenter(*this);
    float ppu = 1 / upp;
    // The negative y scale flips the axis: at 100 pixels per unit and height 1000, a point 1 unit
    // above the camera lands on row 400.
    return {ppu, 0, 0, -ppu, float(width) / 2 - c.x * ppu, float(height) / 2 + c.y * ppu};
}

BRICKMOOR_REGISTER_COMPONENT(Camera);

}  // namespace engine
