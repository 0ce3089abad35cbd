/*
 * Runs a map's scripted actions: an action waits until its triggers have been met, then runs its
 * subactions, which start dialogues or quests. ParseActions refills the shared table from the JSON
 * and arms the actions, which subscribes their triggers to dialogue, quest and map object events.
 * A matching event goes through CompleteTrigger to Met, which takes the trigger off its action and
 * calls Validate; the last trigger to leave sets the action off. The map objects manager must
 * exist before parsing, since a trigger looks it up only while it is being armed.
 */
#include "src/adventure/story/AdventureActionsManager.h"

#include <algorithm>
#include <utility>

#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/story/AdventureDialogueManager.h"
#include "src/adventure/story/AdventureQuestManager.h"

namespace Adventures {

namespace {

// The match is exact and case-sensitive, so a spelling outside the lists below belongs to none of
// these kinds.
bool IsActionNamed(const std::string& type, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return type == name; });
}

}  // namespace

bool AdventureActionsManager::IsDialogueStart(const std::string& type) {
    return IsActionNamed(type, {"dialogueStart", "startDialogue"});
}
bool AdventureActionsManager::IsDialogueEnd(const std::string& type) {
    return IsActionNamed(type, {"dialogueEnd", "endDialogue"});
}
bool AdventureActionsManager::IsQuestStart(const std::string& type) {
    return IsActionNamed(type, {"questStart", "startQuest"});
}
bool AdventureActionsManager::IsQuestEnd(const std::string& type) {
    return IsActionNamed(type, {"questEnd", "endQuest"});
}
bool AdventureActionsManager::IsRemove(const std::string& type) {
    return IsActionNamed(type, {"objectRemove", "removeObject", "remove"});
}

void AdventureActionsManager::ParseActions(const engine::JSONNode& node) {
    // Cleared before the array check, so that a map without actions does not keep those parsed
    // before it.
    state.actionsDict.clear();
    state.armed.clear();
    // The map editor writes an empty text where there are no actions.
    if (!node.IsArray()) {
        return;
    }
    for (std::size_t i = 0; i < node.Count(); ++i) {
        auto action = std::make_shared<AdventureAction>(node[i]);
        // Has to follow make_shared: inside the constructor weak_from_this is still empty, and a
        // trigger without a parent subscribes to nothing.
        action->Arm();
        state.armed.push_back(action);
        // A repeated id takes over the table entry of the earlier action.
        state.actionsDict[action->id] = action;
    }
}

// --- an action
// ------------------------------------------------------------------------------------------------------

AdventureActionsManager::AdventureAction::AdventureAction(const engine::JSONNode& json)
    : id(json["id"].Value()) {
    const engine::JSONNode triggersNode = json["triggers"];
    for (std::size_t i = 0; i < triggersNode.Count(); ++i) {
        const engine::JSONNode t = triggersNode[i];
        triggers.push_back(
            std::make_shared<ActionTrigger>(t["target"].Value(), t["action"].Value(), t["amount"].AsInt()));
    }
    const engine::JSONNode subNode = json["subactions"];
    for (std::size_t i = 0; i < subNode.Count(); ++i) {
        subactions.push_back({subNode[i]["target"].Value(), subNode[i]["action"].Value()});
    }
}

void AdventureActionsManager::AdventureAction::Arm() {
    // The triggers are made first and armed once the action is shared, so
    // that each can reach its action back without keeping it alive.
    const std::vector<std::shared_ptr<ActionTrigger>> list = triggers;
    // Walks a copy, because the loop changes triggers itself. Each armed trigger takes the place
    // of its unarmed one and starts from the full amount.
    for (const auto& trigger : list) {
        auto armed = std::make_shared<ActionTrigger>(trigger->target, trigger->type, trigger->amountOnStart,
                                                     weak_from_this());
        std::replace(triggers.begin(), triggers.end(), trigger, armed);
    }
}

// Runs the action once, when no trigger is left: with two triggers, the first one met returns at
// this check and the second goes on.
void AdventureActionsManager::AdventureAction::Validate() {
    if (!triggers.empty() || done) {
        return;
    }
    // Set before the subactions, since they can raise events that lead back here; the check above
    // then stops a second run.
    done = true;
    // Kept alive while the subactions run: they may start quests that meet
    // further triggers and reparse nothing, but the table entry goes below.
    const std::shared_ptr<AdventureAction> self = shared_from_this();
    for (const ActionSubaction& sub : subactions) {
        sub.CompleteSubaction();
    }
    auto found = state.actionsDict.find(id);
    if (found != state.actionsDict.end()) {
        state.actionsDict.erase(found);
    }
    // Emitted last, so listeners hear of the action after its subactions have been called and its
    // id has left the table.
    state.onActionComplete.Emit(id);
}

