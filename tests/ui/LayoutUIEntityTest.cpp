/*
 * Checks the arithmetic of a grid that divides a view into equal cells, and the component that
 * applies it to child objects. SetValues turns view size and counts into a pitch, shrinks the
 * element if the minimum gap would not fit, and leaves the rest of the pitch as the gap. GetCell
 * turns an index into a column and row, and the position methods multiply that by the pitch and
 * add the scroll. Rows grow downward, so their y values are negative. LayoutUIBehaviour feeds the
 * same grid from its children and writes the results back to them.
 */
#include "src/ui/LayoutUIEntity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/LayoutUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;

// One grid setup and its result. The sizes are chosen so that the view divides into whole pitches.
struct GridCase {
    const char* name;
    Vector2 view;
    Vector2Int counts;
    Vector2 natural;
    float minSpace;
    Vector2 element;  // expected element size
    Vector2 gaps;     // expected gaps x, y
};

// An element may take at most the pitch less the minimum gap, and one factor scales both axes. In
// the third case the pitch is 100 x 40, so width allows 90 of 100 and height 30 of 50. The smaller
// factor 0.6 wins, giving 60 x 30 with gaps of 40 and 10.
TEST(LayoutUIEntity, GapsAndShrinkingTable) {
    const GridCase cases[] = {
        {"gaps exactly zero", {300, 100}, {3, 1}, {100, 100}, 0, {100, 100}, {0, 0}},
        {"min gap shrinks both axes", {300, 100}, {3, 1}, {100, 100}, 30, {70, 70}, {30, 30}},
        {"height decides the factor", {300, 40}, {3, 1}, {100, 50}, 10, {60, 30}, {40, 10}},
        {"room to spare keeps natural size", {400, 200}, {2, 2}, {100, 50}, 10, {100, 50}, {100, 50}},
        {"zero counts count as one", {300, 100}, {0, 0}, {100, 100}, 0, {100, 100}, {200, 0}},
        {"gap beyond reach gives no size, not a negative one", {100, 100}, {1, 1}, {100, 100}, 500, {0, 0}, {100, 100}},
        {"element without width shrinks by the other axis", {300, 40}, {3, 1}, {0, 50}, 10, {0, 30}, {100, 10}},
        {"element without any size stays so", {300, 100}, {3, 1}, {0, 0}, 30, {0, 0}, {100, 100}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutUIEntity grid(c.natural, c.minSpace);
        grid.SetValues(c.view, c.counts);
        EXPECT_NEAR(grid.elementSize().x, c.element.x, 1e-4);
        EXPECT_NEAR(grid.elementSize().y, c.element.y, 1e-4);
        EXPECT_NEAR(grid.spaceX(), c.gaps.x, 1e-4);
        EXPECT_NEAR(grid.spaceY(), c.gaps.y, 1e-4);
        EXPECT_EQ(grid.space(), (Vector2{grid.spaceX(), grid.spaceY()}));
        // Guards the cases with a zero size or zero count, where a division by zero would show up
        // as infinity or NaN.
        EXPECT_TRUE(std::isfinite(grid.offsetX()) && std::isfinite(grid.offsetY()));
        // Counts below one are raised to one before multiplying, so a grid of {0, 0} still reports
        // one visible element.
        EXPECT_EQ(grid.visibleElementsCount(), std::max(c.counts.x, 1) * std::max(c.counts.y, 1));
    }
}

// verticalFill gives the direction in which the grid grows and verticalOrder says whether columns
// are filled before rows.
struct CellCase {
    const char* name;
    Vector2Int counts;
    bool verticalFill;
    bool verticalOrder;
    int n;
    Vector2Int cell;  // column, row
};

// Negative indices must round down, not toward zero, so that cells continue evenly before the
// first. In the 2 x 2 paged layout -1 is page -1 with remainder 3, which is column 1, row 1, then
// two columns to the left: {-1, 1}.
TEST(LayoutUIEntity, CellOfElementTableForTheFourLayouts) {
    const CellCase cases[] = {
        // Rows filled left to right, pages to the right.
        {"paged horizontal first", {2, 2}, false, false, 0, {0, 0}},
        {"paged horizontal second", {2, 2}, false, false, 1, {1, 0}},
        {"paged horizontal second row", {2, 2}, false, false, 2, {0, 1}},
        {"paged horizontal last of page", {2, 2}, false, false, 3, {1, 1}},
        {"paged horizontal next page", {2, 2}, false, false, 4, {2, 0}},
        {"paged horizontal next page row 1", {2, 2}, false, false, 6, {2, 1}},
        {"paged horizontal -1", {2, 2}, false, false, -1, {-1, 1}},
        {"paged horizontal -2", {2, 2}, false, false, -2, {-2, 1}},
        {"paged horizontal -3", {2, 2}, false, false, -3, {-1, 0}},
        // Columns filled top to bottom, pages downward.
        {"paged vertical 1", {2, 2}, true, true, 1, {0, 1}},
        {"paged vertical 2", {2, 2}, true, true, 2, {1, 0}},
        {"paged vertical next page", {2, 2}, true, true, 4, {0, 2}},
        {"paged vertical -1", {2, 2}, true, true, -1, {1, -1}},
        // A grid of 3 columns growing downward.
        {"vertical grid 7", {3, 4}, true, false, 7, {1, 2}},
        {"vertical grid -1", {3, 4}, true, false, -1, {2, -1}},
        {"vertical grid -4", {3, 4}, true, false, -4, {2, -2}},
        // A grid of 2 rows growing to the right.
        {"horizontal grid 5", {4, 2}, false, true, 5, {2, 1}},
        {"horizontal grid -1", {4, 2}, false, true, -1, {-1, 1}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // View and element size do not matter here; the expected cell depends on the counts, the
        // index and the two flags.
        LayoutUIEntity grid({10, 10}, 0);
        grid.SetValues({100, 100}, c.counts);
        EXPECT_EQ(grid.GetCell(c.n, c.verticalFill, c.verticalOrder), c.cell);
    }
}

// The centre takes the scroll along the growth axis only, while the corner takes it on both axes.
struct PositionCase {
    const char* name;
    int n;
    bool verticalFill;
    bool verticalOrder;
    float global;
    Vector2 centre;
    Vector2 corner;  // with global (global, global)
};

// The corner is that of the cell, not of the element: with gaps of 20 the first one is still {0,
// 0}. For index 4 in the spaced grid the cell is {1, 1}, so the centre is (150, -150), and a
// vertical scroll of 25 moves it to (150, -175).
TEST(LayoutUIEntity, PositionsTableWithScrollOffset) {
    // 300 x 100 view, one row of 3, 100 x 100 elements: no gaps.
    LayoutUIEntity row({100, 100}, 0);
    row.SetValues({300, 100}, {3, 1});
    // 300 x 200 view, 3 x 2, 80 x 80 elements: gaps 20 and 20, pitch 100.
    LayoutUIEntity spaced({80, 80}, 0);
    spaced.SetValues({300, 200}, {3, 2});
    const PositionCase rowCases[] = {
        {"first", 0, false, false, 0, {50, -50}, {0, 0}},
        {"third", 2, false, false, 0, {250, -50}, {200, 0}},
        {"scrolled along x", 2, false, false, 30, {280, -50}, {230, -30}},
    };
    for (const PositionCase& c : rowCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.GetAnchoredPosition(c.n, c.verticalFill, c.verticalOrder, c.global), c.centre);
        EXPECT_EQ(row.GetAnchoredPosition2D(c.n, {c.global, c.global}, c.verticalFill, c.verticalOrder), c.corner);
    }
    const PositionCase spacedCases[] = {
        {"first centre sits half a gap in", 0, false, false, 0, {50, -50}, {0, 0}},
        {"second row", 3, false, false, 0, {50, -150}, {0, -100}},
        {"vertical fill scrolls along y", 4, true, false, 25, {150, -175}, {125, -125}},
        {"element before the first", -1, true, false, 0, {250, 50}, {200, 100}},
    };
    for (const PositionCase& c : spacedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spaced.GetAnchoredPosition(c.n, c.verticalFill, c.verticalOrder, c.global), c.centre);
        EXPECT_EQ(spaced.GetAnchoredPosition2D(c.n, {c.global, c.global}, c.verticalFill, c.verticalOrder), c.corner);
    }
    // The offset is the full pitch, element plus gap: 80 + 20 on both axes.
    EXPECT_EQ(spaced.offset(), (Vector2{100, 100}));
    EXPECT_EQ(spaced.spaceT(), (Vector2{20, 20}));
}

