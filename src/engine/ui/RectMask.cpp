/*
 * Tests points against its node's rectangle, which Awake adds so there is one to test.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace engine {

void RectMask::Awake() {
    node()->AddRect();
}

bool RectMask::ContainsLocal(Vec2 local) const {
    return node()->localRect().Contains(local);
}

BRICKMOOR_REGISTER_COMPONENT(RectMask);

}  // namespace engine
