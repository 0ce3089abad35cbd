/*
 * Places child objects on a grid whose arithmetic LayoutUIEntity does. UpdateElements works on the
 * rectangles and grid kept by Initialize and does nothing before that call. AlignElements gathers
 * the children afresh and uses a temporary grid, so it needs no earlier call.
 */
#include "src/ui/LayoutUIBehaviour.h"

#include "engine/core/GameObject.h"

void LayoutUIBehaviour::Initialize(float minSpace) {
    m_RectTransforms.clear();
    for (engine::GameObject* child : gameObject().children()) {
        m_RectTransforms.emplace_back(engine::RectTransform::Of(*child));
    }
    // Later calls refresh the child list but keep the grid, and with it the first natural size and
    // minimum gap. Without children the natural size is zero.
    if (!m_LayoutUI) {
        m_CurrentRectTransform = engine::RectTransform::Of(gameObject());
        const engine::Vector2 first = m_RectTransforms.empty() || !m_RectTransforms.front()
                                          ? engine::Vector2{}
                                          : m_RectTransforms.front()->size();
        m_LayoutUI.emplace(first, minSpace);
    }
}

int LayoutUIBehaviour::activeCount() const {
    int count = 0;
    for (std::size_t i = 0; i < m_RectTransforms.size(); ++i) {
        count += IsActive(i) ? 1 : 0;
    }
    return count;
}

bool LayoutUIBehaviour::IsActive(std::size_t index) const {
    return index < m_RectTransforms.size() && m_RectTransforms[index] &&
           m_RectTransforms[index]->gameObject().activeSelf();
}

void LayoutUIBehaviour::UpdateElements() {
    if (!m_LayoutUI || !m_CurrentRectTransform) {
        return;
    }
    // Columns are rounded up so that every active child gets a cell: 5 active on 2 rows give (5 +
    // 2 - 1) / 2 = 3.
    const int active = activeCount();
    // No active child still makes a grid of one column, so nothing divides by 0.
    const int columns = active > 0 ? (active + Rows() - 1) / Rows() : 1;
    m_LayoutUI->SetValues(m_CurrentRectTransform->size(), engine::Vector2Int{columns, Rows()});
    // Counts active children only, so a hidden one leaves no hole. Positions and size are read
    // after SetValues because both depend on the new column count.
    int k = 0;
    for (std::size_t i = 0; i < m_RectTransforms.size(); ++i) {
        if (!IsActive(i)) {
            continue;
        }
        m_RectTransforms[i]->SetAnchoredPosition(m_LayoutUI->GetAnchoredPosition(k++, false, false, 0.0f));
        m_RectTransforms[i]->SetSizeDelta(m_LayoutUI->elementSize());
    }
}

void LayoutUIBehaviour::AlignElements() {
    std::vector<engine::RectTransform*> children;
    for (engine::GameObject* child : gameObject().children()) {
        children.push_back(engine::RectTransform::Of(*child));
    }
    if (children.empty()) {
        return;
    }
    LayoutUIEntity grid(children.front()->size(), 0.0f);
    const int columns = static_cast<int>(children.size()) / Rows();
    grid.SetValues(engine::RectTransform::Of(gameObject())->size(), engine::Vector2Int{columns, Rows()});
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->SetAnchoredPosition(
            grid.GetAnchoredPosition(static_cast<int>(i), false, verticalOrder, 0.0f));
    }
}
