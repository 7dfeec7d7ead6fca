#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {

void SceneRenderer::Collect(Node* node) {
    if (!node || !node->activeSelf() || node->isDestroying()) return;
    for (const auto& c : node->components())
        if (auto* d = dynamic_cast<Drawable*>(c.get()); d && c->isActiveAndEnabled())
            entries_.push_back({d, d->sortingOrder()});
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i));
}

void SceneRenderer::DrawScene(Engine& engine, RenderContext& ctx, int pictureHeight) {
    Camera* cam = Camera::main();
    const Camera& view = cam ? *cam : fallback_;
    Texture::FrameDrawn(engine.time().frameCount);
    ctx.Clear(view.backgroundColor);
    ctx.setView(view.WorldToPixels(ctx.width(), pictureHeight > 0 ? pictureHeight : ctx.height()));
    entries_.clear();
    if (Scene* s = engine.scenes().active()) Collect(s->root());
    Collect(engine.survivorsRoot());
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // A drawable may change the scene while drawing (a canvas laying out); entries stay valid
    // because destruction waits for the end of the frame.
    for (const Entry& e : entries_) e.drawable->Draw(ctx);
    ctx.Finish();
}

}  // namespace engine
