#pragma once

#include "engine/core/Component.h"

// Marks the scene objects that carried the input system's warning; it holds no data and does nothing.
class InputSystemWarning : public engine::Component {
protected:
    void Awake() override;
};
