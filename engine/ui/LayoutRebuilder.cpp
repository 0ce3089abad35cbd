/*
 * Walks an object tree twice through its active layout controllers, once per axis. Parents run
 * before their children, so a child's controller works with the size its parent has just set. The
 * outermost test lets nested controllers leave the rebuild to one above them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Self controllers come first: they may resize the object, and the groups after them then place
// children in the new size.
std::vector<ILayoutController*> ControllersOf(const GameObject& object) {
    std::vector<ILayoutController*> selfs;
    std::vector<ILayoutController*> groups;
    for (Component* c : object.GetComponents<Component>()) {
        auto* controller = dynamic_cast<ILayoutController*>(c);
        if (controller != nullptr && c->isActiveAndEnabled()) {
            (controller->isSelfController() ? selfs : groups).push_back(controller);
        }
    }
    selfs.insert(selfs.end(), groups.begin(), groups.end());
    return selfs;
}

void Pass(GameObject& object, bool horizontal) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (ILayoutController* c : ControllersOf(object)) {
        if (horizontal) {
            c->SetLayoutHorizontal();
        } else {
            c->SetLayoutVertical();
        }
    }
    for (GameObject* child : object.children()) {
        Pass(*child, horizontal);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Pass(root.gameObject(), true);
    // Starts only when the whole tree has its horizontal layout, so heights can depend on final
    // widths.
    Pass(root.gameObject(), false);
}

bool LayoutRebuilder::IsOutermostController(const Component& controller) {
    // The first active controller added to the object speaks for all of them.
    for (Component* c : controller.gameObject().GetComponents<Component>()) {
        if (dynamic_cast<ILayoutController*>(c) != nullptr && c->isActiveAndEnabled()) {
            if (c != &controller) {
                return false;
            }
            break;
        }
    }
    // Looks past parents that have no controller: an active one at any height above takes over.
    for (const GameObject* o = controller.gameObject().parent(); o != nullptr; o = o->parent()) {
        if (!ControllersOf(*o).empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
