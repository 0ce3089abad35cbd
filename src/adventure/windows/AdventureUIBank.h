#pragma once

#include <string>

namespace Adventures::UIComponents {

// The adventure bank window (adventure windows); answers neutrally until
// that window is built.
class AdventureUIBank {
public:
    // Queues the bank window opened on the currency's tab ("coins" or "ruby").
    static void Set(const std::string& currencyId);
};

}  // namespace Adventures::UIComponents
