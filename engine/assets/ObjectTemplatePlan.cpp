/*
 * Reads template JSON into a tree of nodes, pairing each block with the reader registered at that
 * moment. root() keeps the tree until the readers' stamp moves, then replaces it; a caller still
 * holding the old tree keeps it alive.
 */
#include "engine/assets/ObjectTemplatePlan.h"

#include <utility>

namespace engine {

namespace {

void ReadNode(const JSONNode& json, int depth, ObjectTemplatePlan::Node& node) {
    node.name = json["name"].IsString() ? json["name"].Value() : std::string("GameObject");
    node.active = json.HasKey("active") ? json["active"].AsBool() : true;
    if (const JSONNode tag = json["tag"]; tag.IsString()) {
        node.tag = tag.Value();
    }
    for (const auto& [key, type] : json["components"].Children()) {
        (void)key;
        node.components.push_back(type.Value());
    }
    for (auto& [key, block] : json.Children()) {
        if (const ObjectTemplateBuilder::PropertyReader reader = ObjectTemplateBuilder::ReaderOf(key)) {
            // Asked before block is moved from, as its type cannot be relied on afterwards.
            const bool isObject = block.IsObject();
            node.blocks.push_back({reader, key, std::move(block), isObject});
        }
    }
    const JSONNode children = json["children"];
    // The root is depth 0, so nodes at depth 64 are still read and only their children are left
    // out.
    if (depth >= ObjectTemplatePlan::kMaxDepth) {
        node.deeper = children.Count() > 0;
        return;
    }
    for (const auto& [key, child] : children.Children()) {
        (void)key;
        if (child.IsObject()) {
            ReadNode(child, depth + 1, node.children.emplace_back());
        }
    }
}

}  // namespace

ObjectTemplatePlan::ObjectTemplatePlan(JSONNode root) : json_(std::move(root)) {}

std::shared_ptr<const ObjectTemplatePlan::Node> ObjectTemplatePlan::root() const {
    const std::uint64_t stamp = ObjectTemplateBuilder::ReadersStamp();
    if (!root_ || readersStamp_ != stamp) {
        auto node = std::make_shared<Node>();
        // A root that is no object leaves a default node, which Build avoids by checking
        // malformed() first.
        if (json_.IsObject()) {
            ReadNode(json_, 0, *node);
        }
        root_ = std::move(node);
        readersStamp_ = stamp;
    }
    return root_;
}

}  // namespace engine
