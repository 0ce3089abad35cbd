#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

#include "src/core/NotInClient.h"

void SanctuaryCollectionUIBehaviour::Show() { NotInClient::Reached("SanctuaryCollectionUIBehaviour::Show"); }
