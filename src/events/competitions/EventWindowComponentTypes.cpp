/*
 * Ties the names that event window templates use to the C++ components made for them, and the keys
 * of value blocks to the functions that read them. Register runs straight through: main bodies and
 * help panels first, then the wheel, leaderboard and task parts, with the block readers among and
 * after them. Some steps hand over to another class's Register, as with
 * EventTabTemplateProperties. Nothing is kept here; the entries live in the engine's registries.
 */
#include "src/events/competitions/EventWindowComponentTypes.h"

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/BalloonSellerCompetitionElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowHintPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelElementUIBehaviour.h"
#include "src/events/competitions/CompetitionWheelTemplateProperties.h"
#include "src/events/competitions/CompetitionWheelUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardElementUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardScrollRectUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardUserElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStripTypes.h"
#include "src/events/competitions/EventTabTemplateProperties.h"
#include "src/events/competitions/PostmanCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"

void EventWindowComponentTypes::Register() {
    using engine::ComponentTypes;
    // The type and the string are separate. The string is what a template writes, so a class
    // renamed in C++ can keep its old string, while a changed string needs the templates that use
    // it changed too. A new component needs its own entry here, made before a template that names
    // it is built.
    ComponentTypes::Register<BalloonSellerTaskEventWindowMainPrefabUIBehaviour>(
        "BalloonSellerTaskEventWindowMainPrefabUIBehaviour");
    ComponentTypes::Register<PostmanCompetitionWindowMainPrefabUIBehaviour>(
        "PostmanCompetitionWindowMainPrefabUIBehaviour");
    ComponentTypes::Register<BalloonSellerCompetitionWindowMainPrefabUIBehaviour>(
        "BalloonSellerCompetitionWindowMainPrefabUIBehaviour");
    ComponentTypes::Register<BalloonSellerTaskEventWindowHintPrefabUIBehaviour>(
        "BalloonSellerTaskEventWindowHintPrefabUIBehaviour");
    ComponentTypes::Register<PostmanCompetitionWindowHintPanelPrefabUIBehaviour>(
        "PostmanCompetitionWindowHintPanelPrefabUIBehaviour");
    ComponentTypes::Register<BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour>(
        "BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour");
    ComponentTypes::Register<CompetitionWheelElementUIBehaviour>("CompetitionWheelElementUIBehaviour");
    ComponentTypes::Register<CompetitionWheelUIBehaviour>("CompetitionWheelUIBehaviour");
    CompetitionWheelTemplateProperties::Register();
    ComponentTypes::Register<BalloonSellerCompetitionElementUIBehaviour>("BalloonSellerCompetitionElementUIBehaviour");
    ComponentTypes::Register<CompetitionLeaderboardScrollRectUIBehaviour>("CompetitionLeaderboardScrollRectUIBehaviour");
    ComponentTypes::Register<CompetitionLeaderboardUserElementUIBehaviour>(
        "CompetitionLeaderboardUserElementUIBehaviour");
    ComponentTypes::Register<CompetitionLeaderboardRewardElementUIBehaviour>(
        "CompetitionLeaderboardRewardElementUIBehaviour");
    ChestMilestoneStripTypes::Register();
    // This adds a block reader, not a component type: the tab's state component is added by that
    // reader when it meets the block, so a template does not have to name it.
    EventTabTemplateProperties::Register();
    ComponentTypes::Register<BalloonSellerTaskEventElementUIBehaviour>("BalloonSellerTaskEventElementUIBehaviour");
    // The key and the reader both come from the component's class, so the block's name and its
    // fields can change there without touching this list. A reader takes the object, the block and
    // the list of problems, in the way ReadEventTab does.
    engine::ObjectTemplateBuilder::RegisterProperties(BalloonSellerTaskEventWindowMainPrefabUIBehaviour::kValuesBlock,
                                                      &BalloonSellerTaskEventWindowMainPrefabUIBehaviour::ReadTemplateValues);
    engine::ObjectTemplateBuilder::RegisterProperties(BalloonSellerTaskEventElementUIBehaviour::kValuesBlock,
                                                      &BalloonSellerTaskEventElementUIBehaviour::ReadTemplateValues);
    // The help panels' character: its animated figure (the engine's mask cuts it to its frame).
    ComponentTypes::Register<engine::SkeletonGraphic>("SkeletonGraphic");
}
