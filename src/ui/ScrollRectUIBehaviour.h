#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialLayoutUIEntity.h"
#include "src/ui/LayoutUIEntity.h"

class RadialBackgroundUIBehaviour;
class ScrollRectElementUIBehaviour;

// A list of any number of items shown through a small fixed pool of element
// views: the pool holds one line (or page) before the visible window, the
// window, and one line (or page) after it, and views are re-bound to new item
// indexes as the content scrolls past line boundaries. Lines run along one
// axis (horizontal or vertical fill) or an arc (radial fill).
//
// Use: Initialize once (ReInitialize after a size change), then write
// realElementsCount; the element class fills each shown view from its
// realNumber. The content offset is 0 at the start and negative towards
// later items (degrees for a radial list).
//
// Motion: presses, drags, inertia, the elastic return, snapping, moves and
// page transitions all move the content through the position setter
// contentPositionX, except transitions and instant placements, which write
// the offset directly after advancing the pool themselves. The per-frame
// step runs in LateUpdate, after every Update and the frame's routines.
class ScrollRectUIBehaviour : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IInitializePotentialDragHandler,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler,
                              public engine::IPointerUpHandler,
                              public engine::IScrollHandler {
public:
    enum class Fill { Horizontal = 0, Vertical = 1, Radial = 2 };
    enum class Clamp { Default = 0, Elastic = 1, Looped = 2 };
    enum class Snap { None = 0, Distance = 1, Direction = 2 };
    enum class State { None = 0, InitDrag = 1, Drag = 2, Elastic = 3, Inertia = 4, Snap = 5, Move = 6 };

    static constexpr float ANGLE_PRECISION = 0.1f;
    static constexpr float LENGTH_PRECISION = 1.0f;

    // Builds one element view under `parent` and returns its root; the
    // view carries a ScrollRectElementUIBehaviour (on the root or below) and
    // a rectangle transform whose size is the element size. A function
    // rather than a copied object: a copy of an object tree carries neither
    // the authored values of most controls nor an element's references to
    // its own parts (its texts, its state graphic) over to the copy.
    using ElementTemplate = std::function<engine::GameObject*(engine::GameObject& parent)>;

    ScrollRectUIBehaviour();

    // Settings, as a window sets them.
    Fill fill = Fill::Horizontal;
    engine::Vector2Int elementsCount{1, 1};
    ElementTemplate elementPrefab;
    engine::Ref<engine::RectTransform> contentRectTransform;
    engine::Ref<engine::RectTransform> scrollRectTransform;
    bool pages = false;
    bool verticalOrder = false;
    float start = 0;
    float offStart = 0;
    float offEnd = 0;
    int visibleDec = 0;
    bool correctBySize = false;
    Clamp clamp = Clamp::Default;
    Snap snap = Snap::None;
    engine::Vector2 sensitivity{};
    engine::AnimationCurve outboundsSensitivityAnimationCurve;
    float inertia = 0;
    float elasticityTime = 0;
    float snapVelocity = 0;
    float snapTime = 0;
    float moveTime = 0;
    float time = 0;
    engine::AnimationCurve easying;
    bool rotated = false;
    float maxAngle = 150;
    engine::Ref<RadialBackgroundUIBehaviour> radialBackgroundUI;
    engine::Ref<engine::RawImage> scrollBackground;
    engine::Ref<engine::Button> backwardButton;
    engine::Ref<engine::Button> forwardButton;
    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    bool noResetElements = false;
    bool dontScrollToStartOnReset = false;
    bool dontScrollToEndOnReset = false;
    bool canDragInTutorial = false;
    bool isWaitBeforeDrag = false;
    float StartRemoveIndexAnimationTime = 0.3f;

    // Drag bookkeeping shared with element classes.
    bool isScrolledByDrag = false;
    bool isDragFromElement = false;
    bool isDragActionInvoked = false;
    engine::Vector2 dragStartPosition{};

    // Callbacks a window may set; each runs only when set.
    std::function<void(const engine::PointerEventData&)> OnPointerDownAction;
    std::function<void(const engine::PointerEventData&)> DragAction;
    std::function<void()> EndAction;
    std::function<void()> OnChangePositionAction;
    std::function<void()> TransitionAction;
    std::function<void()> TransitionCallback;
    std::function<bool()> IsInteractableCheckMethod;

    // Lifecycle and count.
    void Initialize();
    void ReInitialize();
    void InitializeElements();
    int realElementsCount() const { return m_RealElementsCount; }
    // Stops all motion and rebinds the pool for the new count (negative
    // counts are taken as 0), then runs the end-of-gesture step.
    void realElementsCount(int value);
    void ResetElements();
    void RefreshAll();
    void RefreshVisible();
    int GetRealNumber(int virtualNumber) const;
    int loopElementsCount() const;
    int tempK() const { return m_TempK; }
    // Binds the window for window index `value`.
    void tempK(int value);
    bool isInited() const { return m_IsInited; }

    // Position and placement.
    float contentOffsetX() const { return m_ContentOffsetX; }
    // Places every element for the offset; no rebinding.
    void contentOffsetX(float value);
    // The position setter: places and recycles the pool by whole lines.
    void contentPositionX(float value);
    void Replace(bool forward);
    void Shift(bool forward);
    void DeactivateHiden(float offset);
    engine::Vector2 GetAnchoredPosition(int positionNumber) const;
    float GetAngle(int positionNumber) const;
    engine::Vector2 GetAnchoredPosition(float angle) const;
    engine::Vector2 GetElementSize() const;

    // Axes, geometry, pages and buttons.
    int elementsCountX() const;
    int elementsCountY() const;
    int step() const;
    int visibleElementsCount() const;
    float precision() const { return fill == Fill::Radial ? ANGLE_PRECISION : LENGTH_PRECISION; }
    float offsetX() const;
    float spaceX() const;
    float viewSizeX() const;
    float offStartX() const;
    float offEndX() const;
    float boundsMinX() const;
    float boundsMaxX() const;
    float OffsetBoundsX(float x) const;
    bool canNavigate() const;
    int stepsMax() const;
    int loopPagesCount() const;
    int pagesCount() const;
    // 1 when the pool holds no window element to read.
    int pageNumber() const;
    int GetPageNumber(int index) const;
    // Null when the pool holds no window element.
    ScrollRectElementUIBehaviour* firstElementOnPage() const;
    void UpdateButtons();
    // Null for an index outside the pool.
    ScrollRectElementUIBehaviour* GetElement(int index) const;
    ScrollRectElementUIBehaviour* GetElementByRealNumber(int index) const;
    int GetElementIndex(const ScrollRectElementUIBehaviour* element) const;
    int poolSize() const { return static_cast<int>(m_Elements.size()); }

    State state() const { return m_State; }
    bool isIdle() const { return m_State == State::None; }
    bool isMoving() const { return m_State == State::Move; }
    bool isIdleAndNotDrag() const { return m_State == State::None || m_State == State::InitDrag; }
    bool isInTransition() const { return m_TransitionRunning; }
    bool m_IsInteractable() const { return !IsInteractableCheckMethod || IsInteractableCheckMethod(); }
    float velocity() const { return m_Velocity; }

    // Gestures.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    // A wheel's notch moves a line (a row of a vertical list, a column of a
    // horizontal one), towards the start for a turn away from the user,
    // never past the ends; a radial or paged list, or one the finger holds,
    // is left alone.
    void OnScroll(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnEndBase();
    float GetDeltaX(const engine::PointerEventData& data) const;
    float SnapPositionX() const;

    // Programmatic moves.
    void MoveToElement(int value, bool instant = false, bool ignoreMoveState = false, bool isCenter = false,
                       bool inOneFrame = false, float marginCount = 0);
    void MoveToPosition(float pos, bool instant = false, bool ignoreMoveState = false, bool isCenter = false,
                        bool inOneFrame = false);
    void InstantSetItemPosition(int value);
    void Move(int k);
    void MoveToPage(int page);
    void MoveFinish();
    void FinishTransition();
    void SetRemovedIndex(int index);
    int removedIndex() const { return m_RemovedIndex; }
    float removedIndexAnimateProgress() const { return m_RemovedIndexAnimateProgress; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Measure(engine::Vector2& view, engine::Vector2& element) const;
    void BuildPool();
    void HookButtons();
    void StopTransition();
    int WindowIndex(float offset) const;
    void Rotate(int steps, bool forward);
    void BindStale();
    void SmoothTowardsTarget(float dt);
    // A move target put on the selection point's grid (radial start, whole
    // pitches).
    float AlignToSelection(float d) const;
    void MoveTowards(float d, bool instant, bool ignoreMoveState, bool isCenter, bool inOneFrame);
    // Advances the pool and the buttons for a turn of k steps; returns the
    // offset the turn starts from.
    float BeginTransition(int k);
    engine::Routine Transition(int k);

    std::vector<engine::Ref<ScrollRectElementUIBehaviour>> m_Elements;
    std::vector<engine::Ref<engine::GameObject>> m_ElementObjects;
    int m_RealElementsCount = 0;
    int m_StepElementsCount = 1;
    int m_TempK = 0;
    float m_ContentOffsetX = 0;
    std::optional<LayoutUIEntity> m_LayoutUIEntity;
    std::optional<RadialLayoutUIEntity> m_RadialLayoutUIEntity;
    State m_State = State::None;
    float m_Velocity = 0;
    float m_PrevOffsetX = 0;
    float m_MovePosition = 0;
    float m_MoveTime = 0;
    float m_End = 0;
    int m_TransitionDir = 1;
    int m_RemovedIndex = -1;
    float m_RemovedIndexAnimateProgress = 0;
    double StartRemoveIndexTime = 0;
    engine::RoutineHandle TransitionCoroutine;
    bool m_TransitionRunning = false;
    bool m_IsInited = false;
    bool m_ButtonsHooked = false;
    engine::Subscription m_BackwardClick;
    engine::Subscription m_ForwardClick;
};
