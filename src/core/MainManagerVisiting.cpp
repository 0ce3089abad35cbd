#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"

void MainManager::StopVisiting() { NotInClient::Reached("MainManager::StopVisiting"); }
