#include "engine/scene/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject().GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::HasContent() const {
    const ParticleSystem* s = system();
    return s != nullptr && s->particleCount() > 0;
}

std::array<Vector3, 4> ParticleSystemRenderer::WorldCorners(const ParticleSystem::Particle& particle) const {
    const ParticleSystem* s = system();
    const float half = s != nullptr ? s->startSize() * 0.5f : 0.0f;
    const Transform& t = transform();
    const Vector3 c = particle.position;
    return {t.TransformPoint({c.x - half, c.y - half, c.z}), t.TransformPoint({c.x - half, c.y + half, c.z}),
            t.TransformPoint({c.x + half, c.y + half, c.z}), t.TransformPoint({c.x + half, c.y - half, c.z})};
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* s = system();
    if (s == nullptr || s->particles().empty()) {
        return Bounds{transform().position(), Vector3{}};
    }
    bool any = false;
    Vector3 lo{};
    Vector3 hi{};
    for (const ParticleSystem::Particle& p : s->particles()) {
        for (const Vector3& c : WorldCorners(p)) {
            if (!any) {
                lo = hi = c;
                any = true;
            }
            lo = Vector3{std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = Vector3{std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
