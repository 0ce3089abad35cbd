/*
 * Checks where row, column and grid groups place their children, and how a content size fitter
 * sizes a box around them. The tests build a container under the fixture's canvas, set up a group,
 * run a rebuild and compare the resulting rects. Row, column and grid placements are read in
 * top-left, y-down coordinates, so the expected numbers can be worked out from padding, spacing
 * and child sizes.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// MakeContainer appends to children, and the tests then reach the boxes by index or by front and
// back. A test that calls it more than once must clear the list first.
class LayoutGroups : public UiFixture {
protected:
    // A 300 x 200 container with three children of preferred widths 50, 60, 70 and heights 20, 30, 40.
    RectTransform* MakeContainer() {
        RectTransform* box = AddRect(canvasObject, "box", {300, 200});
        const float widths[] = {50, 60, 70};
        const float heights[] = {20, 30, 40};
        for (int i = 0; i < 3; ++i) {
            // The starting 10 x 10 differs from the preferred sizes below, so a result shows
            // whether the group sized the child or left it alone.
            RectTransform* child = AddRect(&box->gameObject(), "child", {10, 10});
            auto* element = child->gameObject().AddComponent<engine::LayoutElement>();
            element->SetPreferredWidth(widths[i]);
            element->SetPreferredHeight(heights[i]);
            children.push_back(child);
        }
        return box;
    }

    // The child's rect in the container's local space: x from the left edge, y from the top edge (down).
    Rect Placed(const RectTransform& box, const RectTransform& child) const {
        // Corners 1 and 3 are the top left and bottom right. Local y grows upwards, so the child's
        // top is subtracted from the box's top edge. For a box rect starting at (-150, -100) and
        // sized 300 x 200, a top-left corner at (-140, 90) becomes x = -140 + 150 = 10 and y = 100
        // - 90 = 10.
        const Rect b = box.rect();
        const auto corners = child.GetWorldCorners();
        const engine::Vector3 tl = box.InverseTransformPoint(corners[1]);
        const engine::Vector3 br = box.InverseTransformPoint(corners[3]);
        return Rect{tl.x - b.x, (b.y + b.height) - tl.y, br.x - tl.x, tl.y - br.y};
    }

    std::vector<RectTransform*> children;
};

// One group setup with the expected rects of the first and last child. The control flag applies to
// both axes.
struct GroupCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    bool control;
    Rect first;
    Rect last;
};

TEST_F(LayoutGroups, HorizontalAndVerticalGroupsPlaceChildrenAsTheTableSays) {
    // In the centred row the children and gaps take 50 + 60 + 70 + 2 * 5 = 190 of the inner 280,
    // so the first starts at 10 + 90 / 2 = 55 and the last at 55 + 50 + 5 + 60 + 5 = 175. Across,
    // each child is aligned on its own: 10 + (180 - 20) / 2 = 90 and 10 + (180 - 40) / 2 = 80. At
    // own size the row is 40 wide and starts at 290 - 40 = 250.
    const GroupCase cases[] = {
        // padding 10 all round, spacing 5
        {"row, upper left, sized", false, TextAnchor::UpperLeft, true, {10, 10, 50, 20}, {130, 10, 70, 40}},
        {"row, middle center, sized", false, TextAnchor::MiddleCenter, true, {55, 90, 50, 20}, {175, 80, 70, 40}},
        {"row, lower right, own size", false, TextAnchor::LowerRight, false, {250, 180, 10, 10}, {280, 180, 10, 10}},
        {"column, upper left, sized", true, TextAnchor::UpperLeft, true, {10, 10, 50, 20}, {10, 70, 70, 40}},
        {"column, upper right, sized", true, TextAnchor::UpperRight, true, {240, 10, 50, 20}, {220, 70, 70, 40}},
    };
    for (const GroupCase& c : cases) {
        // Each case starts from a reset engine, so the fixture's canvas has to be made again
        // before MakeContainer parents a box to it. Without clearing the list, front() would still
        // be the first case's child.
        testsupport::FrameHarness::ResetEngine();
        children.clear();
        UiFixture::canvasObject = GameObject::Create("Canvas");
        UiFixture::canvas = canvasObject->AddComponent<engine::Canvas>();
        RectTransform* box = MakeContainer();
        // The two arms yield different pointer types, so one is cast to the shared base to give
        // the conditional a common type.
        engine::HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                             box->gameObject().AddComponent<engine::VerticalLayoutGroup>())
                       : box->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        group->SetPadding({10, 10, 10, 10});
        group->SetSpacing(5);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.control);
        group->SetChildControlHeight(c.control);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);

        const Rect first = Placed(*box, *children.front());
        const Rect last = Placed(*box, *children.back());
        // The comparison allows a small tolerance because the corners go through world space and
        // back.
        for (auto [got, want] : {std::pair{first, c.first}, std::pair{last, c.last}}) {
            EXPECT_NEAR(got.x, want.x, 1e-3f) << c.name;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << c.name;
            EXPECT_NEAR(got.width, want.width, 1e-3f) << c.name;
            EXPECT_NEAR(got.height, want.height, 1e-3f) << c.name;
        }
    }
}

TEST_F(LayoutGroups, ContentSizeFitterTakesTheGroupsPreferredSizeAndSkipsIgnoredChildren) {
    RectTransform* box = MakeContainer();
    auto* group = box->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Four different paddings show which side counts where: the first two add to the width, the
    // last two to the height.
    group->SetPadding({1, 2, 3, 4});
    group->SetSpacing(10);
    group->SetChildControlWidth(true);
    group->SetChildControlHeight(true);
    auto* fitter = box->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
    // A column is as wide as its widest child and as high as all of them plus two gaps, here 73 x
    // 117.
    EXPECT_EQ(box->size(), (Vector2{1 + 2 + 70, 3 + 4 + 20 + 30 + 40 + 2 * 10}));

    // An ignored child and an inactive one both drop out, along with their gaps. Only the 50 x 20
    // child is left, so no spacing is counted and the box shrinks to 53 x 27.
    children[1]->gameObject().GetComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    children[2]->gameObject().SetActive(false);
    // The frame's late pass rebuilds the tree from its outermost controller.
    harness.Step();
    EXPECT_EQ(box->size(), (Vector2{1 + 2 + 50, 3 + 4 + 20}));
}

TEST_F(LayoutGroups, GridFillsRowsByColumnCount) {
    RectTransform* box = AddRect(canvasObject, "grid", {230, 100});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(AddRect(&box->gameObject(), "cell", {1, 1}));
    }
    auto* grid = box->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 5, 5, 5});
    struct Case {
        engine::GridLayoutGroup::Constraint constraint;
        int count;
        int columns;
        Rect last;  // cell 4
    };
    // Flexible fits columns into the padded width of 220: three need 3 * 50 + 2 * 10 = 170, four
    // would need 230. Cell 4 is then in the second row and column, at x = 5 + 60 = 65, y = 5 + 45
    // = 50. The fixed counts may run past the 230 x 100 box: two columns put it at y = 5 + 2 * 45
    // = 95, one row at x = 5 + 4 * 60 = 245.
    const Case cases[] = {
        {engine::GridLayoutGroup::Constraint::Flexible, 0, 3, {65, 50, 50, 40}},
        {engine::GridLayoutGroup::Constraint::FixedColumnCount, 2, 2, {5, 95, 50, 40}},
        {engine::GridLayoutGroup::Constraint::FixedRowCount, 1, 5, {245, 5, 50, 40}},
    };
    for (const Case& c : cases) {
        grid->SetConstraint(c.constraint);
        grid->SetConstraintCount(c.count);
        EXPECT_EQ(grid->ColumnCount(5), c.columns);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
        EXPECT_EQ(Placed(*box, *cells[4]), c.last);
        EXPECT_EQ(cells[0]->size(), (Vector2{50, 40}));
    }
    // The loop leaves a fixed row count behind, so the constraint is set again. Five cells in two
    // columns make three rows, the last one half full, which gives 140 high and 120 wide.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 5 + 5 + 3 * 40 + 2 * 5);
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 5 + 5 + 2 * 50 + 10);
}

}  // namespace
