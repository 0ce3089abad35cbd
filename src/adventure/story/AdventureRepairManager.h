#pragma once

#include <set>
#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// The adventure repairs (adventure story and economy). Its watched
// materials are kept (the backpack's catalogue and the competition mark
// them); the repair list itself answers neutrally until it is built.
class AdventureRepairManager {
public:
    static void Initialize();
    // Re-checks the collected repair objects of the adventures.
    static void CheckCollected();
    // Replaces the repair list from a progress's "objects_shortcut".
    static void SetData(const engine::JSONNode& node);
    // An item the repair list watches (a catalogue item marked
    // "under_control", a competition's point item); once.
    static void AddMaterialOnControlToList(const std::string& nameId);
    // The item is watched no more.
    static void RemoveMaterialOnControlFromList(const std::string& nameId);
    // The ids watched, in id order.
    static const std::set<std::string>& materialsOnControlList() { return state.materialsOnControlList; }
    // Removes that island's repair entries (all with an empty id) and checks
    // again which repairs can be collected.
    static void ClearAllData(const std::string& adventureId);
    static void ResetStaticParams();

private:
    struct State {
        std::set<std::string> materialsOnControlList;
    };
    static State state;
};
inline AdventureRepairManager::State AdventureRepairManager::state;

}  // namespace Adventures
