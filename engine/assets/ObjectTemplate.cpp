/*
 * Keeps the plan parsed from the JSON text and parses again when the text differs.
 */
#include "engine/assets/ObjectTemplate.h"

#include <utility>

#include "engine/assets/ObjectTemplatePlan.h"
#include "engine/data/JSONNode.h"

namespace engine {

ObjectTemplate::ObjectTemplate() : Asset(kType) {}

ObjectTemplate::ObjectTemplate(std::string assetName) : Asset(kType, std::move(assetName)) {}

ObjectTemplate::~ObjectTemplate() = default;

std::shared_ptr<const ObjectTemplatePlan> ObjectTemplate::plan() const {
    // json is a public field that may change between calls, so the text itself is compared.
    if (!plan_ || planText_ != json) {
        plan_ = std::make_shared<const ObjectTemplatePlan>(JSONNode::Parse(json));
        planText_ = json;
    }
    return plan_;
}

}  // namespace engine
