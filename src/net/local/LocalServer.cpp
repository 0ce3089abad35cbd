#include "src/net/local/LocalServer.h"

LocalServer::State LocalServer::state;

void LocalServer::init() {
    if (!player) {
        player = std::make_shared<LocalPlayerProfile>();
    }
}

void LocalServer::ResetStaticParams() { state = State{}; }
