#pragma once

#include <optional>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "src/core/Item.h"
#include "src/core/Masked.h"

// A building's upgrade levels: one price per level, the level being the
// number of upgrades made. Storages, the market stand, animal houses and the
// production queue's extra slots hold one.
class UpgradableBehaviour : public engine::Component {
public:
    // The price of one level.
    class Info {
    public:
        Info() = default;
        explicit Info(std::vector<MainManager::Item> items_) : items(std::move(items_)) {}
        std::vector<MainManager::Item> items;
    };

    int lvl() const { return m_Lvl.Get(); }
    void lvl(int value) { m_Lvl.Set(value); }
    // The price of the next level; nothing once every level is made.
    std::optional<std::vector<MainManager::Item>> upgradeItems() const;
    // One level up, then `action`, then the upgrade sound.
    void MakeUpgrade(const std::function<void()>& action);

    std::vector<Info> info;

private:
    Masked<int> m_Lvl{0};
};
