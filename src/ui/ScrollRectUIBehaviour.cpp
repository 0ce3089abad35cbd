/*
 * Runs a recycling scroll list, in which a small pool of views is slid, renumbered and rebound to
 * stand for a long row, grid or arc of items. Drags, the wheel, inertia, snaps and moves by code
 * all work on one float, m_ContentOffsetX. contentPositionX writes it and turns the pool when the
 * window index m_TempK changes, while contentOffsetX only places the views. m_State tells
 * LateUpdate which motion to continue; page turns run apart from it, in a routine. Initialize
 * builds the pool and layout that realElementsCount then numbers and binds.
 */
#include "src/ui/ScrollRectUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Mathf.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollListMotion.h"
#include "src/ui/ScrollListPool.h"

using engine::Mathf;
using engine::Vector2;
using ScrollListMotion::CeilDiv;
using ScrollListMotion::EvaluateOr;
using ScrollListMotion::kDragVelocityLerp;
using ScrollListMotion::kInstantMoveTime;
using ScrollListMotion::kTiny;

ScrollRectUIBehaviour::ScrollRectUIBehaviour() = default;

// ---------------------------------------------------------------------------
// Axes and geometry

int ScrollRectUIBehaviour::elementsCountX() const {
    // X means along the scroll and Y across it, so a vertical list swaps the two counts. A
    // negative setting counts as 0.
    return std::max(fill == Fill::Vertical ? elementsCount.y : elementsCount.x, 0);
}

int ScrollRectUIBehaviour::elementsCountY() const {
    if (fill == Fill::Radial) {
        return 1;
    }
    return std::max(fill == Fill::Vertical ? elementsCount.x : elementsCount.y, 0);
}

int ScrollRectUIBehaviour::step() const { return pages ? elementsCountX() : 1; }

int ScrollRectUIBehaviour::visibleElementsCount() const {
    if (fill == Fill::Radial) {
        return m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->elementsCount() : 0;
    }
    return m_LayoutUIEntity ? std::min(m_LayoutUIEntity->visibleElementsCount(), elementsCountX() * elementsCountY())
                            : 0;
}

float ScrollRectUIBehaviour::offsetX() const {
    switch (fill) {
        case Fill::Horizontal:
            return m_LayoutUIEntity ? m_LayoutUIEntity->offsetX() : 0.0f;
        case Fill::Vertical:
            return m_LayoutUIEntity ? m_LayoutUIEntity->offsetY() : 0.0f;
        case Fill::Radial:
            return m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->offsetAngle() : 0.0f;
    }
    return 0.0f;
}

float ScrollRectUIBehaviour::spaceX() const {
    switch (fill) {
        case Fill::Horizontal:
            return m_LayoutUIEntity ? m_LayoutUIEntity->spaceX() : 0.0f;
        case Fill::Vertical:
            return m_LayoutUIEntity ? m_LayoutUIEntity->spaceY() : 0.0f;
        case Fill::Radial:
            return m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->space() : 0.0f;
    }
    return 0.0f;
}

float ScrollRectUIBehaviour::viewSizeX() const {
    if (fill == Fill::Radial) {
        return maxAngle;
    }
    const engine::RectTransform* content = contentRectTransform.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    const engine::Rect r = content->rect();
    return fill == Fill::Horizontal ? r.width : r.height;
}

float ScrollRectUIBehaviour::offStartX() const {
    const float startAngle =
        fill == Fill::Radial && m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->startAngle() : 0.0f;
    return offStart - startAngle;
}

float ScrollRectUIBehaviour::offEndX() const {
    const float startAngle =
        fill == Fill::Radial && m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->startAngle() : 0.0f;
    return offEnd + startAngle;
}

// With a selection point the range shifts so that the first item can reach it: start 200 and a
// pitch of 100 give offStartX() + 150.
float ScrollRectUIBehaviour::boundsMaxX() const {
    return start == 0.0f ? offStartX() : offStartX() + start - offsetX() / 2;
}

// The offset falls as the list moves towards its end, so this is the end of the range. With one
// line a step, no end offsets and a pitch of 100, 10 lines with 4 in view give -600 when start is
// 0. With start 200 and a view of 400, d is 150 and the result -750, nine pitches below the
// maximum of 150, so the last item can reach the selection point too.
float ScrollRectUIBehaviour::boundsMinX() const {
    if (!canNavigate() && start == 0.0f) {
        return boundsMaxX();
    }
    const int s = std::max(m_StepElementsCount, 1);
    int lines = CeilDiv(m_RealElementsCount, s) - elementsCountX();
    if (start == 0.0f) {
        lines = std::max(lines, 0);
    }
    const float pitch = offsetX();
    const float d = start == 0.0f ? 0.0f : viewSizeX() - start - pitch / 2;
    return -static_cast<float>(lines) * pitch - d - offEndX();
}

// Signed overshoot: in a range of -600 to 0, an offset of 30 gives 30, -650 gives -50 and one
// inside gives 0. Subtracting the result brings an offset back to the nearest bound.
float ScrollRectUIBehaviour::OffsetBoundsX(float x) const {
    // Mathf::Clamp orders a minimum above the maximum before clamping, so a
    // short list with a selection point still has one well-defined range.
    return x - Mathf::Clamp(x, boundsMinX(), boundsMaxX());
}

bool ScrollRectUIBehaviour::canNavigate() const {
    return visibleElementsCount() - visibleDec * elementsCountY() < m_RealElementsCount;
}

