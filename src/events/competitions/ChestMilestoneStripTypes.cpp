#include "src/events/competitions/ChestMilestoneStripTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"

void ChestMilestoneStripTypes::Register() {
    using engine::ComponentTypes;
    ComponentTypes::Register<ChestMilestoneStrip>("ChestMilestoneStrip");
    ComponentTypes::Register<BalloonSellerMilestoneChestElementUIBehaviour>(
        "BalloonSellerMilestoneChestElementUIBehaviour");
    ComponentTypes::Register<BalloonSellerMilestoneRewardElementUIBehaviour>(
        "BalloonSellerMilestoneRewardElementUIBehaviour");
}
