#include "src/net/local/ChefController.h"

namespace {

engine::JSONNode Handled() {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}

}  // namespace

engine::JSONNode ChefController::completesub(const std::map<std::string, std::string>& params) {
    return params.contains("slot_id") ? Handled() : engine::JSONNode::Object();
}

engine::JSONNode ChefController::buy_and_completesub(const std::map<std::string, std::string>& params) {
    return completesub(params);
}

engine::JSONNode ChefController::completefull(const std::map<std::string, std::string>& /*params*/) {
    engine::JSONNode answer = Handled();
    answer.Add("Drop", engine::JSONNode::Object());
    return answer;
}
