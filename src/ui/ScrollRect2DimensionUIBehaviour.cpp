/*
 * Runs a scrolling list on a fixed pool of views, m_Elements, kept in position order: one spare
 * step, then the visible window, then another spare step. Initialize builds the pool and measures
 * the layout, and setting the item count then numbers and binds the views. OnDrag and LateUpdate
 * feed new offsets to contentPosition, which places the views and, when the window index changes,
 * rotates the pool and rebinds it. Move works the other way round: it rotates and binds first,
 * then a routine slides the offset. m_TempK, the window's step index, has to change together with
 * the pool order, because bindings are worked out from both.
 */
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Mathf.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/ScrollRect2DimensionElementUIBehaviour.h"
#include "src/ui/ScrollListMotion.h"
#include "src/ui/ScrollListPool.h"

using engine::Mathf;
using engine::Vector2;
using ScrollListMotion::CeilDiv;
using ScrollListMotion::EvaluateOr;
using ScrollListMotion::kDragVelocityLerp;
using ScrollListMotion::kInstantMoveTime;
using ScrollListMotion::kTiny;

namespace {

float SqrLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

Vector2 Swap(Vector2 v) { return {v.y, v.x}; }

// Signed distance outside the range, 0 inside it. For 12 in 0..10 it gives 2, so subtracting the
// result from the value lands on the nearest bound.
float Overshoot(float v, float min, float max) { return v - Mathf::Clamp(v, min, max); }

}  // namespace

// ---------------------------------------------------------------------------
// Axes and geometry

int ScrollRect2DimensionUIBehaviour::elementsCountX() const {
    // X counts lines along the fill axis, so a vertical list reads the other component: a setting
    // of (3, 5) gives X = 5 and Y = 3. Negative settings count as 0.
    return std::max(fill == Fill::Vertical ? elementsCount.y : elementsCount.x, 0);
}

int ScrollRect2DimensionUIBehaviour::elementsCountY() const {
    return std::max(fill == Fill::Vertical ? elementsCount.x : elementsCount.y, 0);
}

int ScrollRect2DimensionUIBehaviour::visibleElementsCount() const {
    // Stays 0 until Initialize has created the layout, which keeps the window loops empty before
    // then.
    return m_LayoutUIEntity ? std::min(m_LayoutUIEntity->visibleElementsCount(), elementsCountX() * elementsCountY())
                            : 0;
}

Vector2 ScrollRect2DimensionUIBehaviour::offset2D() const {
    if (!m_LayoutUIEntity) {
        return {};
    }
    const Vector2 pitch = m_LayoutUIEntity->offset();
    return fill == Fill::Vertical ? Swap(pitch) : pitch;
}

// Left in screen axes, unlike offset2D, so the two can't be mixed component by component for a
// vertical list.
Vector2 ScrollRect2DimensionUIBehaviour::space2D() const {
    return m_LayoutUIEntity ? m_LayoutUIEntity->space() : Vector2{};
}

Vector2 ScrollRect2DimensionUIBehaviour::viewSize2D() const {
    const engine::RectTransform* content = contentRectTransform.Get();
    if (content == nullptr) {
        return {};
    }
    const engine::Rect r = content->rect();
    const Vector2 size{r.width, r.height};
    return fill == Fill::Vertical ? Swap(size) : size;
}

bool ScrollRect2DimensionUIBehaviour::canNavigate() const {
    // True when the items overflow the window after visibleDec lines are taken off it. With 12
    // visible, 3 across and visibleDec 1, the tenth item is the first to make the list scroll, as
    // 12 - 3 = 9.
    return visibleElementsCount() - visibleDec * elementsCountY() < m_RealElementsCount;
}

bool ScrollRect2DimensionUIBehaviour::canNavigateX() const {
    return visibleElementsCount() - visibleDecY * elementsCountY() < m_RealElementsCount;
}

Vector2 ScrollRect2DimensionUIBehaviour::boundsMax2D() const {
    const Vector2 pitch = offset2D();
    // A start of 0 on an axis means no selection point there, and the limit is the plain start
    // offset. Otherwise half a pitch is taken off: start 300 and pitch 100 give 250.
    return {start2D.x == 0.0f ? offStart2D.x : start2D.x - pitch.x / 2 + offStart2D.x,
            start2D.y == 0.0f ? offStart2D.y : start2D.y - pitch.y / 2 + offStart2D.y};
}

