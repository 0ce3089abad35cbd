#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class Text;
}  // namespace engine
class CapacityIndicatorUIBehaviour;
class ScrollRectUIBehaviour;
class StorageBehaviour;
class TargetUIBehaviour;

// The storage window of the silo and the barn: a tab for each, the shown
// storage's capacity bar, what it holds (largest count first) and the button
// that opens the upgrade of its building. It opens on the tab of the
// building tapped, whatever tab was last used.
//
// The upgrade it starts takes the cost items and sends the upgrade before
// the complete window shows; the building rises a level once that window
// closes, by its OK button or any other way.
class StorageUIBehaviour : public engine::Component,
                           public BaseUIBehaviour::IPreInitialize,
                           public BaseUIBehaviour::IPrepareToInitialize,
                           public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { None = 0, Silo = 1, Barn = 2 };

    // The farm's storage window on the tab of the tapped building; shown.
    static void Show(StorageBehaviour* storage);
    // The window as the farm's registry holds it; none outside the farm.
    static StorageUIBehaviour* Current();

    // This window for the building: its tab, then shown.
    void ShowFor(StorageBehaviour* storage);

    SelectedTab selectedTab() const { return m_SelectedTab; }
    void selectedTab(SelectedTab value);
    void TabUpdate(SelectedTab tab);
    void CheckUpgradeButtonState();
    // What the upgrade button does.
    void OnUpgradeClick();
    // The shown storage's building; none for no tab or no building.
    StorageBehaviour* building() const;
    // The upgrade button's attention animation plays.
    bool isUpgradeAnimated() const;

    void PreInitialize(BaseUIBehaviour& window) override;
    void PrepareToInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // --- the window's body ---------------------------------------------------
    engine::Ref<CapacityIndicatorUIBehaviour> capacityIndicator;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::Text> windowTitle, buttonText;
    engine::Ref<engine::Button> siloButton, barnButton, upgradeButton;
    engine::Ref<engine::Animation> upgradeButtonAnimation;
    engine::Ref<BaseUIBehaviour> baseUI;

    // Set by the guidance: "silo_upgrade" points the player at the upgrade.
    std::string search_name_id;
    std::vector<std::string> mainScrollRectNameIds;

    static constexpr const char* kUpgradeAnimation = "storage_upgrade_button";

private:
    void BuildLook(BaseUIBehaviour& window);
    TargetUIBehaviour* TabTarget(SelectedTab tab) const;
    void SetUpgradeAnimated(bool animated);
    static engine::Routine PointAtUpgrade(engine::Ref<StorageUIBehaviour> window);

    SelectedTab m_SelectedTab = SelectedTab::None;
    SelectedTab m_SelectedTabDelayed = SelectedTab::Silo;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    bool m_Built = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
