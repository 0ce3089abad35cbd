// The registry's entry points by name.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "src/core/FeatureRegistry.h"

namespace {

// Process-wide state behind the entry points by name. It falls into two parts with separate
// lifetimes: ClearNamedHooks empties the two maps, and ForgetCalls empties the three records.
struct Named {
    std::map<std::string, FeatureRegistry::Action, std::less<>> actions;
    std::map<std::string, FeatureRegistry::Condition, std::less<>> conditions;
    std::vector<std::string> calls;
    // Doubles as the log-once guard for conditions; actions use warned for that.
    std::vector<std::string> unanswered;
    std::set<std::string, std::less<>> warned;
};

Named& State() {
    static Named named;
    return named;
}

// The call record is for diagnostics and tests; a long session keeps only
// its recent part.
constexpr std::size_t kMaxRecordedCalls = 8192;

void Record(std::string entry) {
    auto& calls = State().calls;
    // At 8192 entries the oldest 4096 go at once, leaving 4097 after the push. Dropping half makes
    // the costly erase at the front rare.
    if (calls.size() >= kMaxRecordedCalls) {
        calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
    }
    calls.push_back(std::move(entry));
}

// Records an unanswered condition once; true the first time.
bool NoteUnanswered(std::string_view name) {
    auto& list = State().unanswered;
    if (std::find(list.begin(), list.end(), name) != list.end()) {
        return false;
    }
    list.emplace_back(name);
    return true;
}

}  // namespace

// There is no table of valid names here, so a misspelt name is accepted and shows up only when a
// Call finds nothing under the intended one.
void FeatureRegistry::InstallAction(std::string_view name, Action action) {
    State().actions[std::string(name)] = std::move(action);
}

void FeatureRegistry::InstallCondition(std::string_view name, Condition condition) {
    State().conditions[std::string(name)] = std::move(condition);
}

bool FeatureRegistry::HasAction(std::string_view name) {
    const auto it = State().actions.find(name);
    return it != State().actions.end() && static_cast<bool>(it->second);
}

void FeatureRegistry::Call(std::string_view name, const engine::JSONNode& input) {
    const auto it = State().actions.find(name);
    if (it == State().actions.end() || !it->second) {
        // Every failed call is recorded, but the warning appears only when the insert into warned
        // is new.
        Record(std::string(name) + " (unregistered)");
        if (State().warned.insert(std::string(name)).second) {
            engine::Log::Warning("FeatureRegistry: no feature installed for ", name);
        }
        return;
    }
    // Recorded before it runs, so nested calls follow their caller: A calling B leaves "A", "B".
    Record(std::string(name));
    Action action = it->second;  // the action may install or clear entry points
    action(input);
}

namespace {

// A condition's answer; `absent` (logged once with `note`) when no feature
// answers it.
bool Answer(std::string_view name, bool absent, std::string_view note) {
    const auto it = State().conditions.find(name);
    if (it == State().conditions.end() || !it->second) {
        if (NoteUnanswered(name)) {
            engine::Log::Warning("FeatureRegistry: no feature ", note, " ", name, "; ",
                                 absent ? "not waiting for it" : "reading false");
        }
        // With no feature installed, Ask gets false and Awaited gets true, so a wait loop on
        // Awaited ends at once.
        return absent;
    }
    FeatureRegistry::Condition condition = it->second;  // the condition may install others
    return condition();
}

}  // namespace

bool FeatureRegistry::Ask(std::string_view name) { return Answer(name, false, "answers"); }

// Shares the unanswered list with Ask, so a name already logged by one is not logged again by the
// other.
bool FeatureRegistry::Awaited(std::string_view name) { return Answer(name, true, "provides"); }

// A live reference: a later Call may append to it or trim it.
const std::vector<std::string>& FeatureRegistry::Calls() { return State().calls; }

const std::vector<std::string>& FeatureRegistry::UnansweredConditions() { return State().unanswered; }

// Clearing the log-once guards as well means a name that is still missing is warned about again.
void FeatureRegistry::ForgetCalls() {
    State().calls.clear();
    State().unanswered.clear();
    State().warned.clear();
}

void FeatureRegistry::ClearNamedHooks() {
    State().actions.clear();
    State().conditions.clear();
}
