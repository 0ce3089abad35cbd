#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectItem.h"

namespace Adventures {

// One state of an object's chain, read from a value of its template's
// "states": what it shows, what comes next, what it fires and pays.
class AdventureObjectState {
public:
    enum class StateType { Default = 0, Repair = 1, RepairEnergy = 2, Production = 3, OrderBoard = 4 };
    enum class RewardIconsType { Default = 0, CountPerIcon = 1 };
    enum class ParticleType { None = 0, Particle_firefly = 1 };

    static constexpr const char* NO_SOUND_STATE = "no_sound";

    // The picture of a state, found by name in the adventure's atlases on
    // first use and kept; no picture under the name marks an animated state.
    class SpriteData {
    public:
        SpriteData() = default;
        explicit SpriteData(std::string name) : name(std::move(name)) {}
        std::string name;
        // The picture, or null when no atlas or icon holds the name, or the
        // name is no plain picture name.
        std::shared_ptr<const engine::Sprite> sprite() const;
        // A single name without folders or climbing out of one.
        static bool IsPictureName(std::string_view name);

    private:
        mutable std::shared_ptr<const engine::Sprite> sprite_;
        mutable bool looked_ = false;
    };

    AdventureObjectState() = default;
    explicit AdventureObjectState(const engine::JSONNode& node);
    virtual ~AdventureObjectState() = default;

    // The state class named by the node's "state_type" ("repair",
    // "repair_energy", "production", "orders"); a plain state otherwise.
    static std::shared_ptr<AdventureObjectState> CreateState(const engine::JSONNode& node);

    // Registers the template in the material and group indices for this state.
    virtual void AddTemplatePerMaterial(const std::string& templateId);
    virtual bool CanFireEventAfterChangeState(const AdventureObjectEvent& e) const {
        return CanFireEventAfterChangeState(e.type, e.target);
    }
    virtual bool CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const;
    virtual void PlaySoundChangeState() const;
    virtual std::vector<AdventureObjectItem> GetRewards() const { return rewards; }

    std::string id;
    std::string nextID;
    bool nextStateRemove = false;
    ParticleType particleType = ParticleType::None;
    SpriteData spriteData;
    std::string blockerQuest;
    bool ignoreBlockByQuest = false;
    bool useWaterParticle = false;
    bool needCheckRewardItemPrefab = false;
    RewardIconsType rewardIconsType = RewardIconsType::Default;
    int rewardCountPerIcon = 1;
    bool isRewardCountPerIconByQueue = false;
    float rewardCountPerIconQueueDelay = 0.f;
    bool isRewardCountPerIconCircle = false;
    // Below 0 (also when not given): the dropped icon's own largest radius.
    float rewardCountPerIconCircleRadius = -1.f;
    std::vector<AdventureObjectEvent> fireEvents;
    std::string soundName;
    std::string characterAnimationName;
    bool canBombed = false;
    StateType stateType = StateType::Default;
    std::vector<AdventureObjectItem> rewards;
    engine::Vector3 showArrowOffset{};
};

}  // namespace Adventures
