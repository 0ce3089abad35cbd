#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Graphic;

// Base of mesh effects: a component on a Graphic's object. Enabling or
// disabling it marks the graphic's vertices dirty; an effect that is not
// active should leave the mesh alone (IsActive()).
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The Graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    bool IsActive() const { return isActiveAndEnabled(); }
    void OnEnable() override;
    void OnDisable() override;
    // Asks the graphic, when there is one, to rebuild on its next query.
    void SetGraphicDirty() const;
};

}  // namespace engine