// Only the two start kinds do anything; another kind is passed over silently and the action still
// completes.
void AdventureActionsManager::AdventureAction::ActionSubaction::CompleteSubaction() const {
    if (IsDialogueStart(action)) {
        AdventureDialogueManager::ShowDialogue(target);
    } else if (IsQuestStart(action)) {
        AdventureQuestManager::StartQuest(target);
    }
}

// --- a trigger
// ------------------------------------------------------------------------------------------------------

AdventureActionsManager::AdventureAction::ActionTrigger::ActionTrigger(
    std::string targetArg, std::string action, int amountArg, std::weak_ptr<AdventureAction> parentArg)
    : type(std::move(action)),
      target(std::move(targetArg)),
      amount(amountArg),
      amountOnStart(amountArg),
      parent(std::move(parentArg)) {
    if (parent.expired()) {
        // A wait record: its object counts it down.
        return;
    }
    hooks = std::make_shared<std::vector<engine::Subscription>>();
    // The handlers hold the trigger weakly: it lives in its action.
    ActionTrigger* self = this;
    // A copy, because Met resets parent. It tells only whether the action still exists; whether
    // the trigger still waits is checked in CompleteTrigger.
    auto alive = parent;
    const auto onId = [self, alive](const std::string& id) {
        if (!alive.expired()) {
            self->CompleteTrigger(id);
        }
    };
    if (IsDialogueStart(type)) {
        hooks->push_back(AdventureDialogueManager::onDialogueStart.Subscribe(onId));
    } else if (IsDialogueEnd(type)) {
        hooks->push_back(AdventureDialogueManager::onDialogueEnd.Subscribe(onId));
    } else if (IsQuestStart(type)) {
        hooks->push_back(AdventureQuestManager::onQuestStart.Subscribe(onId));
    } else if (IsQuestEnd(type)) {
        hooks->push_back(AdventureQuestManager::onQuestEnd.Subscribe(onId));
    }
    AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (manager == nullptr) {
        return;
    }
    if (IsRemove(type)) {
        const auto onObject = [self, alive](AdventureObject& object) {
            if (!alive.expired()) {
                self->CompleteTrigger(object);
            }
        };
        // Being cleared and reaching the last state both count as removal, and whichever comes
        // first meets the trigger.
        hooks->push_back(manager->OnObjectCleared.Subscribe(onObject));
        hooks->push_back(manager->OnObjectLastState.Subscribe(onObject));
    }
    const auto onEvent = [self, alive](const AdventureObjectEvent& e) {
        if (!alive.expired()) {
            self->CompleteTrigger(e);
        }
    };
    // Added whatever the type is, so a type of none of the kinds above can still be met by an
    // object event carrying the same text.
    hooks->push_back(manager->OnObjectFiredEvent.Subscribe(onEvent));
    hooks->push_back(manager->OnObjectChangeCompleteFiredEvent.Subscribe(onEvent));
}

// The amount plays no part here: one matching id is enough, and so is one matching object.
void AdventureActionsManager::AdventureAction::ActionTrigger::CompleteTrigger(const std::string& id) {
    if (IsArmed() && id == target) {
        Met();
    }
}

void AdventureActionsManager::AdventureAction::ActionTrigger::CompleteTrigger(const AdventureObject& object) {
    CompleteTrigger(object.Id);
}

void AdventureActionsManager::AdventureAction::ActionTrigger::CompleteTrigger(const AdventureObjectEvent& e) {
    if (!IsArmed() || e.type != type || e.target != target) {
        return;
    }
    // The count may pass zero: an amount of 3 with two events of 2 goes to 1, then to -1, and the
    // second event meets it.
    amount -= e.amount;
    if (amount > 0) {
        return;
    }
    Met();
}

void AdventureActionsManager::AdventureAction::ActionTrigger::Met() {
    // This lock keeps the action alive through the erase and Validate, although parent is reset
    // next.
    const std::shared_ptr<AdventureAction> action = parent.lock();
    // Disarmed before the action runs, so that a subaction raising this
    // hook again does not meet it twice.
    parent.reset();
    if (!action) {
        return;
    }
    // Leaving the list ends this trigger (its hooks with it): nothing of it is read after.
    auto& list = action->triggers;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& t) { return t.get() == this; }),
               list.end());
    // Goes through the local pointer, because the erase may already have destroyed this trigger.
    action->Validate();
}

}  // namespace Adventures
