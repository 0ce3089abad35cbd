#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class FishingElementUIBehaviour;
class TargetUIBehaviour;

// The fishing pier's information window: a spots tab and a lures tab of
// fixed explanatory texts. It always opens on the spots tab and drops back
// to no tab once hidden, so the next opening starts there again.
class FishingUIBehaviour : public engine::Component,
                           public BaseUIBehaviour::IPreInitialize,
                           public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { None = 0, Spot = 1, Lure = 2 };

    static constexpr int kSpotRows = 3;
    static constexpr int kLureRows = 2;

    // The component on the registry's window, or null.
    static FishingUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    SelectedTab selectedTab() const { return m_SelectedTab; }
    // Shows that tab's body and background and marks its button; the tab
    // already selected is left as it is.
    void selectedTab(SelectedTab value);

    // --- the window's body ---------------------------------------------------
    engine::Ref<engine::GameObject> spotTabContent;
    engine::Ref<engine::GameObject> lureTabContent;
    engine::Ref<engine::Text> spotSelectedTab;
    engine::Ref<engine::Text> lureSelectedTab;
    engine::Ref<engine::GameObject> backgroundSpotContent;
    engine::Ref<engine::GameObject> backgroundLureContent;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> spotButton;
    engine::Ref<engine::Button> lureButton;
    engine::Ref<BaseUIBehaviour> baseUI;

    // --- run-time ---------------------------------------------------------------
    SelectedTab m_SelectedTab = SelectedTab::None;
    engine::Ref<TargetUIBehaviour> m_spotTabTarget;
    engine::Ref<TargetUIBehaviour> m_lureTabTarget;
    engine::Ref<engine::GameObject> m_SelectedTabContent;
    engine::Ref<engine::Button> m_SelectedTabButton;

private:
    void BuildLook(BaseUIBehaviour& window);
    // The rows of a tab body, in child order.
    static std::vector<FishingElementUIBehaviour*> RowsOf(engine::GameObject* content);

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
