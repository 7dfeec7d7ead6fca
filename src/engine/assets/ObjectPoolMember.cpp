/*
 * Ties an instance to its pool: the destructor reports to the pool unless ReleaseAll has cleared
 * the pointer or the pool itself has gone first.
 */
#include "engine/assets/ObjectPoolMember.h"

#include "engine/assets/ObjectPool.h"

namespace engine {

ObjectPoolMember::ObjectPoolMember(ObjectPool* pool, HostToken poolLife, std::string templatePath)
    : pool_(pool), poolLife_(std::move(poolLife)), templatePath_(std::move(templatePath)) {}

ObjectPoolMember::~ObjectPoolMember() {
    if (pool_ && !poolLife_.expired()) pool_->Forget(this);
}

}  // namespace engine
