#include "src/ui/hud/MovingUIBehaviour.h"

#include "src/core/NotInClient.h"

void MovingUIBehaviour::Cancel() {
    NotInClient::Reached("MovingUIBehaviour::Cancel");
}

float MovingUIBehaviour::timeMove() {
    NotInClient::Reached("MovingUIBehaviour::timeMove");
    // The flight time map drop icons are authored with.
    return 0.6f;
}
