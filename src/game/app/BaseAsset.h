#pragma once
#include <string>
#include <vector>
#include "engine/routine/Routine.h"

namespace KeshCore {

// An asset loader of the framework: one asset at a time or everything under a path, each as a
// routine, so a list of paths loads in order without blocking a frame. The object must outlive
// the routines it hands out (the application object owns its loaders).
class BaseAsset {
public:
    virtual ~BaseAsset() = default;

    virtual engine::Routine LoadAsyncData(std::string resPath) = 0;
    virtual engine::Routine LoadAllData(std::string resPath) = 0;
    virtual void Release() = 0;
    // Each path in order, each to its end before the next; then one frame.
    virtual engine::Routine Load(std::vector<std::string> allResPath);
    virtual engine::Routine LoadAll(std::vector<std::string> allResPath);
};

}  // namespace KeshCore
