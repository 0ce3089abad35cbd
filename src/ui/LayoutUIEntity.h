#pragma once

#include "engine/math/Vector.h"

// The arithmetic of a regular grid of equal elements inside a view: the gaps
// for a number of visible columns and rows, elements shrunk (keeping their
// proportions) when a gap would fall below the minimum, and the anchored
// position of element n for the four ways a list runs (row or column order,
// horizontal or vertical scrolling, paged or not), negative n included for
// the elements before the first.
//
// Positions are measured from the content's top-left corner: x grows to the
// right, y downwards as negative values.
class LayoutUIEntity {
public:
    LayoutUIEntity(engine::Vector2 elementSize, float minSpace);

    void SetValues(engine::Vector2 size, engine::Vector2Int counts);
    void SetValues(engine::Vector2Int counts);
    void SetValues(engine::Vector2 size);

    static float GetSpace(float size, int count, float elementSize);

    // Centre of element n; `global` is the scroll offset along the scrolling
    // axis.
    engine::Vector2 GetAnchoredPosition(int n, bool isVerticalFill, bool isVerticalOrder, float global) const;
    // Top-left corner of element n's cell for a two-axis offset.
    engine::Vector2 GetAnchoredPosition2D(int n, engine::Vector2 global, bool isVerticalFill,
                                          bool isVerticalOrder) const;

    int visibleElementsCount() const { return m_VisibleElementsCount; }
    float spaceX() const { return m_SpaceX; }
    float spaceY() const { return m_SpaceY; }
    engine::Vector2 space() const { return m_Space; }
    engine::Vector2 spaceT() const { return {m_Space.y, m_Space.x}; }
    engine::Vector2 elementSize() const { return m_ElementSize; }
    float offsetX() const { return m_SpaceX + m_ElementSize.x; }
    float offsetY() const { return m_SpaceY + m_ElementSize.y; }
    engine::Vector2 offset() const { return {m_Space.x + m_ElementSize.x, m_Space.y + m_ElementSize.y}; }
    engine::Vector2 offsetT() const { return {offset().y, offset().x}; }

private:
    // Column and row of element n.
    engine::Vector2Int Cell(int n, bool isVerticalFill, bool isVerticalOrder) const;

    engine::Vector2 m_ElementSize{};
    engine::Vector2 m_MaxElementSize{};
    int m_VisibleElementsCount = 1;
    float m_SpaceX = 0;
    float m_SpaceY = 0;
    engine::Vector2 m_Space{};
    engine::Vector2Int m_ElementsCount{1, 1};
    engine::Vector2 m_Size{};
    float m_MinSpace = 0;
};
