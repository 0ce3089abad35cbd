/*
 * Setting the background only reports its qualified name to NotInClient; nothing is drawn.
 */
#include "src/adventure/ui/AdventureUIRestartGameBackground.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureUIRestartGameBackground::Set() { NotInClient::Reached("Adventures::AdventureUIRestartGameBackground::Set"); }

}  // namespace Adventures
