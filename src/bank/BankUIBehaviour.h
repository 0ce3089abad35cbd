#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The bank window (bank, offers and ads). Its packs and tabs come with the
// bank subsystem; today it records on which currency it was opened.
class BankUIBehaviour : public engine::Component {
public:
    // Opens on the coins tab for "coins", else on the rubies tab.
    void Show(const std::string& name_id) { shownFor.push_back(name_id); }

    std::vector<std::string> shownFor;
};
