#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

// What the one- and two-axis scroll lists do alike with their recycled
// views and their page buttons; the lists differ in geometry, not here.
class ScrollListPool {
public:
    using ElementTemplate = std::function<engine::GameObject*(engine::GameObject& parent)>;

    // Replaces the pool whole: the views of an earlier pool go with it rather
    // than stay in the content unmanaged. `lines` x `across` views are made
    // under the content; a zero count, a missing template or content leaves
    // an empty pool. Each view's element is initialised for `list`.
    template <typename Element, typename List>
    static void Rebuild(List* list, const ElementTemplate& elementPrefab, engine::RectTransform* content, int lines,
                        int across, std::vector<engine::Ref<engine::GameObject>>& objects,
                        std::vector<engine::Ref<Element>>& elements) {
        for (const auto& object : objects) {
            if (engine::GameObject* o = object.Get()) {
                engine::Object::Destroy(o);
            }
        }
        objects.clear();
        elements.clear();
        if (!elementPrefab || content == nullptr || lines <= 0 || across <= 0) {
            return;
        }
        elements.reserve(static_cast<std::size_t>(lines * across));
        for (int i = 0; i < lines * across; ++i) {
            engine::GameObject* root = elementPrefab(content->gameObject());
            if (root == nullptr) {
                continue;
            }
            if (root->parent() != &content->gameObject()) {
                root->SetParent(&content->gameObject());
            }
            objects.emplace_back(root);
            auto* element = root->GetComponentInChildren<Element>(true);
            if (element == nullptr) {
                continue;
            }
            element->Initialize(list);
            elements.emplace_back(element);
        }
    }

    // The backward and forward buttons move the list a step; hooked once per
    // list however often it is initialised.
    template <typename List>
    static void HookButtons(List* list, bool& hooked, engine::Button* backward, engine::Button* forward,
                            engine::Subscription& backwardClick, engine::Subscription& forwardClick) {
        if (hooked) {
            return;
        }
        hooked = true;
        const engine::Ref<List> self(list);
        if (backward != nullptr) {
            backwardClick = backward->onClick().Subscribe([self] {
                if (List* l = self.Get()) {
                    l->Move(-1);
                }
            });
        }
        if (forward != nullptr) {
            forwardClick = forward->onClick().Subscribe([self] {
                if (List* l = self.Get()) {
                    l->Move(1);
                }
            });
        }
    }
};
