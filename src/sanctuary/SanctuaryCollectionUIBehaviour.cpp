#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

#include "src/core/NotInClient.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

void SanctuaryCollectionUIBehaviour::Show() { NotInClient::Reached("SanctuaryCollectionUIBehaviour::Show"); }

void SanctuaryCollectionUIBehaviour::ScrollToAnimal(const std::string& /*id*/) {
    NotInClient::Reached("SanctuaryCollectionUIBehaviour::ScrollToAnimal");
}
