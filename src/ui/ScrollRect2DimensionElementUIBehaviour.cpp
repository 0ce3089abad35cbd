/*
 * Binds one pooled view to an entry of a two-axis list and places it. The list's numbering decides
 * through virtualNumber whether the view is active, while UpdatePosition turns the position number
 * into a point, which k and isSelected then measure against the list's selection point.
 */
#include "src/ui/ScrollRect2DimensionElementUIBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"

void ScrollRect2DimensionElementUIBehaviour::Initialize(ScrollRect2DimensionUIBehaviour* list) {
    m_ScrollRectUI = engine::Ref<ScrollRect2DimensionUIBehaviour>(list);
    m_RectTransform = engine::Ref<engine::RectTransform>(gameObject().GetComponentInChildren<engine::RectTransform>(true));
}

void ScrollRect2DimensionElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {}

void ScrollRect2DimensionElementUIBehaviour::virtualNumber(int value) {
    m_VirtualNumber = value;
    ScrollRect2DimensionUIBehaviour* list = m_ScrollRectUI.Get();
    if (list == nullptr) {
        return;
    }
    m_RealNumber = list->GetRealNumber(value);
    const int count = list->realElementsCount();
    // A looped list judges the wrapped real number, the other modes the virtual number itself:
    // with 5 entries, virtual number 5 is hidden unless the list loops.
    const bool shown = list->clamp == ScrollRect2DimensionUIBehaviour::Clamp::Looped ? m_RealNumber < count
                                                                                      : (value >= 0 && value < count);
    gameObject().SetActive(shown);
    if (shown) {
        OnVirtualNumberSet(value);
    }
}

void ScrollRect2DimensionElementUIBehaviour::Refresh() { virtualNumber(m_VirtualNumber); }

void ScrollRect2DimensionElementUIBehaviour::UpdatePosition() {
    ScrollRect2DimensionUIBehaviour* list = m_ScrollRectUI.Get();
    if (list == nullptr) {
        return;
    }
    const engine::Vector2 point = list->GetAnchoredPosition(m_PositionNumber);
    engine::Vector2 placed = point;
    if (engine::RectTransform* rt = m_RectTransform.Get()) {
        rt->SetAnchoredPosition(point);
        placed = rt->anchoredPosition();
    }
    // A vertical list swaps the axes, so x runs along the fill direction in both cases and k needs
    // no case of its own.
    m_Position = list->fill == ScrollRect2DimensionUIBehaviour::Fill::Vertical ? engine::Vector2{placed.y, placed.x}
                                                                               : placed;
    if (OnUpdatePosition) {
        OnUpdatePosition();
    }
}

float ScrollRect2DimensionElementUIBehaviour::k() const {
    ScrollRect2DimensionUIBehaviour* list = m_ScrollRectUI.Get();
    const float half = list != nullptr ? list->offset2D().x / 2 : 0.0f;
    // Written as a negation so that a NaN pitch is caught along with zero and negative ones.
    if (!(half > 0.0f)) {
        return std::numeric_limits<float>::infinity();
    }
    // With a pitch of 200 the half is 100: a view 100 away gives 1 and is still selected, one 150
    // away gives 1.5 and is not.
    return std::fabs(list->start2D.x - m_Position.x) / half;
}

bool ScrollRect2DimensionElementUIBehaviour::isSelected() const {
    return k() <= 1.0f && gameObject().activeSelf();
}
