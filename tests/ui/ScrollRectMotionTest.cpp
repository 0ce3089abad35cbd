/*
 * Follows the one-axis list through its states: press, drag, inertia, elastic return, snap,
 * programmed move and page turn. MakeRow supplies a ready horizontal list, and Fling or the
 * EventSystem plays the finger. Time passes only when the harness steps a frame, so a test can
 * look at the state between a release and the motion after it. Offsets start at 0 and become
 * negative towards the end, one item for each pitch of 110. Tests that need other options at
 * set-up use MakeList and call Initialize and realElementsCount themselves, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/EventSystem.h"
#include "tests/ui/ScrollListFixture.h"

namespace {

using engine::EventSystem;
using engine::Vector2;
using Fill = ScrollRectUIBehaviour::Fill;
using Clamp = ScrollRectUIBehaviour::Clamp;
using Snap = ScrollRectUIBehaviour::Snap;
using ScrollState = ScrollRectUIBehaviour::State;

// Lists here sit with their view at screen x 100..540 (four elements of 100
// with gaps of 10: pitch 110), y 600..700.
class ScrollMotion : public ScrollListFixture {
protected:
    // Returns a list that is initialised and filled, with its end at -(count - 4) * 110: 20 items
    // end at -1760 and 8 at -440. The vertical sensitivity of 0 leaves only sideways finger
    // movement to scroll it.
    ScrollRectUIBehaviour* MakeRow(int count, Clamp clamp = Clamp::Default) {
        ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
        list->clamp = clamp;
        list->sensitivity = {1, 0};
        list->Initialize();
        list->realElementsCount(count);
        return list;
    }

    // A finger that presses, moves `perFrame` pixels each frame for `frames`
    // frames (the frame loop tracking the velocity), and lets go.
    void Fling(float perFrame, int frames) {
        Vector2 p{300, 650};
        EventSystem::PointerDown(p);
        for (int i = 0; i < frames; ++i) {
            p.x += perFrame;
            EventSystem::PointerMove(p);
            // The frame after each move lets the list measure its speed. No frame follows the last
            // one before the release, so the finger lets go at full speed rather than at rest.
            harness.Step();
        }
        EventSystem::PointerUp(p);
    }

    // Returns the frames stepped, and also returns when the limit is reached, so a test that
    // depends on the list being at rest checks isIdle afterwards.
    int StepUntilIdle(ScrollRectUIBehaviour* list, int maxFrames = 600) {
        return StepUntil([list] { return list->isIdle(); }, maxFrames);
    }
};

TEST_F(ScrollMotion, DragFollowsThePointerPastTheThresholdAndStopsHardAtTheBound) {
    ScrollRectUIBehaviour* list = MakeRow(20);
    int ends = 0;
    list->EndAction = [&] { ++ends; };
    ends = 0;
    EventSystem::PointerDown({300, 650});
    EXPECT_EQ(list->state(), ScrollState::InitDrag);
    EventSystem::PointerMove({295, 650});  // under the threshold: still a press
    EXPECT_EQ(list->state(), ScrollState::InitDrag);
    EXPECT_FLOAT_EQ(list->contentOffsetX(), 0);
    EventSystem::PointerMove({290, 650});
    EXPECT_EQ(list->state(), ScrollState::Drag);
    // The first 5 pixels were used up below the threshold and are not made good: the finger has
    // moved 10, the list 5.
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -5);
    EventSystem::PointerMove({150, 650});
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -145);
    // The gap is 10, so the index changes at -5 and again at -115. An offset of -145 has passed
    // both.
    EXPECT_EQ(list->tempK(), 2);
    EXPECT_TRUE(list->isScrolledByDrag);
    EventSystem::PointerMove({900, 650});  // far past the start
    // The pointer is outside the view by now, but the drag goes on. Without the stop at the start
    // the offset would be 605.
    EXPECT_FLOAT_EQ(list->contentOffsetX(), 0);
    EventSystem::PointerUp({900, 650});
    EXPECT_TRUE(list->isIdle());
    EXPECT_EQ(ends, 1) << "the drag end, not the release, ends the gesture";
}

TEST_F(ScrollMotion, ElasticDragIsDampedBeyondTheStartAndSpringsBack) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->clamp = Clamp::Elastic;
    list->sensitivity = {1, 0};
    list->outboundsSensitivityAnimationCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    list->elasticityTime = 0.1f;
    list->Initialize();
    list->realElementsCount(20);

    EventSystem::PointerDown({300, 650});
    EventSystem::PointerMove({310, 650});
    // Damping is 1 minus the overshoot's share of the 440 view, so the first 10 pixels move the
    // list about 9.77.
    const float first = 10 * (1 - 10.0f / 440);
    EXPECT_NEAR(list->contentOffsetX(), first, 1e-4f);
    EventSystem::PointerMove({350, 650});
    // The overshoot is taken from the damped offset plus the raw movement: (9.77 + 40) / 440 is
    // about 0.113, so 40 pixels add about 35.5 and the list stands near 45.2.
    const float second = first + 40 * (1 - (first + 40) / 440);
    EXPECT_NEAR(list->contentOffsetX(), second, 1e-4f);
    EventSystem::PointerUp({350, 650});
    EXPECT_EQ(list->state(), ScrollState::Elastic);

    float previous = list->contentOffsetX();
    // The condition runs before every frame, so the comparison inside it sees each step of the way
    // back.
    const int frames = StepUntil([&] {
        EXPECT_LE(list->contentOffsetX(), previous) << "the return never turns back";
        previous = list->contentOffsetX();
        return list->isIdle();
    });
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 64);
    EXPECT_NEAR(list->contentOffsetX(), 0, ScrollRectUIBehaviour::LENGTH_PRECISION);
    EXPECT_EQ(list->tempK(), 0);
}

TEST_F(ScrollMotion, InertiaGlidesOnAndStopsExactlyAtTheBound) {
    ScrollRectUIBehaviour* list = MakeRow(8);  // the end is at -440
    list->inertia = 0.5f;
    Fling(-40, 4);
    ASSERT_EQ(list->state(), ScrollState::Inertia);
    const float released = list->contentOffsetX();
    // The finger moves the list about 160 of the 440 available. This makes sure there is room
    // left, so that the glide and not the drag reaches the end.
    ASSERT_GT(released, -440);
    ASSERT_LT(list->velocity(), 0);
    StepUntilIdle(list);
    EXPECT_TRUE(list->isIdle());
    EXPECT_NEAR(list->contentOffsetX(), list->boundsMinX(), 1e-3f);
}

TEST_F(ScrollMotion, InertiaWithoutSnappingStopsWhenSlow) {
    // With 1000 items the end is more than 100000 pixels away, so loss of speed and not the bound
    // has to stop the list.
    ScrollRectUIBehaviour* list = MakeRow(1000);
    list->inertia = 0.1f;
    Fling(-20, 3);
    ASSERT_EQ(list->state(), ScrollState::Inertia);
    const float released = list->contentOffsetX();
    StepUntilIdle(list);
    EXPECT_TRUE(list->isIdle());
    EXPECT_LT(list->contentOffsetX(), released) << "it glided on";
    EXPECT_EQ(list->velocity(), 0);
}

TEST_F(ScrollMotion, LoopedInertiaSnapsOntoAWholePitch) {
    ScrollRectUIBehaviour* list = MakeRow(7, Clamp::Looped);
    list->inertia = 0.2f;
    list->snap = Snap::Distance;
    list->snapVelocity = 60;
    list->snapTime = 0.1f;
    Fling(-35, 4);
    std::vector<ScrollState> states;
    StepUntil([&] {
        // A state is noted only when it differs from the last one, which reduces many frames to
        // the order of the changes. The first call comes before any step, so Inertia is caught at
        // the release.
        if (states.empty() || states.back() != list->state()) {
            states.push_back(list->state());
        }
        return list->isIdle();
    });
    EXPECT_EQ(states, (std::vector<ScrollState>{ScrollState::Inertia, ScrollState::Snap, ScrollState::None}));
    const float lines = list->contentOffsetX() / 110;
    // The tolerance is one pixel, expressed in pitches.
    EXPECT_NEAR(lines, std::round(lines), 1.0f / 110);
}

// A snapping list whose window sets no snap speed still snaps once it has
// all but stopped, instead of coasting on and never coming to rest.
TEST_F(ScrollMotion, InertiaWithoutASnapSpeedSnapsWhenItHasAllButStopped) {
    ScrollRectUIBehaviour* list = MakeRow(1000);
    list->inertia = 0.1f;
    list->snap = Snap::Distance;
    list->snapVelocity = 0;
    list->snapTime = 0.1f;
    Fling(-35, 4);
    ASSERT_EQ(list->state(), ScrollState::Inertia);
    StepUntilIdle(list);
    EXPECT_TRUE(list->isIdle());
    const float lines = list->contentOffsetX() / 110;
    // Coming to rest on a whole pitch shows that a snap ended the motion. Inertia that merely ran
    // out could stop anywhere.
    EXPECT_NEAR(lines, std::round(lines), 1.0f / 110);
}

TEST_F(ScrollMotion, TapWithoutDragSettlesOnTheNearestPitch) {
    struct Case {
        float offset;
        float target;
    };
    // The third case is the tie: -55 lies exactly between 0 and -110 and goes to the upper value,
    // 0. The others go to the nearer side, such as -180, which is 40 from -220 and 70 from -110.
    for (const Case c : {Case{-70, -110}, Case{-40, 0}, Case{-55, 0}, Case{-180, -220}}) {
        ScrollRectUIBehaviour* list = MakeRow(20);
        list->snap = Snap::Distance;
        list->snapTime = 0.05f;
        list->contentPositionX(c.offset);
        EventSystem::Click({300, 650});
        EXPECT_EQ(list->state(), ScrollState::Snap) << c.offset;
        StepUntilIdle(list);
        EXPECT_NEAR(list->contentOffsetX(), c.target, ScrollRectUIBehaviour::LENGTH_PRECISION) << c.offset;
        // Each pass puts its list at the same screen place, so the finished one is switched off to
        // leave the next click to the new list.
        list->gameObject().SetActive(false);
    }
}

TEST_F(ScrollMotion, DirectionSnapFollowsTheVelocity) {
    ScrollRectUIBehaviour* list = MakeRow(20);
    list->snap = Snap::Direction;
    list->contentPositionX(-40);
    EXPECT_FLOAT_EQ(list->SnapPositionX(), -110) << "no velocity: the lower grid value";
    list->contentPositionX(-180);
    Fling(+8, 3);  // moving back towards the start
    EXPECT_EQ(list->state(), ScrollState::Snap);
    EXPECT_GT(list->velocity(), 0);
    // The three moves of 8 leave the list between -220 and -110. A positive velocity picks the
    // upper of the two, where a list at rest would take -220.
    EXPECT_FLOAT_EQ(list->SnapPositionX(), -110);
}

TEST_F(ScrollMotion, ZeroDurationsArriveInOneStep) {
    ScrollRectUIBehaviour* list = MakeRow(20);
    list->snap = Snap::Distance;
    list->snapTime = 0;
    list->contentPositionX(-70);
    // Settles the list as the end of a gesture does, without needing a press.
    list->OnEndBase();
    harness.Step();
    EXPECT_TRUE(list->isIdle());
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -110);

    ScrollRectUIBehaviour* elastic = MakeRow(20, Clamp::Elastic);
    elastic->elasticityTime = 0;
    // Setting the position directly is not held at the bound, which lets the test begin 60 pixels
    // past the start.
    elastic->contentPositionX(60);
    elastic->OnEndBase();
    ASSERT_EQ(elastic->state(), ScrollState::Elastic);
    harness.Step();
    EXPECT_TRUE(elastic->isIdle());
    EXPECT_FLOAT_EQ(elastic->contentOffsetX(), 0);

    elastic->moveTime = 0;
    elastic->MoveToElement(5);
    harness.Step();
    EXPECT_TRUE(elastic->isIdle());
    EXPECT_FLOAT_EQ(elastic->contentOffsetX(), -550);
}

TEST_F(ScrollMotion, ZeroFrameTimeMovesNothing) {
    ScrollRectUIBehaviour* list = MakeRow(1000);
    list->inertia = 0.5f;
    Fling(-30, 3);
    ASSERT_EQ(list->state(), ScrollState::Inertia);
    // The offset and velocity are kept and compared for exact equality: a frame of no length must
    // neither move nor slow the list, nor divide by its time.
    const float offset = list->contentOffsetX();
    const float velocity = list->velocity();
    harness.SetFrameSeconds(0);
    harness.Step(3);
    EXPECT_EQ(list->contentOffsetX(), offset);
    EXPECT_EQ(list->velocity(), velocity);
    EXPECT_EQ(list->state(), ScrollState::Inertia);
    harness.SetFrameSeconds(testsupport::FrameHarness::kDefaultFrameSeconds);
    harness.Step();
    EXPECT_LT(list->contentOffsetX(), offset);
}

TEST_F(ScrollMotion, MoveToElementTargetsTheItemsLine) {
    // Three across: item 7 is on line 2.
    ScrollRectUIBehaviour* grid = MakeList(Fill::Vertical, {3, 4}, {330, 440});
    grid->sensitivity = {0, 1};
    grid->Initialize();
    grid->realElementsCount(60);
    int changes = 0;
    grid->OnChangePositionAction = [&] { ++changes; };
    // The flags after the item number are, in order: a fast glide, a glide run as a snap,
    // centring, and landing within the call. The optional number after them is a margin in lines.
    grid->MoveToElement(7, false, false, false, true);
    EXPECT_TRUE(grid->isIdle());
    EXPECT_FLOAT_EQ(grid->contentOffsetX(), -220);
    // A single move that lands at once reports two position changes, so a handler must cope with
    // being called twice.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(grid->firstElementOnPage()->realNumber(), 6);

    // Centred, with a margin of one line, then pulled inside the bounds.
    ScrollRectUIBehaviour* row = MakeRow(20);
    row->MoveToElement(6, false, false, true, true, 1);
    // Item 6 starts at -660. Centring adds half of the free 330, which is 165, and the margin adds
    // one pitch of 110, giving -385.
    EXPECT_FLOAT_EQ(row->contentOffsetX(), -660 + (440 - 110) / 2.0f + 110);
    row->MoveToElement(19, false, false, false, true);
    // Item 19 would need -2090, but the list ends at -1760.
    EXPECT_FLOAT_EQ(row->contentOffsetX(), row->boundsMinX());

    // A selection point on whole pitches.
    ScrollRectUIBehaviour* picked = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    picked->start = 275;
    picked->correctBySize = true;
    picked->Initialize();
    picked->realElementsCount(20);
    picked->MoveToElement(3, false, false, false, true);
    // The selection point at 275 less three pitches and half a pitch of size correction gives
    // -110, a whole pitch.
    EXPECT_FLOAT_EQ(picked->contentOffsetX(), 275 - 330 - 55);
}

TEST_F(ScrollMotion, InstantMoveGlidesFastAndAPlainMoveTakesItsTime) {
    ScrollRectUIBehaviour* quick = MakeRow(100);
    ScrollRectUIBehaviour* slow = MakeRow(100);
    // Both lists get the same long duration, so the quick one can only finish early by leaving
    // moveTime aside.
    quick->moveTime = slow->moveTime = 2;
    quick->MoveToElement(30, true);
    slow->MoveToElement(30);
    EXPECT_TRUE(quick->isMoving());
    harness.Step(16);
    EXPECT_TRUE(quick->isIdle());
    EXPECT_NEAR(quick->contentOffsetX(), -3300, 1);
    EXPECT_TRUE(slow->isMoving());
    // After the same 16 frames the slow list still has more than 100 pixels to go.
    EXPECT_GT(slow->contentOffsetX(), -3300 + 100);
    StepUntilIdle(slow);
    EXPECT_NEAR(slow->contentOffsetX(), -3300, 1);
    EXPECT_EQ(slow->firstElementOnPage()->realNumber(), 30);
}

TEST_F(ScrollMotion, PressIsIgnoredDuringAMoveAndStopsASnap) {
    ScrollRectUIBehaviour* list = MakeRow(100);
    list->moveTime = 1;
    list->MoveToElement(30);
    EventSystem::PointerDown({300, 650});
    EXPECT_TRUE(list->isMoving());
    EventSystem::PointerUp({300, 650});
    EXPECT_TRUE(list->isMoving());

    // This call arrives while the first move is still running and replaces it. As a snap, the
    // motion can be interrupted by a press, which the plain move above ignored.
    list->MoveToElement(30, false, true);
    ASSERT_EQ(list->state(), ScrollState::Snap);
    harness.Step(2);
    EventSystem::PointerDown({300, 650});
    EXPECT_EQ(list->state(), ScrollState::InitDrag);
    const float held = list->contentOffsetX();
    harness.Step(5);
    EXPECT_EQ(list->contentOffsetX(), held) << "a press holds the list";
    EventSystem::PointerUp({300, 650});
    EXPECT_TRUE(list->isIdle());
}

TEST_F(ScrollMotion, PressesAreRefusedWithoutSensitivityOrWhenNotInteractable) {
    ScrollRectUIBehaviour* still = MakeRow(20);
    still->sensitivity = {0, 0};
    int downs = 0;
    still->OnPointerDownAction = [&](const engine::PointerEventData&) { ++downs; };
    EventSystem::Drag({300, 650}, {100, 650}, 4);
    // The press action is called even though the list refuses to scroll, so it must not be taken
    // as a sign that a drag has begun.
    EXPECT_EQ(downs, 1);
    EXPECT_FLOAT_EQ(still->contentOffsetX(), 0);
    still->gameObject().SetActive(false);

    ScrollRectUIBehaviour* locked = MakeRow(20);
    bool interactable = false;
    // The check captures the flag by reference, so changing the flag later is enough to unlock the
    // same list.
    locked->IsInteractableCheckMethod = [&] { return interactable; };
    EventSystem::Drag({300, 650}, {100, 650}, 4);
    EXPECT_FLOAT_EQ(locked->contentOffsetX(), 0);
    interactable = true;
    EventSystem::Drag({300, 650}, {100, 650}, 4);
    EXPECT_FLOAT_EQ(locked->contentOffsetX(), -200);
}

TEST_F(ScrollMotion, WaitBeforeDragHoldsTheListUntilTheWindowDecides) {
    ScrollRectUIBehaviour* list = MakeRow(20);
    list->isWaitBeforeDrag = true;
    int dragActions = 0;
    list->DragAction = [&](const engine::PointerEventData&) { ++dragActions; };
    engine::PointerEventData data;
    // The handlers are called directly, in the order the event system would use, so the test can
    // set the list's flags between two drag events.
    list->OnInitializePotentialDrag(data);
    list->OnBeginDrag(data);
    data.delta = {-30, 0};
    // An element card forwards the finger, marking it as its own.
    list->isDragFromElement = true;
    list->OnDrag(data);
    EXPECT_EQ(dragActions, 1);
    EXPECT_FLOAT_EQ(list->contentOffsetX(), 0);
    EXPECT_FALSE(list->isScrolledByDrag);

    list->isDragActionInvoked = true;  // the window lets the list scroll
    // Marked again so that this event too counts as coming from the card. The only difference from
    // the first one is then isDragActionInvoked.
    list->isDragFromElement = true;
    list->OnDrag(data);
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -30);
    EXPECT_TRUE(list->isScrolledByDrag);
}

TEST_F(ScrollMotion, MoveToPageTurnsThePoolAtOnceAndTheContentOverFrames) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {2, 1}, {220, 100});
    list->pages = true;
    list->time = 0.25f;
    list->easying = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    int starts = 0;
    int callbacks = 0;
    list->TransitionAction = [&] { ++starts; };
    list->TransitionCallback = [&] { ++callbacks; };
    list->Initialize();
    list->realElementsCount(10);  // five pages of two

    list->MoveToPage(3);
    // Page number and first item already show the goal while the content is still on its way, so
    // code that waits for the turn must ask isInTransition instead.
    EXPECT_EQ(list->pageNumber(), 3) << "the pool advances two pages at once";
    EXPECT_EQ(list->firstElementOnPage()->realNumber(), 4);
    EXPECT_TRUE(list->isInTransition());
    EXPECT_EQ(starts, 1);
    list->MoveToPage(5);  // ignored while turning
    float previous = list->contentOffsetX();
    StepUntil([&] {
        EXPECT_LE(list->contentOffsetX(), previous);
        previous = list->contentOffsetX();
        return !list->isInTransition();
    });
    // Page 3 lies two pages of 220 from the start. The call for page 5 made during the turn was
    // dropped, not queued.
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -440);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(list->pageNumber(), 3);
    EXPECT_FALSE(Row(*list, 0)->gameObject().activeSelf()) << "the page behind the motion is hidden";

    list->MoveToPage(3);  // the current page: nothing
    EXPECT_FALSE(list->isInTransition());

    // A turn of no duration lands in the call; MoveFinish lands a running one.
    list->time = 0;
    list->Move(-1);
    EXPECT_FALSE(list->isInTransition());
    // One page back from page 3 is page 2, at -220. The two pages forward below then lead to page
    // 4, at -660.
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -220);
    list->time = 1;
    list->Move(2);
    list->MoveFinish();
    EXPECT_FALSE(list->isInTransition());
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -660);
    EXPECT_EQ(list->pageNumber(), 4);
}

TEST_F(ScrollMotion, CountChangeOrSwitchingOffEndsARunningTurn) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {2, 1}, {220, 100});
    list->pages = true;
    list->time = 1;
    list->Initialize();
    list->realElementsCount(10);
    list->Move(1);
    harness.Step(3);
    // Even an unchanged count resets the list: the running turn is dropped and the list goes back
    // to page 1 at offset 0.
    list->realElementsCount(10);
    EXPECT_FALSE(list->isInTransition());
    EXPECT_FLOAT_EQ(list->contentOffsetX(), 0);
    EXPECT_EQ(list->pageNumber(), 1);

    list->Move(1);
    harness.Step(3);
    list->gameObject().SetActive(false);
    EXPECT_FALSE(list->isInTransition());
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -220) << "the turn lands instead of stopping half way";
    EXPECT_EQ(list->pageNumber(), 2);
    list->Move(1);  // switched off: lands at once
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -440);
}

TEST_F(ScrollMotion, RemovedItemSlidesTheFollowingOnesIntoPlace) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Vertical, {1, 4}, {100, 440});
    list->Initialize();
    list->realElementsCount(10);
    // The views are fetched once and used after the count has changed, which works because the
    // pool keeps them. The second one then shows the item that moved up into position 2.
    ScrollRectElementUIBehaviour* before = list->GetElementByRealNumber(1);
    ScrollRectElementUIBehaviour* after = list->GetElementByRealNumber(2);
    const float restBefore = before->positionX();
    const float restAfter = after->positionX();

    // The removed index is set before the new count, so the list knows which items have to slide
    // when it fills the views again. The flag keeps the list where it is instead of returning it
    // to the start.
    list->SetRemovedIndex(2);
    list->dontScrollToStartOnReset = true;
    list->realElementsCount(9);
    list->dontScrollToStartOnReset = false;
    harness.Step();
    const float progress = list->removedIndexAnimateProgress();
    EXPECT_GT(progress, 0);
    EXPECT_LT(progress, 1);
    EXPECT_FLOAT_EQ(before->positionX(), restBefore);
    // Progress runs down from 1 to 0, and the shift is the element's 100 without the gap: at 0.5
    // the view is 50 below its place.
    EXPECT_FLOAT_EQ(after->positionX(), restAfter - 100 * progress) << "one element lower, rising";
    harness.StepSeconds(0.3);
    EXPECT_EQ(list->removedIndex(), -1);
    EXPECT_FLOAT_EQ(after->positionX(), restAfter);

    // With no duration a single frame completes the slide and clears the index back to -1.
    list->StartRemoveIndexAnimationTime = 0;
    list->SetRemovedIndex(0);
    harness.Step();
    EXPECT_EQ(list->removedIndex(), -1);
    EXPECT_FLOAT_EQ(after->positionX(), restAfter);
}

}  // namespace
