#include "engine/render/SceneRenderer.h"

#include <SDL.h>
#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

void ClearTo(RenderContext& ctx, Color c) {
    SDL_Renderer* r = ctx.sdl();
    if (!r) return;
    // A filled rectangle rather than SDL_RenderClear: it stays inside a letterbox viewport.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_Rect all{0, 0, ctx.width(), ctx.height()};
    SDL_RenderFillRect(r, &all);
}
}  // namespace

void SceneRenderer::Collect(Node* node) {
    if (!node || !node->activeSelf() || node->isDestroying()) return;
    for (const auto& c : node->components())
        if (auto* d = dynamic_cast<Drawable*>(c.get()); d && c->isActiveAndEnabled())
            entries_.push_back({d, d->sortingOrder()});
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i));
}

void SceneRenderer::DrawScene(Engine& engine, RenderContext& ctx) {
    Camera* cam = Camera::main();
    const Camera& view = cam ? *cam : fallback_;
    ClearTo(ctx, view.backgroundColor);
    ctx.setView(view.WorldToPixels(ctx.width(), ctx.height()));
    entries_.clear();
    if (Scene* s = engine.scenes().active()) Collect(s->root());
    Collect(engine.survivorsRoot());
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // A drawable may change the scene while drawing (a canvas laying out); entries stay valid
    // because destruction waits for the end of the frame.
    for (const Entry& e : entries_) e.drawable->Draw(ctx);
}

}  // namespace engine
