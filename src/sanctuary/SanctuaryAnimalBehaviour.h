#pragma once

#include <string>

#include "engine/core/Component.h"

// A wild animal of the sanctuary island (sanctuary); only what the map's
// taps read of it until that subsystem is built.
class SanctuaryAnimalBehaviour : public engine::Component {
public:
    enum class State { Appear = 0, WaitEndAnimationPlaceToMap = 1, Idle = 2, Walk = 3 };
    State m_State = State::Appear;
    std::string order_id;
};
