#pragma once

#include <functional>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ScrollRectUIBehaviour;

// One pooled view of a recycling list. The list binds it to a virtual
// number as the content scrolls; a derived class fills the view from
// realNumber (the item index) in OnVirtualNumberSet, which the list calls
// only while the element is shown.
class ScrollRectElementUIBehaviour : public engine::Component {
public:
    // Stores the list and the element's first rectangle transform; derived
    // classes call the base, then hook their controls.
    virtual void Initialize(ScrollRectUIBehaviour* list);
    // Empty here; the derived class fills the view from realNumber.
    virtual void OnVirtualNumberSet(int virtualNumber);

    ScrollRectUIBehaviour* scrollRectUI() const { return m_ScrollRectUI.Get(); }
    int positionNumber() const { return m_PositionNumber; }
    void positionNumber(int value) { m_PositionNumber = value; }
    int virtualNumber() const { return m_VirtualNumber; }
    // Binds the element: realNumber wraps the number into the list's loop,
    // the element shows exactly when it stands for an item, and a shown one
    // is filled.
    void virtualNumber(int value);
    int realNumber() const { return m_RealNumber; }
    engine::RectTransform* rectTransform() const { return m_RectTransform.Get(); }
    float positionX() const { return m_PositionX; }

    // Binds again to the element's own virtual number.
    void Refresh();
    // Places the element for the list's offset; elements showing the removed
    // item or a later one are drawn back by `progress` of an element.
    void UpdatePosition(int removedIndex, float progress);

    // Distance from the list's selection point in half pitches (infinite
    // when the list has no pitch).
    float k() const;
    bool isSelected() const;

    // Raised after every placement.
    std::function<void()> OnUpdatePosition;

protected:
    engine::Ref<ScrollRectUIBehaviour> m_ScrollRectUI;
    int m_PositionNumber = 0;
    // Never bound yet: no position number equals it.
    int m_VirtualNumber = std::numeric_limits<int>::min();
    int m_RealNumber = 0;
    engine::Ref<engine::RectTransform> m_RectTransform;
    float m_PositionX = 0;
};
