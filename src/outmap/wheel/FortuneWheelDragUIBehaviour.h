#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
class RectTransform;
}

// The drag on the fortune wheel: the wheel turns under the finger, and the
// release hands the drag's average turning speed to the window (positive:
// clockwise). A drag starts only while the window allows it (`canDrag`) and
// ends in a spin however short it was. The arithmetic is FortuneWheelMath's.
class FortuneWheelDragUIBehaviour : public engine::Component,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerUpHandler,
                                    public engine::IBeginDragHandler,
                                    public engine::IDragHandler,
                                    public engine::IEndDragHandler {
public:
    enum class State { None = 0, Drag = 1, Move = 2, Auto = 3 };

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Vector2 m_CenterPosition{};
    bool canDrag = false;
    std::function<void(float)> RotationCallback;
    engine::Vector2 m_StartFingerPosition{};
    engine::Vector3 m_StartRotation{};
    float startAngle = 0.0f;
    double startRotationTime = 0.0;
    engine::Vector2 m_LastFingerPosition{};
    engine::Vector3 m_LastRotation{};
    float prevLastAngle = 0.0f;
    float lastAngle = 0.0f;
    float lastFingerAngle = 0.0f;
    double prevLastRotationTime = 0.0;
    double lastRotationTime = 0.0;
    float cumulateAngle = 0.0f;
    float cumulateVelocity = 0.0f;
    float lastVelocity = 0.0f;
    double lastDeltaTime = 0.0;
    State m_State = State::None;
};
