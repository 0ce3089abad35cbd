#include "engine/scene/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Vector3 Least(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Most(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

std::array<Vector3, 4> CornersOf(const ParticleSystem::Particle& particle, float half, const Transform& t) {
    const Vector3 c = particle.position;
    return {t.TransformPoint({c.x - half, c.y - half, c.z}), t.TransformPoint({c.x - half, c.y + half, c.z}),
            t.TransformPoint({c.x + half, c.y + half, c.z}), t.TransformPoint({c.x + half, c.y - half, c.z})};
}

}  // namespace

ParticleSystem* ParticleSystemRenderer::system() const {
    // Components are only appended, so the first system stays the first
    // while it lives; once it is gone the object is asked again.
    if (ParticleSystem* known = system_.Get()) {
        return known;
    }
    ParticleSystem* found = gameObject().GetComponent<ParticleSystem>();
    system_ = found;
    return found;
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
            least = Least(least, p.position);
            most = Most(most, p.position);
        }
        const Vector3 a = toWorld.Apply({least.x - half, least.y - half, least.z});
        const Vector3 b = toWorld.Apply({most.x + half, most.y + half, most.z});
        lo = Least(a, b);
        hi = Most(a, b);
        return Bounds{(lo + hi) * 0.5f, hi - lo};
    }
    // The system is looked up once for the box, not once a particle.
    for (const ParticleSystem::Particle& p : s->particles()) {
        for (const Vector3& c : CornersOf(p, half, t)) {
            if (!any) {
                lo = hi = c;
                any = true;
            }
            lo = Least(lo, c);
            hi = Most(hi, c);
        }
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
