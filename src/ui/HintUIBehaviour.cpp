#include "src/ui/HintUIBehaviour.h"

#include "src/core/NotInClient.h"

void HintUIBehaviour::Init() { NotInClient::Reached("HintUIBehaviour::Init"); }
