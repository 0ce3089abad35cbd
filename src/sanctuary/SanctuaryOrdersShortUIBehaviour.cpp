#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"

#include "engine/ui/RectTransform.h"
#include "src/sanctuary/SanctuaryOrdersManager.h"

engine::RectTransform* SanctuaryOrdersShortUIBehaviour::GetReadyOrder() const {
    for (const Row& row : rows) {
        if (row.rect && SanctuaryOrdersManager::CanComplete(row.orderId)) {
            return row.rect.Get();
        }
    }
    return nullptr;
}
