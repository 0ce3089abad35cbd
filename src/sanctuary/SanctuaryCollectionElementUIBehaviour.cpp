#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

#include "src/sanctuary/SanctuaryManager.h"

bool SanctuaryCollectionElementUIBehaviour::canCollect() const {
    return SanctuaryManager::CanCollectCard(cardId);
}
