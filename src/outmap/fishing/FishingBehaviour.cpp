#include "src/outmap/fishing/FishingBehaviour.h"

#include "engine/scene/SpriteRenderer.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {
constexpr const char* kFishingFishSource = "outmap_fishing_spot_small_1";
constexpr const char* kFishingLureSource = "outmap_ship_orders";
}  // namespace

void FishingBehaviour::InitializeFromServer(const engine::JSONNode& config) {
    if (!config.IsObject()) {
        return;
    }
    const std::vector<FishingSpotBehaviour::Info> records = FishingSpotBehaviour::Info::ParseArray(config);
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        return;
    }
    // Spots placed already take their records now; spots placed later take
    // them from the class-wide table as they are placed.
    for (const FishingSpotBehaviour::Info& record : records) {
        if (record.name_id.empty()) {
            continue;
        }
        const auto found = manager->fishingSpotBehaviours.find(MapObjectsManager::GetMapId(record.name_id));
        if (found != manager->fishingSpotBehaviours.end()) {
            if (FishingSpotBehaviour* spot = found->second.Get()) {
                spot->info = record;
            }
        }
    }
}

void FishingBehaviour::InitializeFromBundleLoad() {
    if (state.initialized) {
        return;
    }
    const auto asset = MainManagerAssetLoaders::LoadTextAsset("TextAssets/outmap_fishing_spots", ".txt");
    if (!asset) {
        return;
    }
    state.initialized = true;
    FishingSpotBehaviour::Info::PreParseFishData(engine::JSONNode::Parse(asset->text));
    // The guidance to where an item is found leads fish to the first spot and
    // lures to the ship orders, unless the catalogue named a source already.
    for (const std::string& group : FishingSpotBehaviour::Info::fishTypeSnameList) {
        for (const std::string& fish : FishingSpotBehaviour::Info::fishTypeDict[group].fishList) {
            MainManager::AddMaterialObject(fish, kFishingFishSource);
        }
    }
    for (const std::string& lure : FishingSpotBehaviour::Info::lureSnameList) {
        MainManager::AddMaterialObject(lure, kFishingLureSource);
    }
    // A configuration that comes in a bundle after the request tables were
    // built still names its fish to the storages and the wallet.
    if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::silo) {
        CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::AddFish();
    }
}

void FishingBehaviour::isUnlocked(bool value) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->stage(value ? 1 : 0);
    }
    ShowPier();
}

void FishingBehaviour::ShowPier() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (!pier && base != nullptr) {
        pier = base->spriteRenderer;
    }
    engine::SpriteRenderer* renderer = pier.Get();
    if (renderer == nullptr || base == nullptr) {
        return;
    }
    // A stage without its own picture keeps the one shown.
    const auto sprite =
        MainManagerSprites::LoadSpriteOutmap(pierSpriteTemplate + std::to_string(base->stage()), true);
    if (MainManagerSprites::IsRealSprite(sprite)) {
        renderer->SetSprite(sprite);
    }
}

engine::Task<> FishingBehaviour::InitializeContent() {
    const engine::Ref<FishingBehaviour> self(this);
    co_await OutmapKindContent::Initialize(baseMapObjectBehaviour);
    if (FishingBehaviour* pierBehaviour = self.Get()) {
        pierBehaviour->ShowPier();
    }
}
