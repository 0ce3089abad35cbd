/*
 * Checks the angle arithmetic of a single arc, and how that arc drives its background. The arc
 * divides its maximum angle into equal slots, uses as many slots as there are elements, and
 * centres the used part on 90 degrees, the top. The tests set the element count first and then
 * read the view, start and slot angles that follow from it. Expected values are in degrees while
 * GetAngle returns radians, hence the kRad2Deg factors. Engine objects appear only where a real
 * background is attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"
#include "src/farm/objects/RadialLayoutUIEntity.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Mathf;

TEST(RadialLayoutUIEntity, UsedArcShrinksToTheElementsAndStaysCentredOnTheTop) {
    RadialLayoutUIEntity arc(false, 40, 40, 200, 150, 150, 6, nullptr);
    EXPECT_FLOAT_EQ(arc.offsetAngle(), 25);
    EXPECT_FLOAT_EQ(arc.maxAngle(), 150);
    struct Row {
        int count;
        int used;
        float view;
    };
    // One arc serves all rows, so each new count must fully replace the last. With 25 degree
    // slots, 3 elements give a view of 75 and a start of (180 - 75) / 2 = 52.5. A count of 9 is
    // held at the 6 slots, and -2 at 0.
    for (const Row row : {Row{0, 0, 0}, Row{3, 3, 75}, Row{6, 6, 150}, Row{9, 6, 150}, Row{-2, 0, 0}}) {
        arc.elementsCount(row.count);
        EXPECT_EQ(arc.elementsCount(), row.used) << row.count;
        EXPECT_NEAR(arc.viewAngle(), row.view, 1e-3f) << row.count;
        EXPECT_NEAR(arc.startAngle(), (180 - row.view) / 2, 1e-3f) << row.count;
    }
    // Slot 0 at the left end of the used arc, later slots clockwise.
    arc.elementsCount(3);
    // An element sits at the centre of its slot, half a slot (12.5 degrees) inside the end of the
    // arc. Slot 0 is therefore at 115 degrees and slot 1 at 90.
    EXPECT_NEAR(arc.GetAngle(0, 0, false) * Mathf::kRad2Deg, 180 - 52.5f - 12.5f, 1e-3f);
    EXPECT_NEAR(arc.GetAngle(1, 0, false) * Mathf::kRad2Deg, 180 - 52.5f - 37.5f, 1e-3f);
    // The second argument is an extra shift in degrees; uninverted it turns the element clockwise,
    // here from 115 to 105.
    EXPECT_NEAR(arc.GetAngle(0, 10, false) * Mathf::kRad2Deg, 180 - 52.5f - 12.5f - 10, 1e-3f);
    EXPECT_NEAR(arc.GetAngle(0, 0, true) * Mathf::kRad2Deg, 52.5f + 12.5f, 1e-3f);
    // GetAnchoredPosition takes radians. At the top only the vertical radius counts, so y is 150
    // and not 200.
    const engine::Vector2 top = arc.GetAnchoredPosition(Mathf::kPi / 2);
    EXPECT_NEAR(top.x, 0, 1e-3f);
    EXPECT_NEAR(top.y, 150, 1e-3f);
}

// The used arc sits in the middle of the upper half of the ellipse, the
// widest arc there is: its start is what the used arc leaves of that half,
// halved, and an uninverted slot is its inverted twin mirrored in the upright.
TEST(RadialLayoutUIEntity, UsedArcIsCentredInTheUpperHalfForEveryCount) {
    struct Row {
        float maxAngle;
        int slots;
        int count;
        float view;
        float start;
        std::vector<float> inverted;  // slot angles, degrees
    };
    // Traced for the last row: 90 / 2 gives 45 degree slots, one element leaves a start of (180 -
    // 45) / 2 = 67.5, and its centre is 67.5 + 22.5 = 90. A lone element thus lands on the top
    // whatever the slot width.
    const std::vector<Row> rows = {
        {150, 3, 2, 100, 40, {65, 115}},
        {150, 3, 3, 150, 15, {40, 90, 140}},
        {150, 3, 7, 150, 15, {40, 90, 140}},
        {150, 3, 0, 0, 90, {}},
        {180, 6, 6, 180, 0, {15, 45, 75, 105, 135, 165}},
        {180, 6, 1, 30, 75, {90}},
        {90, 2, 1, 45, 67.5f, {90}},
    };
    EXPECT_FLOAT_EQ(RadialLayoutUIEntity::maxAngleLimit * Mathf::kRad2Deg, 180);
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.maxAngle << " degrees, " << row.slots << " slots, " << row.count);
        RadialLayoutUIEntity arc(false, 40, 40, 200, 150, row.maxAngle, row.slots, nullptr);
        arc.elementsCount(row.count);
        EXPECT_NEAR(arc.viewAngle(), row.view, 1e-3f);
        EXPECT_NEAR(arc.startAngle(), row.start, 1e-3f);
        EXPECT_NEAR(arc.startAngle() * 2 + arc.viewAngle(), 180, 1e-3f);
        for (std::size_t k = 0; k < row.inverted.size(); ++k) {
            const int slot = static_cast<int>(k);
            EXPECT_NEAR(arc.GetAngle(slot, 0, true) * Mathf::kRad2Deg, row.inverted[k], 1e-3f) << "slot " << k;
            EXPECT_NEAR(arc.GetAngle(slot, 0, false) * Mathf::kRad2Deg, 180 - row.inverted[k], 1e-3f) << "slot " << k;
        }
    }
}

TEST(RadialLayoutUIEntity, GapIsHalfASlotLessWhatTheElementTakes) {
    // A point element takes nothing: the gap is half the slot.
    RadialLayoutUIEntity point(false, 0, 0, 200, 200, 120, 4, nullptr);
    // Four slots on 120 degrees are 30 degrees each, so half a slot is 15.
    EXPECT_NEAR(point.space(), 15, 1e-3f);
    // A wider element takes more; turning it swaps its sides.
    RadialLayoutUIEntity wide(false, 60, 10, 200, 200, 120, 4, nullptr);
    // With the first argument true, width and height trade places, so 10 by 60 takes the same room
    // as 60 by 10 unturned.
    RadialLayoutUIEntity turned(true, 10, 60, 200, 200, 120, 4, nullptr);
    EXPECT_LT(wide.space(), 15);
    EXPECT_FLOAT_EQ(wide.space(), turned.space());
    // No slots or no radius: still a defined layout.
    RadialLayoutUIEntity none(false, 10, 10, 0, 0, 150, 0, nullptr);
    // Zero slots and zero radii are both possible divisors; isfinite rejects NaN as well as
    // infinity.
    EXPECT_TRUE(std::isfinite(none.space()));
    EXPECT_TRUE(std::isfinite(none.GetAngle(3, 0, false)));
}

TEST(RadialLayoutUIEntity, BackgroundFillsToTheUsedArc) {
    testsupport::FrameHarness harness;
    engine::GameObject* object = engine::GameObject::Create("Arc");
    auto* background = object->AddComponent<RadialBackgroundUIBehaviour>();
    auto* fill = object->CreateChild("Fill")->AddComponent<engine::Image>();
    auto* mask = object->CreateChild("Mask")->AddComponent<engine::Image>();
    engine::RectTransform* border = engine::RectTransform::Of(*object->CreateChild("Border"));
    background->background = fill;
    background->mask = mask;
    background->leftBorder = border;
    RadialLayoutUIEntity arc(false, 40, 40, 200, 150, 180, 6, background);
    // Setting the count also updates the background: the fill is 60 / 180, and the turn that
    // centres it is (180 - 60) / 2 = 60 degrees.
    arc.elementsCount(2);  // 60 of 180 degrees
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 3);
    EXPECT_FLOAT_EQ(mask->fillAmount(), 1.0f / 3);
    EXPECT_FLOAT_EQ(background->localEulerAnglesZ, 60);
    EXPECT_FLOAT_EQ(engine::Transform::Of(fill->gameObject())->localEulerAngles().z, 60);
    EXPECT_FLOAT_EQ(border->localEulerAngles().z, 60);
    // The argument is a fraction of the half circle, so 3 counts as 1 and leaves nothing to turn.
    background->fill(3);  // clamped
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    EXPECT_FLOAT_EQ(background->localEulerAnglesZ, 0);
}

}  // namespace
