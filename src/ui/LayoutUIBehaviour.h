#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/LayoutUIEntity.h"

// Lays out its own children as one grid of `rows` rows: the active ones
// packed from the first cell with their size scaled to fit (UpdateElements),
// or all of them at their cells as they are (AlignElements). Cells are taken
// along the rows, or down each column with `verticalOrder`.
class LayoutUIBehaviour : public engine::Component {
public:
    // Rows of the grid, at least 1.
    int rows = 1;
    bool verticalOrder = false;

    // Collects the children's rectangles; the first call also makes the grid
    // from the first child's size and the minimum gap, with this object's
    // rectangle as the view.
    void Initialize(float minSpace);
    void UpdateElements();
    void AlignElements();

    int activeCount() const;
    bool IsActive(std::size_t index) const;

    const std::optional<LayoutUIEntity>& layout() const { return m_LayoutUI; }

private:
    int Rows() const { return rows < 1 ? 1 : rows; }

    engine::Ref<engine::RectTransform> m_CurrentRectTransform;
    std::vector<engine::Ref<engine::RectTransform>> m_RectTransforms;
    std::optional<LayoutUIEntity> m_LayoutUI;
};
