#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class IslandKeyListElementUIBehaviour;
class IslandKeyListTabUIBehaviour;
class TargetUIBehaviour;

// The pirate's key exchange: a tab per island with the keys of it held, and
// for the selected island its offers, each a stack of goods for a number of
// that island's keys. The keys are the player's at once; the key's icon
// flies to its tab, whose count rises when it lands.
class IslandKeyListUIBehaviour : public engine::Component,
                                 public BaseUIBehaviour::IPreInitialize,
                                 public BaseUIBehaviour::IInitialize {
public:
    // Opens the registry's window on a tab (out of range: the first).
    static void Show(int tab);
    // The component on the registry's key list window, or null.
    static IslandKeyListUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Opens this window on a tab.
    void Open(int tab);
    IslandKeyListTabUIBehaviour* selectedTab() const { return m_SelectedTab.Get(); }
    // Selects a tab (none: no tab, no offers).
    void selectedTab(IslandKeyListTabUIBehaviour* tab);
    void UpdateTabs();
    void UpdateElements();
    // The selected island's key flies from the row to its tab.
    void AnimateKeyToTab(int elementIndex);
    // A row's exchange button.
    void Exchange(IslandKeyListElementUIBehaviour& row);
    void Hide();

    std::vector<engine::Ref<IslandKeyListTabUIBehaviour>> m_Tabs;
    std::vector<engine::Ref<IslandKeyListElementUIBehaviour>> m_Elements;
    engine::Ref<IslandKeyListTabUIBehaviour> m_SelectedTab;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    int m_SelectedTabDelayed = 0;
    std::vector<TreasureIslandBehaviour::TreasureExchangeItem>* currentKeyList = nullptr;
    bool isOnKeyToTabAnimation = false;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> titleText, descriptionText, offerBackgroundTitle;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void OnShow();
    void OnHidden();

    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
