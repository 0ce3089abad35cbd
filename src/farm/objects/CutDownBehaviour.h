#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}
class MapObjectBehaviour;

// The felling of a tree or a hurdle: the axe is heard, the object falls over
// with its clip, its shadow goes, and then it leaves the map. Taps stop
// reaching it as soon as the felling starts.
class CutDownBehaviour : public engine::Component {
public:
    static constexpr const char* ANIMATION_FALL_NAME = "tree_fall_animation";
    // How long the fall clip runs before the shadow is hidden.
    static constexpr float kShadowHideSeconds = 1.75f;

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    // The template's own fall clip player; the object's clip player when unset.
    engine::Ref<engine::Animation> fallAnimation;
    float delayBeforeAnimation = 0.9f;

    void chop();
    bool isChopping() const { return m_IsChopping; }

protected:
    void Awake() override;

private:
    engine::Routine Fall();
    bool m_IsChopping = false;
};
