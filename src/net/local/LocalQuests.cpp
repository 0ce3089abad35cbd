#include "src/net/local/LocalQuests.h"

#include "src/core/NotInClient.h"

LocalQuests::State LocalQuests::state;

engine::JSONNode LocalQuests::fireEvents() {
    if (!events.empty()) {
        NotInClient::Reached("LocalQuests::fireEvents");
    }
    return engine::JSONNode::Array();
}
