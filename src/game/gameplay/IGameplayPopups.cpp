/*
 * Keeps one program-wide maker function, created on first use, and builds the popups through it,
 * giving nullptr while none is set.
 */
#include "game/gameplay/IGameplayPopups.h"

namespace Vexbrook {

namespace {
IGameplayPopups::Maker& Registered() {
    static IGameplayPopups::Maker maker;
    return maker;
}
}  // namespace

bool IGameplayPopups::SetMaker(Maker maker) {
    Registered() = std::move(maker);
    return true;
}

std::unique_ptr<IGameplayPopups> IGameplayPopups::Make(engine::Component* mono, engine::Node* canvas) {
    return Registered() ? Registered()(mono, canvas) : nullptr;
}

}  // namespace Vexbrook