Vector2 ScrollRect2DimensionUIBehaviour::boundsMin2D() const {
    const bool noSelection = start2D.x == 0.0f && start2D.y == 0.0f;
    const Vector2 pitch = offset2D();
    // When everything fits, the minimum equals the maximum, so clamping pins the content in place.
    // The exception keeps the range across the fill axis open.
    if (!canNavigate() && !canNavigateX() && noSelection) {
        const Vector2 max = boundsMax2D();
        if (!crossAxisAlwaysScrolls) {
            return max;
        }
        return {max.x, pitch.y * static_cast<float>(std::max(elementsCountY() - 1, 0)) - offEnd2D.y};
    }
    const Vector2 view = viewSize2D();
    // Lines that don't fit the view. With 10 items, 2 across and 3 along, that is 5 - 3 = 2, so at
    // pitch 100 the content may travel to -200. With a selection point the figure may stay
    // negative, since even a short list has to bring each end to that point.
    int lines = CeilDiv(m_RealElementsCount, std::max(m_StepElementsCount, 1)) - elementsCountX();
    if (noSelection) {
        lines = std::max(lines, 0);
    }
    // Room between the selection point and the far edge, less half a pitch. View 600, start 300
    // and pitch 100 give 250; with 10 items in one lane and 6 along, x then runs from 250 down to
    // -400 - 250 = -650, which is nine pitches for ten items.
    const Vector2 d{start2D.x == 0.0f ? 0.0f : view.x - start2D.x - pitch.x / 2,
                    start2D.y == 0.0f ? 0.0f : view.y - start2D.y - pitch.y / 2};
    const float across = pitch.y * static_cast<float>(std::max(elementsCountY() - 1, 0));
    // The return below this branch serves the case where only the visibleDecY test finds an
    // overflow: the x end is then fixed at 0 and the lanes alone set the travel.
    if (!canNavigateX() || canNavigate()) {
        return {-static_cast<float>(lines) * pitch.x - d.x - offEnd2D.x, across - d.y - offEnd2D.y};
    }
    return {0.0f, across - offEnd2D.y};
}

// Zero on both axes means the offset is within bounds. Callers subtract the result to pull an
// offset back to the edge.
Vector2 ScrollRect2DimensionUIBehaviour::OffsetBounds2D(Vector2 v) const {
    // Mathf::Clamp orders each axis's range first: with more than one
    // element across the cross-axis minimum can lie above its maximum.
    const Vector2 min = boundsMin2D();
    const Vector2 max = boundsMax2D();
    return {Overshoot(v.x, min.x, max.x), Overshoot(v.y, min.y, max.y)};
}

int ScrollRect2DimensionUIBehaviour::stepsMax() const {
    // Rounds up so that a partly filled last step counts: 10 items in steps of 4 make 3. The floor
    // of 1 guards the division when a count setting is 0.
    return CeilDiv(m_RealElementsCount, std::max(m_StepElementsCount, 1));
}

int ScrollRect2DimensionUIBehaviour::loopPagesCount() const { return std::max(stepsMax(), 1); }

int ScrollRect2DimensionUIBehaviour::pagesCount() const {
    if (clamp == Clamp::Looped) {
        return loopPagesCount();
    }
    // Without looping the last position still shows a full window. In line mode, 10 single-lane
    // items with 3 along give 10 + 1 - 3 = 8 positions; in page mode the two X terms cancel and
    // the page count stands.
    return std::max(loopPagesCount() + (pages ? elementsCountX() : 1) - elementsCountX(), 1);
}

int ScrollRect2DimensionUIBehaviour::pageNumber() const {
    const ScrollRect2DimensionElementUIBehaviour* first = firstElementOnPage();
    // Pages count from 1, and a missing first view also reads as page 1. Real number 8 with a step
    // of 4 gives page 3. The result depends on the views being bound already.
    return first == nullptr ? 1 : first->realNumber() / std::max(m_StepElementsCount, 1) + 1;
}

int ScrollRect2DimensionUIBehaviour::GetPageNumber(int index) const {
    const int s = std::max(m_StepElementsCount, 1);
    // Floors instead of truncating so that negative indices fall on earlier pages: index -1 with a
    // step of 4 gives page 0, where integer division would give page 1.
    return static_cast<int>(std::floor(static_cast<double>(index) / s)) + 1;
}

ScrollRect2DimensionElementUIBehaviour* ScrollRect2DimensionUIBehaviour::firstElementOnPage() const {
    // The first step of the pool is the spare in front of the window, so the window begins at
    // index m_StepElementsCount.
    return GetElement(m_StepElementsCount);
}

ScrollRect2DimensionElementUIBehaviour* ScrollRect2DimensionUIBehaviour::GetElement(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Elements.size())) {
        return nullptr;
    }
    return m_Elements[static_cast<std::size_t>(index)].Get();
}

// Searches the window only, skipping the spare steps and inactive views. An item that exists but
// is scrolled out therefore gives null.
ScrollRect2DimensionElementUIBehaviour* ScrollRect2DimensionUIBehaviour::GetElementByRealNumber(int index) const {
    const int first = m_StepElementsCount;
    const int last = std::min(first + visibleElementsCount(), static_cast<int>(m_Elements.size()));
    for (int i = std::max(first, 0); i < last; ++i) {
        ScrollRect2DimensionElementUIBehaviour* e = m_Elements[static_cast<std::size_t>(i)].Get();
        if (e != nullptr && e->realNumber() == index && e->gameObject().activeSelf()) {
            return e;
        }
    }
    return nullptr;
}

