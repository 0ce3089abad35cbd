#include "src/ui/ItemCountElementUIBehaviour.h"

#include "src/core/NotInClient.h"

void ItemCountElementUIBehaviour::SetItem(const MainManager::Item& /*item*/) {
    NotInClient::Reached("ItemCountElementUIBehaviour::SetItem");
}
