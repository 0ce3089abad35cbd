/*
 * Applies a data block's sprite, sortingLayer and sortingOrder to an object's sprite renderer,
 * with pictures fetched through the caller's load function. A bad value is added to problems under
 * its key and leaves that setting as it was, while the remaining keys still apply.
 */
#include "src/services/SpriteBlockReader.h"

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/scene/SpriteRenderer.h"

void ReadSpriteRendererBlock(engine::GameObject& object, const engine::JSONNode& block,
                             engine::ObjectTemplateBuilder::Problems& problems, std::string_view blockName,
                             const std::function<std::shared_ptr<const engine::Sprite>(const std::string&)>& load) {
    auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    // Without a renderer no key can be applied, so one problem under the block's name stands for
    // the whole block.
    if (renderer == nullptr) {
        problems.Add(blockName, "has no sprite renderer to set");
        return;
    }
    // Keys other than the three handled here are passed over without a problem.
    for (const auto& [key, value] : block.Children()) {
        if (key == "sprite") {
            if (!value.IsString()) {
                problems.Add(key, "is no picture name");
            } else if (auto sprite = load(value.Value())) {
                renderer->SetSprite(std::move(sprite));
            } else {
                problems.Add(key, "names no picture");
            }
        } else if (key == "sortingLayer") {
            if (!value.IsString()) {
                problems.Add(key, "is no layer name");
            } else {
                renderer->SetSortingLayerName(value.Value());
            }
        } else if (key == "sortingOrder") {
            if (!value.IsNumber()) {
                problems.Add(key, "is no order");
            } else {
                renderer->SetSortingOrder(value.AsInt());
            }
        }
    }
}