int ScrollRect2DimensionUIBehaviour::GetElementIndex(const ScrollRect2DimensionElementUIBehaviour* element) const {
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        // The null check keeps a null argument from matching a pool entry whose view is gone; null
        // gives -1.
        if (element != nullptr && m_Elements[i].Get() == element) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ScrollRect2DimensionUIBehaviour::UpdateButtons() {
    const bool navigate = canNavigate();
    bool backward = navigate;
    bool forward = navigate;
    // A looped list has no ends, so both buttons follow canNavigate alone. Otherwise each button
    // disappears on the page where it would lead nowhere.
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

Vector2 ScrollRect2DimensionUIBehaviour::GetAnchoredPosition(int positionNumber) const {
    if (!m_LayoutUIEntity) {
        return {};
    }
    // The layout works in screen axes, hence the swapped copy of the offset rather than
    // m_ContentOffset.
    return m_LayoutUIEntity->GetAnchoredPosition2D(positionNumber, m_ContentOffsetT, fill == Fill::Vertical,
                                                   verticalOrder);
}

// ---------------------------------------------------------------------------
// Lifecycle

void ScrollRect2DimensionUIBehaviour::Initialize() {
    // The order matters: the pool has to exist before the layout, because the element size is read
    // from a pooled view, and the window size stays 0 until the layout is made.
    m_StepElementsCount = (pages ? elementsCountX() : 1) * elementsCountY();
    BuildPool();
    Vector2 view;
    if (const engine::RectTransform* content = contentRectTransform.Get()) {
        const engine::Rect r = content->rect();
        view = {r.width, r.height};
    }
    // Every pooled view is a fresh copy of the template, so the first one
    // measures the template.
    Vector2 element;
    for (const auto& e : m_Elements) {
        if (const ScrollRect2DimensionElementUIBehaviour* el = e.Get()) {
            if (const engine::RectTransform* rt = el->rectTransform()) {
                element = {rt->rect().width, rt->rect().height};
            }
            break;
        }
    }
    m_LayoutUIEntity.emplace(element, 0.0f);
    m_LayoutUIEntity->SetValues(view, elementsCount);
    HookButtons();
}

void ScrollRect2DimensionUIBehaviour::InitializeElements() { BuildPool(); }

void ScrollRect2DimensionUIBehaviour::BuildPool() {
    // One spare line on each side of the window, or one spare page in page mode. With 4 along that
    // makes 6 lines, or 12 for pages. The spares are what scrolls into sight before the pool is
    // rotated.
    const int lines = elementsCountX() + (pages ? 2 * elementsCountX() : 2);
    const int across = elementsCountX() > 0 ? elementsCountY() : 0;
    ScrollListPool::Rebuild<ScrollRect2DimensionElementUIBehaviour>(this, elementPrefab, contentRectTransform.Get(), lines, across, m_ElementObjects,
                                m_Elements);
}

void ScrollRect2DimensionUIBehaviour::HookButtons() {
    ScrollListPool::HookButtons(this, m_ButtonsHooked, backwardButton.Get(), forwardButton.Get(), m_BackwardClick,
                                m_ForwardClick);
}

// ---------------------------------------------------------------------------
// Count, numbering and binding

int ScrollRect2DimensionUIBehaviour::loopElementsCount() const {
    const int s = std::max(m_StepElementsCount, 1);
    // The loop length is rounded up to whole steps, so 10 items in steps of 4 loop over 12 numbers
    // and the last two carry no item. It is at least one step, which keeps the modulo in
    // GetRealNumber valid for an empty list.
    return s * std::max(CeilDiv(m_RealElementsCount, s), 1);
}

int ScrollRect2DimensionUIBehaviour::GetRealNumber(int virtualNumber) const {
    const int loop = loopElementsCount();
    const int r = virtualNumber % loop;
    // The remainder keeps the sign of the number, so negatives are lifted back into range: -1 in a
    // loop of 12 becomes 11.
    return r < 0 ? r + loop : r;
}

// Binds views to item numbers for window index value. Whichever range is taken, pool index i gets
// value * step + i - step, so the pool must already be rotated to that index.
void ScrollRect2DimensionUIBehaviour::tempK(int value) {
    const int s0 = m_StepElementsCount;
    int first = s0;
    int last = s0 + visibleElementsCount();
    int number = value * s0;
    if (pages) {
        --last;
    } else if (value < m_TempK) {
        // Going backward, the line entering at the front needs binding, so the range starts one
        // line earlier. With step 2, 6 visible and value 2, indices 0 to 6 get numbers 2 to 8.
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
        if (ScrollRect2DimensionElementUIBehaviour* e = m_Elements[static_cast<std::size_t>(i)].Get()) {
            e->virtualNumber(number);
        }
    }
    // Stored last, since the direction test above compares against the previous index.
    m_TempK = value;
}

void ScrollRect2DimensionUIBehaviour::realElementsCount(int value) {
    // Motion is dropped first so that LateUpdate doesn't carry on towards a target worked out for
    // the old count.
    m_Velocity2D = {};
    m_State = State::None;
    m_RealElementsCount = std::max(value, 0);
    ResetElements();
    // Comes after the reset because the page number is read from the first bound view.
    UpdateButtons();
}

void ScrollRect2DimensionUIBehaviour::ResetElements() {
    if (noResetElements) {
        return;
    }
    // Stops without jumping to the end or calling TransitionCallback, as the positions are about
    // to be rebuilt anyway.
    StopTransition();
    for (const auto& e : m_Elements) {
        if (ScrollRect2DimensionElementUIBehaviour* el = e.Get()) {
            el->gameObject().SetActive(false);
        }
    }
    const ScrollRect2DimensionElementUIBehaviour* front = GetElement(0);
    // Starting at -step puts position 0 at the first window index: with a step of 3 the pool runs
    // -3, -2, -1, 0 and so on. When the scroll position is kept, numbering continues from the
    // front view's present position.
    const int p0 = dontScrollToStartOnReset ? (front != nullptr ? front->positionNumber() : 0) : -m_StepElementsCount;
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (ScrollRect2DimensionElementUIBehaviour* el = m_Elements[i].Get()) {
            el->positionNumber(p0 + static_cast<int>(i));
        }
    }
    if (!dontScrollToStartOnReset) {
        // Cleared beforehand so that tempK(0) doesn't take this for a backward move and bind the
        // range one line too early.
        m_TempK = 0;
        tempK(0);
        contentOffset2D(offStart2D);
        return;
    }
    const int y = elementsCountY();
    if (ScrollRect2DimensionElementUIBehaviour* e = GetElement(m_StepElementsCount - y)) {
        e->virtualNumber(m_StepElementsCount * m_TempK - y);
    }
    const Vector2 x = m_ContentOffset;
    const Vector2 o = OffsetBounds2D(x);
    // The new count may have shortened the bounds, so the kept offset is pulled back inside them
    // before the window is bound again.
    contentOffset2D({x.x - o.x, x.y - o.y});
    tempK(m_TempK);
    // After a shrink the window may stand past the last item: bring the pool
    // to the pulled-back offset rather than show an empty list until the
    // next scroll.
    const int target = WindowIndex(m_ContentOffset.x);
    // The same steps as in contentPosition, but without its callbacks.
    if (target != m_TempK) {
        Rotate(std::abs(target - m_TempK), target > m_TempK);
        tempK(target);
        BindStale();
        DeactivateHiden(m_ContentOffset.x);
    }
}

void ScrollRect2DimensionUIBehaviour::RefreshAll() { realElementsCount(m_RealElementsCount); }

// Redraws the window's views with the numbers they already have; nothing is renumbered or moved.
void ScrollRect2DimensionUIBehaviour::RefreshVisible() {
    const int first = m_StepElementsCount;
    const int last = std::min(first + visibleElementsCount(), static_cast<int>(m_Elements.size()));
    for (int i = std::max(first, 0); i < last; ++i) {
        if (ScrollRect2DimensionElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get()) {
            el->Refresh();
        }
    }
}

// ---------------------------------------------------------------------------
// Placement and recycling

void ScrollRect2DimensionUIBehaviour::contentOffset2D(Vector2 value) {
    m_ContentOffset = value;
    m_ContentOffsetT = fill == Fill::Vertical ? Swap(value) : value;
    for (const auto& e : m_Elements) {
        if (ScrollRect2DimensionElementUIBehaviour* el = e.Get()) {
            el->UpdatePosition();
        }
    }
    if (engine::RawImage* background = scrollBackground.Get()) {
        engine::Rect uv = background->uvRect();
        const engine::Rect r = engine::RectTransform::Of(background->gameObject())->rect();
        // One texture repeat covers r.width / uv.width units, so the background shifts by the
        // offset counted in repeats: width 200 with uv width 2 and offset 50 gives 0.5. The zero
        // checks guard both divisions.
        if (r.width != 0.0f && uv.width != 0.0f) {
            uv.x = value.x / (r.width / uv.width);
        }
        if (r.height != 0.0f && uv.height != 0.0f) {
            uv.y = value.y / (r.height / uv.height);
        }
        background->SetUvRect(uv);
    }
}

// Converts an offset to a window index; negative offsets give positive indices. With pitch 100 and
// spacing 10, offsets from 0 to -5 give 0, -100 gives 1 and -250 gives floor(245 / 100) + 1 = 3.
// The half space makes the index change in the middle of a gap, not at an element's edge.
int ScrollRect2DimensionUIBehaviour::WindowIndex(float along) const {
    const float pitch = offset2D().x;
    // The screen x spacing, whatever the fill.
    const float halfSpace = space2D().x / 2;
    const float a = std::fabs(along);
    int k = 0;
    if (pitch > 0.0f) {
        const double lines = std::floor(std::max(a - halfSpace, 0.0f) / pitch);
        // Capped while still a double, because converting an out-of-range value to int is
        // undefined. Half the int range also leaves room for the increment below.
        k = static_cast<int>(std::min(lines, static_cast<double>(std::numeric_limits<int>::max() / 2)));
    }
    if (a > halfSpace) {
        ++k;
    }
    if (along > 0) {
        k = -k;
    }
    // Pulling an elastic list past its ends moves the content but must not recycle views, so the
    // index stops at the first and last page.
    if (clamp == Clamp::Elastic) {
        k = std::clamp(k, 0, std::max(pagesCount() - 1, 0));
    }
    return k;
}

// Moves the content and recycles views as needed. The order is fixed: Rotate needs the old m_TempK
// for its distance, tempK binds by the rotated order, BindStale catches what tempK left out, and
// the spare step is hidden last.
void ScrollRect2DimensionUIBehaviour::contentPosition(Vector2 value) {
    contentOffset2D(value);
    const int k = WindowIndex(value.x);
    // Called for each new offset, even when the window index stays the same, and before any
    // recycling, so the handler still sees the old pool order.
    if (OnChangePositionAction) {
        OnChangePositionAction();
    }
    if (k == m_TempK) {
        return;
    }
    Rotate(std::abs(k - m_TempK), k > m_TempK);
    tempK(k);
    BindStale();
    DeactivateHiden(value.x);
    if (TransitionCallback) {
        TransitionCallback();
    }
}

void ScrollRect2DimensionUIBehaviour::contentPositionNT(Vector2 screen) {
    contentPosition(fill == Fill::Vertical ? Swap(screen) : screen);
}

// Moves the pool by whole steps and leaves m_TempK alone, so the caller has to update it. For a
// pool of 6 with unit 1, 8 steps become one full turn, which adds 6 to each position, and 2 single
// shifts; a long jump thus costs no more than one pass round the pool.
void ScrollRect2DimensionUIBehaviour::Rotate(int steps, bool forward) {
    const int size = static_cast<int>(m_Elements.size());
    const int unit = (pages ? elementsCountX() : 1) * elementsCountY();
    if (size == 0 || unit == 0 || steps <= 0) {
        return;
    }
    // Whole turns of the pool only renumber it.
    const long long shifts = static_cast<long long>(steps) * unit;
    const long long turns = shifts / size;
    const int rest = static_cast<int>(shifts % size);
    if (turns > 0) {
        const int delta = static_cast<int>(turns * size) * (forward ? 1 : -1);
        for (const auto& e : m_Elements) {
            if (ScrollRect2DimensionElementUIBehaviour* el = e.Get()) {
                el->positionNumber(el->positionNumber() + delta);
                el->UpdatePosition();
            }
        }
    }
    for (int i = 0; i < rest; ++i) {
        Shift(forward);
    }
}

void ScrollRect2DimensionUIBehaviour::BindStale() {
    // See ScrollRectUIBehaviour::BindStale: views brought in by a jump of
    // several lines are bound to their new positions, except the spare line
    // about to be hidden.
    const int s = m_StepElementsCount;
    // Has to choose the same range as DeactivateHiden; otherwise a view would be bound only to be
    // hidden at once, or stay visible with an old number.
    const int hiddenFirst = m_ContentOffset.x > 0 ? 0 : visibleElementsCount() + s;
    const int hiddenLast = hiddenFirst + s;
    for (int i = 0; i < static_cast<int>(m_Elements.size()); ++i) {
        if (i >= hiddenFirst && i < hiddenLast) {
            continue;
        }
        ScrollRect2DimensionElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get();
        if (el != nullptr && el->virtualNumber() != el->positionNumber()) {
            el->virtualNumber(el->positionNumber());
        }
    }
}

void ScrollRect2DimensionUIBehaviour::Replace(bool forward) { Rotate(1, forward); }

// Takes one view from one end to the other and numbers it next to its new neighbour, so positions
// stay consecutive by pool index. With positions 4 to 9, a forward shift turns 4 into 10 at the
// back.
void ScrollRect2DimensionUIBehaviour::Shift(bool forward) {
    // A single view would be its own neighbour, leaving nothing to number it from.
    if (m_Elements.size() < 2) {
        return;
    }
    if (forward) {
        auto element = m_Elements.front();
        const ScrollRect2DimensionElementUIBehaviour* last = m_Elements.back().Get();
        m_Elements.erase(m_Elements.begin());
        // The neighbour pointer refers to the view itself, not to a vector slot, so it outlives
        // the erase. An entry whose view is gone still changes ends, which keeps the pool's length
        // and order.
        if (ScrollRect2DimensionElementUIBehaviour* e = element.Get(); e != nullptr && last != nullptr) {
            e->positionNumber(last->positionNumber() + 1);
            e->UpdatePosition();
        }
        m_Elements.push_back(element);
    } else {
        auto element = m_Elements.back();
        const ScrollRect2DimensionElementUIBehaviour* first = m_Elements.front().Get();
        m_Elements.pop_back();
        if (ScrollRect2DimensionElementUIBehaviour* e = element.Get(); e != nullptr && first != nullptr) {
            e->positionNumber(first->positionNumber() - 1);
            e->UpdatePosition();
        }
        m_Elements.insert(m_Elements.begin(), element);
    }
}

// Hides the spare step that is out of sight: the front one for a positive offset, otherwise the
// one behind the window. Only the sign of the argument counts.
void ScrollRect2DimensionUIBehaviour::DeactivateHiden(float offset) {
    const int s = m_StepElementsCount;
    const int first = offset > 0 ? 0 : visibleElementsCount() + s;
    for (int i = std::max(first, 0); i < first + s && i < static_cast<int>(m_Elements.size()); ++i) {
        if (ScrollRect2DimensionElementUIBehaviour* el = m_Elements[static_cast<std::size_t>(i)].Get()) {
            el->gameObject().SetActive(false);
        }
    }
}

// ---------------------------------------------------------------------------
// Gestures

void ScrollRect2DimensionUIBehaviour::OnPointerDown(const engine::PointerEventData& /*data*/) {}

// Grabs the content: replacing the state stops a running inertia, snap or elastic return. A Move
// is not interruptible, and a refusal here leaves the state unchanged, so the drag events that
// follow are ignored too.
void ScrollRect2DimensionUIBehaviour::OnInitializePotentialDrag(const engine::PointerEventData& /*data*/) {
    if (TutorialManager::m_IsTutorial() || m_State == State::Move || SqrLength(sensitivity) < kTiny ||
        !m_IsInteractable()) {
        return;
    }
    m_State = State::InitDrag;
    isScrolledByDrag = false;
    m_Velocity2D = {};
    // Seeds the velocity measurement, so the first drag frame doesn't include travel from before
    // the touch.
    m_PrevOffset2D = m_ContentOffset;
}

void ScrollRect2DimensionUIBehaviour::OnBeginDrag(const engine::PointerEventData& data) {
    if (m_State != State::InitDrag) {
        return;
    }
    isScrolledByDrag = false;
    m_State = State::Drag;
    dragStartPosition = data.position;
    isDragActionInvoked = false;
}

Vector2 ScrollRect2DimensionUIBehaviour::GetDelta(const engine::PointerEventData& data) const {
    if (fill == Fill::Vertical) {
        // Converts the pointer delta to list axes with the screen y reversed. At sensitivity (1,
        // 1) a delta of (4, 3) becomes (4, -3) in a horizontal list and (-3, 4) in a vertical one.
        return {-sensitivity.y * data.delta.y, sensitivity.x * data.delta.x};
    }
    return {sensitivity.x * data.delta.x, -sensitivity.y * data.delta.y};
}

void ScrollRect2DimensionUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (m_State != State::Drag) {
        return;
    }
    if (DragAction) {
        DragAction(data);
    }
    // Holds back one event of a drag that began on an element, unless isDragActionInvoked is set;
    // DragAction has just run and may have set it. The element flag is cleared either way, so the
    // next event scrolls.
    if (isWaitBeforeDrag && isDragFromElement) {
        isDragFromElement = false;
        if (!isDragActionInvoked) {
            return;
        }
    }
    isDragFromElement = false;
    isScrolledByDrag = true;
    const Vector2 d = GetDelta(data);
    if (SqrLength(d) < kTiny) {
        return;
    }
    Vector2 n = m_ContentOffset + d;
    const Vector2 o = OffsetBounds2D(n);
    switch (clamp) {
        case Clamp::Elastic: {
            const Vector2 view = viewSize2D();
            auto factor = [&](float over, float size) {
                // Resistance grows with the overshoot as a share of the view: 50 past the edge of
                // a 200 view reads the curve at 0.25. Inside the bounds the curve is read at 0, so
                // its starting value scales ordinary dragging as well.
                const float ratio = size > 0.0f ? std::fabs(over) / size : (over != 0.0f ? 1.0f : 0.0f);
                return EvaluateOr(outboundsSensitivityAnimationCurve, ratio, 1.0f);
            };
            n = {m_ContentOffset.x + d.x * factor(o.x, view.x), m_ContentOffset.y + d.y * factor(o.y, view.y)};
            break;
        }
        case Clamp::Default:
            n = n - o;
            break;
        case Clamp::Looped:
            break;
    }
    // Skipping negligible steps also keeps OnChangePositionAction quiet while the content is held
    // against a bound.
    if (SqrLength(n - m_ContentOffset) >= kTiny) {
        contentPosition(n);
    }
}

