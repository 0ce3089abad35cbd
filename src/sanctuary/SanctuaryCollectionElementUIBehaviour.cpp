#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"

#include "src/sanctuary/SanctuaryManager.h"

bool SanctuaryCollectionElementUIBehaviour::canCollect() const {
    const auto& collections = SanctuaryManager::collectionDict();
    const auto found = collections.find(cardId);
    return found != collections.end() && found->second.canCollect();
}
