#include "src/ui/LayoutUIEntity.h"

#include <algorithm>
#include <cmath>

namespace {

// Division rounding towards minus infinity; the divisor is at least 1.
int FloorDiv(int a, int b) {
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

}  // namespace

LayoutUIEntity::LayoutUIEntity(engine::Vector2 elementSize, float minSpace)
    : m_ElementSize(elementSize), m_MaxElementSize(elementSize), m_MinSpace(minSpace) {}

void LayoutUIEntity::SetValues(engine::Vector2 size, engine::Vector2Int counts) {
    // A count below 1 would divide by zero; one column or row is the least.
    counts.x = std::max(counts.x, 1);
    counts.y = std::max(counts.y, 1);
    m_ElementsCount = counts;
    m_Size = size;
    m_VisibleElementsCount = counts.x * counts.y;
    const float mx = m_MaxElementSize.x;
    const float my = m_MaxElementSize.y;
    m_SpaceX = GetSpace(size.x, counts.x, mx);
    m_SpaceY = GetSpace(size.y, counts.y, my);
    m_ElementSize = m_MaxElementSize;
    const float fx = (m_SpaceX >= m_MinSpace || mx <= 0) ? 1.0f : (mx - (m_MinSpace - m_SpaceX)) / mx;
    const float fy = (m_SpaceY >= m_MinSpace || my <= 0) ? 1.0f : (my - (m_MinSpace - m_SpaceY)) / my;
    const float f = std::max(std::min(fx, fy), 0.0f);
    m_ElementSize = {mx * f, my * f};
    if (fx != 1.0f || fy != 1.0f) {
        m_SpaceX = GetSpace(size.x, counts.x, m_ElementSize.x);
        m_SpaceY = GetSpace(size.y, counts.y, m_ElementSize.y);
    }
    m_Space = {m_SpaceX, m_SpaceY};
}

void LayoutUIEntity::SetValues(engine::Vector2Int counts) { SetValues(m_Size, counts); }

void LayoutUIEntity::SetValues(engine::Vector2 size) { SetValues(size, m_ElementsCount); }

float LayoutUIEntity::GetSpace(float size, int count, float elementSize) {
    return size / static_cast<float>(std::max(count, 1)) - elementSize;
}

engine::Vector2Int LayoutUIEntity::Cell(int n, bool isVerticalFill, bool isVerticalOrder) const {
    const int run = std::max(isVerticalOrder ? m_ElementsCount.y : m_ElementsCount.x, 1);
    const int other = std::max(isVerticalOrder ? m_ElementsCount.x : m_ElementsCount.y, 1);
    int along = 0;
    int across = 0;
    if (isVerticalFill == isVerticalOrder) {
        const int p = n >= 0 ? n : -n - 1;
        const int page = p / std::max(m_VisibleElementsCount, 1);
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
    const engine::Vector2Int cell = Cell(n, isVerticalFill, isVerticalOrder);
    const float sx = m_SpaceX;
    const float sy = m_SpaceY;
    const float ex = m_ElementSize.x;
    const float ey = m_ElementSize.y;
    const float x = (isVerticalFill ? 0.0f : global) + (sx + ex) * static_cast<float>(cell.x) + sx / 2 + ex / 2;
    const float y = -sy / 2 - (sy + ey) * static_cast<float>(cell.y) - ey / 2 - (isVerticalFill ? global : 0.0f);
    return {x, y};
}

engine::Vector2 LayoutUIEntity::GetAnchoredPosition2D(int n, engine::Vector2 global, bool isVerticalFill,
                                                      bool isVerticalOrder) const {
    const engine::Vector2Int cell = Cell(n, isVerticalFill, isVerticalOrder);
    return {global.x + (m_SpaceX + m_ElementSize.x) * static_cast<float>(cell.x),
            -(m_SpaceY + m_ElementSize.y) * static_cast<float>(cell.y) - global.y};
}
