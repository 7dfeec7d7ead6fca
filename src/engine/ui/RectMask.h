#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

// Clips the widgets below it to its node's rectangle, when drawn and for the pointer.
class RectMask : public Component {
public:
    void Awake() override;
    // A point in its node's coordinates inside the rectangle.
    bool ContainsLocal(Vec2 local) const;
};

}  // namespace engine
