#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"

CoopEventDerbyKiteElementUIBehaviour::State CoopEventDerbyKiteElementUIBehaviour::state;

namespace {

using coop_event::W;
using coop_event::X;

// The logos a co-op can carry: "clan_0" (a record without its data yet) to "clan_30".
constexpr int kLogoCount = 31;
// The slowest a kite sails, in seconds per point.
constexpr float kSecondsPerPoint = 0.01f;

float BoatX(int points) {
    return X(points) + static_cast<float>(CoopEventDerbyKiteElementUIBehaviour::baseXMargin +
                                          CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition);
}

}  // namespace

void CoopEventDerbyKiteElementUIBehaviour::InitFlagColors() {
    auto& table = state.flagsToBoatColor;
    if (table.count("clan_0") != 0) {
        return;
    }
    // The same boats as the lanes', so a co-op sails one look wherever it shows.
    for (int i = 0; i < kLogoCount; ++i) {
        const std::string logo = "clan_" + std::to_string(i);
        table[logo] = CoopEventDerbyAnimatedElementUIBehaviour::BoatNumberForLogo(logo);
    }
}

void CoopEventDerbyKiteElementUIBehaviour::Set(const Entry& /*entry*/) {}

void CoopEventDerbyKiteElementUIBehaviour::PlaceBoatAt(int points) {
    if (engine::RectTransform* boat = BoatObject.Get()) {
        boat->SetAnchoredPosition({BoatX(points), boat->anchoredPosition().y});
    }
}

void CoopEventDerbyKiteElementUIBehaviour::ResetPosition() {
    currentPoints = 0;
    PlaceBoatAt(0);
    if (OnUpdatePosition) {
        OnUpdatePosition();
    }
}

void CoopEventDerbyKiteElementUIBehaviour::UpdatePointScale(float /*scale*/) {
    PlaceBoatAt(currentPoints);
}

void CoopEventDerbyKiteElementUIBehaviour::setBackground(bool is_my) {
    coop_event::Show(backgroundMy.Get(), is_my);
    coop_event::Show(waveMy.Get(), is_my);
    coop_event::Show(backgroundOther.Get(), !is_my);
    coop_event::Show(waveOther.Get(), !is_my);
}

void CoopEventDerbyKiteElementUIBehaviour::updateBoatByCoopFlag(const std::string& clan_logo) {
    InitFlagColors();
    for (const auto& boat : boats) {
        coop_event::Show(boat.Get(), false);
    }
    const auto found = state.flagsToBoatColor.find(clan_logo);
    const int number = found == state.flagsToBoatColor.end() ? 0 : found->second;
    if (number >= 1 && number <= static_cast<int>(boats.size())) {
        coop_event::Show(boats[static_cast<std::size_t>(number - 1)].Get(), true);
    }
}

int CoopEventDerbyKiteElementUIBehaviour::shownBoat() const {
    for (int k = 1; k <= static_cast<int>(boats.size()); ++k) {
        const engine::Image* boat = boats[static_cast<std::size_t>(k - 1)].Get();
        if (boat != nullptr && boat->gameObject().activeSelf()) {
            return k;
        }
    }
    return 0;
}

void CoopEventDerbyKiteElementUIBehaviour::UpdateCoopPosition(int position) {
    if (position < 0) {
        return;
    }
    engine::RectTransform* row = engine::RectTransform::Of(gameObject());
    if (row == nullptr) {
        return;
    }
    const CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
    const int margin = panel != nullptr ? panel->kiteScrollRectYMargin : 0;
    const float y =
        -static_cast<float>(margin + position * CoopEventDerbyPanelUIBehaviour::positionYMargin + 80);
    row->SetAnchoredPosition({row->anchoredPosition().x, y});
}

void CoopEventDerbyKiteElementUIBehaviour::AnimateToNewPoints(int newPoints, bool showPointsAnimation) {
    // The lane's speed over the whole race, but never slower than the floor.
    float f = kSecondsPerPoint;
    const CoopEventDerbyPanelUIBehaviour* panel = CoopEventDerbyPanelUIBehaviour::openPanel();
    if (panel != nullptr && panel->maxCoopPoints >= 1) {
        const float max = static_cast<float>(panel->maxCoopPoints);
        f = std::min(2.0f * X(panel->maxCoopPoints) / (W * max), kSecondsPerPoint);
    }
    const int gained = newPoints - destPoints;
    if (gained == 0) {
        // A move cut short resumes with the time it had left.
        if (destPoints != currentPoints) {
            animationTime *= 1.0f - animatedTime;
            StartMove();
        }
        return;
    }
    if (m_Moving) {
        animationTime = animationTime * (1.0f - animatedTime) + f * static_cast<float>(gained);
        destPoints = newPoints;
        StartMove();
    } else if (newPoints == currentPoints) {
        destPoints = newPoints;
    } else {
        if (currentPoints >= 1) {
            f = kSecondsPerPoint;
        }
        destPoints = newPoints;
        animationTime = f * static_cast<float>(newPoints - currentPoints);
        StartMove();
    }
    if (gained >= 1 && OnStartAnimateMove && showPointsAnimation) {
        OnStartAnimateMove(gained);
    }
}

void CoopEventDerbyKiteElementUIBehaviour::OnDisable() {
    m_Move = {};
    m_Moving = false;
}

void CoopEventDerbyKiteElementUIBehaviour::StartMove() {
    if (m_Move.IsValid()) {
        StopRoutine(m_Move);
    }
    m_Move = {};
    m_Moving = true;
    engine::RoutineHandle handle = StartRoutine(Transition());
    // A move that ended in its first step has already cleared the flag.
    if (m_Moving) {
        m_Move = handle;
    }
    if (!handle.IsValid() && m_Moving) {
        FinishTransition();
    }
}

engine::Routine CoopEventDerbyKiteElementUIBehaviour::Transition() {
    animatedTime = 0;
    startPoints = currentPoints;
    engine::RectTransform* boat = BoatObject.Get();
    const float y = boat != nullptr ? boat->anchoredPosition().y : 0.0f;
    for (;;) {
        // A move back to fewer points gives no time: it ends at once, as an
        // empty one does, instead of counting away from its end.
        if (animationTime <= 0.0f) {
            animatedTime = 1.0f;
        } else {
            const float dt = std::max(static_cast<float>(engine::Time::deltaTime()), 0.0f);
            animatedTime = std::min(animatedTime + dt / animationTime, 1.0f);
        }
        float e = easing.length() == 0 ? animatedTime : easing.Evaluate(animatedTime);
        e = std::clamp(e, 0.0f, 1.0f);
        currentPoints = startPoints + static_cast<int>(static_cast<float>(destPoints - startPoints) * e);
        if (boat = BoatObject.Get(); boat != nullptr) {
            boat->SetAnchoredPosition({BoatX(currentPoints), y});
        }
        if (OnUpdatePosition) {
            OnUpdatePosition();
        }
        if (animatedTime >= 1.0f) {
            m_Move = {};
            FinishTransition();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void CoopEventDerbyKiteElementUIBehaviour::FinishTransition() {
    if (m_Move.IsValid()) {
        StopRoutine(m_Move);
    }
    m_Move = {};
    m_Moving = false;
    currentPoints = destPoints;
    PlaceBoatAt(currentPoints);
    animatedTime = 1.0f;
    // The bubble ends on the points, not on an easing that stops short of them.
    if (OnUpdatePosition) {
        OnUpdatePosition();
    }
}
