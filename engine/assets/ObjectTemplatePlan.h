#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/data/JSONNode.h"

namespace engine {

// A template's JSON read once into what each build of it needs: every
// object's name, flags and component type names, and each of its blocks
// beside the reader it goes to. Building many copies of one kind (the icons
// of a harvest, the objects of a map) then walks no JSON keys and looks no
// reader up by name. A plan follows the registered readers: one read before
// a reader came or went reads its JSON again at its next build.
class ObjectTemplatePlan {
public:
    struct Block {
        ObjectTemplateBuilder::PropertyReader reader = nullptr;
        std::string key;
        JSONNode values;
        bool isObject = false;
    };
    struct Node {
        std::string name;
        bool active = true;
        std::optional<std::string> tag;
        std::vector<std::string> components;
        std::vector<Block> blocks;
        std::vector<Node> children;
        // Children left out past the deepest nesting a template may use.
        bool deeper = false;
    };

    explicit ObjectTemplatePlan(JSONNode root);

    // The root's JSON was no object.
    bool malformed() const { return !json_.IsObject(); }
    // The objects as the readers registered now take them; held by a build,
    // so a reader registered while it runs cannot free what it walks.
    std::shared_ptr<const Node> root() const;

    // Depth of nesting a template may use; deeper data is a fault, not a window.
    static constexpr int kMaxDepth = 64;

private:
    JSONNode json_;
    mutable std::shared_ptr<const Node> root_;
    mutable std::uint64_t readersStamp_ = 0;
};

}  // namespace engine
