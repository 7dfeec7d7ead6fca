/*
 * Keeps a single finder in a function-local static, created on first use; setting one replaces the
 * last, and an empty finder yields null.
 */
#include "game/meta/IBackgroundPopup.h"

namespace Vexbrook {

namespace {
IBackgroundPopup::Finder& Registered() {
    static IBackgroundPopup::Finder finder;
    return finder;
}
}  // namespace

bool IBackgroundPopup::SetFinder(Finder finder) {
    Registered() = std::move(finder);
    return true;
}

IBackgroundPopup* IBackgroundPopup::Find() {
    return Registered() ? Registered()() : nullptr;
}

}  // namespace Vexbrook
