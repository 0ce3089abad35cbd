/*
 * Tells the engine which component names and property blocks the adventure templates may use.
 * Register must run before a template that names them is built. The flag block is read by the
 * collections class, while the shield block goes through the local reader, which finds the
 * building component and leaves the parsing to OutmapNoticeShield.
 */
#include "src/outmap/adventure/OutmapAdventureTemplates.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "src/outmap/OutmapNoticeShield.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/adventure/OutmapAdventureCompetition.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyPrefab.h"
#include "src/outmap/adventure/OutmapAdventureCompetitionTrophyStandPrefab.h"

namespace {

void ReadAdventureCompetition(engine::GameObject& object, const engine::JSONNode& block,
                              engine::ObjectTemplateBuilder::Problems& problems) {
    auto* building = object.GetComponent<OutmapAdventureCompetition>();
    // The block only fills a component that is already on the object; without one it is reported
    // and its values are dropped.
    if (building == nullptr) {
        problems.Add(OutmapAdventureCompetition::kTemplateBlock, "has no adventure competition building to set");
        return;
    }
    // The values land in the fields that CreateShield later hands on.
    OutmapNoticeShield::ReadTemplateBlock(block, building->shieldPrefab, building->shieldPosition, problems);
}

}  // namespace

void OutmapAdventureTemplates::Register() {
    // These strings are the names used in template data, so renaming a class must not change them
    // unless the templates change too.
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyStandPrefab>(
        "OutmapAdventureCompetitionTrophyStandPrefab");
    engine::ComponentTypes::Register<OutmapAdventureCompetitionTrophyPrefab>("OutmapAdventureCompetitionTrophyPrefab");
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAdventureCollections::kFlagTemplateBlock,
                                                      &OutmapAdventureCollections::ReadFlagBlock);
    engine::ObjectTemplateBuilder::RegisterProperties(OutmapAdventureCompetition::kTemplateBlock,
                                                      &ReadAdventureCompetition);
}
