#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/adventure/objects/AdventureObjectEvent.h"
#include "src/adventure/objects/AdventureObjectItem.h"
#include "src/adventure/travel/AdventureAssetDataScriptable.h"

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
        using ColliderData = AdventureAssetDataScriptable::ColliderData;
        SpriteData() = default;
        // Takes the outlines of the name's asset record once, here.
        explicit SpriteData(std::string name);
        std::string name;
        // The picture, or null when no atlas or icon holds the name, or the
        // name is no plain picture name.
        std::shared_ptr<const engine::Sprite> sprite() const;
        // The outlines of the picture's record; null when it has none.
        const std::vector<ColliderData>* collider() const { return collider_ ? &*collider_ : nullptr; }
        // A single name without folders or climbing out of one.
        static bool IsPictureName(std::string_view name);

    private:
        std::optional<std::vector<ColliderData>> collider_;
        mutable std::shared_ptr<const engine::Sprite> sprite_;
        mutable bool looked_ = false;
    };

    AdventureObjectState() = default;
    explicit AdventureObjectState(const engine::JSONNode& node);
    virtual ~AdventureObjectState() = default;

    // The state class named by the node's "state_type" (kStateMakers); a
    // plain state for any other text or none.
    static std::shared_ptr<AdventureObjectState> CreateState(const engine::JSONNode& node);
    // One row of CreateState's table: a "state_type" and the state it makes.
    struct StateMaker {
        const char* stateType;
        std::shared_ptr<AdventureObjectState> (*make)(const engine::JSONNode& node);
    };
    static const std::vector<StateMaker>& kStateMakers();

    // The event types that never enter the group index.
    static const std::vector<std::string>& templateGroupActionIdsIgnore();

    // Registers the template in the material and group indices for this state.
    virtual void AddTemplatePerMaterial(const std::string& templateId);
    virtual bool CanFireEventAfterChangeState(const AdventureObjectEvent& e) const {
        return CanFireEventAfterChangeState(e.type, e.target);
    }
    virtual bool CanFireEventAfterChangeState(const std::string& eventType, const std::string& eventTarget) const;
    virtual void PlaySoundChangeState() const;
    virtual std::vector<AdventureObjectItem> GetRewards() const { return rewards; }
    // The scene template of an animated state (its sprite name names no
    // picture), kept once found; none for a state with a picture.
    std::shared_ptr<const engine::ObjectTemplate> animationPrefab() const;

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
    // Not given reads 0; below 0 the dropped icon's own largest radius.
    float rewardCountPerIconCircleRadius = 0.f;
    std::vector<AdventureObjectEvent> fireEvents;
    std::string soundName;
    std::string characterAnimationName;
    bool canBombed = false;
    StateType stateType = StateType::Default;
    // Empty here: each state class that pays fills it from its own "reward".
    std::vector<AdventureObjectItem> rewards;
    // The arrow's offset from the picture's record (its "show_arrow_margin" point).
    engine::Vector3 showArrowOffset{};

protected:
    // The state classes' readers of their own keys: what leaving the state
    // gives ("reward") and what a building asks for first ("need").
    void ReadRewards(const engine::JSONNode& node);
    static std::vector<AdventureObjectItem> ReadNeeds(const engine::JSONNode& node);

private:
    mutable std::shared_ptr<const engine::ObjectTemplate> animationPrefab_;
};

// The state of a free object: what it gives when left ("reward").
class AdventureObjectStateFree : public AdventureObjectState {
public:
    AdventureObjectStateFree() = default;
    explicit AdventureObjectStateFree(const engine::JSONNode& node);
};

}  // namespace Adventures
