#include "src/net/local/LocalPlayerInventory.h"

#include "src/core/NotInClient.h"

int LocalPlayerInventory::change(const std::string& /*id*/, int /*count*/) {
    NotInClient::Reached("LocalPlayerInventory::change");
    return 0;
}

std::optional<int> LocalPlayerInventory::ItemCount(const std::string& /*id*/) {
    NotInClient::Reached("LocalPlayerInventory::ItemCount");
    return std::nullopt;
}
