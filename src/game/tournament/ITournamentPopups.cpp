/*
 * Keeps the popup maker in a function-local static, constructed on first use, so a registration
 * during static initialisation finds it ready.
 */
#include "game/tournament/ITournamentPopups.h"

namespace Vexbrook {

namespace {
ITournamentPopups::Maker& Registered() {
    static ITournamentPopups::Maker maker;
    return maker;
}
}  // namespace

bool ITournamentPopups::SetMaker(Maker maker) {
    Registered() = std::move(maker);
    return true;
}

std::unique_ptr<ITournamentPopups> ITournamentPopups::Make(engine::Component* mono, engine::Node* canvas) {
    return Registered() ? Registered()(mono, canvas) : nullptr;
}

}  // namespace Vexbrook
