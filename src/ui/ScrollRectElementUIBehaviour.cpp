/*
 * Shows one item in a pooled view, using two numbers: the position number says where the view
 * stands, the virtual number which item it shows. The list renumbers positions as its pool turns
 * and binds afterwards. Both steps read what they need back from the list, so without one nothing
 * is shown or placed.
 */
#include "src/ui/ScrollRectElementUIBehaviour.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "src/ui/ScrollRectUIBehaviour.h"

void ScrollRectElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    m_ScrollRectUI = engine::Ref<ScrollRectUIBehaviour>(list);
    m_RectTransform = engine::Ref<engine::RectTransform>(gameObject().GetComponentInChildren<engine::RectTransform>(true));
}

void ScrollRectElementUIBehaviour::OnVirtualNumberSet(int /*virtualNumber*/) {}

void ScrollRectElementUIBehaviour::virtualNumber(int value) {
    m_VirtualNumber = value;
    ScrollRectUIBehaviour* list = m_ScrollRectUI.Get();
    if (list == nullptr) {
        return;
    }
    m_RealNumber = list->GetRealNumber(value);
    const int count = list->realElementsCount();
    // A looped list rounds its cycle up to whole steps: 10 items in steps of 4 cycle over 12
    // numbers, and real numbers 10 and 11 stay hidden. Otherwise the virtual number itself is
    // tested, as the real one has already been wrapped.
    const bool shown = list->clamp == ScrollRectUIBehaviour::Clamp::Looped ? m_RealNumber < count
                                                                          : (value >= 0 && value < count);
    gameObject().SetActive(shown);
    if (shown) {
        OnVirtualNumberSet(value);
    }
}

void ScrollRectElementUIBehaviour::Refresh() { virtualNumber(m_VirtualNumber); }

void ScrollRectElementUIBehaviour::UpdatePosition(int removedIndex, float progress) {
    ScrollRectUIBehaviour* list = m_ScrollRectUI.Get();
    if (list == nullptr) {
        return;
    }
    engine::Vector2 point{};
    const bool displaced = removedIndex >= 0 && m_RealNumber >= removedIndex;
    const engine::Vector2 size = list->GetElementSize();
    switch (list->fill) {
        case ScrollRectUIBehaviour::Fill::Horizontal:
            point = list->GetAnchoredPosition(m_PositionNumber);
            if (displaced) {
                point.x -= size.x * progress;
            }
            m_PositionX = point.x;
            break;
        case ScrollRectUIBehaviour::Fill::Vertical:
            point = list->GetAnchoredPosition(m_PositionNumber);
            if (displaced) {
                point.y -= size.y * progress;
            }
            // Holds y on a vertical list, so that k() can compare it with start on either axis.
            m_PositionX = point.y;
            break;
        case ScrollRectUIBehaviour::Fill::Radial: {
            const float angle = list->GetAngle(m_PositionNumber);
            point = list->GetAnchoredPosition(angle);
            m_PositionX = std::fmod(angle * engine::Mathf::kRad2Deg, 360.0f);
            break;
        }
    }
    if (engine::RectTransform* rt = m_RectTransform.Get()) {
        rt->SetAnchoredPosition(point);
    }
    if (OnUpdatePosition) {
        OnUpdatePosition();
    }
}

float ScrollRectElementUIBehaviour::k() const {
    ScrollRectUIBehaviour* list = m_ScrollRectUI.Get();
    const float half = list != nullptr ? list->offsetX() / 2 : 0.0f;
    // Written as a negation so that a NaN pitch ends here too, before the division.
    if (!(half > 0.0f)) {
        return std::numeric_limits<float>::infinity();
    }
    return std::fabs(list->start - m_PositionX) / half;
}

// With a pitch of 100 a view 50 away gives exactly 1 and still counts, so halfway between two
// neighbours both can be selected.
bool ScrollRectElementUIBehaviour::isSelected() const { return k() <= 1.0f && gameObject().activeSelf(); }
