#include "src/net/local/LocalPlayerMap.h"

#include "src/core/NotInClient.h"

void LocalPlayerMap::addItem(const std::string& /*id*/, const std::string& /*sname*/) {
    NotInClient::Reached("LocalPlayerMap::addItem");
}

void LocalPlayerMap::removeMapItem(const std::string& /*id*/) { NotInClient::Reached("LocalPlayerMap::removeMapItem"); }

std::optional<std::string> LocalPlayerMap::ItemSname(const std::string& /*id*/) {
    NotInClient::Reached("LocalPlayerMap::ItemSname");
    return std::nullopt;
}

int LocalPlayerMap::countSameItems(const std::string& /*sname*/, bool /*skipDeadTrees*/) {
    NotInClient::Reached("LocalPlayerMap::countSameItems");
    return 0;
}
