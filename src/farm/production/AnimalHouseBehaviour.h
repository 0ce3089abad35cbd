#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/core/NameIdInterfaces.h"
#include "src/core/Slots.h"
#include "src/core/Upgradable.h"

class MapObjectBehaviour;
class UpgradableBehaviour;

// The house of one kind of rare animal: the player may own as many of that
// animal as the house has slots. Slots beyond the starting ones are bought
// one at a time for rubies, each behind a player level; the house's level is
// the number of slots bought.
class AnimalHouseBehaviour : public engine::Component {
public:
    // Slots a house can buy beyond its starting ones.
    static constexpr int kUpgradeSlots = 7;

    // The catalogue's record of a house (a shop row of type "rarebuildings").
    class Info : public MainManager::INameId, public MainManager::ILvl, public MainManager::IPrice {
    public:
        Info() = default;
        explicit Info(const engine::JSONNode& row);

        std::string name_id;
        int lvl = 0;
        std::vector<MainManager::Item> cost;
        // The player level the i-th bought slot needs (slot_1 first).
        std::array<int, kUpgradeSlots> lvl_upgrades{};
        MainManager::Slots slots;

        std::string GetNameId() const override { return name_id; }
        int GetLvl() const override { return lvl; }
        std::vector<MainManager::Item> GetPrice() const override { return cost; }
        // The level the row's slot needs: 0 for a starting slot and beyond the
        // catalogue's last one.
        int RequiredLevel(int row) const;
    };

    AnimalHouseBehaviour();
    ~AnimalHouseBehaviour() override;

    // Every house that exists, placed or still being placed, in the order
    // they were made (the order a search of the scene meets them in), so the
    // limits of rare animals ask a handful of houses instead of the scene.
    static const std::map<std::uint64_t, AnimalHouseBehaviour*>& Existing();

    const Info& info() const { return m_Info; }
    // Binds the definition as the map creates the house.
    void info(const Info& value);

    // The map record with the number of slots bought.
    MainManager::Upgradable data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const MainManager::Upgradable& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const MainManager::Upgradable& record, bool isInit);

    // The starting slots and those bought, never past the catalogue's last.
    int slots() const;
    // Slots bought so far, within 0 .. kUpgradeSlots.
    int boughtSlots() const;
    // Buys the next slot (the caller has taken its price); false when every
    // slot is bought.
    bool MakeUpgrade();

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    // Made with the house; its level is the number of slots bought.
    UpgradableBehaviour& upgradableBehaviour();

protected:
    void Awake() override;

private:
    MainManager::Upgradable m_Data;
    Info m_Info;
    engine::Ref<UpgradableBehaviour> m_Upgradable;
};
