#include "src/outmap/adventure/OutmapAdventureCollections.h"

#include "src/outmap/OutmapKindContent.h"

#include "src/core/NotInClient.h"

std::optional<UnlockUIBehaviour::Info> OutmapAdventureCollections::UnlockRequirement() {
    NotInClient::Reached("OutmapAdventureCollections::UnlockRequirement");
    return std::nullopt;
}

void OutmapAdventureCollections::UpdateFlagFromServer(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("OutmapAdventureCollections::UpdateFlagFromServer");
}

engine::Task<> OutmapAdventureCollections::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }
