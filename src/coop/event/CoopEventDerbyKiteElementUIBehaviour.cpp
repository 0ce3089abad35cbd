/*
 * Sails a kite's boat between point totals and tells its row about it. AnimateToNewPoints works
 * out a duration and starts Transition, whose steps set currentPoints, place the boat and call
 * OnUpdatePosition; FinishTransition settles all of it on destPoints. The points and times outlive
 * a stopped move, which is how a later request can pick it up again.
 */
#include "src/coop/event/CoopEventDerbyKiteElementUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "src/coop/event/CoopEventDerbyAnimatedElementUIBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"

namespace {

using coop_event::W;
using coop_event::X;

// The slowest a kite sails, in seconds per point.
constexpr float kSecondsPerPoint = 0.01f;

float BoatX(int points) {
    return X(points) + static_cast<float>(CoopEventDerbyKiteElementUIBehaviour::baseXMargin +
                                          CoopEventDerbyPanelUIBehaviour::verticalDelimiterPosition);
}

}  // namespace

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
    // The same boats as the lanes', so a co-op sails one look wherever it shows.
    coop_event::ShowBoat(boats, CoopEventDerbyAnimatedElementUIBehaviour::BoatNumberForLogo(clan_logo));
}

int CoopEventDerbyKiteElementUIBehaviour::shownBoat() const { return coop_event::ShownBoat(boats); }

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
    // Place 0 with no open panel stands at -80; each further place goes one positionYMargin lower.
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
        // Both values are seconds per point, so the smaller is the faster. Where X(max) equals W
        // the quotient is 2 / max: 1000 points give 0.002, while 100 give 0.02, which is cut to
        // 0.01. The check for at least 1 point keeps the division from zero.
        f = std::min(2.0f * X(panel->maxCoopPoints) / (W * max), kSecondsPerPoint);
    }
    // Measured from the last destination, not from the boat, so points already being sailed for
    // are neither timed nor announced twice.
    const int gained = newPoints - destPoints;
    if (gained == 0) {
        // A move cut short resumes with the time it had left.
        if (destPoints != currentPoints) {
            // A 4 second move cut at 0.25 goes on with 3 seconds. The share must be read before
            // StartMove, as the new sail counts it from 0 again.
            animationTime *= 1.0f - animatedTime;
            StartMove();
        }
        return;
    }
    if (m_Sail.moving()) {
        // The time left plus time for the new points: a 2 second move half done, with 50 more
        // points at 0.01, gets 1 + 0.5 seconds.
        animationTime = animationTime * (1.0f - animatedTime) + f * static_cast<float>(gained);
        destPoints = newPoints;
        StartMove();
    } else if (newPoints == currentPoints) {
        // The boat already stands on the requested points, left there by a move that was cut
        // short, so only the destination is corrected.
        destPoints = newPoints;
    } else {
        // Only a boat starting from 0 sails at the lane's speed; from 20 to 70 points it takes 50
        // * 0.01, or half a second.
        if (currentPoints >= 1) {
            f = kSecondsPerPoint;
        }
        destPoints = newPoints;
        animationTime = f * static_cast<float>(newPoints - currentPoints);
        StartMove();
    }
    // Losses are not announced, nor are gains the caller wants kept quiet.
    if (gained >= 1 && OnStartAnimateMove && showPointsAnimation) {
        OnStartAnimateMove(gained);
    }
}

void CoopEventDerbyKiteElementUIBehaviour::OnDisable() { m_Sail.Forget(); }

void CoopEventDerbyKiteElementUIBehaviour::StartMove() {
    m_Sail.Start(*this, Transition(), [this] { FinishTransition(); });
}

engine::Routine CoopEventDerbyKiteElementUIBehaviour::Transition() {
    // Taken from where the boat is now, so a restarted move goes on from there without a jump.
    startPoints = currentPoints;
    engine::RectTransform* boat = BoatObject.Get();
    const float y = boat != nullptr ? boat->anchoredPosition().y : 0.0f;
    const coop_event::DerbyBoatSail::Step step = [this, y](float e) {
        // Whole points, with the fraction cut off: from 10 to 17 at an eased 0.5 gives 13. The
        // boat is placed by this rounded value, so it always agrees with the number in the bubble.
        currentPoints = startPoints + static_cast<int>(static_cast<float>(destPoints - startPoints) * e);
        if (engine::RectTransform* sailing = BoatObject.Get()) {
            sailing->SetAnchoredPosition({BoatX(currentPoints), y});
        }
        if (OnUpdatePosition) {
            OnUpdatePosition();
        }
    };
    const std::function<void()> arrive = [this] { FinishTransition(); };
    co_await m_Sail.Sail(animatedTime, animationTime, easing, step, arrive);
}

void CoopEventDerbyKiteElementUIBehaviour::FinishTransition() {
    m_Sail.Stop(*this);
    currentPoints = destPoints;
    PlaceBoatAt(currentPoints);
    // Marks the whole time as used, so no time is left over for a later move to inherit.
    animatedTime = 1.0f;
    // The bubble ends on the points, not on an easing that stops short of them.
    if (OnUpdatePosition) {
        OnUpdatePosition();
    }
}
