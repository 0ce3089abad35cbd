#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ObjectTemplateBuilder.h"

namespace engine {
class GameObject;
class JSONNode;
class Sprite;
}  // namespace engine

// The look of a template's sprite renderer from its block: "sprite" (a
// picture by name, found through `load`, never read from a path),
// "sortingLayer" and "sortingOrder". Such blocks differ only in where their
// pictures come from.
void ReadSpriteRendererBlock(engine::GameObject& object, const engine::JSONNode& block,
                             engine::ObjectTemplateBuilder::Problems& problems, std::string_view blockName,
                             const std::function<std::shared_ptr<const engine::Sprite>(const std::string&)>& load);
