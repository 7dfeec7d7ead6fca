#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

// Clips the widgets below it to its node's rectangle, when drawn and for the pointer.
class RectMask : public Component {
public:
    void Awake() override;
    // A world point inside the rectangle.
    bool Contains(Vec2 world) const;
};

}  // namespace engine
