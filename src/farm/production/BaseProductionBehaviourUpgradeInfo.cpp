/*
 * Builds the upgrade table of a building type from its flag prices and tracks which kinds are
 * bought. The constructor fills prices and settings rows but leaves the bought flags off;
 * ResetData then sets them from jsonUpgradedList, while Upgrade sets one directly after sending it
 * to the server. The settings row links the two sides, since its typeSname is the key in the list
 * and in the request alike.
 */
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"

#include <algorithm>

#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"

namespace {

std::optional<BaseProductionBehaviour::UpgradeInfoType> KindOfFlag(const std::string& key) {
    using Type = BaseProductionBehaviour::UpgradeInfoType;
    if (key == "flag_yellow") {
        return Type::Coins;
    }
    if (key == "flag_violet") {
        return Type::Experience;
    }
    if (key == "flag_blue") {
        return Type::Time;
    }
    return std::nullopt;
}

}  // namespace

BaseProductionBehaviour::UpgradeInfo::UpgradeInfo(std::string sname_, const engine::JSONNode& jsonNode)
    : sname(std::move(sname_)) {
    // A node that is not an object leaves the table empty, and Find then gives null for each kind.
    if (!jsonNode.IsObject()) {
        return;
    }
    for (const auto& [key, value] : jsonNode.Children()) {
        const auto kind = KindOfFlag(key);
        if (!kind) {
            continue;
        }
        const int count = value.AsInt();
        auto found = upgradeInfo.find(*kind);
        if (found != upgradeInfo.end()) {
            if (!found->second.cost) {
                found->second.cost = MainManager::Item(key, count);
            }
            found->second.cost->SetAmount(count);
        } else {
            UpgradeInfoItem item;
            item.type = *kind;
            item.cost = MainManager::Item(key, count);
            found = upgradeInfo.emplace(*kind, std::move(item)).first;
        }
        // A kind without a settings row still keeps its price, but ResetData leaves it unbought
        // and Upgrade returns early for it.
        const auto staticInfo = upgradeTypeStaticValuesDict.find(*kind);
        if (staticInfo != upgradeTypeStaticValuesDict.end()) {
            found->second.staticInfo = staticInfo->second;
        }
    }
}

void BaseProductionBehaviour::UpgradeInfo::ResetData() {
    const engine::JSONNode bought = jsonUpgradedList[sname];
    for (auto& [kind, item] : upgradeInfo) {
        // Cleared first, so a kind that is gone from the list loses its flag. A stored 1 sets it
        // again; 0 or a missing value leaves it false.
        item.isUpgraded = false;
        if (!jsonUpgradedList.IsObject() || !bought.Exists() || !item.staticInfo ||
            item.staticInfo->typeSname.empty()) {
            continue;
        }
        const engine::JSONNode value = bought[item.staticInfo->typeSname];
        item.isUpgraded = value.Exists() && value.AsInt() > 0;
    }
}

void BaseProductionBehaviour::UpgradeInfo::Upgrade(UpgradeInfoType type) {
    UpgradeInfoItem* item = Find(type);
    if (item == nullptr || !item->staticInfo || item->staticInfo->typeSname.empty()) {
        return;
    }
    WWWManager::Singleton().Upgrade_Production(sname, item->staticInfo->typeSname);
    // Marked at once without waiting for an answer, so TimeUpgradeValue counts a bought time
    // upgrade from here on.
    item->isUpgraded = true;
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        // The map is searched by client name, while sname is in server form, hence the conversion.
        for (BaseMapObjectBehaviour* building :
             manager->GetMapObjectsByName<BaseMapObjectBehaviour>(MainManager::Item::ToClientNameId(sname))) {
            building->UpgradeEffectPlay();
        }
    }
}

const BaseProductionBehaviour::UpgradeInfoItem* BaseProductionBehaviour::UpgradeInfo::Find(UpgradeInfoType type) const {
    const auto found = upgradeInfo.find(type);
    return found == upgradeInfo.end() ? nullptr : &found->second;
}

BaseProductionBehaviour::UpgradeInfoItem* BaseProductionBehaviour::UpgradeInfo::Find(UpgradeInfoType type) {
    const auto found = upgradeInfo.find(type);
    return found == upgradeInfo.end() ? nullptr : &found->second;
}

std::optional<double> BaseProductionBehaviour::UpgradeInfo::TimeUpgradeValue() const {
    const UpgradeInfoItem* time = Find(UpgradeInfoType::Time);
    if (time == nullptr || !time->isUpgraded || !time->staticInfo) {
        return std::nullopt;
    }
    return time->staticInfo->upgradeValue;
}
