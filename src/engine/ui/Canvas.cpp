/*
 * Fits root canvases to the camera view, converts points between canvas, screen and world, and
 * draws the UI tree. Conversions between canvas and world go through the topmost canvas and place
 * it again first, so they follow the current camera. Drawing walks the nodes recursively, passing
 * the group alpha down and wrapping masked subtrees in a clip.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/render/SettingsReader.h"

namespace engine {
namespace {
constexpr float kDefaultViewHeight = 10;  // a camera of size 5

struct View {
    Vec2 center;
    float height;
};

View CurrentView() {
    if (Camera* cam = Camera::main()) return {cam->node()->position().xy(), cam->viewHeight()};
    return {{0, 0}, kDefaultViewHeight};
}

// Canvas coordinates to world for the current view, without a canvas node.
Vec2 ViewCanvasToWorld(Vec2 canvas) {
    // With a view height of 10, canvas (540, 1920) is 960 units above the middle and lands 960 *
    // 10 / 1920 = 5 world units above the view center.
    View v = CurrentView();
    return v.center + (canvas - Canvas::kReferenceSize * 0.5f) * (v.height / Canvas::kReferenceSize.y);
}
}  // namespace

void Canvas::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "Canvas");
    s.Read("order", order_);
    s.Read("overrideSorting", overrideSorting);
}

void Canvas::Awake() {
    UpdatePlacement();
}

void Canvas::Update() {
    EventSystem::current().Process();
}

void Canvas::LateUpdate() {
    UpdatePlacement();
}

bool Canvas::isRootCanvas() const {
    Node* parent = node()->parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks all the way up without stopping at the first canvas found, so the topmost one wins.
    for (Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::Of(const Node* node) {
    return node ? node->GetComponentInParent<Canvas>() : nullptr;
}

void Canvas::UpdatePlacement() {
    if (!isRootCanvas()) return;
    RectTransform& r = node()->AddRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = kReferenceSize;
    View v = CurrentView();
    float scale = v.height / kReferenceSize.y;
    Node* parent = node()->parent();
    Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    node()->setRotation(0);
    // Dividing by the parent's scale cancels it: for a view height of 10 the world scale is 10 /
    // 1920, and under a parent scaled by 2 the local scale is half that. A parent scale of 0
    // cannot be cancelled, so the plain scale is used.
    node()->setLocalScale({ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, 1});
    node()->setPosition({v.center.x, v.center.y, node()->position().z});
}

Vec2 Canvas::CanvasToWorld(Vec2 canvas) {
    Canvas* root = rootCanvas();
    root->UpdatePlacement();
    // The node's origin is its central pivot while canvas coordinates start at the bottom left, so
    // canvas (0, 0) is local (-540, -960).
    return root->node()->TransformPoint(canvas - kReferenceSize * 0.5f);
}

Vec2 Canvas::WorldToCanvas(Vec2 world) {
    Canvas* root = rootCanvas();
    root->UpdatePlacement();
    return root->node()->InverseTransformPoint(world) + kReferenceSize * 0.5f;
}

float Canvas::PixelsPerCanvasUnit() {
    float h = Engine::Current().screenSize().y;
    // The fallback of 1 keeps ScreenToCanvas from dividing by zero when the screen has no height.
    return h > 0 ? h / kReferenceSize.y : 1.f;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    Vec2 half = Engine::Current().screenSize() * 0.5f;
    // Only the height sets the scale, so the sides can fall off a narrow screen: at 1080x2400 the
    // factor is 1.25, and canvas x = 0 maps to 540 - 540 * 1.25 = -135.
    return half + (canvas - kReferenceSize * 0.5f) * PixelsPerCanvasUnit();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    Vec2 half = Engine::Current().screenSize() * 0.5f;
    return kReferenceSize * 0.5f + (screen - half) / PixelsPerCanvasUnit();
}

Vec2 Canvas::ScreenToLocal(const Node* node, Vec2 screen) {
    Canvas* c = Of(node);
    Vec2 world = c ? c->ScreenToWorld(screen) : ViewCanvasToWorld(ScreenToCanvas(screen));
    return node->InverseTransformPoint(world);
}

void Canvas::Draw(RenderContext& ctx) {
    // A nested canvas without its own sorting is drawn by the canvas above it.
    if (!isSortingRoot()) return;
    UpdatePlacement();
    // Starts from the parent's state because DrawNode applies the group on this node itself;
    // including it here would turn an alpha of 0.5 into 0.25.
    DrawNode(ctx, node(), CanvasGroup::Inherited(node()->parent()).alpha);
}

void Canvas::DrawNode(RenderContext& ctx, Node* n, float alpha) {
    if (!n->activeSelf()) return;
    // This canvas's own node is exempt, or a canvas that overrides sorting would skip itself.
    if (n != node()) {
        auto* nested = n->GetComponent<Canvas>();
        if (nested && nested->overrideSorting) return;  // draws itself
    }
    if (auto* group = n->GetComponent<CanvasGroup>()) alpha = group->Apply({alpha}).alpha;
    auto* mask = n->GetComponent<RectMask>();
    bool clipped = mask && mask->isActiveAndEnabled();
    if (clipped) {
        Vec2 corners[4];
        n->WorldCorners(corners);
        ctx.PushClip(corners);
    }
    // At zero alpha only this node's graphics are skipped. The children are still visited, since a
    // group below may ignore its parents and be visible.
    if (alpha > 0) {
        for (auto& c : n->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                g->DrawGraphic(ctx, alpha);
    }
    for (int i = 0; i < n->childCount(); ++i) DrawNode(ctx, n->child(i), alpha);
    if (clipped) ctx.PopClip();
}

BRICKMOOR_REGISTER_COMPONENT(Canvas);

}  // namespace engine