int ScrollRectUIBehaviour::stepsMax() const { return CeilDiv(m_RealElementsCount, std::max(m_StepElementsCount, 1)); }

int ScrollRectUIBehaviour::loopPagesCount() const { return std::max(stepsMax(), 1); }

int ScrollRectUIBehaviour::pagesCount() const {
    if (clamp == Clamp::Looped) {
        return loopPagesCount();
    }
    // Counts stops of the window, not screens: 10 lines with 4 in view and no pages have 10 + 1 -
    // 4 = 7 stops. With pages the two counts cancel out.
    return std::max(loopPagesCount() + (pages ? elementsCountX() : 1) - elementsCountX(), 1);
}

// Read from the pool rather than the offset, so it is current only after the pool has been turned
// and bound. Pages start at 1.
int ScrollRectUIBehaviour::pageNumber() const {
    const ScrollRectElementUIBehaviour* first = firstElementOnPage();
    if (first == nullptr) {
        return 1;
    }
    return first->realNumber() / std::max(m_StepElementsCount, 1) + 1;
}

int ScrollRectUIBehaviour::GetPageNumber(int index) const {
    const int s = std::max(m_StepElementsCount, 1);
    // Floored rather than cut towards zero: with steps of 4, index -1 falls on page 0, where
    // integer division would put it on page 1.
    return static_cast<int>(std::floor(static_cast<double>(index) / s)) + 1;
}

ScrollRectElementUIBehaviour* ScrollRectUIBehaviour::firstElementOnPage() const {
    // The first step of views in the pool is the spare one before the window, so the window starts
    // at this index.
    return GetElement(m_StepElementsCount);
}

ScrollRectElementUIBehaviour* ScrollRectUIBehaviour::GetElement(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Elements.size())) {
        return nullptr;
    }
    return m_Elements[static_cast<std::size_t>(index)].Get();
}

// Searches the window alone: in a looped list a spare line may hold the same item again, and a
// hidden view keeps its old number.
ScrollRectElementUIBehaviour* ScrollRectUIBehaviour::GetElementByRealNumber(int index) const {
    const int first = m_StepElementsCount;
    const int last = std::min(first + visibleElementsCount(), static_cast<int>(m_Elements.size()));
    for (int i = std::max(first, 0); i < last; ++i) {
        ScrollRectElementUIBehaviour* e = m_Elements[static_cast<std::size_t>(i)].Get();
        if (e != nullptr && e->realNumber() == index && e->gameObject().activeSelf()) {
            return e;
        }
    }
    return nullptr;
}

