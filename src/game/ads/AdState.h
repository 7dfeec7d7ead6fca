#pragma once

namespace KeshCore {

// Where an ad unit stands. The values are fixed: logs and tools show them as numbers.
enum class AdState {
    AD_NONE = 0,        // never the state of a live unit
    AD_INIT = 1,        // built, nothing asked for yet
    AD_REQUESTING = 2,  // a load is on its way
    AD_LOADED = 3,
    AD_FAILED = 4,   // the last load failed
    AD_SHOWING = 5,  // on screen
    AD_HIDDEN = 6,   // a banner taken off screen; still loaded
    AD_CLOSED = 7,
};

}  // namespace KeshCore
