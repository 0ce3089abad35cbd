/*
 * Runs a map object that waits for events and moves from state to state. An event enters through
 * CompleteTrigger, which lowers the counts held in the current state's needs, saves, and then
 * either changes the state or refreshes the need window. A player's approach goes straight to
 * ChangeToNextState. GetProgress and SetProgress carry the counts out and back as a plain list in
 * the order of needs. lastChangeDone ties these paths together: once it is set, neither events nor
 * approaches change the state again.
 */
#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"

#include <algorithm>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureCharacterAnimations.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/windows/AdventureUINeedTrigger.h"
#include "src/services/LocalizationManager.h"

namespace Adventures {

using UIComponents::AdventureUINeedTrigger;

namespace {

// The data may write the text "false" where there is no name, so it counts the same as an empty
// value.
bool IsNamed(const engine::JSONNode& node) {
    const std::string value = node.Value();
    return !value.empty() && value != "false";
}

}  // namespace

AdventureObjectStateTriggeredEvent::AdventureObjectStateTriggeredEvent(const engine::JSONNode& node)
    : AdventureObjectState(node) {
    const engine::JSONNode wait = node["wait_event"];
    for (std::size_t i = 0; i < wait.Count(); ++i) {
        const engine::JSONNode entry = wait[i];
        // A skipped entry leaves no gap: of three entries with the second unnamed, needs holds
        // two, and saved progress is matched to those two by position.
        if (!IsNamed(entry["target"])) {
            continue;
        }
        needs.emplace_back(entry["target"].Value(), entry["action"].Value(), entry["amount"].AsInt());
    }
    textTitle = node["ui"]["window_title_text"].Value();
    textDescription = node["ui"]["window_description_text"].Value();
    triggerAnim = node["anim_trigger"].Value();
    ReadRewards(node);
    // Runs after ReadRewards has filled the list and drops the items without a real name, by the
    // same rule as IsNamed.
    std::erase_if(rewards, [](const AdventureObjectItem& item) {
        return item.sname().empty() || item.sname() == "false";
    });
}

void AdventureObjectTriggeredEvent::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateTriggeredEvent>,
                 TemplateId);
    StartAtFirstState(objectTemplate);
    InitAnimations();
}

std::shared_ptr<const engine::ObjectTemplate> AdventureObjectTriggeredEvent::Template() {
    // Built on the first call and shared by all later ones, so it must not be altered per object.
    static const std::shared_ptr<const engine::ObjectTemplate> made = [] {
        auto blueprint = std::make_shared<engine::ObjectTemplate>("AdventureObjectTriggeredEvent");
        blueprint->json = R"({"name": "AdventureObjectTriggeredEvent",
                              "components": ["SpriteRenderer", "Animator", "AdventureObjectTriggeredEvent"]})";
        return blueprint;
    }();
    return made;
}

std::shared_ptr<engine::AnimatorController> AdventureObjectTriggeredEvent::Controller() {
    // One controller serves all callers; an object's own clips go into its override controller
    // instead.
    static const std::shared_ptr<engine::AnimatorController> made = AdventureCharacterAnimations::MakeController(
        animation_ids, AdventureCharacterAnimations::LeaveIdle::OnTrigger);
    return made;
}

engine::Animator* AdventureObjectTriggeredEvent::animator() const {
    return AdventureCharacterAnimations::FindAnimator(gameObject());
}

engine::AnimatorOverrideController* AdventureObjectTriggeredEvent::animatorOverrideController() {
    return AdventureCharacterAnimations::OverrideController(animator(), m_AnimatorOverrideController, Controller());
}

void AdventureObjectTriggeredEvent::InitAnimations() {
    const std::string folder = AdventureCharacterAnimations::Folder(animator(), TemplateId);
    if (folder.empty()) {
        return;
    }
    // A clip the bundles do not hold is skipped: the slot keeps its placeholder.
    for (auto& [id, clip] : AdventureCharacterAnimations::LoadClips(folder, animation_ids)) {
        if (engine::AnimatorOverrideController* overrides = animatorOverrideController()) {
            // The clip's own name picks the slot it replaces; a clip without a name goes to the
            // slot of the id it was loaded for.
            overrides->Set(clip->name.empty() ? id : clip->name, clip);
        }
    }
    animationFolderName = folder;
}

