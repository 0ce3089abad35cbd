/*
 * Chooses among several arcs for one set of children and places the active ones. UpdateElements
 * counts first, passes over arcs that are too small and puts the whole set on the first that holds
 * it; AlignElements instead fills one arc after another and rebuilds the arcs as it goes. Both
 * take their candidates from UsedLayouts and end by scaling the background to the last arc that
 * received an element.
 */
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"

#include "engine/core/GameObject.h"

RadialLayoutUIEntity RadialLayoutsUIBehaviour::MakeArc(const Layout& layout, bool rotated,
                                                       const engine::RectTransform* element) {
    const engine::Vector2 size = element != nullptr ? element->size() : engine::Vector2{};
    return RadialLayoutUIEntity(rotated, size.x, size.y, layout.radius.x, layout.radius.y, layout.maxAngle,
                                layout.maxElements, nullptr);
}

void RadialLayoutsUIBehaviour::Initialize() {
    m_RectTransforms.clear();
    for (engine::GameObject* child : gameObject().children()) {
        m_RectTransforms.emplace_back(engine::RectTransform::Of(*child));
    }
    m_RadialLayoutUIs.clear();
    // The first child stands for the size of the others; its size affects an arc's gap, not the
    // positions.
    const engine::RectTransform* first = m_RectTransforms.empty() ? nullptr : m_RectTransforms.front().Get();
    for (const Layout& layout : layouts) {
        m_RadialLayoutUIs.push_back(MakeArc(layout, rotated, first));
    }
}

bool RadialLayoutsUIBehaviour::IsActive(int index) const {
    if (index < 0 || index >= static_cast<int>(m_RectTransforms.size())) {
        return false;
    }
    const engine::RectTransform* rect = m_RectTransforms[static_cast<std::size_t>(index)].Get();
    return rect != nullptr && rect->gameObject().activeSelf();
}

std::vector<int> RadialLayoutsUIBehaviour::UsedLayouts(int n) const {
    // The range test comes first because exceptionIndex may be -1 or point past the layouts. The
    // match is exact: an exception with 4 places is used alone for 4 elements, but for 3 it is
    // just one candidate among the others.
    if (exceptionIndex >= 0 && exceptionIndex < static_cast<int>(layouts.size()) &&
        layouts[static_cast<std::size_t>(exceptionIndex)].maxElements == n) {
        return {exceptionIndex};
    }
    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
        all.push_back(i);
    }
    return all;
}

void RadialLayoutsUIBehaviour::ScaleBackground(float scale) {
    if (engine::Transform* back = background.Get()) {
        back->SetLocalScale(engine::Vector3{scale, scale, scale});
    }
}

void RadialLayoutsUIBehaviour::UpdateElements() {
    // Arcs are looked up by layout index below, so there must be one for each layout.
    // AlignElements can leave fewer, namely the exception's alone, and this rebuilds them.
    if (m_RadialLayoutUIs.size() != layouts.size()) {
        Initialize();
    }
    const int total = static_cast<int>(m_RectTransforms.size());
    int n = 0;
    for (int i = 0; i < total; ++i) {
        // Without expand, inactive elements count too, so the arc may be chosen and sized for more
        // elements than get placed.
        n += !expand || IsActive(i) ? 1 : 0;
    }
    int placed = 0;
    int next = 0;
    float scale = 0.0f;
    for (const int index : UsedLayouts(n)) {
        const Layout& layout = layouts[static_cast<std::size_t>(index)];
        // With 5 elements and layouts for 3, 6 and 8, the first is passed over and the second
        // takes all 5.
        if (layout.maxElements < n) {
            continue;
        }
        RadialLayoutUIEntity& arc = m_RadialLayoutUIs[static_cast<std::size_t>(index)];
        arc.elementsCount(n - placed);
        int placedHere = 0;
        for (int k = 0; k < layout.maxElements && next < total;) {
            // next runs on across arcs while k restarts on each one, and an inactive element uses
            // up no slot.
            const int i = next++;
            if (!IsActive(i)) {
                continue;
            }
            engine::RectTransform* rect = m_RectTransforms[static_cast<std::size_t>(i)].Get();
            rect->SetAnchoredPosition(arc.GetAnchoredPosition(arc.GetAngle(k, 0.0f, invert)));
            ++placed;
            ++placedHere;
            ++k;
        }
        // A later arc with room finds no active element left and must not replace the scale. If no
        // arc received one, the scale stays 0 and the background shrinks to nothing.
        if (placedHere > 0) {
            scale = layout.scale;
        }
    }
    ScaleBackground(scale);
}

void RadialLayoutsUIBehaviour::AlignElements() {
    const std::vector<engine::GameObject*> children = gameObject().children();
    const int total = static_cast<int>(children.size());
    int n = 0;
    for (engine::GameObject* child : children) {
        n += !expand || child->activeSelf() ? 1 : 0;
    }
    m_RadialLayoutUIs.clear();
    int placed = 0;
    int next = 0;
    float scale = 0.0f;
    for (const int index : UsedLayouts(n)) {
        const Layout& layout = layouts[static_cast<std::size_t>(index)];
        // Each arc takes its gap from the next child not yet handled, active or not.
        const engine::RectTransform* first =
            next < total ? engine::RectTransform::Of(*children[static_cast<std::size_t>(next)]) : nullptr;
        RadialLayoutUIEntity arc = MakeArc(layout, rotated, first);
        // Five active children on layouts for 3 and 6 give the first arc its full 3, as the count
        // is capped there, and the second the remaining 2.
        arc.elementsCount(n - placed);
        int placedHere = 0;
        for (int k = 0; k < layout.maxElements && next < total;) {
            engine::GameObject* child = children[static_cast<std::size_t>(next++)];
            if (!child->activeSelf()) {
                continue;
            }
            engine::RectTransform::Of(*child)->SetAnchoredPosition(
                arc.GetAnchoredPosition(arc.GetAngle(k, 0.0f, invert)));
            ++placed;
            ++placedHere;
            ++k;
        }
        if (placedHere > 0) {
            scale = layout.scale;
        }
        m_RadialLayoutUIs.push_back(arc);
    }
    ScaleBackground(scale);
}
