/*
 * Carries an item widget and its group from press to drop. OnBeginDrag puts the group's elements
 * into Drag or Auto, OnDrag gives each a target point, and OnEndDrag chooses between a drop and a
 * glide home. These methods mainly set m_MovePosition and m_State; LateUpdate eases each element
 * towards its own target and lets EndMove snap it there. The dragged element writes straight into
 * the others' fields, so Initialize must have set its group and number before a drag has any
 * effect.
 */
#include "src/farm/objects/DragDropElementUIBehaviour.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "src/services/AudioManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Closer than this to its target the element stands there.
constexpr float kArriveDistance = 1.0f;

float Length(engine::Vector2 v) { return std::hypot(v.x, v.y); }

engine::Vector2 Normalized(engine::Vector2 v) {
    const float length = Length(v);
    // A movement too small to have a direction trails nothing behind it.
    return length > 1e-5f ? v * (1.0f / length) : engine::Vector2{};
}

}  // namespace

void DragDropElementUIBehaviour::Initialize(int number, std::span<DragDropElementUIBehaviour* const> array) {
    // A second call replaces the group instead of adding to it. This element has to be in its own
    // group: OnBeginDrag finds it there by number, and only so does it enter Drag.
    m_Array.clear();
    if (array.empty()) {
        m_Array.emplace_back(this);
    } else {
        for (DragDropElementUIBehaviour* element : array) {
            m_Array.emplace_back(element);
        }
    }
    m_Number = number;
    m_Animation = gameObject().GetComponentInChildren<engine::Animation>(true);
}

engine::Vector2 DragDropElementUIBehaviour::position2D() const {
    const engine::Vector3 p = engine::Transform::Of(gameObject())->position();
    return {p.x, p.y};
}

void DragDropElementUIBehaviour::SetPosition2D(engine::Vector2 point) {
    engine::Transform::Of(gameObject())->SetPosition(engine::Vector3{point.x, point.y, 0.0f});
}

engine::Vector2 DragDropElementUIBehaviour::HomePoint() const {
    engine::Transform& t = *engine::Transform::Of(gameObject());
    const engine::Vector3 world = t.position();
    const engine::Vector3 local = t.localPosition();
    return {world.x - local.x, world.y - local.y};
}

void DragDropElementUIBehaviour::TryReset() {
    if (isIdle()) {
        return;
    }
    m_MovePosition = m_DefaultPosition;
    // Cleared here because EndMove only ends Move; an element in Drag or Auto would otherwise keep
    // its state and go on being steered.
    m_State = State::None;
    EndMove();
}

void DragDropElementUIBehaviour::ResetDefaultPosition(bool resetMove) {
    // Measured from the slot with the element at its anchor, as the layout
    // placed it, not wherever a glide left it.
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    const engine::Vector2 anchored = rect->anchoredPosition();
    rect->SetAnchoredPosition(engine::Vector2{});
    m_DefaultPosition = HomePoint();
    rect->SetAnchoredPosition(anchored);
    if (resetMove || isIdle()) {
        m_MovePosition = m_DefaultPosition;
        EndMove();
    }
}

// LateUpdate also calls this for an element that has caught up with its target during a drag, so
// Drag and Auto survive it and just Move turns into None.
void DragDropElementUIBehaviour::EndMove() {
    SetPosition2D(m_MovePosition);
    m_Velocity = engine::Vector2{};
    if (m_State == State::Move) {
        m_State = State::None;
    }
}

void DragDropElementUIBehaviour::AnimationPlay() {
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->Play();
    }
}

void DragDropElementUIBehaviour::AnimationReset() {
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->SetTime(0.0f);
        animation->Sample();
        animation->Stop();
    }
}

void DragDropElementUIBehaviour::StopHint() {
    hintDelayActive = false;
    hintDelayTimer = 0.0f;
}

void DragDropElementUIBehaviour::HideItemHint() {
    UIManager* ui = UIManager::Singleton();
    if (HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr) {
        hint->Deactivate();
    }
}

float DragDropElementUIBehaviour::CanvasScaleFactor(const engine::GameObject& near) {
    UIManager* ui = UIManager::Singleton();
    if (engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr) {
        return canvas->scaleFactor();
    }
    // An element outside the farm's interface (a test's canvas, the
    // adventure's) spaces by its own canvas.
    const engine::Canvas* own = engine::Canvas::Of(near);
    return own != nullptr ? own->scaleFactor() : 1.0f;
}

void DragDropElementUIBehaviour::OnPointerDown(const engine::PointerEventData& /*data*/) {
    hintDelayActive = true;
    // Reads 0 once this frame's time has been added after the frame.
    hintDelayTimer = -static_cast<float>(engine::Time::deltaTime());
    if (AudioManager* audio = AudioManager::Singleton(); audio != nullptr && audio->isInitialized()) {
        audio->Play("drag_ingredients");
    }
    AnimationPlay();
}

void DragDropElementUIBehaviour::OnPointerUp(const engine::PointerEventData& /*data*/) {
    HideItemHint();
    StopHint();
    AnimationReset();
}