// Going from 3 to 2 columns widens the pitch from 100 to 150 and the gap to 50. The new view of
// 400 x 200 then makes the pitch 200 on both axes, which is only right if the counts {2, 1} were
// kept.
TEST(LayoutUIEntity, OneCountOrSizeChangesAtATimeKeepTheOther) {
    LayoutUIEntity grid({100, 100}, 0);
    grid.SetValues({300, 100}, {3, 1});
    grid.SetValues(Vector2Int{2, 1});
    EXPECT_EQ(grid.space(), (Vector2{50, 0}));
    grid.SetValues(Vector2{400, 200});
    EXPECT_EQ(grid.space(), (Vector2{100, 100}));
    EXPECT_EQ(grid.elementsCount(), (Vector2Int{2, 1}));
}

// Four 100 x 100 cells under a 300 x 100 root: one more than fits in a row at natural size.
class LayoutUIBehaviourTest : public ::testing::Test {
protected:
    LayoutUIBehaviourTest() {
        root = engine::GameObject::Create("Grid");
        engine::RectTransform::Of(*root)->SetSizeDelta({300, 100});
        layout = root->AddComponent<LayoutUIBehaviour>();
        for (int i = 0; i < 4; ++i) {
            auto* child = root->CreateChild("cell" + std::to_string(i));
            engine::RectTransform::Of(*child)->SetSizeDelta({100, 100});
        }
    }
    // The index counts inactive children too, so it can differ from the slot a child is given in
    // the grid.
    engine::RectTransform* Child(int i) { return engine::RectTransform::Of(*root->GetChild(i)); }

