/*
 * Turns changes in the store's status into toasts. The constructor and the store's listener both
 * feed OnStatus, whose toldNotSaved flag remembers what the player last heard.
 */
#include "game/data/StorageNotice.h"

#include "engine/core/Engine.h"
#include "game/data/CommonUtils.h"

namespace Vexbrook {

StorageNotice::StorageNotice() {
    auto& store = engine::Engine::Current().Single<engine::PrefStore>();
    store.SetStatusListener([this](const engine::PrefStore::Status& s) { OnStatus(s); });
    OnStatus(store.status());
}

StorageNotice::~StorageNotice() {
    // The listener holds this object, so it must not outlast it; the store itself may already be
    // gone.
    if (auto* store = engine::Engine::Current().TrySingle<engine::PrefStore>()) store->SetStatusListener({});
}

std::string StorageNotice::FaultToast(engine::PrefFault fault) {
    switch (fault) {
        case engine::PrefFault::DiskFull:
            return "Progress cannot be saved: the disk is full";
        case engine::PrefFault::NotWritable:
            return "Progress cannot be saved: the data folder is not writable";
        case engine::PrefFault::NewerVersion:
            return "Progress cannot be saved: it was saved by a newer version of the game";
        case engine::PrefFault::None:
        case engine::PrefFault::Unusable:
            break;
    }
    return "Progress cannot be saved: the data folder cannot be used";
}

void StorageNotice::OnStatus(const engine::PrefStore::Status& status) {
    const bool saving = status.health == engine::PrefStore::Health::Ok;
    // Saving and not told of trouble, or failing and already told, says nothing: a second fault in
    // the same outage gives no new toast.
    if (saving == !toldNotSaved) return;
    toldNotSaved = !saving;
    CommonUtils::ShowLongToast(saving ? SAVED_AGAIN_TOAST : FaultToast(status.fault));
}

}  // namespace Vexbrook
