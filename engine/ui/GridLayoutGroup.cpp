/*
 * Lays out children in equal cells, with the column count as the one figure that everything else
 * follows from. Both passes go through Place, which recomputes columns and rows from the child
 * count instead of storing them, so no grid state is kept between passes. The preferred width
 * works without the current width, while the preferred height depends on it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Rounds up, so 7 children in 3 columns give 3 rows. A zero divisor gives 0, which is what
// PreferredHeight relies on when there are no children.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::ColumnCount(int childCount) const {
    if (childCount <= 0) {
        return 0;
    }
    int columns = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            // The row count is an upper bound: 5 children with 4 rows give 2 columns, which fill
            // only 3 rows.
            columns = CeilDiv(childCount, constraintCount_);
            break;
        case Constraint::Flexible: {
            // Since n cells need only n - 1 gaps, one gap is added to the width before dividing.
            // With width 320, cell 100 and gap 10, 330 / 110 gives 3 columns. The small constant
            // stops an exact fit from being rounded down to one column fewer.
            const float width = rectTransform().size().x - padding().horizontal();
            const float step = cellSize_.x + spacing_.x;
            // A cell of zero width or a tiny rect still gets one column.
            columns = step > 0.0f ? static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)) : 1;
            break;
        }
    }
    return std::clamp(columns, 1, childCount);
}

float GridLayoutGroup::PreferredWidth() const {
    const int n = static_cast<int>(rectChildren().size());
    int columns = 0;
    if (n > 0) {
        switch (constraint_) {
            case Constraint::FixedColumnCount: columns = std::min(constraintCount_, n); break;
            case Constraint::FixedRowCount: columns = CeilDiv(n, constraintCount_); break;
            // Aims for a roughly square grid, since the current width can't decide the width being
            // asked for: 10 children ask for 4 columns.
            case Constraint::Flexible: columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))); break;
        }
    }
    const float cells = static_cast<float>(columns);
    return padding().horizontal() + cells * cellSize_.x + std::max(0.0f, cells - 1.0f) * spacing_.x;
}

float GridLayoutGroup::PreferredHeight() const {
    const int n = static_cast<int>(rectChildren().size());
    // Uses the columns that fit the current width, so the result is right only after the
    // horizontal pass has set that width.
    const float rows = static_cast<float>(CeilDiv(n, ColumnCount(n)));
    return padding().vertical() + rows * cellSize_.y + std::max(0.0f, rows - 1.0f) * spacing_.y;
}

void GridLayoutGroup::Place(int axis) {
    const auto children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    const int columns = ColumnCount(n);
    const int rows = CeilDiv(n, columns);
    const float cell = axis == 0 ? cellSize_.x : cellSize_.y;
    const float gap = axis == 0 ? spacing_.x : spacing_.y;
    const int count = axis == 0 ? columns : rows;
    const float required = static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
    const float start = GetStartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 7 goes to column 1 of row 2.
        const int index = axis == 0 ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + static_cast<float>(index) * (cell + gap), cell);
    }
}

}  // namespace engine
