/*
 * Computes gaps, element size and cell positions for a grid of equal elements. SetValues derives
 * the gaps and the scaled size from the view, restarting from m_MaxElementSize each time so that
 * shrinking never accumulates. GetCell maps an element number to a cell, and the position methods
 * turn that cell into coordinates using the stored gaps.
 */
#include "src/ui/LayoutUIEntity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Floor division and a modulo that is never negative, for element numbers
// before the first.
int FloorDiv(int a, int b) {
    // Plain division rounds toward zero, so -1 / 3 is 0; the remainder and differing signs lower
    // it to -1.
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// NaN or infinity becomes 0 before it can spread into every position.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

LayoutUIEntity::LayoutUIEntity(engine::Vector2 elementSize, float minSpace)
    : m_ElementSize{Finite(elementSize.x), Finite(elementSize.y)},
      m_MaxElementSize(m_ElementSize),
      m_MinSpace(Finite(minSpace)) {}

float LayoutUIEntity::GetSpace(float size, int count, float elementSize) {
    // What a cell has left beside its element: 300 over 3 with elements of 80 leaves 20. It is
    // negative when elements overlap.
    return size / static_cast<float>(std::max(count, 1)) - elementSize;
}

float LayoutUIEntity::ShrinkFactor(float gap, float natural) const {
    if (gap >= m_MinSpace) {
        return 1.0f;
    }
    // An element without extent on the axis has nothing to give up there.
    if (!(natural > 0.0f)) {
        return 1.0f;
    }
    // A gap that cannot be reached even by an element of no size leaves it
    // at no size rather than turning it inside out.
    return std::max((natural - (m_MinSpace - gap)) / natural, 0.0f);
}

void LayoutUIEntity::SetValues(engine::Vector2 size, engine::Vector2Int counts) {
    counts.x = std::max(counts.x, 1);
    counts.y = std::max(counts.y, 1);
    m_ElementsCount = counts;
    m_Size = engine::Vector2{Finite(size.x), Finite(size.y)};
    m_VisibleElementsCount = counts.x * counts.y;

    const float mx = m_MaxElementSize.x;
    const float my = m_MaxElementSize.y;
    m_SpaceX = GetSpace(m_Size.x, counts.x, mx);
    m_SpaceY = GetSpace(m_Size.y, counts.y, my);
    m_ElementSize = m_MaxElementSize;

    const float fx = ShrinkFactor(m_SpaceX, mx);
    const float fy = ShrinkFactor(m_SpaceY, my);
    // The smaller factor applies to both axes to keep proportions. Width 270 over 3 columns with
    // elements of 100 gives a gap of -10; a minimum of 10 makes fx 0.8, the element 80 and the
    // recomputed gap 10.
    const float f = std::min(fx, fy);
    m_ElementSize = engine::Vector2{mx * f, my * f};
    if (fx != 1.0f || fy != 1.0f) {
        m_SpaceX = GetSpace(m_Size.x, counts.x, m_ElementSize.x);
        m_SpaceY = GetSpace(m_Size.y, counts.y, m_ElementSize.y);
    }
    m_Space = engine::Vector2{m_SpaceX, m_SpaceY};
}

void LayoutUIEntity::SetValues(engine::Vector2Int counts) { SetValues(m_Size, counts); }

void LayoutUIEntity::SetValues(engine::Vector2 size) { SetValues(size, m_ElementsCount); }

engine::Vector2Int LayoutUIEntity::GetCell(int n, bool isVerticalFill, bool isVerticalOrder) const {
    const int run = isVerticalOrder ? m_ElementsCount.y : m_ElementsCount.x;
    const int other = isVerticalOrder ? m_ElementsCount.x : m_ElementsCount.y;
    int along = 0;
    int across = 0;
    // With 3 columns and 2 rows, element 7 filled along rows lies on page 1, at column 4, row 0.
    // Negative numbers mirror this: -1 lands at column -1 in the last row.
    if (isVerticalFill == isVerticalOrder) {
        // Paged: one page of visible cells after another along the run.
        const int p = n >= 0 ? n : std::abs(n + 1);
        const int page = p / m_VisibleElementsCount;
        along = (p % run) + run * page;
        across = (p / run) % other;
        if (n < 0) {
            across = other - 1 - across;
            along = -along - 1;
        }
    } else {
        across = FloorDiv(n, run);
        along = n - run * across;
    }
    return isVerticalOrder ? engine::Vector2Int{across, along} : engine::Vector2Int{along, across};
}

engine::Vector2 LayoutUIEntity::GetAnchoredPosition(int n, bool isVerticalFill, bool isVerticalOrder,
                                                    float global) const {
    const engine::Vector2Int cell = GetCell(n, isVerticalFill, isVerticalOrder);
    const float sx = m_SpaceX;
    const float sy = m_SpaceY;
    const float ex = m_ElementSize.x;
    const float ey = m_ElementSize.y;
    // Half a gap and half an element lead to the centre: gap 20, size 80 and column 1 give 100 +
    // 10 + 40 = 150.
    const float x = (isVerticalFill ? 0.0f : global) + (sx + ex) * static_cast<float>(cell.x) + sx / 2 + ex / 2;
    const float y = -sy / 2 - (sy + ey) * static_cast<float>(cell.y) - ey / 2 - (isVerticalFill ? global : 0.0f);
    return {x, y};
}

engine::Vector2 LayoutUIEntity::GetAnchoredPosition2D(int n, engine::Vector2 global, bool isVerticalFill,
                                                      bool isVerticalOrder) const {
    const engine::Vector2Int cell = GetCell(n, isVerticalFill, isVerticalOrder);
    return {global.x + (m_SpaceX + m_ElementSize.x) * static_cast<float>(cell.x),
            -(m_SpaceY + m_ElementSize.y) * static_cast<float>(cell.y) - global.y};
}
