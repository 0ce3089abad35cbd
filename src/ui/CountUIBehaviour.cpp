/*
 * Counts a displayed number towards a target frame by frame, with an optional bar beside it.
 * SetTarget picks a speed and starts Transition on a host shared by all counters; Transition calls
 * Step once a frame until value and target are equal, then Finish. Step advances the fractional
 * m_TempValue, sets the value, text number and bar position, and has UpdateValues draw them.
 * SetValue skips the counting and stops a running routine first. SetRoutineHost has to come before
 * SetTarget for a count to start.
 */
#include "src/ui/CountUIBehaviour.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/core/Item.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/TextUtil.h"
#include "src/ui/FillUIBehaviour.h"

CountUIBehaviour::State CountUIBehaviour::state;

namespace {

// A double as an int, saturating, NaN as 0.
int Truncate(double v) {
    if (!std::isfinite(v)) {
        return std::isnan(v) ? 0 : (v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
    }
    // Casting a double outside the int range is undefined, so the limits are tested before the
    // cast.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

// Seven significant digits without trailing zeros: 2.5 gives "2.5", 100 gives "100", and 10000000
// turns into "1e+07".
std::string GeneralFormat(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

}  // namespace

void CountUIBehaviour::SetRoutineHost(engine::Component* host) { state.objectForTargetCoroutines = host; }

engine::Component* CountUIBehaviour::objectForTargetCoroutines() { return state.objectForTargetCoroutines.Get(); }

void CountUIBehaviour::ResetStaticParams() { state = State{}; }

void CountUIBehaviour::StopTransition() {
    if (transitionHost_ && transitionHandle_.IsValid()) {
        transitionHost_->StopRoutine(transitionHandle_);
    }
    transitionHandle_ = {};
    transitionHost_.Reset();
    transitionCoroutine_ = false;
}

void CountUIBehaviour::SetValue(int value) {
    StopTransition();
    // With all these fields equal, the next SetTarget starts from exactly this value, and one with
    // the same value returns at once.
    m_Target = m_Value = m_TextValue = value;
    m_SliderValue = m_TempValue = value;
    UpdateValues();
}

void CountUIBehaviour::SetTarget(int v) {
    if (v == m_Target) {
        return;
    }
    m_Target = v;
    if (isProgressTextByTime) {
        m_Speed = progressSpeed;
    } else if (isProgressByTime && m_Value < v) {
        // A full bar takes progressByTimeMax seconds: a maximum of 100 over 2 seconds gives 50
        // units per second, so a rise of 25 takes half a second. Infinity makes Step jump to the
        // target.
        m_Speed = progressByTimeMax > 0.0f ? sliderMaxValue() / progressByTimeMax
                                           : std::numeric_limits<float>::infinity();
    } else {
        // The whole difference per second, negative when counting down; the subtraction is done in
        // double because two ints far apart would overflow.
        m_Speed = static_cast<float>(static_cast<double>(v) - m_Value);
    }
    // A transition whose host went away (a scene unloaded under it) is over.
    if (transitionCoroutine_ && transitionHandle_.IsValid() && !engine::RoutineScheduler::IsRunning(transitionHandle_)) {
        transitionCoroutine_ = false;
        transitionHandle_ = {};
    }
    if (transitionCoroutine_) {
        return;  // the running one takes the new target and speed
    }
    if (iconAnimation && m_Value < m_Target) {
        if (iconObject) {
            iconObject->Stop();
            iconObject->Play();
        }
        iconAnimation->Play();
    }
    // Set before the routine starts, because its first step can run inside StartRoutine and Finish
    // must be able to clear the flag.
    transitionCoroutine_ = true;
    engine::Component* host = objectForTargetCoroutines();
    if (host == nullptr) {
        return;  // made but not started: the number stays until the next value
    }
    transitionHost_ = host;
    const engine::RoutineHandle started = host->StartRoutine(Transition(engine::Ref<CountUIBehaviour>(this)));
    // The first step may already have reached the target and cleared it.
    if (transitionCoroutine_) {
        transitionHandle_ = started;
    }
}

bool CountUIBehaviour::Step(double dt) {
    const double target = m_Target;
    // Caps overshoot in the direction of travel: with target 10, a rise to 12 gives 10, and with a
    // negative speed a fall to 8 also gives 10.
    const auto limit = [&](double v) { return m_Speed > 0 ? std::min(v, target) : std::max(v, target); };
    // A speed of zero (or one that cannot be used) would never arrive: such a
    // transition ends in this one step.
    if (!(std::isfinite(m_Speed)) || m_Speed == 0.0f) {
        m_TempValue = target;
    }
    if (isProgressTextByTime) {
        if (m_TempValue != target) {
            m_TempValue += m_Speed * dt;
        }
        // m_TempValue keeps the fraction between frames: from 0 at speed 50 and 0.016 s it goes
        // 0.8, 1.6, 2.4 while the number shows 0, 1, 2.
        m_Value = m_TextValue = Truncate(limit(std::trunc(m_TempValue)));
        m_SliderValue = m_TempValue;
    } else if (isProgressByTime) {
        if (m_TempValue != target) {
            m_TempValue += m_Speed * dt;
        }
        m_Value = Truncate(limit(std::trunc(m_TempValue)));
        m_SliderValue = m_TempValue;
        const int max = GetMax();
        // Here the text does not count: it shows the target at once, held to the bar's maximum
        // (target 120 with maximum 100 shows 100), while the bar moves.
        m_TextValue = hasSlider() && max < m_Target ? max : m_Target;
    } else {
        if (m_TempValue != target) {
            // Rounding away from zero moves at least one unit in a frame that took time: speed 10
            // at 0.016 s is 0.16, stepped as 1, so small changes end early.
            const double step = m_Speed > 0 ? std::ceil(m_Speed * dt) : std::floor(m_Speed * dt);
            m_TempValue += step;
        }
        m_Value = m_TextValue = Truncate(limit(std::trunc(m_TempValue)));
        m_SliderValue = m_Value;
    }
    UpdateValues();
    return m_Value == m_Target;
}

void CountUIBehaviour::Finish() {
    transitionCoroutine_ = false;
    transitionHandle_ = {};
    transitionHost_.Reset();
    m_SliderValue = m_TempValue = m_Target;
    // Comes last, with the transition already cleared, so the callback can itself call SetTarget
    // and start a new one.
    if (isProgressByTime && m_Target >= GetMax() && OnCompleteFillAnimation) {
        OnCompleteFillAnimation();
    }
}

engine::Routine CountUIBehaviour::Transition(engine::Ref<CountUIBehaviour> self) {
    // The target is read again on every pass, so SetTarget can redirect a running count, and self
    // is tested because the counter may be gone after a wait.
    while (self && self->m_Value != self->m_Target) {
        if (self->Step(engine::Time::deltaTime())) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (self) {
        self->Finish();
    }
}

void CountUIBehaviour::SetItemValue(const MainManager::Item& item) {
    if (itemImage) {
        MainManager::LoadSpriteIconAsync(item.name_id, itemImage, "", false);
    }
    SetValue(item.amount());
}

void CountUIBehaviour::Set(int min, int max) {
    if (slider) {
        slider->SetMinValue(static_cast<float>(min));
        slider->SetMaxValue(static_cast<float>(max));
    } else if (fill) {
        fill->minValue = static_cast<float>(min);
        fill->maxValue = static_cast<float>(max);
    }
    if (minText) {
        TextUtil::SetText(minText.Get(), std::to_string(min));
    }
    if (maxText) {
        TextUtil::SetText(maxText.Get(), std::to_string(max));
    }
}

void CountUIBehaviour::SetMin(int min) { Set(min, Truncate(sliderMaxValue())); }

void CountUIBehaviour::SetMax(int max) { Set(Truncate(sliderMinValue()), max); }

int CountUIBehaviour::GetMax() const { return Truncate(sliderMaxValue()); }

bool CountUIBehaviour::hasSlider() const { return slider || fill; }

float CountUIBehaviour::sliderMaxValue() const {
    return slider ? slider->maxValue() : fill ? fill->maxValue : 0.0f;
}

void CountUIBehaviour::SetSliderMaxValue(float value) {
    if (slider) {
        slider->SetMaxValue(value);
    } else if (fill) {
        fill->maxValue = value;
    }
}

float CountUIBehaviour::sliderMinValue() const {
    return slider ? slider->minValue() : fill ? fill->minValue : 0.0f;
}

void CountUIBehaviour::SetSliderMinValue(float value) {
    if (slider) {
        slider->SetMinValue(value);
    } else if (fill) {
        fill->minValue = value;
    }
}

void CountUIBehaviour::SetSliderValue(float value) {
    if (slider) {
        slider->SetValue(value);
    } else if (fill) {
        fill->SetValue(value);
    }
}

engine::Vector2 CountUIBehaviour::targetPosition() const {
    if (!targetRectTransform) {
        return {};
    }
    const engine::Vector3 p = targetRectTransform->position();
    return {p.x, p.y};
}

void CountUIBehaviour::UpdateValues() {
    // Built in order around the number: 25 of 100 with hasX, percent and progress gives
    // "+25%/100%", and a key then receives that whole string as its argument.
    std::string s = split ? MainManager::SplitBy3(m_TextValue) : std::to_string(m_TextValue);
    if (hasX) {
        s = "+" + s;
    }
    if (percent) {
        s += "%";
    }
    if (hasSlider() && progress) {
        std::string m = split ? MainManager::SplitBy3(GetMax()) : GeneralFormat(sliderMaxValue());
        if (percent) {
            m += "%";
        }
        s += "/" + m;
    }
    if (!key.empty()) {
        s = LocalizationManager::GetText(key, s);
    }
    if (text) {
        if (dontUseTextUtil) {
            text->SetText(s);
        } else {
            TextUtil::SetText(text.Get(), s);
        }
    }
    if (hasSlider()) {
        SetSliderValue(static_cast<float>(m_SliderValue));
    }
}
