#include "src/coop/event/CoopEventComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyCoopIconElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

void CoopEventComponentTypes::Register() {
    engine::ComponentTypes::Register<CoopEventTaskIconUIBehaviour>("CoopEventTaskIconUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyPanelUIBehaviour>("CoopEventDerbyPanelUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyAnimatedElementUIBehaviour>(
        "CoopEventDerbyAnimatedElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyCoopIconElementUIBehaviour>(
        "CoopEventDerbyCoopIconElementUIBehaviour");
    engine::ComponentTypes::Register<CoopEventDerbyMilestoneElementUIBehaviour>(
        "CoopEventDerbyMilestoneElementUIBehaviour");
}
