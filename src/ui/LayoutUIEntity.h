#pragma once

#include "engine/math/Vector.h"

// The arithmetic of a regular grid of equal elements inside a view: the gaps
// between cells from the view's size, the visible columns and rows and the
// element's natural size, the elements scaled down (keeping their
// proportions) when a gap would fall below the minimum, and the anchored
// position of element n for the four ways a list runs. Positions are
// measured from the content's top-left corner: x to the right, y downward as
// negative values. Negative n are the elements before the first.
class LayoutUIEntity {
public:
    LayoutUIEntity(engine::Vector2 elementSize, float minSpace);

    // Gaps and element size for a view size and counts (columns x, rows y).
    // Counts below 1 count as 1.
    void SetValues(engine::Vector2 size, engine::Vector2Int counts);
    void SetValues(engine::Vector2Int counts);
    void SetValues(engine::Vector2 size);

    static float GetSpace(float size, int count, float elementSize);

    // Centre of element n. `global` is the scroll position along the
    // scrolling axis (x unless isVerticalFill).
    engine::Vector2 GetAnchoredPosition(int n, bool isVerticalFill, bool isVerticalOrder, float global) const;
    // Top-left corner of element n's cell.
    engine::Vector2 GetAnchoredPosition2D(int n, engine::Vector2 global, bool isVerticalFill,
                                          bool isVerticalOrder) const;
    // Column (x) and row (y) of element n.
    engine::Vector2Int GetCell(int n, bool isVerticalFill, bool isVerticalOrder) const;

    int visibleElementsCount() const { return m_VisibleElementsCount; }
    float spaceX() const { return m_SpaceX; }
    float spaceY() const { return m_SpaceY; }
    engine::Vector2 space() const { return m_Space; }
    engine::Vector2 spaceT() const { return {m_Space.y, m_Space.x}; }
    engine::Vector2 elementSize() const { return m_ElementSize; }
    engine::Vector2 maxElementSize() const { return m_MaxElementSize; }
    engine::Vector2Int elementsCount() const { return m_ElementsCount; }
    engine::Vector2 size() const { return m_Size; }
    float minSpace() const { return m_MinSpace; }
    // Cell pitch along x and y.
    float offsetX() const { return m_SpaceX + m_ElementSize.x; }
    float offsetY() const { return m_SpaceY + m_ElementSize.y; }
    engine::Vector2 offset() const { return {m_Space.x + m_ElementSize.x, m_Space.y + m_ElementSize.y}; }
    engine::Vector2 offsetT() const { return {offset().y, offset().x}; }

private:
    // The factor one axis shrinks by so that its gap reaches the minimum.
    float ShrinkFactor(float gap, float natural) const;

    engine::Vector2 m_ElementSize{};
    engine::Vector2 m_MaxElementSize{};
    int m_VisibleElementsCount = 1;
    float m_SpaceX = 0.0f;
    float m_SpaceY = 0.0f;
    engine::Vector2 m_Space{};
    engine::Vector2Int m_ElementsCount{1, 1};
    engine::Vector2 m_Size{};
    float m_MinSpace = 0.0f;
};
