#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, filled row by row from the upper left,
// `spacing` between cells. The column count comes from the constraint:
// as many as fit the width (Flexible), a fixed count of columns, or as many
// as a fixed count of rows needs. Every child is sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    // Columns used for `childCount` children in the current width.
    int ColumnCount(int childCount) const;

    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

    float minWidth() const override { return PreferredWidth(); }
    float preferredWidth() const override { return PreferredWidth(); }
    float minHeight() const override { return PreferredHeight(); }
    float preferredHeight() const override { return PreferredHeight(); }

private:
    float PreferredWidth() const;
    float PreferredHeight() const;
    void Place(int axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
