#include "src/ui/hud/MovingUIBehaviour.h"

#include "src/core/NotInClient.h"

void MovingUIBehaviour::Cancel() {
    NotInClient::Reached("MovingUIBehaviour::Cancel");
}
