#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"

#include "src/core/NotInClient.h"

void SanctuaryOrdersUIBehaviour::Show() { NotInClient::Reached("SanctuaryOrdersUIBehaviour::Show"); }
