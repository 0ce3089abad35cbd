#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CoopEventDerbyPanelUIBehaviour;
class CoopEventHelpInfoPanelUIBehaviour;
class CoopEventLadderRewardPanelUIBehaviour;
class CoopEventLeaderboardPanelUIBehaviour;
class CoopEventLeagueStatusPanelUIBehaviour;
class CoopEventLoadingUIBehaviour;
class CoopEventMilestonesPanelUIBehaviour;
class CoopEventNoEventPanelUIBehaviour;
class CoopEventTaskListPanelUIBehaviour;
class TargetUIBehaviour;

// The one window of the weekly co-op event: five tab buttons over nine
// panels, one shown at a time, and the event panel with the co-op's points,
// the time left and the way to the member ranking. Each showing chooses its
// panel from the event's state and the player's part in it unless the opener
// named a tab; while open it counts the event down, and when the event ends
// under it the window closes and opens again on what the end brings. The
// registry holds its window (UIManager::coopEventUI); this component sits on
// that window's object.
class CoopEventUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IInitialize,
                             public BaseUIBehaviour::IPreInitialize {
public:
    enum class SelectedTab {
        None = 0,
        Derby = 1,
        DerbyReward = 2,
        TasksList = 3,
        MilestoneRewards = 4,
        EventRanking = 5,
        EventRankingReward = 6,
        WorldRanking = 7,
        WorldRankingReward = 8,
        LeagueStatus = 9,
        Leaderboard = 10,
        NoEvent = 11,
        LoadingData = 12,
        Info = 13,
    };

    // The name the window is queued under.
    static constexpr const char* kWindowName = "default_coop_event";

    // The registry's window, or null before the farm's interface is built.
    static CoopEventUIBehaviour* Current();
    // Opens the window, at `tab` unless it is None (then the event's state
    // chooses). The league change, when one waits, is shown first.
    static void Show(SelectedTab tab);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Chooses the panel as the window shows.
    void OnShow();

    SelectedTab selectedTab() const { return m_SelectedTab; }
    // Switches the panel; selecting the shown tab again only refreshes the buttons.
    void selectedTab(SelectedTab value);
    SelectedTab selectedTabDelayed() const { return m_SelectedTabDelayed; }

    void OnClickToDerbyTab();
    void OnClickToTaskListTab();
    void OnClickToMilestonesTab();
    void OnClickToLeagueStatusTab();
    void OnClickToLeaderboardTab();
    void OnClickToInfoButton();
    void ShowResults();
    void ReturnFromEventRankingRewardPanel();

    void UpdateTabButtons(bool ignoreSelectedTab);
    void UpdateTasksTabButton(bool ignoreSelectedTab);
    void UpdateDerbyTabButton(bool ignoreSelectedTab);
    void UpdateMilestoneTabButton(bool ignoreSelectedTab);
    // Shows the background of the league (1 the top) and the tab it reaches:
    // the world leaderboard from the top league, the league status below it.
    void ChangeLeagueBackground(int league);
    void UpdateEventPanel();
    void UpdateEventRewardIndicator();
    void UpdateMilestoneIndicator();
    void SetTimePanelWide(bool isWide);
    // The dialogs and the member ranking that may stand over the window.
    static void CloseSmallWindows();

    void UpdateTaskListTab();
    void UpdateDerbyTab();
    void UpdateEventRankingTab();
    void UpdateMilestonesTab();
    void UpdateLeagueStatusTab();
    void UpdateLeaderboardTab();
    void UpdateNoEventTab();
    void UpdateInfoTab();
    void UpdateLoadingTab();
    // The event's data changed: while the window is open the shown task
    // list, milestones and race are refilled and the buttons follow.
    void OnUpdateEventData();

    // The colours of the help's arrows by league position (0 the top league).
    static const std::array<engine::Color, 4>& buttonLeagueColorList();

    engine::Ref<engine::Image> backgroundLeague1, backgroundLeague2, backgroundLeague3, backgroundLeague4;
    engine::Ref<engine::Image> pointsImage;
    engine::Ref<engine::RectTransform> derbyIndicator, milestoneIndicator;
    engine::Ref<engine::RectTransform> currentCoopEventPanel, currentCoopEventLeftSubPanel;
    engine::Ref<engine::RectTransform> timePanel, pointsPanel, windowPanel;
    engine::Ref<engine::Text> eventTimeText, coopPointsText;
    engine::Ref<engine::Button> tasksTabButton, derbyTabButton, milestoneRewardsTabButton, leagueStatusTabButton,
        leaderboardTabButton;
    engine::Ref<CoopEventDerbyPanelUIBehaviour> derbyPanel;
    engine::Ref<CoopEventLadderRewardPanelUIBehaviour> eventRankingRewardPanel;
    engine::Ref<CoopEventTaskListPanelUIBehaviour> taskListPanel;
    engine::Ref<CoopEventMilestonesPanelUIBehaviour> milestonesPanel;
    engine::Ref<CoopEventNoEventPanelUIBehaviour> noEventPanel;
    engine::Ref<CoopEventLeagueStatusPanelUIBehaviour> leagueStatusPanel;
    engine::Ref<CoopEventHelpInfoPanelUIBehaviour> infoPanel;
    engine::Ref<CoopEventLeaderboardPanelUIBehaviour> leaderboardPanel;
    engine::Ref<CoopEventLoadingUIBehaviour> loadingPanel;
    engine::Ref<engine::Button> coopUsersRankingButton, infoButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;

protected:
    void Update() override;

private:
    void BuildLook(BaseUIBehaviour& window);
    void WireButtons(BaseUIBehaviour& window);
    void InitializePanels();
    void OnHidden();
    void ShowPanels(SelectedTab value);

    SelectedTab m_SelectedTab = SelectedTab::None;
    SelectedTab m_SelectedTabDelayed = SelectedTab::None;
    // The state seen last; the end of the event while open is told by its change.
    CoopEventBehaviour::EventState lastEventState = CoopEventBehaviour::EventState::Active;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
