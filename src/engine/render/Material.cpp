/*
 * Draws a sprite in one of three ways, steered by named floats that are read at each draw. Shader
 * names are spelled only in ShaderName, and ParseShader searches through it. Unset floats read as
 * 0, which leaves both effects off.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, Shader shader) : name_(std::move(name)), shader_(shader) {}

const char* Material::ShaderName(Shader shader) {
    switch (shader) {
        case Shader::Default:
            return "default";
        case Shader::Glow:
            return "glow";
        case Shader::Dissolve:
            return "dissolve";
    }
    return "default";
}

std::optional<Shader> Material::ParseShader(const std::string& name) {
    // A new shader must be added to this list as well, or its name will not parse.
    for (Shader s : {Shader::Default, Shader::Glow, Shader::Dissolve})
        if (name == ShaderName(s)) return s;
    return std::nullopt;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

void Material::DrawSprite(RenderContext& ctx, const Sprite& sprite, const Affine& world, Color tint,
                          Vec2 size) const {
    switch (shader_) {
        case Shader::Default:
            ctx.DrawSprite(sprite, world, tint, size);
            break;
        case Shader::Glow: {
            ctx.DrawSprite(sprite, world, tint, size);
            float glow = std::clamp(GetFloat("_AlphaThreshold"), 0.f, 1.f);
            Color copy = tint;
            // The tint's own alpha counts too: 0.5 with a glow of 0.4 adds a copy at 0.2.
            copy.a *= glow;
            if (copy.a > 0) ctx.DrawSprite(sprite, world, copy, size, BlendMode::Additive);
            break;
        }
        case Shader::Dissolve: {
            Color faded = tint;
            // A level of 0.25 turns alpha 0.8 into 0.6, and 1 or more makes it fully clear.
            faded.a *= 1 - std::clamp(GetFloat("_Level"), 0.f, 1.f);
            ctx.DrawSprite(sprite, world, faded, size);
            break;
        }
    }
}

}  // namespace engine
