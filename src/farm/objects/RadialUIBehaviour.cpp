#include "src/farm/objects/RadialUIBehaviour.h"

#include "src/core/NotInClient.h"

void RadialUIBehaviour::ClearClick() { NotInClient::Reached("RadialUIBehaviour::ClearClick"); }