int ScrollRectUIBehaviour::GetElementIndex(const ScrollRectElementUIBehaviour* element) const {
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (element != nullptr && m_Elements[i].Get() == element) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ScrollRectUIBehaviour::UpdateButtons() {
    const bool navigate = canNavigate();
    bool backward = navigate;
    bool forward = navigate;
    if (clamp != Clamp::Looped) {
        const int page = pageNumber();
        backward = navigate && page > 1;
        forward = navigate && page < pagesCount();
    }
    if (engine::Button* b = backwardButton.Get()) {
        b->gameObject().SetActive(backward);
    }
    if (engine::Button* f = forwardButton.Get()) {
        f->gameObject().SetActive(forward);
    }
}

engine::Vector2 ScrollRectUIBehaviour::GetElementSize() const {
    return m_LayoutUIEntity ? m_LayoutUIEntity->elementSize() : Vector2{};
}

engine::Vector2 ScrollRectUIBehaviour::GetAnchoredPosition(int positionNumber) const {
    if (!m_LayoutUIEntity) {
        return {};
    }
    return m_LayoutUIEntity->GetAnchoredPosition(positionNumber, fill == Fill::Vertical, verticalOrder,
                                                 m_ContentOffsetX);
}

float ScrollRectUIBehaviour::GetAngle(int positionNumber) const {
    return m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->GetAngle(positionNumber, m_ContentOffsetX, false) : 0.0f;
}

engine::Vector2 ScrollRectUIBehaviour::GetAnchoredPosition(float angle) const {
    return m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->GetAnchoredPosition(angle) : Vector2{};
}

// ---------------------------------------------------------------------------
// Lifecycle

void ScrollRectUIBehaviour::Measure(Vector2& view, Vector2& element) const {
    view = {};
    element = {};
    if (const engine::RectTransform* content = contentRectTransform.Get()) {
        const engine::Rect r = content->rect();
        view = {r.width, r.height};
    }
    // Every pooled view is a fresh copy of the template, so the first one
    // measures the template.
    for (const auto& e : m_Elements) {
        if (ScrollRectElementUIBehaviour* el = e.Get()) {
            if (const engine::RectTransform* rt = el->rectTransform()) {
                const engine::Rect r = rt->rect();
                element = {r.width, r.height};
            }
            return;
        }
    }
}

// The pool is built first because Measure takes the element size from a pooled view, and the
// layout in turn is built from that size.
void ScrollRectUIBehaviour::Initialize() {
    if (fill == Fill::Radial) {
        elementsCount.y = 1;
    }
    m_StepElementsCount = (pages ? elementsCountX() : 1) * elementsCountY();
    BuildPool();
    Vector2 view;
    Vector2 element;
    Measure(view, element);
    if (fill == Fill::Radial) {
        m_RadialLayoutUIEntity.emplace(rotated, element.x, element.y, view.x / 2, view.y, maxAngle,
                                       std::max(elementsCount.x, 1), radialBackgroundUI.Get());
        m_LayoutUIEntity.reset();
    } else {
        m_LayoutUIEntity.emplace(element, 0.0f);
        m_LayoutUIEntity->SetValues(view, elementsCount);
    }
    HookButtons();
    m_IsInited = true;
}

// Builds a new pool for changed counts but keeps a layout that exists: the grid gets the new view
// size and counts, an arc made by Initialize is left as it was. Numbering and binding come with
// the next realElementsCount.
void ScrollRectUIBehaviour::ReInitialize() {
    if (fill == Fill::Radial) {
        elementsCount.y = 1;
    }
    m_StepElementsCount = (pages ? elementsCountX() : 1) * elementsCountY();
    // The old views leave the content at once, though their objects go at
    // the end of the frame.
    for (const auto& e : m_Elements) {
        if (ScrollRectElementUIBehaviour* el = e.Get()) {
            if (engine::RectTransform* rt = el->rectTransform()) {
                rt->gameObject().SetParent(nullptr);
            }
            engine::Object::Destroy(el);
        }
    }
    BuildPool();
    Vector2 view;
    Vector2 element;
    Measure(view, element);
    if (fill == Fill::Radial) {
        if (!m_IsInited || !m_RadialLayoutUIEntity) {
            m_RadialLayoutUIEntity.emplace(rotated, element.x, element.y, view.x / 2, view.y, maxAngle,
                                           std::max(elementsCount.x, 1), radialBackgroundUI.Get());
        }
    } else {
        if (!m_LayoutUIEntity) {
            m_LayoutUIEntity.emplace(element, 0.0f);
        }
        m_LayoutUIEntity->SetValues(view, elementsCount);
    }
    if (!m_IsInited) {
        HookButtons();
    }
}

void ScrollRectUIBehaviour::InitializeElements() { BuildPool(); }

void ScrollRectUIBehaviour::BuildPool() {
    // One spare step goes before the window and one after it, so lines can be refilled out of
    // sight: 4 along the axis ask for 6 lines, or 12 with pages.
    const int lines = elementsCountX() + (pages ? 2 * elementsCountX() : 2);
    const int across = elementsCountX() > 0 ? elementsCountY() : 0;
    ScrollListPool::Rebuild<ScrollRectElementUIBehaviour>(this, elementPrefab, contentRectTransform.Get(), lines, across, m_ElementObjects,
                                m_Elements);
}

void ScrollRectUIBehaviour::HookButtons() {
    ScrollListPool::HookButtons(this, m_ButtonsHooked, backwardButton.Get(), forwardButton.Get(), m_BackwardClick,
                                m_ForwardClick);
}

// ---------------------------------------------------------------------------
// Count, numbering and binding

int ScrollRectUIBehaviour::loopElementsCount() const {
    const int s = std::max(m_StepElementsCount, 1);
    // Rounded up to whole steps and never 0, so it can serve as a divisor: 10 items in steps of 4
    // give 12, no items give 4.
    return s * std::max(CeilDiv(m_RealElementsCount, s), 1);
}

int ScrollRectUIBehaviour::GetRealNumber(int virtualNumber) const {
    const int loop = loopElementsCount();
    const int r = virtualNumber % loop;
    // The remainder keeps the sign of the dividend, so with a loop of 12 the number -1 stays -1
    // until it is lifted to 11.
    return r < 0 ? r + loop : r;
}

// Makes value the window index and binds the views that come into sight. The pool must be turned
// already. The old m_TempK tells the direction, so the new one is stored last.
void ScrollRectUIBehaviour::tempK(int value) {
    const int s0 = m_StepElementsCount;
    int first = s0;
    int last = s0 + visibleElementsCount();
    int number = value * s0;
    if (pages) {
        --last;
    } else if (value < m_TempK) {
        // Going back, the line that enters is the one before the window, so the range and the
        // numbers both start a line earlier.
        const int y = elementsCountY();
        first -= y;
        last -= y;
        number -= y;
    }
    const int size = static_cast<int>(m_Elements.size());
    for (int i = first; i <= last; ++i, ++number) {
        if (i < 0 || i >= size) {
            continue;
        }
        if (ScrollRectElementUIBehaviour* e = m_Elements[static_cast<std::size_t>(i)].Get()) {
            e->virtualNumber(number);
        }
    }
    m_TempK = value;
}

// Sets the item count and starts afresh on it. Motion is dropped first; the buttons follow the
// pool because they read the page from it. OnEndBase comes last: it raises EndAction and may start
// a pull back into bounds or a snap.
void ScrollRectUIBehaviour::realElementsCount(int value) {
    m_MoveTime = 0;
    m_Velocity = 0;
    isScrolledByDrag = false;
    dragStartPosition = {};
    m_State = State::None;
    m_RealElementsCount = std::max(value, 0);
    if (fill == Fill::Radial && m_RadialLayoutUIEntity) {
        m_RadialLayoutUIEntity->elementsCount(m_RealElementsCount);
    }
    ResetElements();
    UpdateButtons();
    OnEndBase();
}

void ScrollRectUIBehaviour::ResetElements() {
    if (noResetElements) {
        return;
    }
    // Stopped, not finished: the turn's target belongs to the old numbering, and
    // TransitionCallback stays silent.
    StopTransition();
    for (const auto& e : m_Elements) {
        if (ScrollRectElementUIBehaviour* el = e.Get()) {
            el->gameObject().SetActive(false);
        }
    }
    const ScrollRectElementUIBehaviour* front = GetElement(0);
    // Numbering starts one step before item 0, so that the window itself begins at 0; a list that
    // keeps its place goes on from its front view's number.
    const int p0 = dontScrollToStartOnReset ? (front != nullptr ? front->positionNumber() : 0) : -m_StepElementsCount;
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (ScrollRectElementUIBehaviour* el = m_Elements[i].Get()) {
            el->positionNumber(p0 + static_cast<int>(i));
        }
    }
    if (!dontScrollToStartOnReset) {
        // Set beforehand so that tempK(0) sees no step back. Coming from a later window without
        // pages, it would otherwise bind from one line before the start.
        m_TempK = 0;
        tempK(0);
        const RadialBackgroundUIBehaviour* background = radialBackgroundUI.Get();
        contentOffsetX(fill == Fill::Radial && background != nullptr ? -background->localEulerAnglesZ : offStartX());
        return;
    }
    const float x = m_ContentOffsetX;
    if (!dontScrollToEndOnReset) {
        contentOffsetX(x - OffsetBoundsX(x));
    }
    int k = m_TempK;
    const bool pulledBack = m_ContentOffsetX != x;
    if (!pulledBack) {
        const int computed = WindowIndex(x);
        if (computed > m_TempK) {
            Replace(true);
            m_TempK = computed;
            k = computed;
        }
    }
    // Past the first window the front step can still be partly in sight, and tempK leaves it out
    // when the index is unchanged, so it is bound here. For k 3 and steps of 2 it gets numbers 4
    // and 5.
    if (k >= 1) {
        for (int i = 0; i < m_StepElementsCount && i < static_cast<int>(m_Elements.size()); ++i) {
            if (ScrollRectElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get()) {
                el->virtualNumber((k - 1) * m_StepElementsCount + i);
            }
        }
    }
    tempK(k);
    if (pulledBack) {
        // The window still stands where the offset was before it was pulled
        // back, which after a shrink may be past the last item: bring the
        // pool to the offset now rather than show an empty list until the
        // next scroll.
        const int target = WindowIndex(m_ContentOffsetX);
        if (target != m_TempK) {
            Rotate(std::abs(target - m_TempK), target > m_TempK);
            tempK(target);
            BindStale();
            DeactivateHiden(m_ContentOffsetX);
        }
    }
}

