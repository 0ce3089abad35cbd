#pragma once

#include <string>

#include "engine/data/JSONNode.h"

namespace Adventures {

// The adventure repairs (adventure story and economy); answers neutrally until that subsystem is built.
class AdventureRepairManager {
public:
    static void Initialize();
    // Re-checks the collected repair objects of the adventures.
    static void CheckCollected();
    // Replaces the repair list from a progress's "objects_shortcut".
    static void SetData(const engine::JSONNode& node);
    // An item the repair list watches (a competition's point item).
    static void AddMaterialOnControlToList(const std::string& nameId);
    // Removes that island's repair entries (all with an empty id) and checks
    // again which repairs can be collected.
    static void ClearAllData(const std::string& adventureId);
    static void ResetStaticParams();
};

}  // namespace Adventures
