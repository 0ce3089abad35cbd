#pragma once

#include <string>

#include "engine/core/Component.h"

// The bank window (bank, offers and ads). Its packs and tabs come with the
// bank subsystem; until then it opens nothing.
class BankUIBehaviour : public engine::Component {
public:
    // Opens on the coins tab for "coins", else on the rubies tab.
    void Show(const std::string& name_id);
};