void ScrollRectUIBehaviour::RefreshAll() { realElementsCount(m_RealElementsCount); }

void ScrollRectUIBehaviour::RefreshVisible() {
    const int first = m_StepElementsCount;
    const int last = std::min(first + visibleElementsCount(), static_cast<int>(m_Elements.size()));
    for (int i = std::max(first, 0); i < last; ++i) {
        if (ScrollRectElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get()) {
            el->Refresh();
        }
    }
}

// ---------------------------------------------------------------------------
// Placement and recycling

void ScrollRectUIBehaviour::contentOffsetX(float value) {
    // Stored before the loop because each view reads the offset back from the list when placed.
    // m_TempK and the bindings stay as they are, so a caller that crosses a line must turn the
    // pool itself.
    m_ContentOffsetX = value;
    for (const auto& e : m_Elements) {
        if (ScrollRectElementUIBehaviour* el = e.Get()) {
            el->UpdatePosition(m_RemovedIndex, m_RemovedIndexAnimateProgress);
        }
    }
    if (engine::RawImage* background = scrollBackground.Get()) {
        engine::Rect uv = background->uvRect();
        const float height = engine::RectTransform::Of(background->gameObject())->rect().height;
        if (height != 0.0f && uv.height != 0.0f) {
            // At a height of 200 and a uv height of 2 one repeat of the texture spans 100 units,
            // so an offset of 50 gives 0.5.
            uv.y = value / (height / uv.height);
            background->SetUvRect(uv);
        }
    }
}

// Turns an offset into the number of lines the window has passed, each counted from the middle of
// its gap. With a pitch of 110 and a gap of 10, -4 gives 0, -5 gives 1 and -120 gives floor(115 /
// 110) + 1 = 2. Positive offsets mirror this to negative indexes.
int ScrollRectUIBehaviour::WindowIndex(float v) const {
    const float pitch = offsetX();
    const float halfSpace = spaceX() / 2;
    const float a = std::fabs(v);
    int k = 0;
    if (pitch > 0.0f) {
        const double lines = std::floor(std::max(a - halfSpace, 0.0f) / pitch);
        k = static_cast<int>(std::min(lines, static_cast<double>(std::numeric_limits<int>::max() / 2)));
    }
    // At the start no line has passed it, also in a list laid out without
    // gaps, whose half gap is 0: it stands at its first window there.
    if (a >= halfSpace && a > 0.0f) {
        ++k;
    }
    if (v > 0) {
        k = -k;
    }
    // Pulling past either end of an elastic list must not turn the pool, so the index is held
    // between the first and last stop.
    if (clamp == Clamp::Elastic) {
        k = std::clamp(k, 0, std::max(pagesCount() - 1, 0));
    }
    return k;
}

// Scrolls to an offset and recycles views when a line is crossed. OnChangePositionAction runs on
// each write, before the pool turns, so its listeners still find the old window;
// TransitionCallback runs only when the index changed.
void ScrollRectUIBehaviour::contentPositionX(float value) {
    contentOffsetX(value);
    const int k = WindowIndex(value);
    if (OnChangePositionAction) {
        OnChangePositionAction();
    }
    if (k == m_TempK) {
        return;
    }
    // The pool turns the way the window index went. (The sign of the offset's
    // change says the same except on an arc whose elements overlap, where
    // the gap angle is negative.)
    Rotate(std::abs(k - m_TempK), k > m_TempK);
    // The order counts: tempK numbers the views by their places after the turn, BindStale mends
    // what a longer jump left, and hiding comes last because binding can show the spare line
    // again.
    tempK(k);
    BindStale();
    DeactivateHiden(m_ContentOffsetX);
    if (TransitionCallback) {
        TransitionCallback();
    }
}

