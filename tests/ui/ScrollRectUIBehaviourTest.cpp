/*
 * Checks a scrolling list that shows long data through a small fixed pool of element views. A
 * typical test builds a list with MakeList, sets its public options, calls Initialize to build the
 * pool, then sets realElementsCount and drives the offset through contentPositionX, moves or
 * buttons. The offset falls from 0 as the list advances, and tempK follows it as the index of the
 * window's first line. ExpectWindowIsBound is the shared check: it compares numbering, visibility
 * and screen positions with values worked out from the list's pitch and offset. Results that take
 * time are reached by stepping the fixture's harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"
#include "tests/ui/ScrollListFixture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using Fill = ScrollRectUIBehaviour::Fill;
using Clamp = ScrollRectUIBehaviour::Clamp;

// Kept apart from ScrollListSweep because GoogleTest wants the tests of one suite to share one
// fixture class.
class ScrollList : public ScrollListFixture {};

// ---------------------------------------------------------------------------
// The pool against data longer than it, over a sweep of offsets.

struct SweepCase {
    // SweepName makes this the suffix of the test's name, so it has to be unique and made of
    // letters and digits.
    const char* name;
    Fill fill;
    // Columns come first for a vertical list too: {3, 4} there means three across and four lines
    // along the scroll axis, and elementsCountX and elementsCountY then give 4 and 3.
    Vector2Int counts;  // columns, rows of the visible window
    Vector2 view;
    int count;
    Clamp clamp;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in failures;
// without it the struct would be dumped as raw bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

std::string SweepName(const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; }

class ScrollListSweep : public ScrollListFixture, public ::testing::WithParamInterface<SweepCase> {};

// Every element from the line before the window to the end of the window
// stands for its own position, shows exactly when that position has an item,
// and sits where that position's line is on screen; every line the view
// shows is covered by the pool.
void ExpectWindowIsBound(const ScrollRectUIBehaviour& list, const SweepCase& c) {
    // step() counts lines and elementsCountY() the views across a line, so their product is the
    // number of pool entries ahead of the window. For a plain row it is 1: index 0 holds the
    // position before the window and index 1 opens it.
    const int step = list.step() * list.elementsCountY();
    const int across = list.elementsCountY();
    const int loop = list.loopElementsCount();
    auto shown = [&](int n) {
        if (c.clamp == Clamp::Looped) {
            // The remainder in C++ takes the sign of the dividend, hence the added loop length.
            // With 7 items in a loop of 9, n = -1 gives (-1 + 9) % 9 = 8, which is not below 7, so
            // that cell is empty.
            return ((n % loop) + loop) % loop < c.count;
        }
        return n >= 0 && n < c.count;
    };
    for (int i = 0; i < list.poolSize(); ++i) {
        // An ASSERT_ macro returns from this helper alone, which is why the helper must return
        // void; the calling test goes on to its next offset.
        ASSERT_NE(list.GetElement(i), nullptr);
        EXPECT_EQ(list.GetElement(i)->positionNumber(), (list.tempK() - 1) * step + i) << "pool index " << i;
    }
    // Binding is checked here for the window itself. In straight lists, an entry outside it is
    // checked further down if its line reaches into the view.
    for (int i = step; i < step + list.visibleElementsCount(); ++i) {
        const ScrollRectElementUIBehaviour* e = list.GetElement(i);
        EXPECT_EQ(e->virtualNumber(), e->positionNumber()) << "pool index " << i;
        EXPECT_EQ(e->gameObject().activeSelf(), shown(e->positionNumber())) << "pool index " << i;
        EXPECT_EQ(e->realNumber(), list.GetRealNumber(e->positionNumber()));
    }
    // Radial positions are angles on an arc, so the straight-line arithmetic below does not fit
    // them.
    if (c.fill == Fill::Radial) {
        return;
    }
    // Lines on screen, measured independently of the list: line l's leading
    // edge lies offset + space / 2 + pitch * l from the view's start.
    const float pitch = list.offsetX();
    const float space = list.spaceX();
    const float element = pitch - space;
    const float view = list.viewSizeX();
    const float offset = list.contentOffsetX();
    const int firstLine = static_cast<int>(std::floor((-offset - space / 2 - element) / pitch)) + 1;
    for (int line = firstLine; offset + space / 2 + pitch * line < view; ++line) {
        for (int a = 0; a < across; ++a) {
            const int n = line * across + a;
            const ScrollRectElementUIBehaviour* holder = nullptr;
            for (int i = 0; i < list.poolSize(); ++i) {
                if (list.GetElement(i)->positionNumber() == n) {
                    holder = list.GetElement(i);
                }
            }
            ASSERT_NE(holder, nullptr) << "no pooled view covers position " << n << " on screen";
            EXPECT_EQ(holder->gameObject().activeSelf(), shown(n)) << "position " << n;
            if (shown(n)) {
                EXPECT_EQ(holder->virtualNumber(), n);
                const float centre = offset + space / 2 + pitch * line + element / 2;
                EXPECT_NEAR(c.fill == Fill::Vertical ? -holder->positionX() : holder->positionX(), centre, 1e-3f)
                    << "position " << n;
            }
        }
    }
}

// Sweeps the offset to the end and back in steps shorter than a line. After each step it checks
// both what the views show and how many fills the move cost, so needless rebinding fails as well
// as wrong binding.
TEST_P(ScrollListSweep, PoolFollowsTheOffsetLineByLineBothWays) {
    const SweepCase& c = GetParam();
    ScrollRectUIBehaviour* list = MakeList(c.fill, c.counts, c.view);
    list->clamp = c.clamp;
    // Unpaged grids need the order in which consecutive numbers form a line.
    list->verticalOrder = c.fill == Fill::Horizontal && c.counts.y > 1;
    list->Initialize();
    list->realElementsCount(c.count);

    const int x = list->elementsCountX();
    const int y = list->elementsCountY();
    // The pool is the window plus two lines. LoopedRow has (4 + 2) * 1 = 6 views for 7 items and
    // LoopedGridWithEmptyCells (2 + 2) * 3 = 12 for 13, the tightest cases for the comparison with
    // the count below.
    EXPECT_EQ(list->poolSize(), (x + 2) * y) << "the pool does not grow with the data";
    EXPECT_LT(list->poolSize(), c.count);
    ExpectWindowIsBound(*list, c);

    // Far enough to turn a looped pool round several times.
    const float pitch = list->offsetX();
    // For LoopedRow this is 3 * 6 = 18 lines, an offset of -1980, or more than two rounds of its
    // seven items.
    const float end = c.clamp == Clamp::Looped ? -pitch * static_cast<float>(3 * list->poolSize())
                                               : list->boundsMinX();
    // Less than a line, so one move crosses one line at most, which the limit in perLine relies
    // on. The fraction also makes the offsets land at changing places inside a line.
    const float stride = pitch * 0.37f;
    const int perLine = list->visibleElementsCount() + 1 + y;
    std::vector<float> offsets;
    for (float o = 0; o > end; o -= stride) {
        offsets.push_back(o);
    }
    // The loop stops short of the end, so the exact end is added here. The mirrored copy then
    // begins with the same offset again, a move that must cost no fill.
    offsets.push_back(end);
    const std::vector<float> forward = offsets;
    offsets.insert(offsets.end(), forward.rbegin(), forward.rend());  // and back to the start
    // Settles the list at offset 0 before tempK is noted, since the way back has to arrive at this
    // same index.
    list->contentPositionX(0);
    const int kAtStart = list->tempK();
    for (float o : offsets) {
        // Fills is a running total, so the cost of a move is the difference taken around it.
        const int fillsBefore = Fills(*list);
        const int kBefore = list->tempK();
        list->contentPositionX(o);
        SCOPED_TRACE("offset " + std::to_string(o));
        ExpectWindowIsBound(*list, c);
        const int fills = Fills(*list) - fillsBefore;
        if (list->tempK() == kBefore) {
            EXPECT_EQ(fills, 0) << "moving inside a line rebinds nothing";
        } else {
            EXPECT_LE(fills, perLine) << "crossing a line rebinds one step of views";
        }
    }
    EXPECT_EQ(list->tempK(), kAtStart) << "back at the start, the window is where it began";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollListSweep,
    ::testing::Values(SweepCase{"HorizontalRow", Fill::Horizontal, {4, 1}, {440, 100}, 1000, Clamp::Default},
                      SweepCase{"HorizontalTwoRows", Fill::Horizontal, {3, 2}, {330, 220}, 101, Clamp::Default},
                      SweepCase{"VerticalThreeColumns", Fill::Vertical, {3, 4}, {330, 440}, 500, Clamp::Default},
                      SweepCase{"VerticalElastic", Fill::Vertical, {1, 3}, {100, 330}, 40, Clamp::Elastic},
                      SweepCase{"LoopedRow", Fill::Horizontal, {4, 1}, {440, 100}, 7, Clamp::Looped},
                      SweepCase{"LoopedGridWithEmptyCells", Fill::Vertical, {3, 2}, {330, 220}, 13, Clamp::Looped},
                      SweepCase{"RadialArc", Fill::Radial, {5, 1}, {400, 200}, 30, Clamp::Default}),
    SweepName);

// A fling may cross many lines in one frame; what comes on screen is bound.
TEST_F(ScrollList, JumpOfManyLinesBindsEveryViewOnScreen) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->Initialize();
    list->realElementsCount(1000);
    // ExpectWindowIsBound reads the fill, count and clamp of this case; pitch and view size come
    // from the list.
    const SweepCase c{"jump", Fill::Horizontal, {4, 1}, {440, 100}, 1000, Clamp::Default};
    // The window index goes to 38, 5, 700 and 1. Both directions are covered, and each jump is
    // longer than the pool of six, so no view can keep its position.
    for (float o : {-110.0f * 37 - 20, -110.0f * 5, -110.0f * 700 + 3, -60.0f}) {
        list->contentPositionX(o);
        SCOPED_TRACE(o);
        ExpectWindowIsBound(*list, c);
    }
}

// ---------------------------------------------------------------------------
// Window index and numbering

TEST_F(ScrollList, WindowIndexCountsLinesWhoseLeadingEdgePassedTheStart) {
    struct Row {
        float offset;
        Clamp clamp;
        int k;
    };
    // Four elements of 100 in 440: spacing 10, pitch 110.
    const Row rows[] = {{-4.9f, Clamp::Default, 0}, {-5.0f, Clamp::Default, 1},  {-114.9f, Clamp::Default, 1},
                        {-115.0f, Clamp::Default, 2}, {5.0f, Clamp::Default, -1}, {5.0f, Clamp::Elastic, 0},
                        {-1e6f, Clamp::Elastic, 6}};
    for (const Row& row : rows) {
        ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
        list->clamp = row.clamp;
        list->Initialize();
        list->realElementsCount(10);
        ASSERT_FLOAT_EQ(list->offsetX(), 110);
        ASSERT_FLOAT_EQ(list->spaceX(), 10);
        list->contentPositionX(row.offset);
        EXPECT_EQ(list->tempK(), row.k) << "offset " << row.offset;
    }
    // Without gaps no line has passed at the start; the first one has just after it.
    for (const auto& [offset, k] : {std::pair{0.0f, 0}, std::pair{-0.5f, 1}}) {
        ScrollRectUIBehaviour* tight = MakeList(Fill::Horizontal, {4, 1}, {400, 100});
        tight->Initialize();
        tight->realElementsCount(10);
        ASSERT_FLOAT_EQ(tight->spaceX(), 0);
        // Brings the index to 1 first, so that offset 0 has to take it back to 0 instead of
        // finding it there.
        tight->contentPositionX(-1.f);
        tight->contentPositionX(offset);
        EXPECT_EQ(tight->tempK(), k) << "offset " << offset;
        EXPECT_EQ(tight->firstElementOnPage()->realNumber(), k) << "offset " << offset;
    }
}

TEST_F(ScrollList, LoopedNumbersWrapIntoTheLoop) {
    ScrollRectUIBehaviour* row = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    row->clamp = Clamp::Looped;
    row->Initialize();
    row->realElementsCount(5);
    // The row loops over its five items: -1 + 5 = 4, 5 - 5 = 0, and -10 is two whole rounds back
    // from 0.
    EXPECT_EQ(row->GetRealNumber(-1), 4);
    EXPECT_EQ(row->GetRealNumber(5), 0);
    EXPECT_EQ(row->GetRealNumber(-10), 0);

    // Three across, seven items: the loop is nine long and its last two stay empty.
    ScrollRectUIBehaviour* grid = MakeList(Fill::Vertical, {3, 2}, {330, 220});
    grid->clamp = Clamp::Looped;
    grid->Initialize();
    grid->realElementsCount(7);
    EXPECT_EQ(grid->loopElementsCount(), 9);
    CountingRow* e = Row(*grid, 0);
    // Modulo nine these are 7, 8, 7 and 8, the two cells behind items 0 to 6. The 9 tried
    // afterwards wraps to item 0 and switches the view on again.
    for (int v : {7, 8, 16, -1}) {
        e->virtualNumber(v);
        EXPECT_FALSE(e->gameObject().activeSelf()) << v;
    }
    e->virtualNumber(9);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_EQ(e->realNumber(), 0);
}

// ---------------------------------------------------------------------------
// Bounds, pages and buttons

TEST_F(ScrollList, BoundsPagesAndButtonsOverCounts) {
    struct Row {
        const char* name;
        int count;
        // A selection point ties the bounds to item centres. Item 0's is at 55 and item 9's at
        // 1045, so the range is 220 - 1045 = -825 to 220 - 55 = 165. With three items the last
        // centre is at 275, hence -55.
        float start;
        float offStart;
        float offEnd;
        bool pages;
        Clamp clamp;
        // Ten items at pitch 110 in a view of 440 give 440 - 1100 = -660. An offEnd of 30 lowers
        // that to -690, and an offStart of 20 lifts the maximum to 20.
        float min;
        float max;
        // Unpaged, the window can stand at 10 - 4 + 1 = 7 places, and a short list still has 1
        // page. Paged, ten items in fours make 3 pages. Looped, the number equals the item count.
        int pagesCount;
        // The lists open on page 1, so the backward button shows for the looped list alone; the
        // forward button is hidden where there is a single page.
        bool backward;
        bool forward;
    };
    const Row rows[] = {
        {"empty", 0, 0, 7, 0, false, Clamp::Default, 7, 7, 1, false, false},
        {"fits", 4, 0, 0, 0, false, Clamp::Default, 0, 0, 1, false, false},
        {"ten", 10, 0, 0, 0, false, Clamp::Default, -660, 0, 7, false, true},
        {"ten with room", 10, 0, 20, 30, false, Clamp::Default, -690, 20, 7, false, true},
        // The selection point at 220 lets item 0's and item 9's centres reach it.
        {"selection point", 10, 220, 0, 0, false, Clamp::Default, -825, 165, 7, false, true},
        {"short with selection point", 3, 220, 0, 0, false, Clamp::Default, -55, 165, 1, false, false},
        // Paged lists turn by their buttons; the free-drag room counts pages less the lines.
        {"paged", 10, 0, 0, 0, true, Clamp::Default, 0, 0, 3, false, true},
        {"looped", 10, 0, 0, 0, false, Clamp::Looped, -660, 0, 10, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
        engine::GameObject* back = canvasObject->CreateChild("Back");
        engine::GameObject* next = canvasObject->CreateChild("Next");
        list->backwardButton = back->AddComponent<engine::Button>();
        list->forwardButton = next->AddComponent<engine::Button>();
        list->start = row.start;
        list->offStart = row.offStart;
        list->offEnd = row.offEnd;
        list->pages = row.pages;
        list->clamp = row.clamp;
        list->Initialize();
        list->realElementsCount(row.count);
        EXPECT_FLOAT_EQ(list->boundsMinX(), row.min);
        EXPECT_FLOAT_EQ(list->boundsMaxX(), row.max);
        EXPECT_EQ(list->pagesCount(), row.pagesCount);
        EXPECT_EQ(list->pageNumber(), 1);
        EXPECT_EQ(back->activeSelf(), row.backward);
        EXPECT_EQ(next->activeSelf(), row.forward);
        if (row.count == 0) {
            // An empty list keeps its pool, but the views in it must be switched off.
            for (int i = 0; i < list->poolSize(); ++i) {
                EXPECT_FALSE(list->GetElement(i)->gameObject().activeSelf());
            }
        }
    }
}

TEST_F(ScrollList, BoundsWithMinimumAboveMaximumAreOrderedBeforeClamping) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->offEnd = -1000;  // the end room pulls the minimum above the maximum
    list->Initialize();
    list->realElementsCount(10);
    // The usual minimum of -660 less an end room of -1000 gives 340.
    ASSERT_FLOAT_EQ(list->boundsMinX(), 340);
    ASSERT_FLOAT_EQ(list->boundsMaxX(), 0);
    // The result is the signed distance past the nearer bound once the two are ordered as 0 and
    // 340: 100 lies between them, -10 is 10 below and 400 is 60 above.
    EXPECT_FLOAT_EQ(list->OffsetBoundsX(100), 0);
    EXPECT_FLOAT_EQ(list->OffsetBoundsX(-10), -10);
    EXPECT_FLOAT_EQ(list->OffsetBoundsX(400), 60);
}

TEST_F(ScrollList, PageButtonsFollowThePageAndTurnIt) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {2, 1}, {220, 100});
    engine::GameObject* back = canvasObject->CreateChild("Back");
    engine::GameObject* next = canvasObject->CreateChild("Next");
    auto* backButton = back->AddComponent<engine::Button>();
    auto* nextButton = next->AddComponent<engine::Button>();
    // Assigned before Initialize, which is where the buttons are hooked.
    list->backwardButton = backButton;
    list->forwardButton = nextButton;
    list->pages = true;
    list->time = 0.25f;
    list->Initialize();
    list->Initialize();  // a second initialisation hooks the buttons once
    list->realElementsCount(5);  // pages of two: 3 pages
    ASSERT_EQ(list->pagesCount(), 3);

    nextButton->Press();
    EXPECT_TRUE(list->isInTransition());
    nextButton->Press();  // ignored while the first turn runs
    // The second press must not be queued either: page 2 and offset -220, two pitches of 110, are
    // the result of a single turn.
    StepUntil([&] { return !list->isInTransition(); });
    EXPECT_EQ(list->pageNumber(), 2);
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -220);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(next->activeSelf());

    nextButton->Press();
    StepUntil([&] { return !list->isInTransition(); });
    EXPECT_EQ(list->pageNumber(), 3);
    EXPECT_FALSE(next->activeSelf());
    // A paged pool keeps a whole page ahead of the window, so the page on screen starts at index
    // 2. Page 3 covers positions 4 and 5, while the five items are numbered 0 to 4.
    EXPECT_EQ(Row(*list, 2)->realNumber(), 4);
    EXPECT_TRUE(Row(*list, 2)->gameObject().activeSelf());
    EXPECT_FALSE(Row(*list, 3)->gameObject().activeSelf()) << "item 5 does not exist";
}

// ---------------------------------------------------------------------------
// Lookups and degenerate lists

TEST_F(ScrollList, LookupsRejectIndexesOutsideThePool) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->Initialize();
    list->realElementsCount(20);
    EXPECT_EQ(list->GetElement(-1), nullptr);
    EXPECT_EQ(list->GetElement(list->poolSize()), nullptr);
    // Index 0 holds position -1, the line before the window, so at offset 0 item n is found at
    // index n + 1.
    EXPECT_EQ(list->firstElementOnPage(), list->GetElement(1));
    EXPECT_EQ(list->GetElementIndex(list->GetElement(3)), 3);
    EXPECT_EQ(list->GetElementIndex(nullptr), -1);
    EXPECT_EQ(list->GetElementByRealNumber(2), list->GetElement(3));
    EXPECT_EQ(list->GetElementByRealNumber(19), nullptr) << "not in the window";
    // Page numbers start at 1, and without paging they advance with the item index, so 7 gives 8.
    EXPECT_EQ(list->GetPageNumber(7), 8);
}

TEST_F(ScrollList, ZeroCountsSizesAndEmptyPoolsAreHarmless) {
    // No columns: an empty pool.
    ScrollRectUIBehaviour* none = MakeList(Fill::Horizontal, {0, 1}, {440, 100});
    none->Initialize();
    none->realElementsCount(10);
    EXPECT_EQ(none->poolSize(), 0);
    EXPECT_EQ(none->firstElementOnPage(), nullptr);
    EXPECT_EQ(none->pageNumber(), 1);
    // Takes the path that keeps the offset over a count change, then the scroll and move calls,
    // with no view in the pool to lead them. This part passes by getting through.
    none->dontScrollToStartOnReset = true;
    none->realElementsCount(3);
    none->contentPositionX(-500);
    none->MoveToElement(5, false, false, false, true);
    none->Move(1);
    harness.Step(3);

    // Zero-sized view and element: no pitch, nothing divides by it.
    ScrollRectUIBehaviour* flat = MakeList(Fill::Vertical, {1, 3}, {0, 0}, {0, 0});
    flat->snap = ScrollRectUIBehaviour::Snap::Distance;
    flat->Initialize();
    flat->realElementsCount(10);
    flat->contentPositionX(-50);
    EXPECT_TRUE(std::isfinite(flat->SnapPositionX()));
    flat->MoveToElement(4);
    harness.Step(5);
    EXPECT_TRUE(std::isfinite(flat->contentOffsetX()));
    // A zero pitch makes k() infinite. That is accepted as long as the element does not count as
    // selected and the content offset stays finite.
    EXPECT_TRUE(std::isinf(Row(*flat, 1)->k()));
    EXPECT_FALSE(Row(*flat, 1)->isSelected());

    // A negative count is no items.
    flat->realElementsCount(-4);
    EXPECT_EQ(flat->realElementsCount(), 0);
}

TEST_F(ScrollList, SecondInitializeReplacesThePool) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->Initialize();
    list->Initialize();
    list->ReInitialize();
    // Three builds have run by now, each of (4 + 2) * 1 = 6 views. Had the first two pools stayed,
    // the content would hold 18 children.
    harness.Step();  // destroyed views are freed at the frame's end
    EXPECT_EQ(list->contentRectTransform->gameObject().childCount(), static_cast<std::size_t>(list->poolSize()));
    list->realElementsCount(3);
    EXPECT_EQ(Row(*list, 1)->realNumber(), 0);
}

TEST_F(ScrollList, ReInitializeMeasuresTheNewSizeAndRebuildsThePool) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    engine::GameObject* next = canvasObject->CreateChild("Next");
    auto* nextButton = next->AddComponent<engine::Button>();
    list->forwardButton = nextButton;
    list->pages = true;
    list->ReInitialize();  // before any Initialize: builds, hooks the buttons, not marked
    EXPECT_FALSE(list->isInited());
    list->Initialize();
    EXPECT_TRUE(list->isInited());
    list->realElementsCount(20);
    ASSERT_FLOAT_EQ(list->offsetX(), 110);

    list->contentRectTransform->SetSizeDelta({880, 100});  // the window body grew
    // Has to follow the size change, because the pitch is measured here: 880 / 4 = 220.
    list->ReInitialize();
    EXPECT_FLOAT_EQ(list->offsetX(), 220) << "gaps of 120 around elements of 100";
    // A paged pool holds a page on either side of the window, 3 * 4 = 12 views, where the same
    // window unpaged needs 6.
    EXPECT_EQ(list->poolSize(), 12);
    harness.Step();
    EXPECT_EQ(list->contentRectTransform->gameObject().childCount(), 12u) << "the old views left the content";
    list->realElementsCount(20);
    EXPECT_EQ(list->firstElementOnPage()->realNumber(), 0);
    nextButton->Press();  // hooked once, though initialised three times
    EXPECT_EQ(list->pageNumber(), 2);
    StepUntil([&] { return !list->isInTransition(); });
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -880);
}

// ---------------------------------------------------------------------------
// Count changes

TEST_F(ScrollList, KeepPositionRefreshPullsTheOffsetInsideTheNewBounds) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Vertical, {1, 4}, {100, 440});
    list->Initialize();
    list->realElementsCount(30);
    // At -2230 the edges passed are floor((2230 - 5) / 110) + 1 = 21.
    list->contentPositionX(-110 * 20 - 30);
    const int k = list->tempK();
    ASSERT_EQ(k, 21);

    // Without this flag a new count takes the list back to its start, so it is switched on just
    // around the call under test.
    list->dontScrollToStartOnReset = true;
    list->realElementsCount(10);  // now scrolled beyond the new end
    list->dontScrollToStartOnReset = false;
    // Ten items give a minimum of 440 - 1100 = -660. Six leading edges have passed there, so the
    // window holds items 6 to 9.
    EXPECT_FLOAT_EQ(list->contentOffsetX(), list->boundsMinX());
    EXPECT_EQ(list->tempK(), 6) << "the pool is brought to the pulled-back offset";
    ExpectWindowIsBound(*list, SweepCase{"shrunk", Fill::Vertical, {1, 4}, {100, 440}, 10, Clamp::Default});
    EXPECT_TRUE(list->GetElementByRealNumber(9) != nullptr) << "the last items show";

    // The same refresh inside the bounds keeps the offset and the items.
    list->realElementsCount(30);
    // At -360 four leading edges have passed the start, so item 4 has to lead the window after the
    // refresh.
    list->contentPositionX(-110 * 3 - 30);
    list->dontScrollToStartOnReset = true;
    list->realElementsCount(31);
    EXPECT_FLOAT_EQ(list->contentOffsetX(), -110 * 3 - 30);
    EXPECT_EQ(list->firstElementOnPage()->realNumber(), 4);
    const SweepCase c{"refresh", Fill::Vertical, {1, 4}, {100, 440}, 31, Clamp::Default};
    ExpectWindowIsBound(*list, c);
}

TEST_F(ScrollList, CountChangeStopsMotionAndRunsTheEndStep) {
    ScrollRectUIBehaviour* list = MakeList(Fill::Horizontal, {4, 1}, {440, 100});
    list->snap = ScrollRectUIBehaviour::Snap::Distance;
    list->moveTime = 1;
    int ends = 0;
    list->EndAction = [&] { ++ends; };
    list->Initialize();
    list->realElementsCount(20);
    // Setting a count runs the end step even when nothing moves. The counter therefore stands at 1
    // before the move and reaches 2 when the second count interrupts it.
    EXPECT_EQ(ends, 1);
    list->MoveToElement(10);
    ASSERT_TRUE(list->isMoving());
    list->realElementsCount(20);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(list->state(), ScrollRectUIBehaviour::State::Snap) << "the end step snaps the list";
    EXPECT_FLOAT_EQ(list->contentOffsetX(), 0);
}

// ---------------------------------------------------------------------------
// Radial

TEST_F(ScrollList, RadialListStartsAtTheLeftEndOfTheUsedArc) {
    // Asks for three rows, which a radial list cuts to one. The arc of 150 degrees shared by six
    // slots gives the pitch of 25.
    ScrollRectUIBehaviour* list = MakeList(Fill::Radial, {6, 3}, {400, 200}, {40, 40});
    list->maxAngle = 150;
    list->Initialize();
    EXPECT_EQ(list->elementsCount.y, 1);
    list->realElementsCount(3);  // fewer than the six slots
    EXPECT_EQ(list->visibleElementsCount(), 3);
    EXPECT_FLOAT_EQ(list->offsetX(), 25);
    // The used arc is 75 degrees centred on the top.
    const float first = Row(*list, 1)->positionX();
    // Centres run downwards from 180: half a pitch in gives 167.5, and the third element, two
    // pitches on, stands at 117.5.
    EXPECT_NEAR(first, 180.0f - 12.5f, 1e-3f);
    EXPECT_NEAR(Row(*list, 3)->positionX(), first - 50, 1e-3f);
    EXPECT_FLOAT_EQ(list->precision(), 0.1f);

    // With a background the content starts where the background does.
    ScrollRectUIBehaviour* backed = MakeList(Fill::Radial, {6, 1}, {400, 200}, {40, 40});
    engine::GameObject* bg = canvasObject->CreateChild("Arc");
    auto* background = bg->AddComponent<RadialBackgroundUIBehaviour>();
    background->background = bg->CreateChild("Fill")->AddComponent<engine::Image>();
    backed->radialBackgroundUI = background;
    backed->Initialize();
    backed->realElementsCount(3);
    // Three slots of 25 degrees use 75, and the image's fill is that share of 180, about 0.417.
    EXPECT_FLOAT_EQ(background->background->fillAmount(), 75.0f / 180.0f);
    EXPECT_FLOAT_EQ(backed->contentOffsetX(), -background->localEulerAnglesZ);
}

}  // namespace
