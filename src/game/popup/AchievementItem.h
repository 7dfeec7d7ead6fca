#pragma once
#include <string>
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vexbrook {

// One achievement tile: a block's picture and how many of it the player has made.
class AchievementItem : public engine::Component {
public:
    static constexpr const char* FORMAT_TEXT_AMOUNT = "x{0}";

    void Awake() override;
    void SetSprite(engine::SpritePtr spr);
    void SetAmount(const std::string& text);

    engine::Image* IcBlock() const { return icBlock; }
    engine::Text* TxtNumber() const { return txtNumber; }

private:
    engine::Image* icBlock = nullptr;
    engine::Text* txtNumber = nullptr;
};

}  // namespace Vexbrook
