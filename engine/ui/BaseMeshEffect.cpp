/*
 * Marks the Graphic on the same object dirty whenever the effect is enabled or disabled, and does
 * nothing when the object has none.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const {
    return gameObject().GetComponent<Graphic>();
}

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) {
        g->SetVerticesDirty();
    }
}

void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }

void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }

}  // namespace engine
