#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectState.h"

namespace Adventures {

class AdventureObjectTemplate;

// The dictionary of states one object owns (id -> state), built from its
// template's "states" by the state class its kind asks for, in the
// template's order. Each kind keeps one and answers the object's state slots
// from it.
class AdventureObjectStates {
public:
    using Maker = std::shared_ptr<AdventureObjectState> (*)(const engine::JSONNode&);

    // The maker of a state class that reads itself from its JSON.
    template <typename State>
    static std::shared_ptr<AdventureObjectState> Make(const engine::JSONNode& node) {
        return std::make_shared<State>(node);
    }

    // A new dictionary: each entry of the template's states in order, a key
    // already present skipped; with a template id each new state registers
    // its rewards and events in the template indices under it.
    void Build(const AdventureObjectTemplate& objectTemplate, Maker make, const std::string& registerAs);
    // None for an empty id or one that names no state.
    std::shared_ptr<AdventureObjectState> Get(const std::string& stateId) const;
    // A new list of the keys, in the template's order.
    std::vector<std::string> Ids() const { return order; }
    bool empty() const { return order.empty(); }
    std::size_t size() const { return order.size(); }

    // The free objects' rule of a last state: one that neither removes the
    // object nor names a next state; no state at all counts as done.
    static bool EndsChain(const AdventureObjectState* state) {
        return state == nullptr || (!state->nextStateRemove && state->nextID.empty());
    }

private:
    std::map<std::string, std::shared_ptr<AdventureObjectState>> byId;
    std::vector<std::string> order;
};

}  // namespace Adventures
