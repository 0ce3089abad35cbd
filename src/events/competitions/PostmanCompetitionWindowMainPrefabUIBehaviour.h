#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanEventTaskItem.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class CompetitionChestMilestoneData;
class CompetitionLeaderboardScrollRectUIBehaviour;
class CountUIBehaviour;
class TargetUIBehaviour;

// The postman competition's own screen, made from the template
// "ArchieCompetitionWindowMainPrefab" of the bundle "event_archie" by the
// window's shell. Two tabs: the day's material (its icon, the day's number
// and time left, and the button that guides the player to where it is
// collected) and the group's leaderboard, locked until the first chest is
// opened. Above them the event's time left, the points toward the current
// chest with the button that opens the chest panel, and, once the final
// results are in, the button that shows them.
//
// The chest panel is the shared chest strip; this window tells it its own
// milestone, the postman's badge and its follow-up after a prize.
//
// A body made from data has no references set: Initialize binds its parts
// by the names its template gives them.
class PostmanCompetitionWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour,
                                                      public ChestMilestoneStrip::IOwner {
public:
    using Data = PostmanBehaviour::PostmanCompetitionData;
    using EventTaskItem = PostmanBehaviour::EventTaskItem;

    // The names of the template's parts.
    static constexpr const char* kMainWindowPanelName = "MainPanel";
    static constexpr const char* kBottomPanelName = "BottomPanel";
    static constexpr const char* kPointsBarName = "PointsBar";
    static constexpr const char* kPointsBarFillName = "PointsBarFill";
    static constexpr const char* kPointsTextName = "PointsText";
    static constexpr const char* kOpenMilestoneButtonName = "OpenMilestoneButton";
    static constexpr const char* kTimerDescName = "TimerDesc";
    static constexpr const char* kTimerTimeName = "TimerTime";
    static constexpr const char* kCompleteEventButtonName = "CompleteEventButton";
    static constexpr const char* kTabDescriptionName = "TabDescription";
    static constexpr const char* kPanelDescriptionName = "PanelDescription";
    static constexpr const char* kDescriptionTextName = "DescriptionText";
    static constexpr const char* kDescriptionDayTextName = "DayText";
    static constexpr const char* kDescriptionTimerTextName = "DayTimer";
    static constexpr const char* kActiveItemImageName = "DayMaterial";
    static constexpr const char* kShowButtonName = "ShowButton";
    static constexpr const char* kTabLeaderboardName = "TabLeaderboard";
    static constexpr const char* kPanelLeaderboardName = "PanelLeaderboard";
    static constexpr const char* kLeaderboardBlockName = "LeaderboardBlock";
    static constexpr const char* kLeaderboardBlockTextName = "LeaderboardBlockText";
    static constexpr const char* kLoadingPanelName = "LeaderboardLoading";
    static constexpr const char* kLoadingTextName = "LeaderboardLoadingText";
    static constexpr const char* kLeaderboardListName = "LeaderboardList";
    // The attention clips the body gives its two buttons when the template
    // brings none.
    static constexpr const char* kAttentionClip = "postman_button_attention";

    // Called once by the shell after it made the body.
    void Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                    std::function<void()> showCompleteWindowAction);
    // Takes the postman's record for this show and redraws everything.
    void OnStartShow();
    // The window hides: the once-per-second update stops.
    void Hide();
    // Redraws the whole body; a fresh show picks the tab anew.
    void UpdateUIElements(bool fromStartShow);
    // The help area opens over the screen: its milestone and chest routines stop.
    void ResetMilestonePanelShowCoroutine();
    void ResetChestShuffleCoroutine();
    // The open-milestone button's attention follows whether a reached chest waits.
    void UpdateMilestoneButtonAnimation();
    void OnWindowContainerHide();
    void OnWindowContainerShow();
    // The guidance button's attention, played by the postman's tutorial.
    void AnimateShowButton();

    void TabDescriptionClick() { SelectTab(true); }
    void TabLeaderboardClick() { SelectTab(false); }
    void SelectTab(bool isFirstTabActive);
    // Closes the window, then takes the player home from a visit or shows
    // where the day's material is collected.
    void ShowOrderBoardButtonClick();
    void PerSecondUpdate();
    void UpdateWindowAfterCheckMilestones();
    void UpdateProgress();
    // Starts the day panel's step, not waited for.
    void UpdateDescriptionPanel();
    void ResetUIElementAnimations() { UpdateMilestoneButtonAnimation(); }
    void UpdateUIElementParticleScale();
    void UpdateMilestoneChestElements();
    void ShowChestsPanel();
    void CloseChestsPanelClick();
    void CloseChestsPanel();
    void ShuffleChestsButtonClick();
    void SelectedChestClick(int index);
    // The prize shown at a place of the chest panel's row.
    std::optional<MainManager::Item> GetMilestoneRewardItem(int index);

    // The chest strip's owner.
    std::shared_ptr<CompetitionData> GetChestStripData() const override;
    std::shared_ptr<CompetitionChestMilestoneData> GetCurrentChestMilestone() const override;
    engine::RectTransform* GetChestStripWindowContainer() const override;
    void OnChestElementsUpdated() override;
    void OnChestsPanelShow() override;
    void OnChestsPanelClosed(bool byClick) override;
    void OnMilestoneRewardEnd(const CompetitionChestMilestoneData& milestone) override;

    const std::shared_ptr<Data>& data() const { return m_Data; }
    // The once-per-second update is subscribed to the clock's tick.
    bool isPerSecondSubscribed() const { return JoinedPerSecond(); }
    // The after-show routine still runs.
    bool isAfterShowRunning() const;
    // Day panel steps waiting for their icon.
    int pendingDaySteps() const { return m_PendingDaySteps; }
    // Day panel steps that wrote the panel so far.
    int dayPanelRedraws() const { return m_DayPanelRedraws; }

    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowContainer;
    engine::Ref<engine::GameObject> mainWindowPanel;
    engine::Ref<engine::Button> closeWindowButton;
    engine::Ref<engine::GameObject> bottomPanel;
    engine::Ref<CountUIBehaviour> pointsCountUI;
    engine::Ref<engine::Button> openMilestoneButton;
    engine::Ref<engine::RectTransform> openMilestoneButtonRT;
    engine::Ref<engine::Animation> openMilestoneButtonAnimation;
    engine::Ref<engine::Text> timerDescText;
    engine::Ref<engine::Text> timerTimeText;
    engine::Ref<engine::Button> completeEventButton;
    engine::Ref<engine::Button> tabDescription;
    engine::Ref<TargetUIBehaviour> tabDescriptionTargetUI;
    engine::Ref<engine::GameObject> panelDescription;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> descriptionDayText;
    engine::Ref<engine::Text> descriptionTimerText;
    engine::Ref<engine::Image> activeItemImage;
    engine::Ref<engine::Button> showButton;
    // The show button's attention animation, played by the postman's tutorial.
    engine::Ref<engine::Animation> showButtonAnimation;
    engine::Ref<engine::Button> tabLeaderboard;
    engine::Ref<TargetUIBehaviour> tabLeaderboardTargetUI;
    engine::Ref<engine::GameObject> panelLeaderboard;
    engine::Ref<CompetitionLeaderboardScrollRectUIBehaviour> leaderboardScrollRect;
    engine::Ref<engine::GameObject> panelLeaderboardBlock;
    engine::Ref<engine::Text> leaderboardBlockText;
    // Both may be absent.
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Text> loadingText;
    // The chest panel.
    engine::Ref<ChestMilestoneStrip> chestStrip;

    std::shared_ptr<Data> m_Data;
    // The day shown.
    std::optional<EventTaskItem> m_activeItem;
    float particleMultiplier = 1.0f;

private:
    void BindParts();
    void SetTexts();
    // Sets an object's switch only when it differs.
    static void SetShown(engine::GameObject* object, bool shown);
    static void SetShown(engine::Component* component, bool shown);
    static void SetTakesTaps(engine::Button* button, bool takes);
    engine::Routine AfterShow();
    engine::Routine DayPanelStep(std::uint64_t serial);
    // The tab that should be highlighted now: the day's while the event runs.
    bool FirstTabWanted() const;
    void SetTabStates(bool firstSelected);

    engine::RoutineHandle m_AfterShow;
    // Only the latest day step writes the panel: an earlier one whose icon
    // comes in late would put back a day already past.
    std::uint64_t m_DayStepSerial = 0;
    int m_PendingDaySteps = 0;
    int m_DayPanelRedraws = 0;
    // The day shown has ended: past the last day nothing follows it, so the
    // panel keeps its time-over text and is not drawn again each second.
    bool m_ShownDayEnded = false;
    bool m_PartsBound = false;
};
