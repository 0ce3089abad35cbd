#pragma once

#include <functional>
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
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/LayoutUIEntity.h"

class ScrollRect2DimensionElementUIBehaviour;

// The recycling list for content that scrolls on both axes: the pool is
// recycled along the fill axis exactly as ScrollRectUIBehaviour does, and
// the content also moves freely across it within bounds. Two-dimensional
// quantities are in list axes (x along the fill axis, y across it): the
// screen axes for a horizontal list, swapped for a vertical one.
//
// No radial fill, page strip, removal slide-in, centring or margin for
// moves, and no pointer-down callback.
class ScrollRect2DimensionUIBehaviour : public engine::Component,
                                        public engine::IPointerDownHandler,
                                        public engine::IInitializePotentialDragHandler,
                                        public engine::IBeginDragHandler,
                                        public engine::IDragHandler,
                                        public engine::IEndDragHandler,
                                        public engine::IPointerUpHandler {
public:
    enum class Fill { Horizontal = 0, Vertical = 1 };
    enum class Clamp { Default = 0, Elastic = 1, Looped = 2 };
    enum class Snap { None = 0, Distance = 1, Direction = 2 };
    enum class State { None = 0, InitDrag = 1, Drag = 2, Elastic = 3, Inertia = 4, Snap = 5, Move = 6 };

    static constexpr float ANGLE_PRECISION = 0.1f;
    static constexpr float LENGTH_PRECISION = 1.0f;

    // Builds one element view under `parent` and returns its root; the view
    // carries a ScrollRect2DimensionElementUIBehaviour and a rectangle
    // transform whose size is the element size.
    using ElementTemplate = std::function<engine::GameObject*(engine::GameObject& parent)>;

    // Settings.
    Fill fill = Fill::Horizontal;
    engine::Vector2Int elementsCount{1, 1};
    ElementTemplate elementPrefab;
    engine::Ref<engine::RectTransform> contentRectTransform;
    bool pages = false;
    bool verticalOrder = false;
    engine::Vector2 start2D{};
    engine::Vector2 offStart2D{};
    engine::Vector2 offEnd2D{};
    int visibleDec = 0;
    int visibleDecY = 0;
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
    engine::Ref<engine::RawImage> scrollBackground;
    engine::Ref<engine::Button> backwardButton;
    engine::Ref<engine::Button> forwardButton;
    bool noResetElements = false;
    bool dontScrollToStartOnReset = false;
    // The end offset's room across the fill axis holds even while every item
    // fits along it: a track a few lanes tall still scrolls its length.
    bool crossAxisAlwaysScrolls = false;
    bool isWaitBeforeDrag = false;

    bool isScrolledByDrag = false;
    bool isDragFromElement = false;
    bool isDragActionInvoked = false;
    engine::Vector2 dragStartPosition{};

    std::function<void(const engine::PointerEventData&)> DragAction;
    std::function<void()> EndAction;
    std::function<void()> OnChangePositionAction;
    std::function<void()> TransitionAction;
    std::function<void()> TransitionCallback;
    std::function<bool()> IsInteractableCheckMethod;

    // Lifecycle and count. A second Initialize replaces the pool.
    void Initialize();
    void InitializeElements();
    int realElementsCount() const { return m_RealElementsCount; }
    void realElementsCount(int value);
    void ResetElements();
    void RefreshAll();
    void RefreshVisible();
    int GetRealNumber(int virtualNumber) const;
    int loopElementsCount() const;
    int tempK() const { return m_TempK; }
    void tempK(int value);

    // Position and placement, list axes unless named otherwise.
    engine::Vector2 contentOffset2D() const { return m_ContentOffset; }
    void contentOffset2D(engine::Vector2 value);
    // The same offset in screen axes.
    engine::Vector2 contentOffset2DNT() const { return m_ContentOffsetT; }
    void contentPosition(engine::Vector2 value);
    void contentPositionNT(engine::Vector2 screen);
    void Replace(bool forward);
    void Shift(bool forward);
    void DeactivateHiden(float offset);
    engine::Vector2 GetAnchoredPosition(int positionNumber) const;

    // Geometry, pages and buttons.
    int elementsCountX() const;
    int elementsCountY() const;
    int step() const { return pages ? elementsCountX() : 1; }
    int visibleElementsCount() const;
    float precision() const { return LENGTH_PRECISION; }
    engine::Vector2 offset2D() const;
    engine::Vector2 space2D() const;
    engine::Vector2 viewSize2D() const;
    engine::Vector2 boundsMin2D() const;
    engine::Vector2 boundsMax2D() const;
    engine::Vector2 OffsetBounds2D(engine::Vector2 v) const;
    bool canNavigate() const;
    bool canNavigateX() const;
    int stepsMax() const;
    int loopPagesCount() const;
    int pagesCount() const;
    int pageNumber() const;
    int GetPageNumber(int index) const;
    ScrollRect2DimensionElementUIBehaviour* firstElementOnPage() const;
    void UpdateButtons();
    ScrollRect2DimensionElementUIBehaviour* GetElement(int index) const;
    ScrollRect2DimensionElementUIBehaviour* GetElementByRealNumber(int index) const;
    int GetElementIndex(const ScrollRect2DimensionElementUIBehaviour* element) const;
    int poolSize() const { return static_cast<int>(m_Elements.size()); }

    State state() const { return m_State; }
    bool isIdle() const { return m_State == State::None; }
    bool isMoving() const { return m_State == State::Move; }
    bool isInTransition() const { return m_TransitionRunning; }
    bool m_IsInteractable() const { return !IsInteractableCheckMethod || IsInteractableCheckMethod(); }
    engine::Vector2 velocity() const { return m_Velocity2D; }

    // Gestures.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnEndBase();
    engine::Vector2 GetDelta(const engine::PointerEventData& data) const;
    engine::Vector2 SnapPosition2D() const;

    // Moves.
    void MoveToElement(int value, bool instant = false, bool ignoreMoveState = false);
    void InstantSetItemPosition(int value);
    void Move(int k);
    void MoveToPage(int page);
    void MoveFinish();
    void FinishTransition();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void BuildPool();
    void HookButtons();
    void StopTransition();
    int WindowIndex(float along) const;
    void Rotate(int steps, bool forward);
    void BindStale();
    engine::Vector2 BeginTransition(int k);
    engine::Routine Transition(int k);

    std::vector<engine::Ref<ScrollRect2DimensionElementUIBehaviour>> m_Elements;
    std::vector<engine::Ref<engine::GameObject>> m_ElementObjects;
    int m_RealElementsCount = 0;
    int m_StepElementsCount = 1;
    int m_TempK = 0;
    engine::Vector2 m_ContentOffset{};
    engine::Vector2 m_ContentOffsetT{};
    std::optional<LayoutUIEntity> m_LayoutUIEntity;
    State m_State = State::None;
    engine::Vector2 m_Velocity2D{};
    engine::Vector2 m_PrevOffset2D{};
    engine::Vector2 m_MovePosition2D{};
    engine::Vector2 m_End2D{};
    float m_MoveTime = 0;
    int m_TransitionDir = 1;
    engine::RoutineHandle TransitionCoroutine;
    bool m_TransitionRunning = false;
    bool m_ButtonsHooked = false;
    engine::Subscription m_BackwardClick;
    engine::Subscription m_ForwardClick;
};
