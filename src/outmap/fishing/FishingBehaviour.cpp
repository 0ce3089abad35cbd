#include "src/outmap/fishing/FishingBehaviour.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"

void FishingBehaviour::InitializeFromServer(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("FishingBehaviour::InitializeFromServer");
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
    // A configuration that comes in a bundle after the request tables were
    // built still names its fish to the storages and the wallet.
    if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::silo) {
        CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::AddFish();
    }
}

void FishingBehaviour::isUnlocked(bool /*value*/) { NotInClient::Reached("FishingBehaviour::isUnlocked"); }

engine::Task<> FishingBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