void ScrollRect2DimensionUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) {
    if (m_State == State::Drag) {
        OnEndBase();
    }
}

void ScrollRect2DimensionUIBehaviour::OnPointerUp(const engine::PointerEventData& /*data*/) {
    // An active drag is released through OnEndDrag instead. A press without a drag gets through,
    // so content that was stopped by the touch can still settle.
    if (m_State == State::Move || m_State == State::Drag || SqrLength(sensitivity) < kTiny || !m_IsInteractable()) {
        return;
    }
    OnEndBase();
}

// Chooses how the content settles: an elastic return comes first, then inertia, then a snap.
// EndAction runs before the choice, and each branch sets m_State, so a state set by that handler
// is replaced.
void ScrollRect2DimensionUIBehaviour::OnEndBase() {
    if (EndAction) {
        EndAction();
    }
    const Vector2 o = OffsetBounds2D(m_ContentOffset);
    if (SqrLength(o) >= kTiny && clamp == Clamp::Elastic) {
        m_MoveTime = elasticityTime;
        // Taking off the overshoot makes the nearest bound the target.
        m_MovePosition2D = m_ContentOffset - o;
        m_State = State::Elastic;
    } else if (inertia != 0.0f) {
        m_State = State::Inertia;
    } else if (snap != Snap::None) {
        m_MovePosition2D = SnapPosition2D();
        m_MoveTime = snapTime;
        m_State = State::Snap;
    } else {
        m_State = State::None;
    }
}

