#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Draws the live particles of the ParticleSystem on its object: each a
// square of the system's start size in its start colour, through the
// object's Transform. With no system or no live particle it draws nothing.
// Its box changes only with its Transform and through its system, which
// tells it of every change of its particles, so the visibility pass asks
// it only then.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;

    ParticleSystem* system() const;
    // Each live particle's square in world units (bottom-left, top-left,
    // top-right, bottom-right), in the system's order, into `out`: the
    // system and the transform are looked up once for all of them.
    void WorldSquares(std::vector<std::array<Vector3, 4>>& out) const;

    Bounds bounds() const override;

    // The sorting of `other`.
    void CopySettingsFrom(const ParticleSystemRenderer& other) { CopyRendererSettingsFrom(other); }

    // The system's particles, size or presence changed.
    void OnSystemChanged() { MarkVisibilityStale(); }

protected:
    bool HasContent() const override;
    bool TellsChanges() const override { return true; }

private:
    // The system found last: the visibility pass asks for it with every box.
    mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
