/*
 * Turns one JSON node of a template into a state and answers questions about it later. CreateState
 * picks the class from "state_type"; the base constructor then reads the shared keys, and classes
 * that pay or ask for items add theirs through ReadRewards and ReadNeeds. Pictures and animated
 * templates are looked up on demand and cached in mutable members, and the animated one is sought
 * only after the picture lookup has failed. AddTemplatePerMaterial enters the finished state in
 * the template indices.
 */
#include "src/adventure/objects/AdventureObjectState.h"

#include <algorithm>

#include "engine/assets/AssetPath.h"
#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectStateOrderBoard.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/objects/AdventureObjectStateRepair.h"
#include "src/adventure/objects/AdventureObjectStates.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"

namespace Adventures {

// The last test is what refuses folders: "trees/oak" has the file name "oak", which differs from
// the whole name.
bool AdventureObjectState::SpriteData::IsPictureName(std::string_view name) {
    // One plain name of an atlas or a bundle: no folder, nothing that climbs out of one.
    return !name.empty() && engine::AssetPath::IsSafeRelative(name) && engine::AssetPath::FileName(name) == name;
}

AdventureObjectState::SpriteData::SpriteData(std::string spriteName) : name(std::move(spriteName)) {
    if (IsPictureName(name)) {
        // An empty outline list is treated like a missing one, so collider() answers null and
        // never points to an empty list.
        if (const std::vector<ColliderData>* outlines = AdventureBundleManager::GetCollider(name);
            outlines != nullptr && !outlines->empty()) {
            collider_ = *outlines;
        }
    }
}

// A name that is no picture name skips the lookup and answers null on every call.
std::shared_ptr<const engine::Sprite> AdventureObjectState::SpriteData::sprite() const {
    if (!looked_ && IsPictureName(name)) {
        // The name comes from the map: it is only ever looked up in the
        // adventure's atlases and bundle manifests, never used as a path.
        sprite_ = AdventureBundleManager::GetSprite(name, "");
        // Icons are asked second, so a sprite wins over an icon of the same name.
        if (sprite_ == nullptr) {
            sprite_ = AdventureBundleManager::GetIcon(name, "");
        }
        // Kept whether found or not: a name no atlas holds is an animated state for good.
        looked_ = true;
    }
    return sprite_;
}

// Any particle number other than 1 reads as None. stateType is not read from the node and keeps
// its default here.
AdventureObjectState::AdventureObjectState(const engine::JSONNode& node)
    : id(node["id"].Value()),
      nextID(node["next"].Value()),
      nextStateRemove(node["next_state_is_removed"].AsBool()),
      particleType(node["particle_type"].AsInt() == 1 ? ParticleType::Particle_firefly : ParticleType::None),
      spriteData(node["sprite"].Value()),
      blockerQuest(node["quest"].Value()),
      ignoreBlockByQuest(node["ignore_block_by_quest"].AsBool()),
      useWaterParticle(node["use_water_particle"].AsBool()),
      needCheckRewardItemPrefab(node["reward_with_prefabs"].AsBool()) {
    // With any other "reward_type" the remaining count_per_icon keys are ignored and the members
    // keep their defaults.
    if (node["reward_type"].Value() == "count_per_icon") {
        rewardIconsType = RewardIconsType::CountPerIcon;
        // A count of 0 or -3 becomes 1, so an icon stands for at least one item; 5 stays 5.
        rewardCountPerIcon = std::max(1, node["reward_count_per_icon"].AsInt());
        isRewardCountPerIconByQueue = node["reward_count_per_icon_by_queue"].AsBool();
        rewardCountPerIconQueueDelay = node["reward_count_per_icon_queue_interval"].AsFloat();
        isRewardCountPerIconCircle = node["reward_count_per_icon_is_circle"].AsBool();
        rewardCountPerIconCircleRadius = node["reward_count_per_icon_circle_radius"].AsFloat();
    }
    // The rewards are the state classes' own key: the plain state gives nothing.
    const engine::JSONNode events = node["fire_events"];
    // Each event is itself an array read by position, with 0 as the fallback for its third value.
    if (events.IsArray()) {
        for (const auto& [key, e] : events.Children()) {
            fireEvents.emplace_back(e[0].Value(), e[1].Value(), JSONUtilities::IntReading(e[2], 0));
        }
    }
    // Three cases are kept apart: no key leaves the name empty and gives the default sound, a key
    // with empty text means silence, and other text names the sound.
    if (node.HasKey("sound")) {
        soundName = node["sound"].Value();
        if (soundName.empty()) {
            soundName = NO_SOUND_STATE;
        }
    }
    if (node.HasKey("character_animation")) {
        characterAnimationName = node["character_animation"].Value();
    }
    if (node.HasKey("can_be_bombed")) {
        canBombed = node["can_be_bombed"].AsBool();
    }
    // The arrow points at the picture's "show_arrow_margin" point, where its record has one.
    if (const AdventureBundleManager::AssetData* data =
            SpriteData::IsPictureName(spriteData.name) ? AdventureBundleManager::GetAssetData(spriteData.name) : nullptr) {
        const auto tag = std::find(data->tags.begin(), data->tags.end(), "show_arrow_margin");
        const auto index = static_cast<std::size_t>(tag - data->tags.begin());
        // Tags and points are matched by index: a tag at index 2 needs at least three points.
        // Without the tag, or with too few points, the offset stays zero.
        if (tag != data->tags.end() && index < data->extraPoints.size()) {
            showArrowOffset = {data->extraPoints[index].x, data->extraPoints[index].y, 0.f};
        }
    }
}

// A picture takes precedence over a prefab of the same name. Unlike sprite(), a failed lookup is
// not remembered, so the next call searches again.
std::shared_ptr<const engine::ObjectTemplate> AdventureObjectState::animationPrefab() const {
    if (animationPrefab_ == nullptr && SpriteData::IsPictureName(spriteData.name) && spriteData.sprite() == nullptr) {
        // Looked up in the bundles' manifests by name, as the pictures are.
        animationPrefab_ = AdventureBundleManager::GetPrefab(spriteData.name);
    }
    return animationPrefab_;
}

const std::vector<std::string>& AdventureObjectState::templateGroupActionIdsIgnore() {
    static const std::vector<std::string> ignored{AdventureObjectEvent::TYPE_CHANGE_STATE_TRIGGER};
    return ignored;
}

const std::vector<AdventureObjectState::StateMaker>& AdventureObjectState::kStateMakers() {
    // One row per "state_type", each with the state class of its kind.
    static const std::vector<StateMaker> rows{
        {"repair", &AdventureObjectStates::Make<AdventureObjectStateRepair>},
        {"repair_energy", &AdventureObjectStates::Make<AdventureObjectStateRepairEnergy>},
        {"production", &AdventureObjectStates::Make<AdventureObjectStateProduction>},
        {"orders", &AdventureObjectStates::Make<AdventureObjectStateOrderBoard>},
    };
    return rows;
}

std::shared_ptr<AdventureObjectState> AdventureObjectState::CreateState(const engine::JSONNode& node) {
    const std::string kind = node["state_type"].Value();
    // The whole text must match, so "repair_energy" never lands on the "repair" row. A new kind
    // needs its own row, or it falls through to the plain state, which reads no rewards.
    for (const StateMaker& row : kStateMakers()) {
        if (kind == row.stateType) {
            return row.make(node);
        }
    }
    return std::make_shared<AdventureObjectState>(node);
}

// Called from the constructors of state classes that pay; it replaces the whole list.
void AdventureObjectState::ReadRewards(const engine::JSONNode& node) {
    rewards = AdventureObjectItem::ListFrom(node["reward"]);
}

// Returns the list because this base class has no member for needs; the calling class keeps it.
std::vector<AdventureObjectItem> AdventureObjectState::ReadNeeds(const engine::JSONNode& node) {
    return AdventureObjectItem::ListFrom(node["need"]);
}

AdventureObjectStateFree::AdventureObjectStateFree(const engine::JSONNode& node) : AdventureObjectState(node) {
    ReadRewards(node);
}

// GetRewards is virtual, so rewards a derived state computes are indexed as well. Events are
// indexed by target, except for the ignored types.
void AdventureObjectState::AddTemplatePerMaterial(const std::string& templateId) {
    for (const auto& item : GetRewards()) {
        AdventureObjectTemplate::AddTemplatePerMaterial(templateId, item.sname());
    }
    const std::vector<std::string>& ignored = templateGroupActionIdsIgnore();
    for (const auto& e : fireEvents) {
        if (std::find(ignored.begin(), ignored.end(), e.type) == ignored.end()) {
            AdventureObjectTemplate::AddTemplatePerGroup(templateId, e.target);
        }
    }
}

bool AdventureObjectState::CanFireEventAfterChangeState(const std::string& eventType,
                                                        const std::string& eventTarget) const {
    // Type and target must match within the same event; a type from one and a target from another
    // do not count.
    return std::any_of(fireEvents.begin(), fireEvents.end(),
                       [&](const AdventureObjectEvent& e) { return e.type == eventType && e.target == eventTarget; });
}

void AdventureObjectState::PlaySoundChangeState() const {
    if (soundName == NO_SOUND_STATE) {
        return;
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        // Only an empty name gets the default; the silent marker has already returned above, and
        // without an audio manager nothing plays.
        audio->Play(soundName.empty() ? "production_completed" : soundName);
    }
}

}  // namespace Adventures
