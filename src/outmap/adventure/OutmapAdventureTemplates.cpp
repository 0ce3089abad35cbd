#include "src/outmap/adventure/OutmapAdventureTemplates.h"

#include <optional>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/outmap/OutmapNoticeShield.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"

namespace {

constexpr const char* kAdvPlaceBlock = "adventurePlace";

void ReadAdventurePlace(engine::GameObject& object, const engine::JSONNode& block,
                        engine::ObjectTemplateBuilder::Problems& problems) {
    const std::optional<engine::Vector3> place = engine::ObjectTemplateBuilder::ReadPlace(block["position"]);
    if (!place) {
        problems.Add("position", "is no place");
        return;
    }
    engine::Transform::Of(object)->SetLocalPosition(*place);
}

void ReadAdventureCompetition(engine::GameObject& object, const engine::JSONNode& block,
                              engine::ObjectTemplateBuilder::Problems& problems) {
    auto* building = object.GetComponent<OutmapAdventureCompetition>();
    if (building == nullptr) {
        problems.Add(OutmapAdventureCompetition::kTemplateBlock, "has no adventure competition building to set");
        return;
    }
    OutmapNoticeShield::ReadTemplateBlock(block, building->shieldPrefab, building->shieldPosition, problems);
}

}  // namespace

void OutmapAdventureTemplates::Register() {
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyStandPrefab>(
        "OutmapAdventureCompetitionTrophyStandPrefab");
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyPrefab>("OutmapAdventureCompetitionTrophyPrefab");
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAdventureCollections::kFlagTemplateBlock,
                                                      &OutmapAdventureCollections::ReadFlagBlock);
    engine::ObjectTemplateBuilder::RegisterProperties(kAdvPlaceBlock, &ReadAdventurePlace);
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAdventureCompetition::kTemplateBlock,
                                                      &ReadAdventureCompetition);
}