Vector2 ScrollRect2DimensionUIBehaviour::SnapPosition2D() const {
    const Vector2 pitch = offset2D();
    const Vector2 v = m_ContentOffset;
    // Neighbouring multiples of the pitch; an axis without a pitch keeps its offset. At pitch 100,
    // -130 lies between -200 and -100.
    auto lower = [](float a, float p) { return p > 0.0f ? std::floor(a / p) * p : a; };
    auto upper = [](float a, float p) { return p > 0.0f ? std::ceil(a / p) * p : a; };
    const Vector2 lo{lower(v.x, pitch.x), lower(v.y, pitch.y)};
    const Vector2 hi{upper(v.x, pitch.x), upper(v.y, pitch.y)};
    Vector2 target;
    if (snap == Snap::Direction) {
        target = SqrLength(m_Velocity2D) > 0.0f ? hi : lo;
    } else {
        // Both axes go to the same side, judged by total distance, and a tie goes up. At pitch
        // 100, (130, 40) is nearer to (100, 0), at 2500 squared, than to (200, 100), at 8500.
        target = SqrLength(v - hi) > SqrLength(v - lo) ? lo : hi;
    }
    if (clamp != Clamp::Looped) {
        target = target - OffsetBounds2D(target);
    }
    return target;
}

// ---------------------------------------------------------------------------
// Per-frame motion

