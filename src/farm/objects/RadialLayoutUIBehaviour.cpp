/*
 * Sets the children of one object along a single arc, by two routes. UpdateElements works on the
 * rectangles and the arc that Initialize stored, while AlignElements reads the children anew and
 * replaces the arc but not the stored rectangles. Both size the used arc by the elements field,
 * not by counting active children.
 */
#include "src/farm/objects/RadialLayoutUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"

RadialLayoutUIEntity RadialLayoutUIBehaviour::MakeArc(const engine::RectTransform* element) const {
    // Without an element the size is zero; that changes the arc's gap but not its slots or
    // positions.
    const engine::Vector2 size = element != nullptr ? element->size() : engine::Vector2{};
    return RadialLayoutUIEntity(rotated, size.x, size.y, radius.x, radius.y, maxAngle, maxElements, nullptr);
}

void RadialLayoutUIBehaviour::Initialize() {
    m_RectTransforms.clear();
    for (engine::GameObject* child : gameObject().children()) {
        m_RectTransforms.emplace_back(child->GetComponentInChildren<engine::RectTransform>(true));
    }
    m_RadialLayoutUI.emplace(MakeArc(m_RectTransforms.empty() ? nullptr : m_RectTransforms.front().Get()));
}

bool RadialLayoutUIBehaviour::IsActive(int index) const {
    if (index < 0 || index >= static_cast<int>(m_RectTransforms.size())) {
        return false;
    }
    const engine::RectTransform* rect = m_RectTransforms[static_cast<std::size_t>(index)].Get();
    return rect != nullptr && rect->gameObject().activeSelf();
}

void RadialLayoutUIBehaviour::UpdateElements() {
    // Initialize runs here only while there is no arc, so children added later are not placed
    // until it is called again.
    if (!m_RadialLayoutUI) {
        Initialize();
    }
    RadialLayoutUIEntity& arc = *m_RadialLayoutUI;
    arc.elementsCount(elements);
    int k = 0;
    for (int i = 0; i < static_cast<int>(m_RectTransforms.size()); ++i) {
        if (!IsActive(i)) {
            continue;
        }
        // With the middle one of three inactive, the first and third take slots 0 and 1;
        // AlignElements would put them in 0 and 2.
        m_RectTransforms[static_cast<std::size_t>(i)]->SetAnchoredPosition(
            arc.GetAnchoredPosition(arc.GetAngle(k++, 0.0f, false)));
    }
}

void RadialLayoutUIBehaviour::AlignElements() {
    const std::vector<engine::GameObject*> children = gameObject().children();
    m_RadialLayoutUI.emplace(MakeArc(children.empty() ? nullptr : engine::RectTransform::Of(*children.front())));
    RadialLayoutUIEntity& arc = *m_RadialLayoutUI;
    arc.elementsCount(elements);
    if (RadialBackgroundUIBehaviour* background = radialBackgroundUI.Get()) {
        background->fill(engine::Mathf::Clamp(maxAngle, 0.0f, 180.0f) / 180.0f);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->activeSelf()) {
            continue;
        }
        engine::RectTransform::Of(*children[i])
            ->SetAnchoredPosition(arc.GetAnchoredPosition(arc.GetAngle(static_cast<int>(i), 0.0f, false)));
    }
}
