#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"

#include "src/core/NotInClient.h"

void SanctuaryAnimalOrdersUIBehaviour::Show(const std::string&, bool) {
    NotInClient::Reached("SanctuaryAnimalOrdersUIBehaviour::Show");
}
