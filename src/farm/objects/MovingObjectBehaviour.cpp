#include "src/farm/objects/MovingObjectBehaviour.h"

#include "src/core/NotInClient.h"

bool MovingObjectBehaviour::SetEndMove(std::uint64_t /*id*/, bool /*endMove*/) {
    NotInClient::Reached("MovingObjectBehaviour::SetEndMove");
    return false;
}

void MovingObjectBehaviour::DestroyAllImmediate() { NotInClient::Reached("MovingObjectBehaviour::DestroyAllImmediate"); }
