#pragma once
#include <vector>
#include "engine/core/Component.h"

namespace engine {
class ParticleEmitter;
}

namespace Vexbrook {

// A particle effect that cleans up after itself once every emitter below it has stopped; this
// one hides itself, the pooled ones go back to their pool.
class EffectController : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    virtual void OnParticlesStopped();

private:
    void EmitterStopped();

    std::vector<engine::ParticleEmitter*> emitters;
    size_t stopped = 0;
};

}  // namespace Vexbrook
