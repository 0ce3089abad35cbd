#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/event/CoopEventDerbyBoatSail.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/ui/ScrollRect2DimensionElementUIBehaviour.h"

// One co-op's lane of the race track: a strip of water with a boat that
// sails to the co-op's points. Pooled by the track list; the player's own
// lane is a fixed one that also carries the milestone marks.
class CoopEventDerbyAnimatedElementUIBehaviour : public ScrollRect2DimensionElementUIBehaviour {
public:
    using Data = CoopEventDerbyPanelUIBehaviour::AnimatedElementData;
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
    engine::Ref<engine::Image> backgroundImageMy;
    engine::Ref<engine::Image> backgroundImageOther;
    engine::Ref<engine::GameObject> milestoneContainer;
    engine::AnimationCurve easing;

    void Initialize(ScrollRect2DimensionUIBehaviour* scrollRectUI) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const std::shared_ptr<Data>& elementData() const { return m_ElementData; }
    void elementData(const std::shared_ptr<Data>& data);
    bool IsOnAnimate() const { return m_Sail.moving(); }

    void AnimateToNewPoints(bool showPointsAnimation, Data& data);
    void FinishTransition();
    void ResetPosition(const Entry& entry);
    void UpdatePointScale(float scale, const Entry& entry);
    void OnResetPanel(const Entry& entry);
    void OnUpdateCoopElement(const Entry& entry);
    void UpdateBackground(bool is_my);
    void UpdateBoatByCoopFlag(const std::string& clan_logo);
    // The boat numbered for the logo, 0 for a logo outside the table.
    static int BoatNumberForLogo(const std::string& clan_logo);
    static void InitFlagColors();
    void LoadStaticImages();
    void UnloadStaticImages();
    // The boat number shown, 0 when none.
    int shownBoat() const;

    static void ResetStaticParams() { state = State{}; }

protected:
    // A hidden lane's routine is stopped by the engine: the boat keeps its
    // points and the time it had left, and the next request, or the list's
    // lane that shows it next, resumes.
    void OnDisable() override;

private:
    struct State {
        std::map<std::string, int, std::less<>> flagsToBoatColor;
    };
    static State state;

    engine::Routine Transition();
    // Starts (or restarts) the move; one routine per lane at a time.
    void StartMove();
    void StopMove();
    void PlaceBoat();
    bool Shows(const Entry& entry) const;

    std::shared_ptr<Data> m_ElementData;
    coop_event::DerbyBoatSail m_Sail;
};