// Moves the pool by whole steps and gives the moved views new positions, but binds nothing; that
// is left to the caller.
void ScrollRectUIBehaviour::Rotate(int steps, bool forward) {
    const int size = static_cast<int>(m_Elements.size());
    const int unit = (pages ? elementsCountX() : 1) * elementsCountY();
    if (size == 0 || unit == 0 || steps <= 0) {
        return;
    }
    // A jump of many lines turns the pool round whole times; only the part
    // short of a whole turn moves elements, the rest just renumbers them.
    const long long shifts = static_cast<long long>(steps) * unit;
    // With 6 views and 20 steps of one view, 3 full turns add 18 to each position and 2 single
    // shifts do the rest, which leaves the same numbers as 20 shifts.
    const long long turns = shifts / size;
    const int rest = static_cast<int>(shifts % size);
    if (turns > 0) {
        const int delta = static_cast<int>(turns * size) * (forward ? 1 : -1);
        for (const auto& e : m_Elements) {
            if (ScrollRectElementUIBehaviour* el = e.Get()) {
                el->positionNumber(el->positionNumber() + delta);
                el->UpdatePosition(m_RemovedIndex, m_RemovedIndexAnimateProgress);
            }
        }
    }
    for (int i = 0; i < rest; ++i) {
        Shift(forward);
    }
}

void ScrollRectUIBehaviour::BindStale() {
    // A one-line step leaves every view that can be on screen bound to its
    // own position; a jump of several lines in one write (a fast fling, a
    // move in one frame) brings in views bound for other positions, which
    // are bound again here. The spare line about to be hidden is left alone.
    const int s = m_StepElementsCount;
    const int hiddenFirst = m_ContentOffsetX > 0 ? 0 : visibleElementsCount() + s;
    const int hiddenLast = hiddenFirst + s;
    for (int i = 0; i < static_cast<int>(m_Elements.size()); ++i) {
        if (i >= hiddenFirst && i < hiddenLast) {
            continue;
        }
        ScrollRectElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get();
        if (el != nullptr && el->virtualNumber() != el->positionNumber()) {
            el->virtualNumber(el->positionNumber());
        }
    }
}

void ScrollRectUIBehaviour::Replace(bool forward) { Rotate(1, forward); }

void ScrollRectUIBehaviour::Shift(bool forward) {
    // A moved view takes its number from the view at the other end, so the pool needs at least
    // two.
    if (m_Elements.size() < 2) {
        return;
    }
    if (forward) {
        auto element = m_Elements.front();
        const ScrollRectElementUIBehaviour* last = m_Elements.back().Get();
        m_Elements.erase(m_Elements.begin());
        if (ScrollRectElementUIBehaviour* e = element.Get(); e != nullptr && last != nullptr) {
            e->positionNumber(last->positionNumber() + 1);
            // Placed at its new position at once: the offset was placed
            // before the pool moved.
            e->UpdatePosition(m_RemovedIndex, m_RemovedIndexAnimateProgress);
        }
        m_Elements.push_back(element);
    } else {
        auto element = m_Elements.back();
        const ScrollRectElementUIBehaviour* first = m_Elements.front().Get();
        m_Elements.pop_back();
        if (ScrollRectElementUIBehaviour* e = element.Get(); e != nullptr && first != nullptr) {
            e->positionNumber(first->positionNumber() - 1);
            e->UpdatePosition(m_RemovedIndex, m_RemovedIndexAnimateProgress);
        }
        m_Elements.insert(m_Elements.begin(), element);
    }
}

