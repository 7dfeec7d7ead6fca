#pragma once
#include <string>
#include "engine/store/PrefStore.h"

namespace Vexbrook {

// Tells the player, in a toast, when progress stops being saved and why (full disk, folder not
// writable, a newer version's data), once until it is saved again, and then that it is. Listens
// to the game's preference store while it lives; a store already in trouble is told at once.
class StorageNotice {
public:
    static constexpr const char* SAVED_AGAIN_TOAST = "Progress saved again";

    StorageNotice();
    ~StorageNotice();
    StorageNotice(const StorageNotice&) = delete;
    StorageNotice& operator=(const StorageNotice&) = delete;

    // The toast for a store that cannot save for this reason.
    static std::string FaultToast(engine::PrefFault fault);

private:
    void OnStatus(const engine::PrefStore::Status& status);

    bool toldNotSaved = false;
};

}  // namespace Vexbrook
