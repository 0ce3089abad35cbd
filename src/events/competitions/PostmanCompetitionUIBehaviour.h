#pragma once

#include "engine/core/Component.h"

// The postman competition's window (event competitions), beside its window
// component. Its panels come with the event competitions; until then the
// show-button animation the postman's tutorial asks for plays nothing.
class PostmanCompetitionUIBehaviour : public engine::Component {
public:
    // Plays the show-button animation of the window's main panel when it has one.
    void AnimateShowButton();
};