// Hides the spare step that is out of sight. Only the sign of the argument counts, so
// FinishTransition can pass the turn's direction: a forward turn by one step leaves the old page
// in the front step, a backward one behind the window.
void ScrollRectUIBehaviour::DeactivateHiden(float offset) {
    const int s = m_StepElementsCount;
    const int first = offset > 0 ? 0 : visibleElementsCount() + s;
    const int last = first + s;
    for (int i = std::max(first, 0); i < last && i < static_cast<int>(m_Elements.size()); ++i) {
        if (ScrollRectElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get()) {
            el->gameObject().SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------
// Gestures

void ScrollRectUIBehaviour::OnPointerDown(const engine::PointerEventData& data) {
    if (OnPointerDownAction) {
        OnPointerDownAction(data);
    }
}

// First stage of a drag. Coasting, elastic pull and snap all give way to it, so a press stops the
// list; a Move in progress refuses it and runs on.
void ScrollRectUIBehaviour::OnInitializePotentialDrag(const engine::PointerEventData& /*data*/) {
    if (TutorialManager::m_IsTutorial() && !canDragInTutorial) {
        return;
    }
    if (m_State == State::Move) {
        return;
    }
    if (sensitivity.x * sensitivity.x + sensitivity.y * sensitivity.y < kTiny) {
        return;
    }
    if (!m_IsInteractable()) {
        return;
    }
    m_Velocity = 0;
    m_State = State::InitDrag;
    isScrolledByDrag = false;
    m_PrevOffsetX = m_ContentOffsetX;
}

void ScrollRectUIBehaviour::OnBeginDrag(const engine::PointerEventData& data) {
    if (m_State != State::InitDrag) {
        return;
    }
    isScrolledByDrag = false;
    m_State = State::Drag;
    dragStartPosition = data.position;
    isDragActionInvoked = false;
}

void ScrollRectUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (m_State != State::Drag) {
        return;
    }
    if (DragAction) {
        DragAction(data);
    }
    if (isWaitBeforeDrag && isDragFromElement) {
        // The first event of a drag begun on an element goes to DragAction alone, unless
        // isDragActionInvoked is set by then. The flag is cleared here, so the next event scrolls.
        isDragFromElement = false;
        if (!isDragActionInvoked) {
            return;
        }
    }
    isDragFromElement = false;
    isScrolledByDrag = true;
    const float d = GetDeltaX(data);
    if (d == 0.0f) {
        return;
    }
    float n = m_ContentOffsetX + d;
    const float o = OffsetBoundsX(n);
    switch (clamp) {
        case Clamp::Elastic: {
            const float view = viewSizeX();
            // Share of the view pulled past the bound: 100 out of 400 gives 0.25, and a curve
            // value of 0.5 there turns a drag of 20 into 10. Without a view size, overshoot counts
            // as a full view.
            const float ratio = view > 0.0f ? std::fabs(o) / view : (o != 0.0f ? 1.0f : 0.0f);
            n = m_ContentOffsetX + d * EvaluateOr(outboundsSensitivityAnimationCurve, ratio, 1.0f);
            break;
        }
        case Clamp::Default:
            n -= o;
            break;
        case Clamp::Looped:
            break;
    }
    if (n != m_ContentOffsetX) {
        contentPositionX(n);
    }
}

void ScrollRectUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) {
    if (m_State == State::Drag) {
        OnEndBase();
    }
}

void ScrollRectUIBehaviour::OnScroll(const engine::PointerEventData& data) {
    if (TutorialManager::m_IsTutorial() && !canDragInTutorial) {
        return;
    }
    if (fill == Fill::Radial || pages || m_TransitionRunning || !m_IsInited) {
        return;
    }
    if (m_State == State::Move || m_State == State::Drag || m_State == State::InitDrag) {
        return;
    }
    if (sensitivity.x * sensitivity.x + sensitivity.y * sensitivity.y < kTiny || !m_IsInteractable()) {
        return;
    }
    // A wheel turned sideways moves a list the same way, to the right
    // towards its end.
    const float notches = data.scrollDelta.y != 0.0f ? data.scrollDelta.y : -data.scrollDelta.x;
    const float pitch = offsetX();
    if (notches == 0.0f || !(pitch > 0.0f) || !std::isfinite(notches)) {
        return;
    }
    float n = m_ContentOffsetX + notches * pitch;
    if (clamp != Clamp::Looped) {
        n -= OffsetBoundsX(n);
    }
    m_Velocity = 0;
    if (n != m_ContentOffsetX) {
        contentPositionX(n);
    }
    if (snap != Snap::None) {
        m_MovePosition = SnapPositionX();
        m_MoveTime = snapTime;
        m_State = State::Snap;
    } else {
        m_State = State::None;
    }
}

void ScrollRectUIBehaviour::OnPointerUp(const engine::PointerEventData& /*data*/) {
    // A drag is left for OnEndDrag to close, and a Move keeps going when the finger lifts. A press
    // that never became a drag ends here.
    if (m_State == State::Move || m_State == State::Drag) {
        return;
    }
    if (sensitivity.x * sensitivity.x + sensitivity.y * sensitivity.y < kTiny || !m_IsInteractable()) {
        return;
    }
    OnEndBase();
}

// Chooses what follows a gesture: an elastic list outside its bounds is pulled back first, then
// comes inertia, then snap. With inertia and snap both set, LateUpdate goes over to the snap once
// the list is slow.
void ScrollRectUIBehaviour::OnEndBase() {
    if (EndAction) {
        EndAction();
    }
    const float o = OffsetBoundsX(m_ContentOffsetX);
    if (o != 0.0f && clamp == Clamp::Elastic) {
        m_MoveTime = elasticityTime;
        m_MovePosition = m_ContentOffsetX - o;
        m_State = State::Elastic;
    } else if (inertia != 0.0f) {
        m_State = State::Inertia;
    } else if (snap != Snap::None) {
        m_MovePosition = SnapPositionX();
        m_MoveTime = snapTime;
        m_State = State::Snap;
    } else {
        m_State = State::None;
    }
}

float ScrollRectUIBehaviour::GetDeltaX(const engine::PointerEventData& data) const {
    return sensitivity.x * data.delta.x - sensitivity.y * data.delta.y;
}

// Finds the line to rest on, measured from the start angle on an arc. With a pitch of 100, -130
// lies between -200 and -100: the nearest is -100, while Direction takes -200 unless the velocity
// is positive. A tie such as -150 goes to -100.
float ScrollRectUIBehaviour::SnapPositionX() const {
    const float startAngle =
        fill == Fill::Radial && m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->startAngle() : 0.0f;
    const float a = m_ContentOffsetX - startAngle;
    const float pitch = offsetX();
    float target = a;
    if (pitch > 0.0f) {
        const float lo = std::floor(a / pitch) * pitch;
        const float hi = std::ceil(a / pitch) * pitch;
        if (snap == Snap::Direction) {
            target = m_Velocity > 0.0f ? hi : lo;
        } else {
            target = std::fabs(a - hi) > std::fabs(a - lo) ? lo : hi;
        }
    }
    target += startAngle;
    // Clamped after the choice, so near an end the list may rest on the bound instead of a whole
    // pitch.
    if (clamp != Clamp::Looped) {
        target -= OffsetBoundsX(target);
    }
    return target;
}

// ---------------------------------------------------------------------------
// Per-frame motion

void ScrollRectUIBehaviour::SmoothTowardsTarget(float dt) {
    // SmoothDamp updates m_Velocity through the reference, so a snap that follows a fling starts
    // at the fling's speed.
    const float n = Mathf::SmoothDamp(m_ContentOffsetX, m_MovePosition, m_Velocity, m_MoveTime,
                                      std::numeric_limits<float>::infinity(), dt);
    contentPositionX(n);
    if (std::fabs(m_ContentOffsetX - m_MovePosition) < precision()) {
        m_State = State::None;
        m_Velocity = 0;
    }
}

void ScrollRectUIBehaviour::LateUpdate() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // The drag case divides by the frame time, which is 0 while the game is paused.
    if (dt > 0.0f) {
        switch (m_State) {
            case State::Drag:
                // Blended with the previous value so that a single uneven frame does not decide
                // the speed after release.
                m_Velocity = Mathf::Lerp(m_Velocity, (m_ContentOffsetX - m_PrevOffsetX) / dt, kDragVelocityLerp * dt);
                m_PrevOffsetX = m_ContentOffsetX;
                break;
            case State::Inertia: {
                // Inertia is the share of speed left after one second, whatever the frame rate:
                // 0.25 leaves half after 0.5 s. The lower limit keeps a negative base, which can
                // yield NaN, away from pow.
                m_Velocity *= std::pow(std::max(inertia, 0.0f), dt);
                float n = m_ContentOffsetX + m_Velocity * dt;
                if (clamp != Clamp::Looped) {
                    n -= OffsetBoundsX(n);
                }
                contentPositionX(n);
                if (snap != Snap::None) {
                    // A list whose window sets no snap speed snaps once it has
                    // all but stopped: below no speed at all it would coast on
                    // and never come to rest.
                    if (std::fabs(m_Velocity) < std::max(snapVelocity, precision())) {
                        m_MovePosition = SnapPositionX();
                        m_MoveTime = snapTime;
                        m_State = State::Snap;
                    }
                } else if (std::fabs(m_Velocity) < precision()) {
                    m_State = State::None;
                    m_Velocity = 0;
                }
                break;
            }
            case State::Elastic:
            case State::Snap:
            case State::Move:
                SmoothTowardsTarget(dt);
                break;
            case State::None:
            case State::InitDrag:
                break;
        }
    }
    if (m_RemovedIndex >= 0) {
        if (StartRemoveIndexAnimationTime <= 0.0f) {
            m_RemovedIndex = -1;
            m_RemovedIndexAnimateProgress = 0;
        } else {
            const double left = StartRemoveIndexTime + StartRemoveIndexAnimationTime - TimeManager::currentTime();
            // Runs from 1 down to 0: with 0.5 s set and 0.1 s gone it is 0.4 / 0.5 = 0.8, and
            // views from the removed item on stand that part of an element off their place.
            m_RemovedIndexAnimateProgress = static_cast<float>(left / StartRemoveIndexAnimationTime);
            if (m_RemovedIndexAnimateProgress <= 0.0f) {
                m_RemovedIndex = -1;
                m_RemovedIndexAnimateProgress = 0;
            }
        }
        // The offset is unchanged; writing it again places the views for the new progress. In the
        // last pass the index is -1, which returns them to their own places.
        contentPositionX(m_ContentOffsetX);
    }
}

