#include "src/farm/storage/ShopUIBehaviour.h"

#include "src/core/NotInClient.h"

void ShopUIBehaviour::PreInitialize() {
    NotInClient::Reached("ShopUIBehaviour::PreInitialize");
}
