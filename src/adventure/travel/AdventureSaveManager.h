#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"

namespace Adventures {

// The island's save (adventure travel and save): the saved object changes,
// removals and random picks, applied at load and sent as the island is
// played. Until it is built an island starts as if it had no progress and
// nothing is sent.
class AdventureSaveManager : public engine::Component {
public:
    // The adventure scene's save manager, or null outside it.
    static AdventureSaveManager* Singleton() { return state.singleton.Get(); }

    // Rebuilds the tables of changed, removed and randomly placed objects
    // from the progress's "map".
    void ReadObjectData(const engine::JSONNode& progress, bool fromStart);
    // Applies the saved progress (none: an empty map), prepares the fog and
    // starts listening for the objects' changes.
    static engine::Task<> Initialize(engine::JSONNode progress);
    // The saved progress removed this object.
    bool IsObjectRemoved(const std::string& id) const;
    // The saved progress placed this random-position object.
    bool IsObjectActive(const std::string& id) const;
    // Records a random-position object chosen at load; asks for no save.
    static void SaveRandomActive(const std::string& id);
    // Builds the save document and schedules its sending.
    void TrySave(bool force = false);

    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        engine::SceneSingleton<AdventureSaveManager> singleton;
    };
    static State state;
};
inline AdventureSaveManager::State AdventureSaveManager::state;

}  // namespace Adventures
