#include "src/farm/objects/FenceBehaviour.h"

#include "src/core/NotInClient.h"

std::vector<std::string> FenceBehaviour::GetFenceNameIds(const std::string& name_id) {
    NotInClient::Reached("FenceBehaviour::GetFenceNameIds");
    return {name_id};
}
