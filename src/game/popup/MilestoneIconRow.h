#pragma once
#include <vector>
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

namespace Vexbrook {

// A centred row of block icons, 200 apart at the height of the template's first icon; icons
// beyond the template's are copies of the first, made the first time they are needed and kept.
// A row wider than the icons' parent is drawn closer and smaller, so it stays inside its box.
class MilestoneIconRow {
public:
    static constexpr float Spacing = 200;

    // first: the template's icon; without one the row shows nothing (and says so).
    MilestoneIconRow(engine::Image* first, const char* popupName);
    // Icon i shows sprites[i] at x = 100 x (2i + 1 - count) (times the fitting scale); the icons
    // past the last are hidden.
    void Show(const std::vector<engine::SpritePtr>& sprites);
    const std::vector<engine::Image*>& Icons() const { return listImg; }

private:
    engine::Image* Clone();
    // 1, or less for a row that would overhang the parent.
    float FitScale(int count) const;

    std::vector<engine::Image*> listImg;
    engine::Vec3 iconScale;  // the template icon's own scale
};

}  // namespace Vexbrook
