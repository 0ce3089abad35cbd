#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Image.h"

// An arrow toggle: its own object shown or hidden.
class MoveArrowAnimationUIBehaviour : public engine::Component {
public:
    engine::Ref<engine::Image> arrowImage;
    engine::Ref<engine::Animation> m_ArrowAnimation;
    engine::Ref<engine::GameObject> target;
    bool m_Initialized = false;

    bool isActive() const;
    void SetIsActive(bool active);
    // Nothing to prepare: the arrow's parts are set in its body.
    void Initialize();
};
