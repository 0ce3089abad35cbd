/*
 * Exercises a pooled list that scrolls along its fill axis and also sideways across it. Tests
 * build a list with Make, set its options, call Initialize and then realElementsCount, and drive
 * it by pointer events, direct positioning or move calls while the harness steps frames. Offsets
 * are read in list axes, where x runs along the fill axis, or through the NT accessors in screen
 * axes. The window index tempK follows the along offset alone, and ExpectWindowIsBound compares
 * the whole pool with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/AnimationCurve.h"
#include "engine/ui/EventSystem.h"
#include "src/ui/ScrollRect2DimensionElementUIBehaviour.h"
#include "src/ui/ScrollRect2DimensionUIBehaviour.h"
#include "tests/ui/ScrollListFixture.h"

namespace {

using engine::EventSystem;
using engine::Vector2;
using engine::Vector2Int;
using List2D = ScrollRect2DimensionUIBehaviour;

class CountingCell : public ScrollRect2DimensionElementUIBehaviour {
public:
    int fills = 0;
    // The base call does the binding, and ExpectWindowIsBound later reads the number back through
    // virtualNumber, so it must stay.
    void OnVirtualNumberSet(int virtualNumber) override {
        ScrollRect2DimensionElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
        ++fills;
    }
};

// Lists sit with their view's top-left corner at screen (100, 700).
class TwoAxisList : public ScrollListFixture {
protected:
    // Builds the list but leaves Initialize to the test, so that margins, clamp and snap can be
    // set first. The position is the view's centre: a 100 x 440 view is put at (150, 480) and
    // covers y 260 to 700. The Image gives presses something to hit, and a sensitivity of 1 on
    // both axes makes one finger pixel one content pixel.
    List2D* Make(List2D::Fill fill, Vector2Int counts, Vector2 view, Vector2 element = {100, 100}) {
        engine::GameObject* object = canvasObject->CreateChild("List2D");
        engine::RectTransform* rt = engine::RectTransform::Of(*object);
        rt->SetSizeDelta(view);
        rt->SetPosition({100 + view.x / 2, 700 - view.y / 2, 0});
        object->AddComponent<engine::Image>();
        engine::RectTransform* content = engine::RectTransform::Of(*object->CreateChild("Content"));
        content->SetSizeDelta(view);
        auto* list = object->AddComponent<List2D>();
        list->fill = fill;
        list->elementsCount = counts;
        list->contentRectTransform = content;
        list->sensitivity = {1, 1};
        // The element size is captured by value because the template is used after Make has
        // returned.
        list->elementPrefab = [element](engine::GameObject& parent) {
            engine::GameObject* cell = parent.CreateChild("Cell");
            engine::RectTransform* crt = engine::RectTransform::Of(*cell);
            crt->SetAnchorMin({0, 1});
            crt->SetAnchorMax({0, 1});
            crt->SetPivot({0, 1});
            crt->SetSizeDelta(element);
            cell->AddComponent<CountingCell>();
            return cell;
        };
        return list;
    }

    // Every pooled view stands for its own position, and the window's views
    // show exactly the items there are.
    static void ExpectWindowIsBound(const List2D& list) {
        // The pool starts one line before the window. With two views per line and tempK 3, pool
        // index 0 stands for position 4 and the window begins at index 2, position 6. At tempK 0
        // the leading line has negative positions, which belong to no item.
        const int step = list.step() * list.elementsCountY();
        for (int i = 0; i < list.poolSize(); ++i) {
            EXPECT_EQ(list.GetElement(i)->positionNumber(), (list.tempK() - 1) * step + i) << "pool index " << i;
        }
        for (int i = step; i < step + list.visibleElementsCount(); ++i) {
            const ScrollRect2DimensionElementUIBehaviour* e = list.GetElement(i);
            const int n = e->positionNumber();
            EXPECT_EQ(e->virtualNumber(), n) << "pool index " << i;
            EXPECT_EQ(e->gameObject().activeSelf(), n >= 0 && n < list.realElementsCount()) << "pool index " << i;
        }
    }
};

TEST_F(TwoAxisList, VerticalListWithOneAcrossScrollsTheCrossAxisWithinItsRoom) {
    List2D* list = Make(List2D::Fill::Vertical, {1, 4}, {100, 440});
    list->offStart2D = {0, 30};
    list->offEnd2D = {0, 50};
    list->Initialize();
    list->realElementsCount(20);
    EXPECT_EQ(list->poolSize(), 6);
    EXPECT_EQ(list->offset2D().x, 110) << "the fill axis is the screen's y";
    EXPECT_EQ(list->boundsMax2D().y, 30);
    EXPECT_EQ(list->boundsMin2D().y, -50);
    // The pitch is 440 / 4 = 110 and four of the 20 items are in view, so the list can travel 16
    // pitches, or 1760.
    EXPECT_EQ(list->boundsMin2D().x, -(20 - 4) * 110);

    // Sideways the finger moves the cross axis, hard-stopped at its room.
    EventSystem::Drag({150, 500}, {450, 500}, 3);
    EXPECT_FLOAT_EQ(list->contentOffset2DNT().x, 30);
    EventSystem::Drag({150, 500}, {-50, 500}, 2);
    EXPECT_FLOAT_EQ(list->contentOffset2DNT().x, -50);
    EXPECT_EQ(list->tempK(), 0) << "the cross axis never recycles";

    // Upwards it scrolls the fill axis, recycling by the screen-y offset.
    EventSystem::Drag({150, 400}, {150, 650}, 5);
    // An upward drag of 250 makes the along offset negative. With a gap of 10 the index changes 5
    // pixels past each pitch, so 250 lies beyond the changes at 5, 115 and 225 and gives index 3.
    EXPECT_FLOAT_EQ(list->contentOffset2D().x, -250);
    EXPECT_EQ(list->tempK(), 3);
    ExpectWindowIsBound(*list);
    EXPECT_EQ(list->firstElementOnPage()->realNumber(), 3);

    // Items that fit on both counts leave no room on either axis.
    list->realElementsCount(3);
    EXPECT_EQ(list->boundsMin2D(), list->boundsMax2D());
    const Vector2 rest = list->contentOffset2D();
    EventSystem::Drag({150, 500}, {350, 300}, 4);
    EXPECT_EQ(list->contentOffset2D(), rest);

    // A list that keeps its cross room (a race track of a few lanes) still
    // scrolls sideways within it, and only sideways.
    list->crossAxisAlwaysScrolls = true;
    // The flag acts without another Initialize or count call: the bounds read right after it
    // already have the cross room back.
    EXPECT_EQ(list->boundsMin2D(), (Vector2{list->boundsMax2D().x, -50}));
    EventSystem::Drag({150, 500}, {-150, 500}, 3);
    EXPECT_FLOAT_EQ(list->contentOffset2DNT().x, -50);
    EventSystem::Drag({150, 400}, {150, 650}, 5);
    EXPECT_FLOAT_EQ(list->contentOffset2D().x, rest.x);
}

TEST_F(TwoAxisList, ScreenAxisPositionIsSwappedForAVerticalList) {
    List2D* list = Make(List2D::Fill::Vertical, {1, 4}, {100, 440});
    list->Initialize();
    list->realElementsCount(20);
    // The NT setter takes screen x and y, so for a vertical list the 7 is the cross offset and the
    // -300 the along offset.
    list->contentPositionNT({7, -300});
    EXPECT_EQ(list->contentOffset2D(), (Vector2{-300, 7}));
    EXPECT_EQ(list->contentOffset2DNT(), (Vector2{7, -300}));
    // The element's position reads back in list axes: along is screen y.
    const ScrollRect2DimensionElementUIBehaviour* e = list->firstElementOnPage();
    const Vector2 anchored = e->rectTransform()->anchoredPosition();
    EXPECT_EQ(e->position(), (Vector2{anchored.y, anchored.x}));
}

TEST_F(TwoAxisList, WindowIndexStartsAfterHalfTheScreenSpacing) {
    // Four of 100 in 560: a spacing of 40 on the screen's x.
    List2D* list = Make(List2D::Fill::Horizontal, {4, 1}, {560, 100});
    list->Initialize();
    list->realElementsCount(20);
    ASSERT_FLOAT_EQ(list->space2D().x, 40);
    // The pitch is 140, so the index changes at -20 and at -160. The two borders differ in which
    // side they belong to: exactly -20 still gives 0, while exactly -160 already gives 2.
    list->contentPosition({-20, 0});
    EXPECT_EQ(list->tempK(), 0);
    list->contentPosition({-20.01f, 0});
    EXPECT_EQ(list->tempK(), 1);
    list->contentPosition({-159.9f, 0});
    EXPECT_EQ(list->tempK(), 1);
    list->contentPosition({-160, 0});
    EXPECT_EQ(list->tempK(), 2);
}

TEST_F(TwoAxisList, PoolFollowsTheAlongOffsetBothWaysOverAGrid) {
    List2D* list = Make(List2D::Fill::Horizontal, {3, 2}, {330, 220});
    list->verticalOrder = true;  // two rows growing to the right
    list->Initialize();
    list->realElementsCount(41);
    // Three lines in view plus two spare ones, with two views each, make ten.
    EXPECT_EQ(list->poolSize(), 10);
    const float end = list->boundsMin2D().x;
    // 41 items in two rows need 21 lines, the last of them half filled, so the end also checks
    // that views without an item are inactive.
    ASSERT_FLOAT_EQ(end, -(21 - 3) * 110);
    std::vector<float> offsets;
    // A step of 43 does not divide the pitch of 110, so the offsets fall at changing places within
    // a line.
    for (float o = 0; o > end; o -= 43) {
        offsets.push_back(o);
    }
    const std::vector<float> forward = offsets;
    // The copy is needed because inserting a vector's own range into itself is not allowed.
    // Appended backwards, it sends the list home again over the same offsets.
    offsets.insert(offsets.end(), forward.rbegin(), forward.rend());
    for (float o : offsets) {
        list->contentPosition({o, -o / 100});
        SCOPED_TRACE(o);
        ExpectWindowIsBound(*list);
    }
    list->contentPosition({-110 * 15 - 60, 0});  // a jump of many lines
    ExpectWindowIsBound(*list);
    // At -1710 the window index is 16, so the pool covers positions 30 to 39 and item 33 has a
    // view.
    EXPECT_EQ(list->GetElementByRealNumber(33)->positionNumber(), 33);
}

TEST_F(TwoAxisList, KeepPositionRefreshPullsBothAxesInside) {
    List2D* list = Make(List2D::Fill::Vertical, {1, 4}, {100, 440});
    list->offEnd2D = {0, 40};
    list->Initialize();
    list->realElementsCount(30);
    list->contentPosition({-2000, -40});
    list->dontScrollToStartOnReset = true;
    list->offEnd2D = {0, 10};
    list->realElementsCount(8);
    list->dontScrollToStartOnReset = false;
    // Eight items leave (8 - 4) * 110 = 440 of travel, so -2000 is pulled in to -440, and the
    // cross offset goes from -40 to the new margin of -10.
    EXPECT_EQ(list->contentOffset2D(), (Vector2{-440, -10}));
    ExpectWindowIsBound(*list);
    EXPECT_NE(list->GetElementByRealNumber(7), nullptr);
}

TEST_F(TwoAxisList, SnapTargetsAGridCorner) {
    List2D* list = Make(List2D::Fill::Horizontal, {4, 1}, {440, 100});
    list->clamp = List2D::Clamp::Looped;
    list->snap = List2D::Snap::Distance;
    list->snapTime = 0.05f;
    list->Initialize();
    list->realElementsCount(20);
    // The nearer of the two corners as a whole, not axis by axis.
    list->contentPosition({-70, -20});
    // The corner (0, 0) is about 73 away and (-110, -100) about 89. Taken alone, x would have gone
    // to -110.
    EXPECT_EQ(list->SnapPosition2D(), (Vector2{0, 0}));
    list->contentPosition({-30, -80});
    // Here the far corner wins with about 82 against 85, although x alone is nearer to 0.
    EXPECT_EQ(list->SnapPosition2D(), (Vector2{-110, -100}));
    // A tap settles it there.
    EventSystem::Click({300, 650});
    StepUntil([&] { return list->isIdle(); });
    EXPECT_NEAR(list->contentOffset2D().x, -110, 1);
    EXPECT_NEAR(list->contentOffset2D().y, -100, 1);

    // Direction: the upper corner for any motion at all, the lower without.
    list->snap = List2D::Snap::Direction;
    list->realElementsCount(20);  // stops all motion
    list->contentPosition({-150, -30});
    EXPECT_EQ(list->SnapPosition2D(), (Vector2{-220, -100}));
    EventSystem::PointerDown({300, 650});
    EventSystem::PointerMove({250, 650});
    harness.Step();
    EventSystem::PointerMove({248, 650});
    harness.Step();
    EventSystem::PointerUp({248, 650});
    ASSERT_EQ(list->state(), List2D::State::Snap);
    // The list is moving towards its end, yet the snap still takes the upper corner: an along
    // offset of about -200 goes back to -110. The sign of the velocity plays no part, unlike in
    // the one-axis list.
    ASSERT_LT(list->velocity().x, 0);
    const Vector2 v = list->contentOffset2D();
    EXPECT_EQ(list->SnapPosition2D(), (Vector2{std::ceil(v.x / 110) * 110, std::ceil(v.y / 100) * 100}));
}

TEST_F(TwoAxisList, ElasticDragOnBothAxesSpringsBack) {
    List2D* list = Make(List2D::Fill::Horizontal, {4, 1}, {440, 100});
    list->clamp = List2D::Clamp::Elastic;
    list->outboundsSensitivityAnimationCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    list->elasticityTime = 0.1f;
    list->Initialize();
    list->realElementsCount(20);
    EventSystem::PointerDown({300, 650});
    EventSystem::PointerMove({340, 620});  // right and down: past the start on both axes
    const Vector2 pulled = list->contentOffset2D();
    // The curve falls from 1 to 0, and its input is the overshoot as a share of the view on that
    // axis. So 40 of 440 lets about 36.4 through, and 30 of 100 lets 21 through.
    EXPECT_NEAR(pulled.x, 40 * (1 - 40.0f / 440), 1e-3f);
    EXPECT_NEAR(pulled.y, 30 * (1 - 30.0f / 100), 1e-3f);
    EventSystem::PointerUp({340, 620});
    EXPECT_EQ(list->state(), List2D::State::Elastic);
    StepUntil([&] { return list->isIdle(); });
    EXPECT_NEAR(list->contentOffset2D().x, 0, 1);
    EXPECT_NEAR(list->contentOffset2D().y, 0, 1);
}

TEST_F(TwoAxisList, InertiaStopsAtTheBoundOfEachAxis) {
    List2D* list = Make(List2D::Fill::Horizontal, {4, 1}, {440, 100});
    list->inertia = 0.5f;
    list->offStart2D = {0, 0};
    list->offEnd2D = {0, 60};
    list->Initialize();
    list->realElementsCount(8);
    Vector2 p{300, 650};
    EventSystem::PointerDown(p);
    for (int i = 0; i < 4; ++i) {
        // Left and up lower both offsets, by 40 and 6 a frame, so both axes head for their ends at
        // -440 and -60.
        p = p + Vector2{-40, 6};
        EventSystem::PointerMove(p);
        harness.Step();
    }
    EventSystem::PointerUp(p);
    ASSERT_EQ(list->state(), List2D::State::Inertia);
    StepUntil([&] { return list->isIdle(); }, 2000);
    // StepUntil also returns when its frame limit runs out, so rest has to be checked separately.
    EXPECT_TRUE(list->isIdle());
    EXPECT_NEAR(list->contentOffset2D().x, list->boundsMin2D().x, 1e-3f);
    EXPECT_NEAR(list->contentOffset2D().y, -60, 1e-3f);
}

TEST_F(TwoAxisList, MovesTurnPagesOnBothAxesAndMoveToAnElementsLine) {
    List2D* paged = Make(List2D::Fill::Horizontal, {2, 1}, {220, 100});
    paged->pages = true;
    paged->time = 0.25f;
    int callbacks = 0;
    paged->TransitionCallback = [&] { ++callbacks; };
    paged->Initialize();
    paged->realElementsCount(10);
    paged->MoveToPage(3);
    EXPECT_EQ(paged->pageNumber(), 3);
    paged->Move(1);  // ignored while turning
    StepUntil([&] { return !paged->isInTransition(); });
    // Two pages of two lines are four steps, each 110 along and 100 across.
    EXPECT_EQ(paged->contentOffset2D(), (Vector2{-440, -400})) << "a cross pitch per step as well";
    EXPECT_EQ(callbacks, 1);
    paged->gameObject().SetActive(false);
    paged->Move(-1);  // switched off: lands at once
    EXPECT_EQ(paged->pageNumber(), 2);
    EXPECT_FALSE(paged->isInTransition());

    // Two across: the item number is divided by the along count.
    List2D* grid = Make(List2D::Fill::Horizontal, {3, 2}, {330, 220});
    grid->verticalOrder = true;
    grid->moveTime = 0.2f;
    grid->Initialize();
    grid->realElementsCount(40);
    grid->MoveToElement(7);
    EXPECT_TRUE(grid->isMoving());
    EventSystem::PointerDown({200, 600});
    EXPECT_TRUE(grid->isMoving()) << "a move ignores presses";
    EventSystem::PointerUp({200, 600});
    StepUntil([&] { return grid->isIdle(); });
    // Item 7 divided by the three along gives 2, so the target is 2 * 110 = 220, though each line
    // holds two items.
    EXPECT_NEAR(grid->contentOffset2D().x, -220, 1);
    EXPECT_NEAR(grid->contentOffset2D().y, 0, 1) << "held inside the cross-axis room";

    grid->MoveToElement(12, true, true);
    EXPECT_EQ(grid->state(), List2D::State::Snap);
    harness.Step(16);
    EXPECT_TRUE(grid->isIdle()) << "an instant move smooths over a twentieth of a second";
    EXPECT_NEAR(grid->contentOffset2D().x, -440, 1);

    grid->InstantSetItemPosition(2);
    // This call takes the number as a count of pitches on both axes, without dividing it, and does
    // not hold the result inside the cross room.
    EXPECT_EQ(grid->contentOffset2D(), (Vector2{-220, -220}));
}

TEST_F(TwoAxisList, SecondInitializeReplacesThePoolAndEmptyListsAreHarmless) {
    List2D* list = Make(List2D::Fill::Horizontal, {4, 1}, {440, 100});
    list->Initialize();
    list->Initialize();
    harness.Step();
    // One pool's worth of children after the frame shows that no cell of the first pool is left
    // under the content.
    EXPECT_EQ(list->contentRectTransform->gameObject().childCount(), static_cast<std::size_t>(list->poolSize()));
    EXPECT_EQ(list->GetElement(list->poolSize()), nullptr);
    EXPECT_EQ(list->GetElement(-1), nullptr);

    // Zero counts and sizes make every pitch zero. The calls below would turn a division by it
    // into an infinite or NaN offset, which the closing checks look for.
    List2D* none = Make(List2D::Fill::Vertical, {0, 0}, {0, 0}, {0, 0});
    none->snap = List2D::Snap::Distance;
    none->Initialize();
    none->realElementsCount(5);
    EXPECT_EQ(none->poolSize(), 0);
    EXPECT_EQ(none->pageNumber(), 1);
    none->dontScrollToStartOnReset = true;
    none->realElementsCount(2);
    none->contentPosition({-100, 3});
    none->OnEndBase();
    none->MoveToElement(3);
    none->Move(1);
    harness.Step(3);
    EXPECT_TRUE(std::isfinite(none->contentOffset2D().x));
    EXPECT_TRUE(std::isfinite(none->contentOffset2D().y));
}

}  // namespace