void DragDropElementUIBehaviour::OnBeginDrag(const engine::PointerEventData& /*data*/) {
    // An element still gliding or trailing can't be picked up, and the check method isn't even
    // asked then.
    if (!isIdle() || (IsInteractableCheckMethod && !IsInteractableCheckMethod())) {
        return;
    }
    StopHint();
    HideItemHint();
    AnimationReset();
    m_MovePosition = position2D();
    m_CanDrop = false;
    m_ActiveCount = 0;
    isLastDrop = false;
    for (const engine::Ref<DragDropElementUIBehaviour>& ref : m_Array) {
        DragDropElementUIBehaviour* element = ref.Get();
        if (element == nullptr) {
            continue;
        }
        if (element->gameObject().activeInHierarchy()) {
            ++m_ActiveCount;
        }
        // The home point is taken before the drag moves anything, since OnEndDrag sends the
        // element back to it. Numbers tell the dragged element from the rest, so they have to be
        // distinct within the group.
        element->m_DefaultPosition = element->HomePoint();
        element->m_State = element->m_Number == m_Number ? State::Drag : State::Auto;
    }
    if (BeginCallback) {
        BeginCallback(*this);
    }
}

void DragDropElementUIBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (m_State != State::Drag) {
        return;
    }
    m_MovePosition = m_MovePosition + data.delta;
    const engine::RectTransform* area = dropArea.Get();
    m_CanDrop = area != nullptr && engine::RectTransformUtility::RectangleContainsScreenPoint(*area, m_MovePosition);
    // The group lines up behind the finger: those after this element first,
    // then those before it from the nearest, so with five elements and the
    // third dragged the fourth, fifth, second and first follow in turn.
    const engine::Vector2 direction = Normalized(data.delta);
    // An offset of 60 at a scale of 1.5 makes a step of 90 pixels; an element with k of 2 then
    // aims 180 pixels behind the dragged one's target, against the direction of movement.
    const float step = offset * CanvasScaleFactor(gameObject());
    for (const engine::Ref<DragDropElementUIBehaviour>& ref : m_Array) {
        DragDropElementUIBehaviour* element = ref.Get();
        if (element == nullptr || element == this) {
            continue;
        }
        const int c = element->m_Number;
        const int n = m_Number;
        int k = 0;
        if (c > n) {
            k = c - n;
        } else if (c < n) {
            // With m_ActiveCount 5 and number 2 dragged, numbers 3 and 4 get k of 1 and 2, then
            // numbers 1 and 0 get 3 and 4. The line has no gaps while the active elements are
            // numbered from 0 without a break.
            k = m_ActiveCount - 1 - c;
        }
        element->m_MovePosition = m_MovePosition - direction * (step * static_cast<float>(k));
    }
    if (DragCallback) {
        DragCallback(*this);
    }
}

void DragDropElementUIBehaviour::OnEndDrag(const engine::PointerEventData& /*data*/) {
    if (m_State != State::Drag) {
        return;
    }
    // Asked while the state is still Drag, so the check method sees isDraging as true. Without one
    // the answer of the last OnDrag counts, and a drag that never moved is no drop.
    const bool dropped = EndActionCheckMethod ? EndActionCheckMethod(*this) : m_CanDrop;
    for (const engine::Ref<DragDropElementUIBehaviour>& ref : m_Array) {
        if (DragDropElementUIBehaviour* element = ref.Get()) {
            element->m_MovePosition = element->m_DefaultPosition;
            element->m_State = State::Move;
        }
    }
    if (!dropped) {
        return;
    }
    isLastDrop = true;
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    for (const engine::Ref<DragDropElementUIBehaviour>& ref : m_Array) {
        DragDropElementUIBehaviour* element = ref.Get();
        if (element == nullptr) {
            continue;
        }
        ItemProgressElementUIBehaviour* widget = element->itemProgressElementUIBehaviour.Get();
        // The dragged element's moveArea switches the flight on for the whole group; with none set
        // no icon flies, even from an element with an area of its own.
        if (moveArea && hud != nullptr && widget != nullptr && widget->item()) {
            // Each icon lands on its own element's area when it has one.
            engine::RectTransform* target = element->moveArea ? element->moveArea.Get() : moveArea.Get();
            engine::Image* image = widget->itemImage.Get();
            // Begun before EndMove, while the element still stands where it was let go. Just
            // number 0 is given MoveCallback, the dragged element's own, so a group of five
            // doesn't hand it over five times; if number 0 has no item to fly, it isn't handed
            // over at all.
            hud->InstateMovingBase(widget->item()->name_id, image != nullptr ? &image->rectTransform() : nullptr,
                                   target, true, false, true,
                                   element->m_Number == 0 ? MoveCallback : std::function<void()>{},
                                   engine::Vector2{1.0f, 1.0f}, true, flyTime);
        }
        element->EndMove();
    }
}

void DragDropElementUIBehaviour::LateUpdate() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (hintDelayActive) {
        hintDelayTimer += dt;
        // Stopping first makes it one hint per press. While there is no handler the timer runs on,
        // so one added during a long press is called in the next LateUpdate.
        if (hintDelayTimer >= hintDelayTime && OnHintShow.HandlerCount() > 0) {
            StopHint();
            OnHintShow.Emit();
        }
    }
    if (m_State == State::None) {
        return;
    }
    engine::Vector2 at = position2D();
    constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    at.x = engine::Mathf::SmoothDamp(at.x, m_MovePosition.x, m_Velocity.x, time, kNoLimit, dt);
    at.y = engine::Mathf::SmoothDamp(at.y, m_MovePosition.y, m_Velocity.y, time, kNoLimit, dt);
    SetPosition2D(at);
    // The easing creeps ever closer to its target, so without this threshold a glide could linger
    // and keep the element from being idle, and so from being dragged again.
    if (Length(m_MovePosition - at) < kArriveDistance) {
        EndMove();
    }
}
