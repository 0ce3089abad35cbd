#include "src/net/local/LocalServer.h"

void LocalServer::init() {
    if (!player) {
        player = std::make_shared<LocalPlayerProfile>();
    }
}

void LocalServer::ResetStaticParams() { player.reset(); }
