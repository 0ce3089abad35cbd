#pragma once

#include "src/events/competitions/EventWindowHintBodyUIBehaviour.h"

// The help panel of the postman competition window.
class PostmanCompetitionWindowHintPanelPrefabUIBehaviour : public EventWindowHintBodyUIBehaviour {
public:
    static const EventHintFamily kFamily;

    PostmanCompetitionWindowHintPanelPrefabUIBehaviour() : EventWindowHintBodyUIBehaviour(kFamily) {}

    // The goods the postman asks for, as the template draws them.
    engine::Ref<engine::Image> hintNeedImage1;
    engine::Ref<engine::Image> hintNeedImage2;
    engine::Ref<engine::Image> hintNeedImage3;
    engine::Ref<engine::Image> hintNeedImage4;
};
