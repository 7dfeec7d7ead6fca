#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "engine/math/Affine.h"
#include "engine/render/RenderContext.h"

namespace engine {

// How a material draws a sprite. "glow" draws the sprite, then an additive copy whose alpha is
// the float "_AlphaThreshold" (0..1); "dissolve" fades the sprite by the float "_Level".
enum class Shader { Default, Glow, Dissolve };

// A shared drawing recipe with float properties. Materials are shared by name (see
// Resources::LoadMaterial), so changing a float changes every sprite drawn with it.
class Material {
public:
    Material(std::string name, Shader shader);

    const std::string& name() const { return name_; }
    Shader shader() const { return shader_; }
    static const char* ShaderName(Shader shader);
    // The shader of a name; nullopt for an unknown name.
    static std::optional<Shader> ParseShader(const std::string& name);

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 when the property was never set.
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }

    void DrawSprite(RenderContext& ctx, const Sprite& sprite, const Affine& world, Color tint,
                    Vec2 size = {-1, -1}) const;

private:
    std::string name_;
    Shader shader_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
