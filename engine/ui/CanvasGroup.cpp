/*
 * Works out an object's alpha, interactable and raycast state by folding over the groups
 * ForEachGroup visits going up. With no group the starting values stand: alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Calls visit(group) for each group that counts, nearest first.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group neither counts nor ends the walk, even if it ignores its parents.
            if (!g->enabled()) {
                continue;
            }
            visit(*g);
            stop = stop || g->ignoreParentGroups();
        }
        // Tested after the inner loop, so other groups on the same object still count beside one
        // that ignores its parents.
        if (stop) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable_; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts_; });
    return ok;
}

}  // namespace engine
