#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// A HUD panel of the player's running event task with one picture, or three
// goal slots with a percentage and a hint of each goal's progress while the
// panel is held. The HUD shows its own panel of a slot per goal
// (CoopEventTaskIconUIBehaviour); this one is complete in itself and placed
// by whoever wants the percentage and hint view.
class CoopEventTaskComplexIconUIBehaviour : public engine::Component {
public:
    static constexpr int kSlots = 3;

    void Initialize();
    void Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
    void CheckShowPanel();
    void OnClick();
    void OnHintShow();
    void OnHintHide();

    // The texts the panel shows, apart from the controls (also what Set writes).
    // Per-mille of a goal: 1000 without a count, else progress x 1000 / count.
    static int PerMille(const CoopEventBehaviour::EventSubTask& goal);
    // "{0}%" of the per-mille average of several goals, clamped to 0..1000.
    static std::string PercentText(int perMilleAverage);
    // "{progress capped}/{count}", the count on a second line past seven characters.
    static std::string SingleProgressText(const CoopEventBehaviour::EventSubTask& goal);

    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Image> markImage;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> mainButton;
    engine::Ref<TargetUIBehaviour> mainTargetUI;
    engine::Ref<engine::GameObject> singleTaskPanel;
    engine::Ref<engine::Image> taskImage;
    engine::Ref<engine::GameObject> tripleTaskPanel;
    std::array<engine::Ref<TargetUIBehaviour>, kSlots> targetUI;
    std::array<engine::Ref<engine::Button>, kSlots> button;
    std::array<engine::Ref<engine::Image>, kSlots> taskImages;
    engine::Ref<engine::GameObject> hintPanel;
    std::array<engine::Ref<engine::Image>, kSlots> hintTaskImage;
    std::array<engine::Ref<engine::Text>, kSlots> hintProgressText;

    std::shared_ptr<CoopEventBehaviour::EventTask> currentTask;
    std::vector<CoopEventBehaviour::EventSubTask> subTaskList;

private:
    // The building is on the map and its current record runs.
    static bool EventRuns();
    bool TaskShowable() const;
    // Slot k's picture with its hint line, shown for a goal of the task and
    // hidden (the hint text cleared) past the task's last goal.
    void ShowSlot(std::size_t k, bool shown);

    engine::Subscription m_MainClick;
};