void ScrollRectUIBehaviour::OnDisable() {
    // Switching the list off stops its routines; a page turn in flight lands
    // at once rather than leave the pool advanced and the content behind.
    MoveFinish();
}

// ---------------------------------------------------------------------------
// Programmatic moves

float ScrollRectUIBehaviour::AlignToSelection(float d) const {
    const float pitch = offsetX();
    if (fill == Fill::Radial) {
        const float startAngle = m_RadialLayoutUIEntity ? m_RadialLayoutUIEntity->startAngle() : 0.0f;
        return d - (startAngle + pitch / 2);
    }
    if (start > 0.0f && correctBySize && pitch > 0.0f) {
        // With start 250 and a pitch of 100 this takes off 50, so item 3 aims at -100 rather than
        // -50.
        return d - std::fmod(start, pitch);  // keep the target on a whole pitch
    }
    return d;
}

void ScrollRectUIBehaviour::MoveTowards(float d, bool instant, bool ignoreMoveState, bool isCenter, bool inOneFrame) {
    if (isCenter) {
        const engine::RectTransform* content = contentRectTransform.Get();
        // The width also for a vertical list.
        const float width = content != nullptr ? content->rect().width : 0.0f;
        // Brings the item to mid-view: a width of 500 and a pitch of 100 without offsets add 200,
        // which leaves 200 on either side.
        d += (width - offsetX() - offEnd + offStart) / 2;
    }
    if (clamp != Clamp::Looped) {
        d -= OffsetBoundsX(d);
    }
    m_MovePosition = d;
    m_MoveTime = instant ? kInstantMoveTime : moveTime;
    if (inOneFrame) {
        // Twice, so that listeners of the position see it settle.
        contentPositionX(d);
        contentPositionX(d);
        m_MoveTime = 0;
        m_Velocity = 0;
        m_State = State::None;
        return;
    }
    // Both states are smoothed alike, but Move turns away presses and the wheel until it arrives,
    // while Snap lets a new gesture take over.
    m_State = ignoreMoveState ? State::Snap : State::Move;
}

