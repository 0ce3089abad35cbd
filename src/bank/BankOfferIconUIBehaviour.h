#pragma once

#include <string>

#include "engine/core/Component.h"

// The HUD's bank offer icon (bank, offers and ads): the icon of the best
// bank offer, empty while there is none.
class BankOfferIconUIBehaviour : public engine::Component {
public:
    std::string iconName;
    // Reads the bank's offer; reached before the bank is built.
    void Initialize();
    int initializeCount = 0;
};
