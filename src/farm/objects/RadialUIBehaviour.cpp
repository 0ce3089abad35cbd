#include "src/farm/objects/RadialUIBehaviour.h"

#include "src/core/NotInClient.h"

void RadialUIBehaviour::ClearClick() { NotInClient::Reached("RadialUIBehaviour::ClearClick"); }

bool RadialUIBehaviour::isDraging() {
    NotInClient::Reached("RadialUIBehaviour::isDraging");
    return false;
}

void RadialUIBehaviour::click(engine::GameObject*) { NotInClient::Reached("RadialUIBehaviour::click"); }
