/*
 * Answers the chef's orders without changing any state; a bought slot delivery passes through the
 * same "slot_id" check as a plain one.
 */
#include "src/net/local/ChefController.h"

#include "src/net/local/LocalHelpers.h"

engine::JSONNode ChefController::completesub(const std::map<std::string, std::string>& params) {
    return params.contains("slot_id") ? LocalHelpers::Handled() : engine::JSONNode::Object();
}

engine::JSONNode ChefController::buy_and_completesub(const std::map<std::string, std::string>& params) {
    return completesub(params);
}

engine::JSONNode ChefController::completefull(const std::map<std::string, std::string>& /*params*/) {
    engine::JSONNode answer = LocalHelpers::Handled();
    // The key is present but empty, so a reader of "Drop" finds an object.
    answer.Add("Drop", engine::JSONNode::Object());
    return answer;
}
