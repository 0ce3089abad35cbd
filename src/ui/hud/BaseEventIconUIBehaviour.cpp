#include "src/ui/hud/BaseEventIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void BaseEventIconUIBehaviour::SetAnimationIntervalGlobal(float /*seconds*/) {
    NotInClient::Reached("BaseEventIconUIBehaviour::SetAnimationIntervalGlobal");
}