void ScrollRectUIBehaviour::MoveToElement(int value, bool instant, bool ignoreMoveState, bool isCenter,
                                          bool inOneFrame, float marginCount) {
    const int across = elementsCountY();
    if (across >= 2) {
        value /= across;  // the item's line
    }
    const float pitch = offsetX();
    float d = AlignToSelection(start - pitch * static_cast<float>(value));
    if (marginCount > 0.0f && value >= 1) {
        d += pitch * marginCount;
    }
    MoveTowards(d, instant, ignoreMoveState, isCenter, inOneFrame);
}

void ScrollRectUIBehaviour::MoveToPosition(float pos, bool instant, bool ignoreMoveState, bool isCenter,
                                           bool inOneFrame) {
    MoveTowards(AlignToSelection(pos), instant, ignoreMoveState, isCenter, inOneFrame);
}

void ScrollRectUIBehaviour::InstantSetItemPosition(int value) {
    // Sets the offset without bounds or recycling: window index and bindings stay, so the pool
    // must already cover the target.
    contentOffsetX(start - offsetX() * static_cast<float>(value));
}

// Starts a turn by k steps, forward when positive. A call during a running turn is dropped, not
// queued, and the flag is set first so that calls made from TransitionAction meet it.
void ScrollRectUIBehaviour::Move(int k) {
    if (m_TransitionRunning) {
        return;
    }
    m_TransitionRunning = true;
    if (IsDestroyed() || !gameObject().activeInHierarchy()) {
        // A switched-off list runs no routine: the turn lands at once.
        BeginTransition(k);
        FinishTransition();
        return;
    }
    engine::RoutineHandle handle = StartRoutine(Transition(k));
    // A turn that has already ended inside StartRoutine has cleared the handle; storing it now
    // would leave a stale one.
    if (m_TransitionRunning) {
        TransitionCoroutine = handle;
    }
}

// Turns and binds the pool before the content moves, so the arriving page is filled while it
// slides in. Rotate must precede tempK, and both precede UpdateButtons, which reads the new page.
// With a pitch of 100, 4 lines a step and k 1, m_End lies 400 below the present offset.
float ScrollRectUIBehaviour::BeginTransition(int k) {
    m_TransitionDir = k >= 0 ? 1 : -1;
    Rotate(std::abs(k), m_TransitionDir > 0);
    tempK(m_TempK + k);
    UpdateButtons();
    const float from = m_ContentOffsetX;
    m_End = from - offsetX() * static_cast<float>(step()) * static_cast<float>(k);
    if (TransitionAction) {
        TransitionAction();
    }
    return from;
}

engine::Routine ScrollRectUIBehaviour::Transition(int k) {
    const float from = BeginTransition(k);
    // Progress in double so many small frames add up to exactly 1.
    double t = 0;
    for (;;) {
        const double dt = engine::Time::deltaTime();
        // Each frame adds its share: 0.1 s out of 0.5 s adds 0.2. A time of 0 or less gives 1 and
        // ends the turn in the first pass.
        t = time > 0.0f ? std::min(t + std::max(dt, 0.0) / time, 1.0) : 1.0;
        const float eased = EvaluateOr(easying, static_cast<float>(t), static_cast<float>(t));
        // Uses contentOffsetX because the pool has been turned already; contentPositionX would
        // derive the window again from an offset midway and turn it once more. The unclamped blend
        // lets a curve run past the end and come back.
        contentOffsetX(Mathf::LerpUnclamped(from, m_End, eased));
        if (t >= 1.0) {
            break;
        }
        co_await engine::NextFrame();
    }
    FinishTransition();
}

// Lands exactly on m_End, whatever the curve gave last. The running flag is cleared before
// TransitionCallback, so the callback may start the next turn.
void ScrollRectUIBehaviour::FinishTransition() {
    contentOffsetX(m_End);
    TransitionCoroutine = {};
    m_TransitionRunning = false;
    DeactivateHiden(static_cast<float>(m_TransitionDir));
    if (TransitionCallback) {
        TransitionCallback();
    }
}

// Drops a turn where it stands, without landing or callback, though the pool has been turned.
// ResetElements can afford this because it numbers the views anew.
void ScrollRectUIBehaviour::StopTransition() {
    if (!m_TransitionRunning) {
        return;
    }
    if (TransitionCoroutine.IsValid()) {
        StopRoutine(TransitionCoroutine);
    }
    TransitionCoroutine = {};
    m_TransitionRunning = false;
}

// Lands a running turn at once. The routine is stopped first, so it cannot write another offset or
// finish a second time.
void ScrollRectUIBehaviour::MoveFinish() {
    if (!m_TransitionRunning) {
        return;
    }
    if (TransitionCoroutine.IsValid()) {
        StopRoutine(TransitionCoroutine);
    }
    FinishTransition();
}

void ScrollRectUIBehaviour::MoveToPage(int page) {
    const int current = pageNumber();
    if (page != current) {
        // A looped list does not take the short way round: from page 5 of 5 to page 1 it goes back
        // 4.
        Move(page - current);
    }
}

// Starts the slide that closes a gap: progress begins at 1 and LateUpdate counts it down from the
// time stored here, placing the views as it goes. A negative index means no shift.
void ScrollRectUIBehaviour::SetRemovedIndex(int index) {
    m_RemovedIndex = index;
    m_RemovedIndexAnimateProgress = 1;
    StartRemoveIndexTime = TimeManager::currentTime();
}