void ScrollRect2DimensionUIBehaviour::LateUpdate() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // Written as a negation so that NaN is refused along with zero and negative values; the drag
    // case divides by dt.
    if (!(dt > 0.0f)) {
        return;
    }
    switch (m_State) {
        case State::Drag: {
            const Vector2 measured = (m_ContentOffset - m_PrevOffset2D) * (1.0f / dt);
            // Blends towards the measured speed rather than taking it outright, so one uneven
            // frame doesn't decide the throw at release.
            m_Velocity2D = {Mathf::Lerp(m_Velocity2D.x, measured.x, kDragVelocityLerp * dt),
                            Mathf::Lerp(m_Velocity2D.y, measured.y, kDragVelocityLerp * dt)};
            m_PrevOffset2D = m_ContentOffset;
            break;
        }
        case State::Inertia: {
            // Inertia is the share of speed kept per second, whatever the frame rate: 0.1 leaves a
            // tenth after one second. Negative settings count as 0.
            const float decay = std::pow(std::max(inertia, 0.0f), dt);
            m_Velocity2D = m_Velocity2D * decay;
            Vector2 n = m_ContentOffset + m_Velocity2D * dt;
            if (clamp != Clamp::Looped) {
                n = n - OffsetBounds2D(n);
            }
            contentPosition(n);
            // Both thresholds are compared with the squared speed, so a snapVelocity of 400 starts
            // the snap below 20 units per second.
            if (snap != Snap::None) {
                // As the one-way list: with no snap speed set it snaps once
                // it has all but stopped (the stop's own bound, 1).
                if (SqrLength(m_Velocity2D) < std::max(snapVelocity, 1.0f)) {
                    m_MovePosition2D = SnapPosition2D();
                    m_MoveTime = snapTime;
                    m_State = State::Snap;
                }
            } else if (SqrLength(m_Velocity2D) < 1.0f) {
                m_State = State::None;
                m_Velocity2D = {};
            }
            break;
        }
        case State::Elastic:
        case State::Snap:
        // The three states share one motion and differ only in the target and time set beforehand.
        // SmoothDamp updates m_Velocity2D as it goes, so the speed left from a throw carries into
        // the snap or return without a jolt.
        case State::Move: {
            const float inf = std::numeric_limits<float>::infinity();
            const Vector2 n{
                Mathf::SmoothDamp(m_ContentOffset.x, m_MovePosition2D.x, m_Velocity2D.x, m_MoveTime, inf, dt),
                Mathf::SmoothDamp(m_ContentOffset.y, m_MovePosition2D.y, m_Velocity2D.y, m_MoveTime, inf, dt)};
            contentPosition(n);
            // Motion ends within one unit of the target, so the final offset may not equal it
            // exactly.
            if (SqrLength(m_ContentOffset - m_MovePosition2D) < precision() * precision()) {
                m_State = State::None;
                m_Velocity2D = {};
            }
            break;
        }
        case State::None:
        case State::InitDrag:
            break;
    }
}

