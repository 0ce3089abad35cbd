#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The HUD's bank offer icon: the picture of the third target offer's first
// item; a tap opens the bank on its offers.
class BankOfferIconUIBehaviour : public engine::Component {
public:
    std::string iconName;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> button;

    // Wires the button (once).
    void Initialize();
    void Set(const std::string& iconName);
    const std::string& GetIconName() const { return iconName; }
    int initializeCount = 0;

private:
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
