#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/farm/production/BaseProductionBehaviour.h"

// One upgrade kind of one building type: its flag price and whether the
// player bought it.
class BaseProductionBehaviour::UpgradeInfoItem {
public:
    UpgradeInfoItem() = default;
    explicit UpgradeInfoItem(const engine::JSONNode& /*unread*/) {}

    std::optional<MainManager::Item> cost;
    UpgradeInfoType type = UpgradeInfoType::Coins;
    std::optional<UpgradeStaticInfo> staticInfo;
    bool isUpgraded = false;
};

// The upgrade table of one building type (the catalogue's "upgrades"), shared
// by every building of the type, so a bought kind shows on all of them at once.
class BaseProductionBehaviour::UpgradeInfo {
public:
    UpgradeInfo() = default;
    // `sname` in server form; "flag_yellow", "flag_violet", "flag_blue" give
    // the coins, experience and time kinds, other keys are passed over.
    UpgradeInfo(std::string sname, const engine::JSONNode& jsonNode);

    // Every kind's bought flag again from the player's bought-upgrades node.
    void ResetData();
    // Records a bought kind (its flags already taken), tells the server and
    // plays the upgrade effect on every building of the type. A kind without
    // its settings row is neither sent nor marked.
    void Upgrade(UpgradeInfoType type);

    // The kind's item, or null when the type has none.
    const UpgradeInfoItem* Find(UpgradeInfoType type) const;
    UpgradeInfoItem* Find(UpgradeInfoType type);
    // The time upgrade's percent when it is bought, else nothing.
    std::optional<double> TimeUpgradeValue() const;

    std::string sname;
    std::map<UpgradeInfoType, UpgradeInfoItem> upgradeInfo;
};