// Brings a running transition to its end, so m_TransitionRunning doesn't stay set and turn away
// later Move calls.
void ScrollRect2DimensionUIBehaviour::OnDisable() { MoveFinish(); }

// ---------------------------------------------------------------------------
// Moves

void ScrollRect2DimensionUIBehaviour::MoveToElement(int value, bool instant, bool ignoreMoveState) {
    const int along = elementsCountX();
    if (elementsCountY() >= 2 && along > 0) {
        value /= along;
    }
    const Vector2 pitch = offset2D();
    auto axis = [&](float start, float p) {
        float t = start - p * static_cast<float>(value);
        if (start > 0.0f && correctBySize && p > 0.0f) {
            // Drops the part of the start that isn't a whole pitch. With start 250, pitch 100 and
            // value 3, -50 becomes -100, a multiple of the pitch.
            t -= std::fmod(start, p);
        }
        return t;
    };
    Vector2 target{axis(start2D.x, pitch.x), axis(start2D.y, pitch.y)};
    if (clamp != Clamp::Looped) {
        target = target - OffsetBounds2D(target);
    }
    m_MovePosition2D = target;
    m_MoveTime = instant ? kInstantMoveTime : moveTime;
    // The Snap state glides in the same way but leaves isMoving() false and lets a touch take
    // over, which Move refuses.
    m_State = ignoreMoveState ? State::Snap : State::Move;
}