    // Members are constructed before the constructor body runs, so the harness already exists when
    // the objects are created.
    testsupport::FrameHarness harness;
    engine::GameObject* root = nullptr;
    LayoutUIBehaviour* layout = nullptr;
};

TEST_F(LayoutUIBehaviourTest, UpdateElementsPacksTheActiveChildrenAndSizesThem) {
    root->GetChild(1)->SetActive(false);
    // The child is switched off first so that the count taken for the grid is 3. The argument is
    // the minimum gap.
    layout->Initialize(30);
    EXPECT_EQ(layout->activeCount(), 3);
    layout->UpdateElements();
    // Three active in one row: 70 x 70 with 30 gaps; the inactive one is skipped.
    EXPECT_EQ(Child(0)->anchoredPosition(), (Vector2{50, -50}));
    // Child 2 moves up into the second slot left by child 1, which keeps its old size because it
    // is not touched.
    EXPECT_EQ(Child(2)->anchoredPosition(), (Vector2{150, -50}));
    EXPECT_EQ(Child(3)->anchoredPosition(), (Vector2{250, -50}));
    EXPECT_EQ(Child(3)->sizeDelta(), (Vector2{70, 70}));
    EXPECT_EQ(Child(1)->sizeDelta(), (Vector2{100, 100}));
}

// With no active child and zero rows both counts end up as 1, so the pitch is never divided by
// zero.
TEST_F(LayoutUIBehaviourTest, NoActiveChildOrRowsBelowOneDoNotBreakTheGrid) {
    for (int i = 0; i < 4; ++i) {
        root->GetChild(i)->SetActive(false);
    }
    layout->rows = 0;
    layout->Initialize(0);
    layout->UpdateElements();
    ASSERT_TRUE(layout->layout().has_value());
    EXPECT_EQ(layout->layout()->elementsCount(), (Vector2Int{1, 1}));
    EXPECT_TRUE(std::isfinite(layout->layout()->spaceX()));
}

// Unlike UpdateElements, this gives the inactive child a slot as well and works without a call to
// Initialize. The pitch is 150 x 50, so the first centre is (75, -25). The cells stay 100 high
// although a row has only 50.
TEST_F(LayoutUIBehaviourTest, AlignElementsPlacesEveryChildWithoutResizing) {
    root->GetChild(0)->SetActive(false);
    layout->rows = 2;
    layout->AlignElements();
    // 4 children in 2 rows: 2 columns of a 300 x 100 view with 100 x 100 cells.
    EXPECT_EQ(Child(0)->anchoredPosition(), (Vector2{75, -25}));
    EXPECT_EQ(Child(1)->anchoredPosition(), (Vector2{225, -25}));
    EXPECT_EQ(Child(2)->anchoredPosition(), (Vector2{75, -25 - 50}));
    EXPECT_EQ(Child(3)->sizeDelta(), (Vector2{100, 100}));
}

}  // namespace
