/*
 * Lays out a row of two children once per table row and compares the positions and sizes the
 * layout writes. The rows differ in the group's control, expand and scale switches, set on a fresh
 * box each time. The rebuild is called directly, so the results can be read without stepping a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

using LayoutExpandAndScale = UiFixture;

// A 300 x 100 row, spacing 10, two 50 x 40 children (no layout elements, so
// their preferred size is none), upper-left aligned.
TEST_F(LayoutExpandAndScale, ForceExpandSharesTheRoomAndChildScaleCountsScaledSizes) {
    // Positions are child centres measured from the box's top left, y up. Packed: 50 / 2 = 25,
    // then 50 + 10 + 25 = 85. Expanded: each slot is (300 - 10) / 2 = 145, so the centres are 72.5
    // and 145 + 10 + 72.5 = 227.5. Scaled by 2: the first takes 100, so its centre is 50 and the
    // second's is 100 + 10 + 25 = 135.
    const struct {
        const char* name;
        bool controlWidth, controlHeight, expandWidth, expandHeight, scaleWidth;
        float firstScale;
        Vector2 firstPos, firstSize, secondPos, secondSize;
    } rows[] = {
        {"nothing set keeps sizes, packs left", false, false, false, false, false, 1, {25, -20}, {50, 40}, {85, -20}, {50, 40}},
        {"expand spreads uncontrolled children", false, false, true, false, false, 1, {72.5f, -20}, {50, 40}, {227.5f, -20}, {50, 40}},
        {"expand grows controlled children", true, false, true, false, false, 1, {72.5f, -20}, {145, 40}, {227.5f, -20}, {145, 40}},
        {"across: controlled and expanded fills", false, true, false, true, false, 1, {25, -50}, {50, 100}, {85, -50}, {50, 100}},
        {"scaled child takes its scaled width", false, false, false, false, true, 2, {50, -20}, {50, 40}, {135, -20}, {50, 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::RectTransform* box = AddRect(canvasObject, "box", {300, 100});
        auto* group = box->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        group->SetSpacing(10);
        group->SetChildControlWidth(row.controlWidth);
        group->SetChildControlHeight(row.controlHeight);
        group->SetChildForceExpandWidth(row.expandWidth);
        group->SetChildForceExpandHeight(row.expandHeight);
        group->SetChildScaleWidth(row.scaleWidth);
        engine::RectTransform* first = AddRect(&box->gameObject(), "a", {50, 40});
        engine::RectTransform* second = AddRect(&box->gameObject(), "b", {50, 40});
        // The scale changes the room the child takes, not its sizeDelta, which stays 50 x 40 in
        // the last row.
        first->SetLocalScale({row.firstScale, 1, 1});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
        EXPECT_EQ(first->anchoredPosition(), row.firstPos);
        EXPECT_EQ(first->sizeDelta(), row.firstSize);
        EXPECT_EQ(second->anchoredPosition(), row.secondPos);
        EXPECT_EQ(second->sizeDelta(), row.secondSize);
        engine::Object::Destroy(&box->gameObject());
        harness.Step();
    }
}

}  // namespace
