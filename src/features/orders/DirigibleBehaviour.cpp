#include "src/features/orders/DirigibleBehaviour.h"

#include "src/core/NotInClient.h"

void DirigibleBehaviour::LoadData(int /*lvl*/) { NotInClient::Reached("DirigibleBehaviour::LoadData"); }
