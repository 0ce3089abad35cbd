#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The HUD's panel of the player's own event task: a slot per goal with the
// item's picture, the progress as done over needed and a mark once the goal
// is reached. A tap on a slot guides to where that goal is earned, or to the
// event once the task is over. The event record hands the panel the task
// whenever it may have changed; the HUD asks it to re-check its visibility
// and how many slots it takes for its top-right corner.
class CoopEventTaskIconUIBehaviour : public engine::Component {
public:
    static constexpr int kSlots = 3;

    // Binds each slot's button to its tap.
    void Initialize();
    // Shows the task, or hides the panel when there is nothing to follow.
    void Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
    // Shows or hides the panel by the HUD's mode and the task's state, then
    // lets the HUD re-lay its top-right corner.
    void CheckShowPanel();
    // The slots the panel takes in the HUD's corner; 0 when it shows nothing.
    int GetSubtaskCount() const;
    void OnClick(int subTaskIndex);
    // Once a second while a limited task runs: once its time is over the
    // record hands the task over again, which shows the time-over look.
    void PerSecondUpdate();

    // "{shown}/{count}"; from 8 characters the count goes to a line of its
    // own, so that long numbers keep the slot's font size.
    static std::string ProgressText(int shown, int count);
    // Puts a goal's icon on an image, replacing the icon of a goal shown before;
    // without a known icon the image draws nothing (it is disabled until one comes).
    static bool ShowGoalIcon(engine::Image* image, const std::string& sprite);
    // Whether the HUD has room for a task panel now: active, its buttons
    // shown or only the production ones hidden, and the player at home.
    static bool HudShowsTaskIcons();

    std::shared_ptr<CoopEventBehaviour::EventTask> currentTask;
    // The slots' views in order, as the HUD's body assigns them.
    std::vector<engine::Ref<engine::GameObject>> targetUIList;
    std::vector<engine::Ref<engine::Image>> taskImageList;
    std::vector<engine::Ref<engine::Image>> markImageList;
    std::vector<engine::Ref<engine::Text>> progressTextList;

    // Slot size and gap in the HUD's corner; slots stand right-aligned.
    static constexpr float kSlotWidth = 104.0f;
    static constexpr float kSlotGap = 8.0f;

private:
    // The task can be shown at all: held, not cancelled nor shown as done,
    // with the pier on the map and its event running.
    bool TaskUsable() const;
    // Its time over while the player may still take another task and it has
    // not been counted as left incomplete: the time-over look stays.
    bool TimeOverButStillShown() const;
    void ShowPanel(bool shown);
    // Puts the shown slots side by side against the panel's right edge.
    void PlaceSlots(int shown);
    void UpdateCorner() const;

    std::array<engine::Subscription, kSlots> m_Clicks;
    engine::Subscription m_PerSecond;
};
