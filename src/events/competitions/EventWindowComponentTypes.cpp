#include "src/events/competitions/EventWindowComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerCompetitionWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowHintPrefabUIBehaviour.h"
#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowHintPanelPrefabUIBehaviour.h"
#include "src/events/competitions/PostmanCompetitionWindowMainPrefabUIBehaviour.h"

void EventWindowComponentTypes::Register() {
    using engine::ComponentTypes;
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
    // The help panels' character: its animated figure, cut to its frame.
    ComponentTypes::Register<engine::SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::Register<engine::RectMask2D>("RectMask2D");
}
