#pragma once

#include "src/core/Item.h"

// The pet-token purchase window (bank, offers and ads); not in the client yet.
class BuyTokensUIBehaviour {
public:
    // Fills the window with the tokens still missing and shows it.
    static void Set(const MainManager::Item& shortfall);
};