std::shared_ptr<AdventureObjectStateTriggeredEvent> AdventureObjectTriggeredEvent::GetCurrentTriggerState()
    const {
    // Null both when there is no current state and when it is of another kind, so callers test the
    // result before use.
    return std::dynamic_pointer_cast<AdventureObjectStateTriggeredEvent>(GetCurrentState());
}

bool AdventureObjectTriggeredEvent::CountDown(std::vector<AdventureActionsManager::ActionTrigger>& needs,
                                              const AdventureObjectEvent& e) {
    bool matched = false;
    // With a need of 3, an event of amount 2 leaves 1, and a second one gives max(0, -1), so 0. An
    // event of amount 0 takes off 1.
    const int step = e.amount == 0 ? 1 : e.amount;
    for (auto& need : needs) {
        if (need.type == e.type && need.target == e.target) {
            need.amount = std::max(0, need.amount - step);
            // Set even if the entry already stood at 0: the answer means the event was awaited,
            // not that a count moved.
            matched = true;
        }
    }
    return matched;
}

bool AdventureObjectTriggeredEvent::AnyCounted(
    const std::vector<AdventureActionsManager::ActionTrigger>& needs) {
    // Looks at the starting amount, because amount itself drops to 0 in play and could no longer
    // tell a finished count from one that never existed.
    return std::any_of(needs.begin(), needs.end(), [](const auto& need) { return need.amountOnStart >= 1; });
}

bool AdventureObjectTriggeredEvent::AllDone(
    const std::vector<AdventureActionsManager::ActionTrigger>& needs) {
    // True for an empty list too. CompleteTrigger does not reach this with one, since CountDown
    // finds no match there and it returns first.
    return std::all_of(needs.begin(), needs.end(), [](const auto& need) { return need.amount < 1; });
}

void AdventureObjectTriggeredEvent::CompleteTrigger(const AdventureObjectEvent& e) {
    if (IsDestroyed() || gameObject().IsDestroyed()) {
        return;
    }
    const std::shared_ptr<AdventureObjectStateTriggeredEvent> current = GetCurrentTriggerState();
    if (!current || lastChangeDone) {
        // A last state that stays has paid out once already.
        return;
    }
    if (const AdventureMapObjectsManager* registry = AdventureMapObjectsManager::Singleton();
        registry != nullptr && registry->IsHeldBySave(*this)) {
        // A finished step replayed at load: the saved counts hold it.
        return;
    }
    if (!CountDown(current->needs, e)) {
        return;
    }
    // Saved while the state the event counted against is still the current one; after
    // ChangeToNextState the object may stand in another state with other needs.
    AdventureSaveManager::SaveDelta(*this);
    // Every entry has to be at 0: with needs of 2 and 1, finishing the second alone only refreshes
    // the window. Entries that start at 0 are done already, yet it still takes a matching event to
    // get here.
    if (AllDone(current->needs)) {
        ChangeToNextState();
    } else if (AdventureMainManager::isInitialized) {
        AdventureUINeedTrigger::TryReshow(*this, current->needs);
    }
}

void AdventureObjectTriggeredEvent::ChangeToNextState() {
    const std::shared_ptr<AdventureObjectStateTriggeredEvent> left = GetCurrentTriggerState();
    if (!left || lastChangeDone) {
        return;
    }
    if (StaysAfterChange(*left)) {
        // Set before the change runs, so that a call coming back here during ChangeToNextStateFlow
        // returns at once and the last change is not made twice.
        lastChangeDone = true;
    }
    const bool removes = left->nextStateRemove;
    // Taken before the flow, which may replace the current state or remove the object; the events
    // are still needed afterwards.
    const std::vector<AdventureObjectEvent> fired = left->fireEvents;
    ChangeToNextStateFlow();
    // An object being removed has no needs left to show, so its window closes and the sector and
    // blocker update below is not run from here.
    if (removes) {
        AdventureUINeedTrigger::Close();
        return;
    }
    if (IsDestroyed()) {
        return;
    }
    // Asked for again rather than taken from left, since the flow may have moved on to a state
    // with different needs.
    if (const auto now = GetCurrentTriggerState()) {
        AdventureUINeedTrigger::TryReshow(*this, now->needs);
    }
    CheckUpdateDependSectorAndBlocker(fired);
}

