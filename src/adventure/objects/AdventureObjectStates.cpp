/*
 * Turns a template's state nodes into state objects, kept in a map for lookup by id and in a list
 * that holds the template's order. Build refills both together, so they carry the same ids, and
 * Get reads the map alone.
 */
#include "src/adventure/objects/AdventureObjectStates.h"

#include "src/adventure/objects/AdventureObjectTemplate.h"

namespace Adventures {

void AdventureObjectStates::Build(const AdventureObjectTemplate& objectTemplate, Maker make,
                                  const std::string& registerAs) {
    byId.clear();
    order.clear();
    for (const auto& [key, node] : objectTemplate.states) {
        if (byId.contains(key)) {
            continue;
        }
        std::shared_ptr<AdventureObjectState> state = make(node);
        if (!state) {
            continue;
        }
        // Has to come before the move below, which leaves state empty.
        if (!registerAs.empty()) {
            state->AddTemplatePerMaterial(registerAs);
        }
        byId.emplace(key, std::move(state));
        order.push_back(key);
    }
}

std::shared_ptr<AdventureObjectState> AdventureObjectStates::Get(const std::string& stateId) const {
    if (stateId.empty()) {
        return nullptr;
    }
    const auto found = byId.find(stateId);
    return found != byId.end() ? found->second : nullptr;
}

}  // namespace Adventures
