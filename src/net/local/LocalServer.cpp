#include "src/net/local/LocalServer.h"

#include "src/core/NotInClient.h"

LocalServer::State LocalServer::state;

void LocalServer::init() {
    if (!player) {
        player = std::make_shared<LocalPlayerProfile>();
    }
}

void LocalServer::ResetStaticParams() { state = State{}; }

std::optional<engine::JSONNode> LocalServer::Router(const std::string& /*requestName*/,
                                                    const std::map<std::string, std::string>& /*pairs*/) {
    NotInClient::Reached("LocalServer::Router");
    return std::nullopt;
}

int LocalServer::changePlayerCoins(int /*coins*/) {
    NotInClient::Reached("LocalServer::changePlayerCoins");
    return 0;
}

int LocalServer::changePlayerXP(int /*xp*/) {
    NotInClient::Reached("LocalServer::changePlayerXP");
    return 0;
}

void LocalServer::UpdateDataFromSync(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("LocalServer::UpdateDataFromSync");
}