void AdventureObjectTriggeredEvent::OnClick() {
    const engine::Vector3 position = GetPosition();
    // Fog, then blockers, then quests may each stop the tap. A missing fog or blocker manager
    // stops nothing.
    if (const AdventureSectorManager* fog = AdventureSectorManager::Singleton();
        fog != nullptr && !fog->IsClearToClick(position)) {
        return;
    }
    if (const AdventureBlockerManager* blockers = AdventureBlockerManager::Singleton();
        blockers != nullptr && !blockers->IsClearToClick(position, true)) {
        return;
    }
    if (AdventureQuestManager::IsBlockByQuest(*this, true)) {
        return;
    }
    const auto current = GetCurrentTriggerState();
    // A state that waits for nothing has nothing to list, so the tap opens no window.
    if (!current || current->needs.empty()) {
        return;
    }
    AdventureUINeedTrigger::Set(current->needs, LocalizationManager::GetText(Label, true, true), this);
}

void AdventureObjectTriggeredEvent::OnPlayerApproached() {
    // The counts are not looked at: an approach changes the state even with needs still open,
    // unless the last change is already done.
    ChangeToNextState();
}

void AdventureObjectTriggeredEvent::OnUpdateStateLocal() {
    const auto current = GetCurrentTriggerState();
    // A state without a visual command leaves the object shown or hidden as the previous one left
    // it.
    if (!current || current->triggerAnim.empty()) {
        return;
    }
    if (current->triggerAnim == "stop") {
        gameObject().SetActive(false);
        return;
    }
    // Has to come before FadeIn, because Fade starts its routine only on an object active in the
    // hierarchy and otherwise sets the alpha at once.
    gameObject().SetActive(true);
    SetAlpha(0.f);
    // The alpha was just put to 0 so that there is something to fade: at FadeIn's speed of 2 per
    // second it takes about half a second. The small delay matters, as Fade with a delay of 0 and
    // no running fade to take over jumps straight to the target.
    FadeIn(1.f, 0.01f);
    if (engine::Animator* own = animator()) {
        // Back to the controller's start, posed at once, then the state's clip.
        animatorOverrideController();
        own->SetRuntimeAnimatorController(own->runtimeAnimatorController());
        own->Evaluate(0.f);
        // Fired last, so that the clip starts from the freshly posed start and not from whatever
        // played before.
        own->SetTrigger(engine::Animator::StringToHash(current->triggerAnim));
    }
}

std::vector<int> AdventureObjectTriggeredEvent::GetProgress() const {
    std::vector<int> list;
    if (const auto current = GetCurrentTriggerState()) {
        // A last state that stays and has changed, with nothing to count
        // down (every amount 0), writes kChangedMark: its counts alone look
        // the same before the change and after, and a reload must know it paid.
        const bool mark = lastChangeDone && !AnyCounted(current->needs);
        for (const auto& need : current->needs) {
            // Two entries that both started at 0 are written as -1, -1 after the last change. An
            // entry that started at 2 is written as its plain 0, which SetProgress can recognise
            // by itself.
            list.push_back(mark ? kChangedMark : need.amount);
        }
    }
    return list;
}

void AdventureObjectTriggeredEvent::SetProgress(const std::vector<int>& value) {
    const auto current = GetCurrentTriggerState();
    // The list is matched to needs by position alone, so one of another length is refused whole:
    // the counts and lastChangeDone stay as they were.
    if (!current || value.size() != current->needs.size()) {
        engine::Log::Error(kWrongProgressLog, Id);
        return;
    }
    bool marked = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A negative value is only the mark and is stored as 0, so it never enters play. For a
        // last state that stays, a saved -1 sets lastChangeDone, as does a saved 0 for a count
        // that started at 2; a saved 1 leaves it open.
        marked = marked || value[i] < 0;
        current->needs[i].amount = std::max(0, value[i]);
    }
    // A last state saved with all its counts done has changed already: its
    // counts are marked changed (nothing to count), or some of them was
    // counted down to 0, which runs the change at once.
    lastChangeDone = StaysAfterChange(*current) && (marked || (AnyCounted(current->needs) && AllDone(current->needs)));
}

void AdventureObjectTriggeredEvent::CheckUpdateWaitEventState(bool /*withAnimation*/) {}

// The strings are taken by value so that the coroutine's frame owns them, whatever becomes of the
// caller's. There is no wait inside: once run, it finishes in one go.
engine::Routine AdventureObjectTriggeredEvent::ChangeStateCoroutine(std::string actionName, std::string stepId) {
    // Counted as the replay of the step at load counts it (its event, amount
    // 0, aimed at the step's id), so that play and a reload agree.
    CompleteTrigger(AdventureObjectEvent(actionName, stepId, 0));
    co_return;
}

}  // namespace Adventures
