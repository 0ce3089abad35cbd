/*
 * Finds one size for an object by asking its active layout elements and settling their differences
 * by priority. Minimum and preferred sizes share the same search and differ only in the value
 * read. A separate test tells layout which objects to skip.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// With 50 and 80 at priority 0 the result is 80. A third element giving 30 at priority 1 makes it
// 30, but if it gives -1 the result stays 80, as a negative value drops out before its priority
// counts.
template <typename Read>
float Best(const RectTransform& rect, Read read) {
    float best = -1.0f;
    int bestPriority = -1000000;
    for (Component* c : rect.gameObject().GetComponents<Component>()) {
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (element == nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
        const float v = read(*element);
        if (v < 0.0f) {
            continue;
        }
        const int p = element->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return std::max(best, 0.0f);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Best(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        Best(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
    return std::max(preferred, GetMinSize(rect, axis));
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return true;
    }
    const LayoutElement* e = object.GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its object stays in the layout.
    return e != nullptr && e->isActiveAndEnabled() && e->ignoreLayout();
}

}  // namespace engine
