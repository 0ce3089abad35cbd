#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class CoopSearchPanelUIBehaviour;
class CoopTrophiesPanelUIBehaviour;
class CoopUnlockedAddRequestUIBehaviour;
class CoopUnlockedEditCoopPanelUIBehaviour;
class CoopUnlockedInboxPanelUIBehaviour;
class CoopUnlockedMyCoopPanelUIBehaviour;
class CoopUnlockedRequestsPanelUIBehaviour;
class TargetUIBehaviour;

// The co-op window of the farm: one row of tab buttons over seven panels, one
// shown at a time. A player without a co-op searches, creates and reads his
// invitations here; a member sees his co-op, its requests, its inbox and its
// trophies. The registry holds the one instance (UIManager::coopUnlockedUIBehaviour)
// and every co-op feature reaches the window and its panels through it.
class CoopUnlockedUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab {
        None = 0,
        MyCoop = 1,
        Requests = 2,
        Inbox = 3,
        Search = 4,
        EditCoop = 5,
        AddRequest = 6,
        Create = 7,
        Trophies = 8,
        Details = 9,
        Loading = 10,
    };

    // The registry's window, or null before the farm's interface is built.
    static CoopUnlockedUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    SelectedTab selectedTab() const { return m_SelectedTab; }
    // Switches the tab; selecting the shown tab again only lays the tab
    // buttons out again.
    void selectedTab(SelectedTab value);
    // The player has a co-op: an id above 0 and a member's role.
    static bool hasCoop();

    // Orders and shows the tab buttons by membership; a player just removed
    // from his co-op then lands on the search.
    void UpdateTabs(bool kickFromCoop);

    void UpdateMyCoopTab();
    void UpdateEditCoopTab();
    void UpdateCreateCoopTab();
    void UpdateRequestsTab();
    void UpdateInboxTab();
    void UpdateSearchTab();
    void UpdateAddRequestTab();
    void UpdateTrophiesTab();

    void ShowAddRequestPanel();
    void ShowEditCoopPanel();
    void ReturnFromCreateCoopPanel();
    void ReturnFromEditCoopPanel();
    void ReturnFromJoinToCoopPanel();
    void AcceptInviteAndReturnFromInboxPanel();
    void ReturnFromLeaveCoopPanel();
    void ReturnFromRemoveCoopPanel();
    void ReturnFromAddRequestPanel();
    void ReturnToSearchFromCoopDetailsPanel();
    void ReturnToInboxFromCoopDetailsPanel();

    // The two badges, kept current whether or not the window shows.
    void UpdateInboxIndicator();
    void UpdateRequestIndicator();

    void BackgroundClick();
    // The window's back action: hidden, the search's query cleared.
    void Close();

    bool isCreationOrJoin() const { return m_IsCreationOrJoin; }
    // The badges' counts as shown; 0 while hidden.
    int inboxIndicatorCount() const;
    int requestIndicatorCount() const;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> myCoopButton, requestsButton, inboxButton, searchButton, createButton, trophiesButton;
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::RectTransform> inboxIndicator, requestIndicator;
    engine::Ref<engine::GameObject> loadingAnimation;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<CoopUnlockedRequestsPanelUIBehaviour> requestsPanel;
    engine::Ref<CoopUnlockedEditCoopPanelUIBehaviour> m_EditCoopPanel;
    engine::Ref<CoopUnlockedInboxPanelUIBehaviour> inboxPanel;
    engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> myCoopPanel;
    engine::Ref<CoopSearchPanelUIBehaviour> searchPanel;
    engine::Ref<CoopUnlockedAddRequestUIBehaviour> addRequestPanel;
    engine::Ref<CoopTrophiesPanelUIBehaviour> trophiesPanel;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void FindPanels();
    void OnShow();
    void OnHidden();
    // The button that shows as selected for the tab, or null.
    engine::Button* HighlightedButton(SelectedTab tab) const;
    void RunRefresh(SelectedTab tab);
    static void ClosePopupAtOnce();

    SelectedTab m_SelectedTab = SelectedTab::None;
    bool m_IsCreationOrJoin = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
