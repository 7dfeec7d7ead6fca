/*
 * Gives its node a rectangle and tests world points against it in the node's own local space.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace engine {

void RectMask::Awake() {
    node()->AddRect();
}

bool RectMask::Contains(Vec2 world) const {
    return node()->localRect().Contains(node()->InverseTransformPoint(world));
}

BRICKMOOR_REGISTER_COMPONENT(RectMask);

}  // namespace engine
