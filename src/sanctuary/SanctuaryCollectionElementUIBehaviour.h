#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// One open page of the sanctuary's collection book (sanctuary): its animal
// and the button that unlocks it.
class SanctuaryCollectionElementUIBehaviour : public engine::Component {
public:
    // The animal's card id: its key among the sanctuary's collections.
    std::string cardId;
    engine::Ref<engine::Button> collectButton;

    // The page's animal can be unlocked now.
    bool canCollect() const;
};