void ScrollRect2DimensionUIBehaviour::InstantSetItemPosition(int value) {
    // Sets the offset directly, with no clamping to the bounds and no recycling of views.
    contentOffset2D(start2D - offset2D() * static_cast<float>(value));
}

void ScrollRect2DimensionUIBehaviour::Move(int k) {
    if (m_TransitionRunning) {
        return;
    }
    // Set before anything else runs, because the transition's callbacks could call Move again.
    m_TransitionRunning = true;
    // An inactive list can't play the slide, so it takes the end state at once, callbacks
    // included.
    if (IsDestroyed() || !gameObject().activeInHierarchy()) {
        BeginTransition(k);
        FinishTransition();
        return;
    }
    engine::RoutineHandle handle = StartRoutine(Transition(k));
    // The routine may already have finished inside StartRoutine, for example with a time of 0.
    // Storing the handle then would leave a finished routine on record.
    if (m_TransitionRunning) {
        TransitionCoroutine = handle;
    }
}

// Puts the pool in its final order before the slide starts, so the views coming in are bound when
// they appear. A k of 0 counts as forward.
Vector2 ScrollRect2DimensionUIBehaviour::BeginTransition(int k) {
    m_TransitionDir = k >= 0 ? 1 : -1;
    Rotate(std::abs(k), m_TransitionDir > 0);
    tempK(m_TempK + k);
    // Needs the new bindings, since the page number comes from the first window view.
    UpdateButtons();
    const Vector2 from = m_ContentOffset;
    m_End2D = from - offset2D() * (static_cast<float>(step()) * static_cast<float>(k));
    if (TransitionAction) {
        TransitionAction();
    }
    return from;
}

engine::Routine ScrollRect2DimensionUIBehaviour::Transition(int k) {
    const Vector2 from = BeginTransition(k);
    double t = 0;
    for (;;) {
        const double dt = engine::Time::deltaTime();
        // Progress runs from 0 to 1: with a time of 0.5, a 0.1 s frame adds 0.2. A time of 0 or
        // less ends on the first pass, before any wait.
        t = time > 0.0f ? std::min(t + std::max(dt, 0.0) / time, 1.0) : 1.0;
        const float eased = EvaluateOr(easying, static_cast<float>(t), static_cast<float>(t));
        // Places without recycling, as the pool was rotated beforehand; contentPosition would
        // rotate it again. The unclamped blend lets an easing curve overshoot the end.
        contentOffset2D({Mathf::LerpUnclamped(from.x, m_End2D.x, eased), Mathf::LerpUnclamped(from.y, m_End2D.y, eased)});
        if (t >= 1.0) {
            break;
        }
        co_await engine::NextFrame();
    }
    FinishTransition();
}

void ScrollRect2DimensionUIBehaviour::FinishTransition() {
    // Lands exactly on the end offset, even if the easing curve doesn't finish at 1.
    contentOffset2D(m_End2D);
    TransitionCoroutine = {};
    // Cleared before TransitionCallback, so the handler can start another Move.
    m_TransitionRunning = false;
    // The direction stands in for an offset: after a forward move the views that left are in the
    // front spare step, which a positive value selects.
    DeactivateHiden(static_cast<float>(m_TransitionDir));
    if (TransitionCallback) {
        TransitionCallback();
    }
}

// Leaves the content where it stands and calls no callback, unlike MoveFinish, which jumps to the
// end and reports it.
void ScrollRect2DimensionUIBehaviour::StopTransition() {
    if (!m_TransitionRunning) {
        return;
    }
    if (TransitionCoroutine.IsValid()) {
        StopRoutine(TransitionCoroutine);
    }
    TransitionCoroutine = {};
    m_TransitionRunning = false;
}

void ScrollRect2DimensionUIBehaviour::MoveFinish() {
    if (!m_TransitionRunning) {
        return;
    }
    if (TransitionCoroutine.IsValid()) {
        StopRoutine(TransitionCoroutine);
    }
    FinishTransition();
}

void ScrollRect2DimensionUIBehaviour::MoveToPage(int page) {
    const int current = pageNumber();
    if (page != current) {
        // Pages count from 1, and only the difference matters: from page 2 to 5 is Move(3). The
        // target isn't limited to pagesCount, so callers must pass a page that exists.
        Move(page - current);
    }
}
