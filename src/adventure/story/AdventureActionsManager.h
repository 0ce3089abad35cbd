#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"

namespace Adventures {

class AdventureObject;
struct AdventureObjectEvent;

// The island's scripted actions: small rules that open a dialogue or start a
// quest once counted happenings (a dialogue or quest starting or ending, an
// object removed, an object event) have all been seen. Each runs at most once
// per visit; nothing of them is saved, so every start arms them anew.
class AdventureActionsManager {
public:
    class AdventureAction : public std::enable_shared_from_this<AdventureAction> {
    public:
        // One counted happening. Built with a parent it arms itself on the
        // hooks of its type; without one it is a plain wait record that the
        // object owning it counts down itself (amountOnStart stays as read).
        class ActionTrigger {
        public:
            ActionTrigger(std::string target, std::string action, int amount,
                          std::weak_ptr<AdventureAction> parent = {});
            // The dialogue and quest hooks: met when the id is the target.
            void CompleteTrigger(const std::string& id);
            // The object hooks: the object's id.
            void CompleteTrigger(const AdventureObject& object);
            // The object event hooks: counts a matching event down.
            void CompleteTrigger(const AdventureObjectEvent& e);
            bool IsArmed() const { return !parent.expired(); }

            std::string type;
            std::string target;
            int amount = 0;
            int amountOnStart = 0;
            std::weak_ptr<AdventureAction> parent;
            // Shared so that a wait record copies; only armed triggers hold any.
            std::shared_ptr<std::vector<engine::Subscription>> hooks;

        private:
            void Met();
        };

        struct ActionSubaction {
            std::string target;
            std::string action;
            void CompleteSubaction() const;
        };

        // Reads "id", "triggers" and "subactions"; Arm subscribes the triggers.
        explicit AdventureAction(const engine::JSONNode& json);
        void Arm();
        // Runs the subactions once no trigger is left.
        void Validate();

        std::string id;
        std::vector<std::shared_ptr<ActionTrigger>> triggers;
        std::vector<ActionSubaction> subactions;
        bool done = false;
    };
    using ActionTrigger = AdventureAction::ActionTrigger;

    static void ResetStaticParams() { state = State{}; }
    // The configuration's "actions": an array, else no actions.
    static void ParseActions(const engine::JSONNode& node);

    // Whether a trigger of this type listens to that hook.
    static bool IsDialogueStart(const std::string& type);
    static bool IsDialogueEnd(const std::string& type);
    static bool IsQuestStart(const std::string& type);
    static bool IsQuestEnd(const std::string& type);
    static bool IsRemove(const std::string& type);

private:
    struct State {
        // The actions not yet run, by id.
        std::map<std::string, std::shared_ptr<AdventureAction>> actionsDict;
        // Every armed action, same ids included: each stays armed by its own triggers.
        std::vector<std::shared_ptr<AdventureAction>> armed;
        engine::Event<const std::string&> onActionComplete;
    };
    static State state;

public:
    static inline std::map<std::string, std::shared_ptr<AdventureAction>>& actionsDict = state.actionsDict;
    // Raised with an action's id after it ran.
    static inline engine::Event<const std::string&>& onActionComplete = state.onActionComplete;
};
inline AdventureActionsManager::State AdventureActionsManager::state;

}  // namespace Adventures
