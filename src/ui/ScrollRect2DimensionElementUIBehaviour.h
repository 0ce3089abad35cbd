#pragma once

#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

class ScrollRect2DimensionUIBehaviour;

// One pooled view of a list that scrolls on both axes; see
// ScrollRectElementUIBehaviour for the binding. Its position is kept in
// list axes: x along the fill axis, y across it.
class ScrollRect2DimensionElementUIBehaviour : public engine::Component {
public:
    virtual void Initialize(ScrollRect2DimensionUIBehaviour* list);
    virtual void OnVirtualNumberSet(int virtualNumber);

    ScrollRect2DimensionUIBehaviour* scrollRectUI() const { return m_ScrollRectUI.Get(); }
    int positionNumber() const { return m_PositionNumber; }
    void positionNumber(int value) { m_PositionNumber = value; }
    int virtualNumber() const { return m_VirtualNumber; }
    void virtualNumber(int value);
    int realNumber() const { return m_RealNumber; }
    engine::RectTransform* rectTransform() const { return m_RectTransform.Get(); }
    engine::Vector2 position() const { return m_Position; }

    void Refresh();
    // Places the element at its cell for the list's offset.
    void UpdatePosition();

    // Distance from the selection point along the fill axis, in half pitches
    // (infinite when the list has no pitch).
    float k() const;
    bool isSelected() const;

    std::function<void()> OnUpdatePosition;

protected:
    engine::Ref<ScrollRect2DimensionUIBehaviour> m_ScrollRectUI;
    int m_PositionNumber = 0;
    // Never bound yet: no position number equals it.
    int m_VirtualNumber = std::numeric_limits<int>::min();
    int m_RealNumber = 0;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vector2 m_Position{};
};
