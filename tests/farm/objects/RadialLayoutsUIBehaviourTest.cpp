/*
 * Checks where the layout behaviours put real child objects, and what they do to the background.
 * Each placement test builds a parent with children, configures a behaviour on the parent, runs
 * UpdateElements or AlignElements, and reads the angles back from the anchored positions.
 * UpdateElements packs the active children into the first slots, while AlignElements hands out
 * slots by child order, filling several arcs in turn. Two tests exercise the arc arithmetic
 * directly, and the last one the background's conversion from an angle to a fill and a turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/objects/RadialBackgroundUIBehaviour.h"
#include "src/farm/objects/RadialLayoutUIBehaviour.h"
#include "src/farm/objects/RadialLayoutUIEntity.h"
#include "src/farm/objects/RadialLayoutsUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::Mathf;

// The angle, in degrees, at which an element sits on a circle of radius r.
float AngleOf(const engine::GameObject& element) {
    // The cast is there because Of is given a non-const reference; the element is only read. The
    // angle from atan2 equals the slot angle only while both radii are equal: on an ellipse the
    // two differ away from the axes. The distance from the centre is lost, so a test that cares
    // about the radius must check it separately.
    const engine::Vector2 p = engine::RectTransform::Of(const_cast<engine::GameObject&>(element))->anchoredPosition();
    return std::atan2(p.y, p.x) * Mathf::kRad2Deg;
}

// A parent with its children in creation order, so that an index into children is also the child
// order the layouts work through. The pointers are plain references; nothing here destroys the
// objects.
struct Elements {
    engine::GameObject* parent = nullptr;
    std::vector<engine::GameObject*> children;

    static Elements Make(int count) {
        Elements made;
        made.parent = engine::GameObject::Create("Elements");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* child = made.parent->CreateChild("Element" + std::to_string(i));
            // The element size feeds the gap calculation, so it is fixed here and not left to a
            // default.
            engine::RectTransform::Of(*child)->SetSizeDelta({40.0f, 40.0f});
            made.children.push_back(child);
        }
        return made;
    }
};

TEST(RadialLayoutUIEntity, ThreeSlotsOfAHundredFiftyDegreesWithTwoInUse) {
    RadialLayoutUIEntity arc(false, 40, 40, 100, 100, 150, 3, nullptr);
    arc.elementsCount(2);
    EXPECT_NEAR(arc.offsetAngle(), 50, 1e-4f);
    EXPECT_NEAR(arc.viewAngle(), 100, 1e-4f);
    EXPECT_NEAR(arc.startAngle(), 40, 1e-4f);
    struct Row {
        bool invert;
        float first;
        float second;
    };
    // Inverted, slot 0 is at 40 + 25 = 65 and slot 1 at 115. Uninverted angles are 180 minus
    // these, which for two centred slots simply swaps them.
    for (const Row row : {Row{true, 65, 115}, Row{false, 115, 65}}) {
        EXPECT_NEAR(arc.GetAngle(0, 0, row.invert) * Mathf::kRad2Deg, row.first, 1e-3f) << row.invert;
        EXPECT_NEAR(arc.GetAngle(1, 0, row.invert) * Mathf::kRad2Deg, row.second, 1e-3f) << row.invert;
    }
    // At or above the slot count the whole arc shows.
    arc.elementsCount(3);
    EXPECT_NEAR(arc.viewAngle(), 150, 1e-4f);
    arc.elementsCount(7);
    EXPECT_NEAR(arc.viewAngle(), 150, 1e-4f);
    EXPECT_EQ(arc.elementsCount(), 3);
}

TEST(RadialLayoutUIEntity, ElementsFarLargerThanTheArcStillGiveAFiniteGap) {
    // The cosine rule's argument leaves [-1, 1] for such shapes.
    for (const float size : {500.0f, 1e6f}) {
        // An arc cosine outside that range yields NaN, which would spread into every position
        // computed from the gap. An element of 500 on a radius of 10 is already far past the
        // limit.
        RadialLayoutUIEntity arc(false, size, size, 10, 10, 150, 3, nullptr);
        EXPECT_TRUE(std::isfinite(arc.space())) << size;
        arc.elementsCount(2);
        EXPECT_TRUE(std::isfinite(arc.GetAngle(1, 0, true))) << size;
    }
}

TEST(RadialLayoutsUIBehaviour, RuntimePlacementTable) {
    struct Row {
        const char* name;
        std::vector<RadialLayoutsUIBehaviour::Layout> layouts;
        bool expand;
        bool invert;
        // Index into layouts of the arc to prefer on an exact fit; -1 names none.
        int exceptionIndex;
        std::vector<bool> active;
        // Expected angles of the active elements in child order; the background's scale.
        std::vector<float> angles;
        float backgroundScale;
    };
    // The two arcs differ in slot width, 50 against 30 degrees, and in scale, so both the angles
    // and the background show which one was chosen.
    const RadialLayoutsUIBehaviour::Layout three{3, {100, 100}, 0.8f, 150};
    const RadialLayoutsUIBehaviour::Layout five{5, {100, 100}, 1.2f, 150};
    // In the row where the exception is used alone, the arc of five comes first and could hold the
    // three elements too, but would give 60, 90 and 120; the expected 40, 90 and 140 prove that
    // the arc of three was taken. With two active elements that exception no longer matches, and
    // the arc of five places them: view 60, start 60, centres 75 and 105. With nothing active, the
    // background is scaled to zero.
    const std::vector<Row> rows = {
        // Two of three active, counted: 50 degree slots, view 100, start 40.
        {"two of three, inverted", {three}, true, true, -1, {true, false, true}, {65, 115}, 0.8f},
        {"two of three, not inverted", {three}, true, false, -1, {true, false, true}, {115, 65}, 0.8f},
        // Four active: the arc of three is skipped, the arc of five carries
        // them on 4/5 of its angle (slot 30, view 120, start 30).
        {"four on the wider arc", {three, five}, true, true, -1, {true, true, true, true}, {45, 75, 105, 135}, 1.2f},
        // Without expand the inactive elements count: three elements on the
        // whole arc, the two active ones in the first slots.
        {"inactive ones still count", {three}, false, true, -1, {true, false, true}, {40, 90}, 0.8f},
        // The exception is used alone when its maxElements equals the count.
        {"exception alone", {five, three}, true, true, 1, {true, true, true}, {40, 90, 140}, 0.8f},
        {"exception that does not fit is ignored", {five, three}, true, true, 1, {true, true, false}, {75, 105},
         1.2f},
        {"nothing active", {three}, true, true, -1, {false, false, false}, {}, 0.0f},
    };
    for (const Row& row : rows) {
        testsupport::FrameHarness harness;
        Elements elements = Elements::Make(static_cast<int>(row.active.size()));
        engine::GameObject* background = engine::GameObject::Create("Background");
        auto* layouts = elements.parent->AddComponent<RadialLayoutsUIBehaviour>();
        layouts->layouts = row.layouts;
        layouts->expand = row.expand;
        layouts->invert = row.invert;
        layouts->exceptionIndex = row.exceptionIndex;
        layouts->background = engine::Transform::Of(*background);
        // Initialize runs once the fields are set and while all children are still active; the
        // row's active pattern is applied afterwards, so UpdateElements has to read the current
        // state.
        layouts->Initialize();
        for (std::size_t i = 0; i < row.active.size(); ++i) {
            elements.children[i]->SetActive(row.active[i]);
        }
        layouts->UpdateElements();
        std::vector<float> angles;
        for (std::size_t i = 0; i < row.active.size(); ++i) {
            // Inactive children are passed over, so the collected angles line up with the expected
            // ones by position and not by child index.
            if (row.active[i]) {
                angles.push_back(AngleOf(*elements.children[i]));
            }
        }
        // This has to be an ASSERT, since the loop below indexes row.angles by the size of angles.
        // A mismatch ends the whole test, later rows included.
        ASSERT_EQ(angles.size(), row.angles.size()) << row.name;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            EXPECT_NEAR(angles[i], row.angles[i], 1e-3f) << row.name << " element " << i;
        }
        EXPECT_FLOAT_EQ(engine::Transform::Of(*background)->localScale().x, row.backgroundScale) << row.name;
    }
}

TEST(RadialLayoutsUIBehaviour, AlignFillsTheArcsOneAfterTheOther) {
    testsupport::FrameHarness harness;
    Elements elements = Elements::Make(5);
    auto* layouts = elements.parent->AddComponent<RadialLayoutsUIBehaviour>();
    // Both arcs have 50 degree slots (100 / 2 and 150 / 3) but start at 40 and 15 degrees, so
    // their first elements land at 65 and 40.
    layouts->layouts = {{2, {100, 100}, 1.0f, 100}, {3, {200, 200}, 2.0f, 150}};
    layouts->invert = true;
    engine::GameObject* background = engine::GameObject::Create("Background");
    layouts->background = engine::Transform::Of(*background);
    layouts->AlignElements();
    // The first arc takes two of the five on its whole 100 degrees, the
    // second the other three on its whole 150.
    EXPECT_NEAR(AngleOf(*elements.children[0]), 65, 1e-3f);
    EXPECT_NEAR(AngleOf(*elements.children[1]), 115, 1e-3f);
    EXPECT_NEAR(AngleOf(*elements.children[2]), 40, 1e-3f);
    EXPECT_NEAR(AngleOf(*elements.children[4]), 140, 1e-3f);
    // Child 3 is the middle element of the second arc. Its distance from the centre, 200 and not
    // 100, shows that it sits on the outer arc.
    const engine::Vector2 far = engine::RectTransform::Of(*elements.children[3])->anchoredPosition();
    EXPECT_NEAR(std::hypot(far.x, far.y), 200, 1e-2f);
    // With both arcs in use, the background takes the scale of the second, not the 1.0 of the
    // first.
    EXPECT_FLOAT_EQ(engine::Transform::Of(*background)->localScale().x, 2.0f);
}

TEST(RadialLayoutUIBehaviour, SingleArcPlacesInOrderOrBySlotIndex) {
    testsupport::FrameHarness harness;
    Elements elements = Elements::Make(3);
    auto* layout = elements.parent->AddComponent<RadialLayoutUIBehaviour>();
    // The used arc follows this count and not the number of active children. With 3 it spans the
    // whole 150 degrees and slot 0 is at 180 - 15 - 25 = 140; a count of 2 would put the two
    // active children at 115 and 65.
    layout->elements = 3;
    layout->maxElements = 3;
    layout->maxAngle = 150;
    layout->Initialize();
    elements.children[0]->SetActive(false);
    // Runtime: active elements take slots 0 and 1 from the left end.
    layout->UpdateElements();
    EXPECT_NEAR(AngleOf(*elements.children[1]), 140, 1e-3f);
    EXPECT_NEAR(AngleOf(*elements.children[2]), 90, 1e-3f);
    // Aligning keeps each child at its own slot; the inactive one's stays empty.
    engine::GameObject* back = engine::GameObject::Create("Back");
    auto* background = back->AddComponent<RadialBackgroundUIBehaviour>();
    auto* fill = back->CreateChild("Fill")->AddComponent<engine::Image>();
    background->background = fill;
    // The background is attached only after UpdateElements has run, so the fill checked at the end
    // comes from AlignElements.
    layout->radialBackgroundUI = background;
    layout->AlignElements();
    // Slots 1 and 2 are at 90 and 40 degrees; slot 0 at 140 is reserved for the inactive child 0.
    EXPECT_NEAR(AngleOf(*elements.children[1]), 90, 1e-3f);
    EXPECT_NEAR(AngleOf(*elements.children[2]), 40, 1e-3f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 150.0f / 180.0f);
}

TEST(RadialBackgroundUIBehaviour, AngleBeyondAHalfCircleFillsItWhole) {
    testsupport::FrameHarness harness;
    engine::GameObject* back = engine::GameObject::Create("Back");
    auto* background = back->AddComponent<RadialBackgroundUIBehaviour>();
    auto* fill = back->CreateChild("Fill")->AddComponent<engine::Image>();
    background->background = fill;
    struct Row {
        float degrees;
        float fill;
        float turn;
    };
    // The fill is the angle over 180, limited to 0 to 1, and the turn is half of what stays
    // unfilled: 90 degrees give 0.5 and (180 - 90) / 2 = 45. The turn follows the limited value,
    // so 200 gives 0 and not -10, and -10 gives 90 and not 95.
    for (const Row row : {Row{200, 1, 0}, Row{90, 0.5f, 45}, Row{-10, 0, 90}}) {
        background->angle(row.degrees);
        EXPECT_FLOAT_EQ(fill->fillAmount(), row.fill) << row.degrees;
        EXPECT_FLOAT_EQ(background->localEulerAnglesZ, row.turn) << row.degrees;
    }
}

}  // namespace
