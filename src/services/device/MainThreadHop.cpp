/*
 * Fixes the main thread and its queue at construction, so Run need not look up the current engine
 * from another thread.
 */
#include "services/device/MainThreadHop.h"

#include "engine/core/Engine.h"

namespace services {

MainThreadHop::MainThreadHop()
    : main_(std::this_thread::get_id()), queue_(&engine::Engine::Current().mainThread()) {}

void MainThreadHop::Run(std::function<void()> call) {
    if (onMainThread())
        call();
    else
        queue_->Post(std::move(call));
}

}  // namespace services
