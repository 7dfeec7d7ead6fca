#pragma once
#include <string>
#include "engine/core/Component.h"

namespace engine {

class ObjectPool;

// Marks a node as an instance of a pool and tells the pool when the node goes, however it goes
// (with its scene, or destroyed by anyone), so the pool never keeps a dangling pointer.
class ObjectPoolMember : public Component {
public:
    ObjectPoolMember(ObjectPool* pool, HostToken poolLife, std::string templatePath);
    ~ObjectPoolMember() override;

    const std::string& templatePath() const { return templatePath_; }
    bool idle() const { return idle_; }

private:
    friend class ObjectPool;
    ObjectPool* pool_;
    HostToken poolLife_;
    std::string templatePath_;
    bool idle_ = false;
};

}  // namespace engine
