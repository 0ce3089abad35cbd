#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/objects/AdventureObjectWithStates.h"
#include "src/adventure/objects/IAdventureObjectTrigger.h"
#include "src/adventure/story/AdventureActionsManager.h"

namespace engine {
class Animator;
class AnimatorController;
class AnimatorOverrideController;
class ObjectTemplate;
}  // namespace engine

namespace Adventures {

// A state of an object that waits for events: what it waits for, the
// need window's texts and the visual command run once the state shows.
class AdventureObjectStateTriggeredEvent : public AdventureObjectState {
public:
    using Need = AdventureActionsManager::ActionTrigger;
    explicit AdventureObjectStateTriggeredEvent(const engine::JSONNode& node);

    // "wait_event": {"target", "action", "amount"}; no target skips the entry.
    std::vector<Need> needs;
    std::string textTitle;
    std::string textDescription;
    std::string textButton;
    // "anim_trigger": "stop" hides the object, another name shows it.
    std::string triggerAnim;
};

// An object that changes state when the map events it waits for happen:
// every matching event counts its entries down, and once all are done the
// state changes (rewards, its own events, next state or removal). A tap
// shows what it still waits for.
class AdventureObjectTriggeredEvent : public AdventureObjectWithStates, public IAdventureObjectTrigger {
public:
    static constexpr Type kType = Type::TriggeredEvent;
    // The clips the bundles may replace, in the order loaded.
    static constexpr std::array<const char*, 3> animation_ids{"idle", "idle_2", "complete"};

    // The island's blueprint of these objects: the picture, an animator and the kind.
    static std::shared_ptr<const engine::ObjectTemplate> Template();
    // What that animator plays: "idle" on a loop; each of the three names is
    // also a trigger that plays its clip, "idle_2" and "complete" going back
    // to "idle" once played.
    static std::shared_ptr<engine::AnimatorController> Controller();
    // The object's animator, from its scene template; none without one.
    engine::Animator* animator() const;

    // The one matching rule of the kinds that wait for events: the entries of
    // that type and target are counted down by the event's amount (0 counts
    // as 1), never below 0. Answers whether any entry matched.
    static bool CountDown(std::vector<AdventureActionsManager::ActionTrigger>& needs,
                          const AdventureObjectEvent& e);
    static bool AllDone(const std::vector<AdventureActionsManager::ActionTrigger>& needs);
    // Whether some entry asks for at least one event.
    static bool AnyCounted(const std::vector<AdventureActionsManager::ActionTrigger>& needs);

    bool IsLastState() const override { return false; }
    void OnClick() override;
    void OnPlayerApproached() override;
    void CompleteTrigger(const AdventureObjectEvent& e) override;
    void SetProgress(const std::vector<int>& value) override;
    std::vector<int> GetProgress() const override;
    void CheckUpdateWaitEventState(bool withAnimation) override;
    engine::Routine ChangeStateCoroutine(std::string actionName, std::string stepId) override;
    void ChangeToNextState();

    std::shared_ptr<AdventureObjectStateTriggeredEvent> GetCurrentTriggerState() const;
    // Whether the current state, which names no next and stays, has changed
    // already: it does not change again.
    bool lastChangeDone = false;

    static constexpr const char* kWrongProgressLog = "Wrong delta progress! ";
    // The saved count of every entry of a last state that stays, has
    // changed and counts nothing down; no count in play goes below 0.
    static constexpr int kChangedMark = -1;

protected:
    Type GetObjectType() const override { return kType; }
    void InitializeStates(const AdventureObjectTemplate& objectTemplate) override;
    void OnUpdateStateLocal() override;

private:
    // Puts the clips "Animations/adventure_character_<template>/<id>" the
    // bundles hold into the animator, and names that folder as the object's.
    void InitAnimations();
    // Made on first use over the animator's controller and installed on it.
    engine::AnimatorOverrideController* animatorOverrideController();
    std::shared_ptr<engine::AnimatorOverrideController> m_AnimatorOverrideController;

    // The state names no next and is not removed: its change is its last.
    static bool StaysAfterChange(const AdventureObjectState& s) {
        return !s.nextStateRemove && s.nextID.empty();
    }
};

}  // namespace Adventures
