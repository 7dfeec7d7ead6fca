/*
 * Fills a sprite component from JSON, then draws it by handing its material the sprite, a world
 * matrix, a tint and a size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {

void SpriteRenderer::Configure(const nlohmann::json& settings) {
    SettingsReader in(settings, "SpriteRenderer");
    if (auto ref = in.Text("sprite")) sprite = Resources::LoadSpriteRef(*ref);
    if (auto name = in.Text("material")) material = Resources::LoadMaterial(*name);
    in.Read("color", color_);
    in.Read("order", sortingOrder_);
    in.Read("flipX", flipX);
    in.Read("flipY", flipY);
    // Assigned only when a pair was read, so a missing or malformed key does not unset an earlier
    // size.
    if (auto drawSize = in.Pair("size")) size = drawSize;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !node()) return;
    // The flip stands on the local side of the node's matrix, so it mirrors along the node's own
    // axes.
    Affine world = node()->localToWorld() * Affine::TRS({}, 0, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1});
    const Material& m = material ? *material : *Resources::DefaultMaterial();
    m.DrawSprite(ctx, *sprite, world, color_, size.value_or(Vec2{-1, -1}));
}

BRICKMOOR_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace engine
