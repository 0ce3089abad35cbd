#include "src/farm/storage/StoreManager.h"

#include "src/core/NotInClient.h"

void StoreManager::ResetStaticParams() {
    NotInClient::Reached("StoreManager::ResetStaticParams");
}
