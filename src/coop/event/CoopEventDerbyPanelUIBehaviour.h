#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/coop/event/CoopEventBehaviour.h"

class CoopEventDerbyAnimatedElementUIBehaviour;
class CoopEventDerbyCoopIconElementUIBehaviour;
class CoopEventDerbyMilestoneElementUIBehaviour;
class ScrollRect2DimensionUIBehaviour;

// The race tab of the co-op event window: the group's co-ops sail along a
// horizontal track, one lane each, on a scale stepped by the event's
// milestones; a column of icons shows each co-op's place, points and cup.
// The player's own lane and icon stand outside the two scrolling lists.
class CoopEventDerbyPanelUIBehaviour : public engine::Component {
public:
    class AnimatedElementData;
    class CoopElementData;
    using Entry = std::shared_ptr<CoopEventBehaviour::EventCoopRanking>;

    static constexpr int screenWidth = 1200;
    static constexpr int verticalDelimiterPosition = 100;
    static constexpr int positionYMargin = 190;

    // The track scale in points: the steps and the track units per point
    // within each, and the right end. Built from the milestones' points (in
    // ascending order) and the highest points of the race.
    struct Scale {
        std::vector<int> pointsSteps;
        std::vector<float> scaleSteps;
        int maxPoints = 0;
    };
    static Scale BuildScale(const std::vector<int>& milestonePoints, int highestPoints);
    // The mapping between points and track units and back, on the stepped
    // scale when it has at least three sound steps, else on the linear one.
    static float XForPoints(const Scale& scale, bool stepped, float pointsToPixel, int points);
    static int PointsForX(const Scale& scale, bool stepped, float pointsToPixel, float xpos);
    // How far the track scrolls for that scale: to the end of the last step,
    // or, on the linear scale, to the highest points.
    static float ScrollLength(const Scale& scale);

    // Set in the window body.
    engine::Ref<ScrollRect2DimensionUIBehaviour> otherCoopAnimatedScrollRect2D;
    engine::Ref<ScrollRect2DimensionUIBehaviour> otherCoopScrollRect2D;
    engine::Ref<CoopEventDerbyAnimatedElementUIBehaviour> myAnimatedElement;
    engine::Ref<CoopEventDerbyCoopIconElementUIBehaviour> myCoopElement2;
    engine::Ref<engine::RectTransform> myCoopScrollRect;
    engine::Ref<engine::RectTransform> scrollBackgroundTransform;
    engine::Ref<engine::RectTransform> panelTransform;
    engine::Ref<engine::RectTransform> addedPointsTransform;
    // Makes one milestone mark under the given parent.
    std::function<CoopEventDerbyMilestoneElementUIBehaviour*(engine::GameObject& parent)> milestonePrefab;
    int kiteScrollRectYMargin = 0;
    int scaleTypeForTest = 2;

    // Run-time state.
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;
    int lastCoopId = 0;
    Entry myCoopRanking;
    std::vector<Entry> otherCoopRankingList;
    std::vector<std::shared_ptr<CoopElementData>> coopElementList;
    std::vector<std::shared_ptr<AnimatedElementData>> animatedElementList;
    std::shared_ptr<CoopElementData> myCoopElementData;
    std::shared_ptr<AnimatedElementData> myAnimatedElementData;
    std::vector<engine::Ref<CoopEventDerbyMilestoneElementUIBehaviour>> milestoneList;
    std::vector<int> pointsSteps;
    std::vector<float> scaleSteps;
    int maxCoopPoints = 0;
    int maxPoints = 0;
    bool isInited = false;
    bool isFirstAnimatePlayed = false;
    bool dontReset = false;

    void Set();
    void Initialize();
    void CheckAnimate();
    void ResortCoops();
    void UpdateMaxPoints();
    void UpdateSizes();
    void StartAnimate();
    void OnScrollView2D();
    void OnUpdateMyKitePoints(const Entry& entry);
    void UpdatePointsOfMyAnimatedData();
    void UpdateCoopAnimatedElements();
    void ResetPanel();
    void LoadLineBackgrounds();
    void UnloadLineBackgrounds();
    void ResetAnimationPlayedState(bool state) { isFirstAnimatePlayed = state; }
    int SortCoopElements(const CoopElementData& a, const CoopElementData& b) const;
    int SortAnimatedElements(const AnimatedElementData& a, const AnimatedElementData& b) const;
    float GetXpositionForPointsTest(int points) const;
    int GetPointsForXPositionInner(float xpos) const;
    // The boat data of a shown co-op (another's row or the player's), or null.
    std::shared_ptr<AnimatedElementData> GetAnimatedData(const Entry& entry) const;

    // A "normal" race message: the standings move (also while no panel is
    // built), then the open panel sails the boat.
    static void OnGetSocketMessages(const CoopEventBehaviour::SocketMessage& message);
    // A co-op left the race: its row and lane go.
    static void RemoveCoopFromRace(const Entry& entry);
    // The open panel's mapping; linear on the last scale without one.
    static float GetXpositionForPoints(int points);
    static int GetPointsForXPosition(float xpos);
    // The race panel that is open (built in the event window), or null.
    static CoopEventDerbyPanelUIBehaviour* openPanel();
    // Track units per point on the linear scale.
    static float pointsToPixel() { return state.pointsToPixel; }

    static void ResetStaticParams() { state = State{}; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        float pointsToPixel = 1.0f;
        engine::Ref<CoopEventDerbyPanelUIBehaviour> open;
    };
    static State state;

    // The event the race shows: the previous one in its reward phase, else
    // the current one.
    static std::shared_ptr<CoopEventBehaviour::Data> ShownEvent();
    std::vector<int> MilestonePoints() const;
    bool IsMyCoop(const Entry& entry) const;
    void RefreshPlaces();
    void SetElementCounts(bool keepScroll);
    void ApplyMessage(const Entry& entry, bool pointsChanged, bool fromZero, bool placeChanged);
};
