/*
 * Reads a building's saved queue and counts the children under its unlock node as the slot level,
 * giving 0 when that node is absent.
 */
#include "src/farm/production/BaseProductionBehaviourData.h"

BaseProductionBehaviour::Data::Data(const engine::JSONNode& item, const engine::JSONNode& unlockSlot,
                                    const std::string& serverId) {
    const std::string id = serverId.empty() ? item["id"].Value() : serverId;
    const engine::JSONNode unlocked = unlockSlot[id];
    lvl = unlocked.Exists() ? static_cast<int>(unlocked.Count()) : 0;
    queue = ProductBehaviour::Data::ParserList(item["queue"]);
}
