#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Animation.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"

class FillUIBehaviour;

// A number that moves towards a new value over a short time instead of
// jumping, optionally with a bar (a slider, else a FillUIBehaviour) and a
// value-over-maximum text. The transition runs on the scene's routine host,
// so a counter keeps counting while its own object is switched off.
class CountUIBehaviour : public engine::Component {
public:
    // Editor fields.
    engine::Ref<engine::RectTransform> selfRectTransform;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::RectTransform> targetRectTransform;
    engine::Ref<FillUIBehaviour> fill;
    engine::Ref<engine::Slider> slider;
    bool hasX = false;
    bool progress = false;
    bool split = false;
    bool percent = false;
    std::string key;
    bool isProgressByTime = false;
    bool isProgressTextByTime = false;
    float progressSpeed = 0.0f;
    float progressByTimeMax = 2.0f;
    bool dontUseTextUtil = false;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Animation> iconObject;
    engine::Ref<engine::CanvasParticleSystem> iconAnimation;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> minText;
    engine::Ref<engine::Text> maxText;

    std::function<void()> OnCompleteFillAnimation;

    // Shows the value at once, stopping a running transition.
    int value() const { return m_Value; }
    void SetValue(int value);
    // Moves towards the value.
    int target() const { return m_Target; }
    void SetTarget(int value);
    // The item's icon (loaded into itemImage), then its amount at once.
    void SetItemValue(const MainManager::Item& item);

    void Set(int min, int max);
    void SetMin(int min);
    void SetMax(int max);
    int GetMax() const;
    bool hasSlider() const;
    float sliderMaxValue() const;
    void SetSliderMaxValue(float value);
    float sliderMinValue() const;
    void SetSliderMinValue(float value);
    void SetSliderValue(float value);
    engine::Vector2 targetPosition() const;
    // Redraws text and bar from the state.
    void UpdateValues();

    int textValue() const { return m_TextValue; }
    double sliderValue() const { return m_SliderValue; }
    float speed() const { return m_Speed; }
    // A transition exists (it may be waiting for a host).
    bool hasTransition() const { return transitionCoroutine_; }

    // The component the transitions of every counter run on: the farm
    // scene's window registry, or the adventure scene's interface manager.
    static void SetRoutineHost(engine::Component* host);
    static engine::Component* objectForTargetCoroutines();

    static void ResetStaticParams();

private:
    struct State {
        engine::Ref<engine::Component> objectForTargetCoroutines;
    };
    static State state;

    static engine::Routine Transition(engine::Ref<CountUIBehaviour> self);
    // One frame of the transition; true once the target is reached.
    bool Step(double dt);
    void Finish();
    void StopTransition();

    int m_Target = 0;
    int m_Value = 0;
    int m_TextValue = 0;
    double m_SliderValue = 0.0;
    double m_TempValue = 0.0;
    float m_Speed = 0.0f;
    // The transition exists from `target` until it ends or `value` stops it;
    // it runs when a host took it.
    bool transitionCoroutine_ = false;
    engine::RoutineHandle transitionHandle_;
    engine::Ref<engine::Component> transitionHost_;
};
