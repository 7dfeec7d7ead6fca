/*
 * Runs a derived loader's per-path loads strictly one after another.
 */
#include "game/app/BaseAsset.h"

namespace KeshCore {

// The list is taken by value, so the routine keeps its own copy while suspended.
engine::Routine BaseAsset::Load(std::vector<std::string> allResPath) {
    for (const std::string& path : allResPath) co_await LoadAsyncData(path);
    co_await engine::NextFrame{};
}

engine::Routine BaseAsset::LoadAll(std::vector<std::string> allResPath) {
    for (const std::string& path : allResPath) co_await LoadAllData(path);
    co_await engine::NextFrame{};
}

}  // namespace KeshCore
