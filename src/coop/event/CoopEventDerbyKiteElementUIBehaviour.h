#pragma once

#include <functional>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/event/CoopEventDerbyBoatSail.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"

// The kite of a self-contained race row: the looks of a lane (water, eight
// boats, the co-op's logo on the sail) that keeps its own points and sails
// by them, at the lane's speed and never slower than a hundredth of a second
// per point. Its row (CoopEventDerbyCoopElementUIBehaviour) connects to it
// and follows the boat with its points bubble.
class CoopEventDerbyKiteElementUIBehaviour : public engine::Component {
public:
    using Entry = CoopEventDerbyPanelUIBehaviour::Entry;

    // A boat at points p stands at X(p) + baseXMargin + the track's left offset.
    static constexpr int baseXMargin = 220;

    engine::Ref<engine::RectTransform> BoatObject;
    coop_event::DerbyBoats boats;
    engine::Ref<engine::Image> coopImage;
    engine::Ref<engine::GameObject> backgroundMy;
    engine::Ref<engine::GameObject> waveMy;
    engine::Ref<engine::GameObject> backgroundOther;
    engine::Ref<engine::GameObject> waveOther;
    engine::AnimationCurve easing;
    // Set in the window body like a lane's; the kite itself reads none of them.
    engine::Ref<engine::GameObject> milestoneContainer;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> elementRectTransform;

    int currentPoints = 0;
    int startPoints = 0;
    int destPoints = 0;
    float animationTime = 0;
    float animatedTime = 0;

    // The boat moved; points gained by a move that shows them.
    std::function<void()> OnUpdatePosition;
    std::function<void(int)> OnStartAnimateMove;

    // The row's standings entry tells the kite nothing: it sails by the
    // points it is given.
    void Set(const Entry& entry);
    bool IsOnAnimate() const { return m_Sail.moving(); }
    void ResetPosition();
    void UpdatePointScale(float scale);
    void setBackground(bool is_my);
    void updateBoatByCoopFlag(const std::string& clan_logo);
    // The kite's row of the track for a place (from 0).
    void UpdateCoopPosition(int position);
    void AnimateToNewPoints(int newPoints, bool showPointsAnimation);
    void FinishTransition();
    // The boat number shown, 0 when none.
    int shownBoat() const;

protected:
    // A hidden kite's routine is stopped by the engine; the next request
    // resumes from the points the boat has with the time it had left.
    void OnDisable() override;

private:
    engine::Routine Transition();
    void StartMove();
    void PlaceBoatAt(int points);

    coop_event::DerbyBoatSail m_Sail;
};
