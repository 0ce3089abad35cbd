#include "engine/scene/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::array<Vector3, 4> CornersOf(const ParticleSystem::Particle& particle, float half, const Transform& t) {
    const Vector3 c = particle.position;
    return {t.TransformPoint({c.x - half, c.y - half, c.z}), t.TransformPoint({c.x - half, c.y + half, c.z}),
            t.TransformPoint({c.x + half, c.y + half, c.z}), t.TransformPoint({c.x + half, c.y - half, c.z})};
}

}  // namespace

ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject().GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::HasContent() const {
    const ParticleSystem* s = system();
    return s != nullptr && s->particleCount() > 0;
}

void ParticleSystemRenderer::WorldSquares(std::vector<std::array<Vector3, 4>>& out) const {
    out.clear();
    const ParticleSystem* s = system();
    if (s == nullptr) {
        return;
    }
    const float half = s->startSize() * 0.5f;
    const Transform& t = transform();
    for (const ParticleSystem::Particle& p : s->particles()) {
        out.push_back(CornersOf(p, half, t));
    }
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* s = system();
    if (s == nullptr || s->particles().empty()) {
        return Bounds{transform().position(), Vector3{}};
    }
    bool any = false;
    Vector3 lo{};
    Vector3 hi{};
    const float half = s->startSize() * 0.5f;
    const Transform& t = transform();
    const Transform::WorldMatrix& toWorld = t.localToWorld();
    if (toWorld.m01 == 0.0f && toWorld.m10 == 0.0f) {
        // Unturned, each world axis follows one local axis and keeps its
        // order, so the particles' local box maps onto the very box their
        // corners make in the world: two points mapped, not four a particle.
        Vector3 least = s->particles().front().position;
        Vector3 most = least;
        for (const ParticleSystem::Particle& p : s->particles()) {
            least = Vector3{std::min(least.x, p.position.x), std::min(least.y, p.position.y),
                            std::min(least.z, p.position.z)};
            most = Vector3{std::max(most.x, p.position.x), std::max(most.y, p.position.y),
                           std::max(most.z, p.position.z)};
        }
        const Vector3 a = toWorld.Apply({least.x - half, least.y - half, least.z});
        const Vector3 b = toWorld.Apply({most.x + half, most.y + half, most.z});
        lo = Vector3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        hi = Vector3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return Bounds{(lo + hi) * 0.5f, hi - lo};
    }
    // The system is looked up once for the box, not once a particle.
    for (const ParticleSystem::Particle& p : s->particles()) {
        for (const Vector3& c : CornersOf(p, half, t)) {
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
