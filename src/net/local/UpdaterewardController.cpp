/*
 * Pays the update reward by adding LocalServer::updateReward to the local player's rubies and
 * answers with status true; the request's parameters are ignored.
 */
#include "src/net/local/UpdaterewardController.h"

#include "src/net/local/LocalServer.h"

engine::JSONNode UpdaterewardController::collect(const std::map<std::string, std::string>& /*params*/) {
    LocalServer::changePlayerRubies(LocalServer::updateReward);
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}
