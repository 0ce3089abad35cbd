#include "src/coop/event/CoopEventComponentTypes.h"

#include "engine/core/ComponentTypes.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"

void CoopEventComponentTypes::Register() {
    engine::ComponentTypes::Register<CoopEventTaskIconUIBehaviour>("CoopEventTaskIconUIBehaviour");
}
