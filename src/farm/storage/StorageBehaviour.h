#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/Upgradable.h"
#include "src/farm/storage/UpgradableBehaviour.h"

class StorageEntity;
namespace engine {
class Animation;
class SpriteRenderer;
}  // namespace engine

// The silo (map id 201) and the barn (202): their level sets the capacity of
// their storage, the silo shows how full it is, and upgrades are sent and
// applied here.
class StorageBehaviour : public engine::Component {
public:
    // One building's catalogue record, from the catalogue's "silo_barn".
    class Info {
    public:
        Info() = default;
        // `key` is "silo" or "barn"; `levels` its object of levels by
        // position, `stages` its "visual_upgrade" thresholds.
        Info(const std::string& key, const engine::JSONNode& levels, const engine::JSONNode& stages);
        // The barn's and the silo's records, in that order.
        static std::vector<Info> ParserToArray(const engine::JSONNode& siloBarn);
        const std::string& GetNameId() const { return name_id; }

        std::string name_id;
        std::vector<int> stages;
        std::vector<int> increase_upgrades;
        std::vector<UpgradableBehaviour::Info> upgrades;
    };

    static void SetFills();

    void info(const Info& value);
    const Info& info() const { return m_Info; }

    // The level's capacity: the increments of levels 0..level, capped at the table's last.
    int CalculateCapacity(int level) const;
    int capacity() const { return CalculateCapacity(lvl()); }
    int GetNextCapacity() const { return CalculateCapacity(lvl() + 1); }
    int lvl() const { return upgradableBehaviour ? upgradableBehaviour->lvl() : 0; }
    // The storage this building sets the capacity of.
    std::shared_ptr<StorageEntity> storage() const;

    void UpdateStage();
    void UpdateCapacity();
    void SetFill();
    void UpdateFill();
    // The gauge at a share 0..1 of the full height of the current stage.
    void fill(float value);
    // The pointer entered the building: the gauge's own animation plays.
    void FillHover();
    float fillHeight() const { return m_FillHeight; }
    bool hasFill() const { return m_HasFill; }

    // Sends the upgrade request, paid with items or, when `bought`, with
    // rubies for the missing ones.
    void MakeUpgrade(bool bought);
    // Applies the next upgrade level on the map and plays the upgrade effect.
    void Upgrade();
    void OnUpgraded();

    std::string name_id;
    std::uint64_t map_id = 0;
    // The capacity at the next upgrade level, as the windows show it.
    int nextCapacity = 0;
    // The building's level holder.
    engine::Ref<UpgradableBehaviour> upgradableBehaviour;
    int upgrades = 0;
    std::vector<float> max_fill_y{1.9f, 2.1f, 2.25f, 2.45f, 2.8f};
    // The gauge's picture (the silo's art only; the barn's art has none
    // shown); its parent object is shown once the gauge is set up.
    engine::Ref<engine::SpriteRenderer> fillSpriteRenderer;
    std::string farmOwnerUID;

    // The building's map record at its current level (the level rises with
    // every upgrade after the record was taken), as the map state saves it.
    MainManager::Upgradable data() const;
    // A new object takes its map record: registered under its map id and
    // placed (a taken spot is replaced by a free one).
    void data(const MainManager::Upgradable& record);
    // Re-applies a record to a placed object; only with isInit is a taken
    // spot replaced.
    void SetData(const MainManager::Upgradable& record, bool isInit);

protected:
    void Awake() override;
    void OnDestroy() override;
    void TakeRecord();
    // The gauge's parent object in the building's art, or none.
    engine::GameObject* GaugeParent() const;
    // The gauge's picture arrives from the building's art bundle.
    engine::Routine LoadGauge();
    void Stretch(engine::SpriteRenderer& gauge) const;

    MainManager::Upgradable m_Data;
    Info m_Info;
    bool m_HasInfo = false;
    bool m_HasFill = false;
    float m_FillHeight = 0.0f;
    engine::Subscription m_Added;
    engine::Subscription m_Taken;
    engine::Subscription m_Hover;
    // The animation under the gauge's parent, played on the pointer's enter.
    engine::Ref<engine::Animation> m_Animation;
};
