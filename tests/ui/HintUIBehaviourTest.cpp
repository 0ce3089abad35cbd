/*
 * Checks the item tooltip from the texts it picks to the place it takes on the screen. The fixture
 * builds one hidden tooltip on a canvas; the tests press the pointer on a target, activate the
 * tooltip and step frames until its delay has run down. The order matters: without a press on the
 * target the activation hides the tooltip, and before the delay is over it is parked far off the
 * screen. Texts, settings and the pointer are static state, so the fixture or the test itself sets
 * them up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "engine/ui/Text.h"
#include "src/core/NotInClient.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "tests/ui/StateGraphicFixture.h"

namespace {

using engine::EventSystem;
using Kind = HintUIBehaviour::PositionConstraintsType;

// The apple has a hint under its tree id and under its fruit id, so a test can tell which is
// picked. The bench has one too, so its empty description comes from its category and not from a
// missing text.
constexpr const char* kTooltipTexts = R"({
  "fruit_apple": "Apple", "hint_tree_apple": "Grows apples", "hint_fruit_apple": "Fruit hint",
  "material_wood": "Wood", "hint_material_wood": "From trees",
  "autobuilding_mill": "Mill", "hint_autobuilding_mill": "Makes flour",
  "decoration_bench": "Bench", "hint_decoration_bench": "Sit down",
  "m_relic": "Relic", "hint_m_relic": "Old thing"
})";

// A 200 x 100 tooltip panel with a title and a description on the screen
// canvas, initialised as the farm scene does, and a gap of 10 between target
// and tooltip.
class ItemTooltip : public StateGraphicFixture {
protected:
    ItemTooltip() {
        engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
        LocalizationManager::Initialize(engine::JSONNode::Parse(kTooltipTexts));
        MainManager::settings->hint.ref_px_offset_y = 10.0f;
        engine::RectTransform* panel = AddRect(canvasObject, "hint", {200, 100}, {0, 0, 0});
        hint = panel->gameObject().AddComponent<HintUIBehaviour>();
        hint->rectTransform = engine::Ref<engine::RectTransform>(panel);
        for (const char* name : {"title", "description"}) {
            engine::RectTransform* rt = AddRect(&panel->gameObject(), name, {200, 40}, {0, 0, 0});
            hint->textUIs.emplace_back(rt->gameObject().AddComponent<engine::Text>());
        }
        panel->gameObject().SetActive(false);
        HintUIBehaviour::Init();
        harness.Step();
    }

    // An item icon the player can hold, at a screen position.
    engine::RectTransform* AddTarget(engine::Vector3 at, engine::Vector2 size = {100, 100}) {
        engine::RectTransform* rt = AddRect(canvasObject, "item", size, at);
        rt->gameObject().AddComponent<engine::Image>();
        return rt;
    }

    std::string Title() const { return hint->textUIs[0]->text(); }
    std::string Description() const { return hint->textUIs[1]->text(); }
    bool DescriptionShown() const { return hint->textUIs[1]->gameObject().activeSelf(); }
    engine::Vector3 Position() const { return hint->cachedTransform().position(); }

    HintUIBehaviour* hint = nullptr;
};

TEST_F(ItemTooltip, InitTakesTheCanvasTheTooltipLiesOn) {
    EXPECT_EQ(hint->uiCanvas.Get(), canvas);
    EXPECT_EQ(hint->canvasRectTransform.Get(), &canvas->rectTransform());
}

// checkPosition picks which of the two activation calls the row goes through. An empty description
// means that the text's object must be switched off as well.
struct TextRow {
    const char* id;
    bool checkPosition;
    bool dontShowDescription;
    const char* title;
    const char* description;
};

TEST_F(ItemTooltip, TextsByCategoryAndActivation) {
    const std::vector<TextRow> rows = {
        {"fruit_apple", false, false, "APPLE", "Grows apples"},  // the tree's hint
        {"fruit_apple", true, false, "APPLE", "Grows apples"},
        {"material_wood", false, false, "WOOD", "From trees"},
        {"material_wood", false, true, "WOOD", ""},
        {"autobuilding_mill", false, false, "MILL", "Makes flour"},
        {"autobuilding_mill", true, false, "MILL", ""},
        {"decoration_bench", false, false, "BENCH", ""},  // no description for other categories
        {"m_relic", false, false, "RELIC", "Old thing"},  // adventure texts first, then the game's
        {"m_lantern", false, false, "LANTERN", "Lights the way"},  // the adventure meta's own text
    };
    Adventures::AdventureLocalizationManager::ParseLocalization(
        engine::JSONNode::Parse(R"([{"id": "m_lantern", "name": "LANTERN", "descr": "Lights the way"}])"));
    engine::RectTransform* target = AddTarget({500, 400, 0});
    // The press is held for the whole loop, because activating with the pointer off the target
    // hides the tooltip.
    EventSystem::PointerDown({500, 400});
    for (const TextRow& row : rows) {
        if (row.checkPosition) {
            // This call keeps the constraint kind it is given, while the plain Activate goes back
            // to None, even right after a row that set Width. It also drops the mill's
            // description, which the plain call shows, yet keeps the apple's.
            hint->ActivateNameIdCheckPosition(row.id, target, false, row.dontShowDescription, Kind::Width);
            EXPECT_EQ(hint->constraintsType, Kind::Width);
        } else {
            hint->Activate(row.id, target, false, row.dontShowDescription);
            EXPECT_EQ(hint->constraintsType, Kind::None);
        }
        EXPECT_TRUE(hint->gameObject().activeSelf()) << row.id;
        EXPECT_EQ(Title(), row.title) << row.id;
        EXPECT_EQ(Description(), row.description) << row.id << " check " << row.checkPosition;
        EXPECT_EQ(DescriptionShown(), std::string(row.description) != "") << row.id;
    }
    // The parsed adventure texts are static, so they are cleared before another test could find
    // m_lantern.
    Adventures::AdventureLocalizationManager::ResetStaticParams();
}

TEST_F(ItemTooltip, NothingToShowOrAPointerAwayFromTheTargetHidesIt) {
    engine::RectTransform* target = AddTarget({500, 400, 0});
    EventSystem::PointerDown({500, 400});
    hint->Activate("material_wood", target);
    ASSERT_TRUE(hint->gameObject().activeSelf());
    // The pointer is still on the target here, so the missing name alone takes down the tooltip
    // that was showing.
    hint->Activate("unknown_thing", target, true, false);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "no name, no hint: no empty panel";

    hint->Activate("material_wood", target);
    EventSystem::PointerUp({500, 400});
    EventSystem::PointerDown({100, 100});  // the press moved off the item
    hint->Activate("material_wood", target);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // Hiding puts the counter back to its full value, so the next activation waits the whole delay
    // again.
    EXPECT_EQ(hint->frameDelayCounter, hint->frameDelayMax);
}

TEST_F(ItemTooltip, ThePointerMayBeOnAChildOfTheTargetsParent) {
    // The pointer over the row (the target's direct parent) counts too.
    engine::RectTransform* row = AddTarget({500, 400, 0}, {300, 100});
    // The row spans x 350 to 650 and the icon 375 to 425. The press at 550 is on the row but off
    // the icon and still counts for the icon; the one at 900 is off both.
    engine::RectTransform* icon = AddRect(&row->gameObject(), "icon", {50, 50}, {400, 400, 0});
    EventSystem::PointerDown({550, 400});
    EXPECT_TRUE(hint->IsCursorOverTarget(icon));
    EventSystem::PointerUp({550, 400});
    EventSystem::PointerDown({900, 400});
    EXPECT_FALSE(hint->IsCursorOverTarget(icon));
}

struct PlaceRow {
    const char* name;
    Kind kind;
    engine::Vector3 target;
    float x;
    float y;
};

class ItemTooltipPlacement : public ItemTooltip, public ::testing::WithParamInterface<PlaceRow> {};

// Canvas 1000 x 800 at scale 1, tooltip 200 x 100, target 100 x 100, gap 10:
// the default place is 110 above the target's centre.
TEST_P(ItemTooltipPlacement, KeepsItselfOnScreenByConstraintKind) {
    const PlaceRow row = GetParam();
    engine::RectTransform* target = AddTarget(row.target);
    // The press follows the target, even for the row whose target lies at y -100, or the
    // activation would hide the tooltip.
    EventSystem::PointerDown({row.target.x, row.target.y});
    hint->ActivateNameIdCheckPosition("material_wood", target, false, false, row.kind);
    // Parked out of sight while the frame delay runs down.
    harness.Step(2);
    EXPECT_EQ(Position().x, 10000000.0f);
    harness.Step(6);
    EXPECT_FLOAT_EQ(Position().x, row.x) << row.name;
    EXPECT_FLOAT_EQ(Position().y, row.y) << row.name;
}

// With None, 780 + 110 = 890 is cut to 800 - 50 = 750, the highest centre that fits. Width moves
// beside a target with no room above: 500 - 50 - 100 = 350, or to the right, 60 + 150 = 210, where
// 60 - 150 would be off the screen. RightLeft goes to the side even with room above. TopHeight
// keeps the gap from the edges too: 740 = 800 - 50 - 10 at the top, 110 = 100 + 10 at the left and
// 890 = 1000 - 100 - 10 at the right.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemTooltipPlacement,
    ::testing::Values(PlaceRow{"NoneAbove", Kind::None, {500, 400, 0}, 500, 510},
                      PlaceRow{"NoneClampedToTheTop", Kind::None, {500, 780, 0}, 500, 750},
                      PlaceRow{"WidthGoesLeftAtTheTop", Kind::Width, {500, 760, 0}, 350, 750},
                      PlaceRow{"WidthGoesRightAtTheTopLeft", Kind::Width, {60, 760, 0}, 210, 750},
                      PlaceRow{"WidthPulledInAtTheRight", Kind::Width, {950, 400, 0}, 900, 400},
                      PlaceRow{"RightLeftLeftFirst", Kind::RightLeft, {500, 400, 0}, 350, 400},
                      PlaceRow{"RightLeftRightNearTheLeftEdge", Kind::RightLeft, {80, 400, 0}, 230, 400},
                      PlaceRow{"TopHeightPushedDownAtTheTop", Kind::TopHeight, {500, 760, 0}, 500, 740},
                      PlaceRow{"TopHeightPushedUpBelowTheBottom", Kind::TopHeight, {500, -100, 0}, 500, 110},
                      PlaceRow{"TopHeightInFromTheLeft", Kind::TopHeight, {40, 400, 0}, 110, 510},
                      PlaceRow{"TopHeightInFromTheRight", Kind::TopHeight, {980, 400, 0}, 890, 510}),
    [](const ::testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

// Place works on plain numbers, so a scale of 2 needs no second canvas. The canvas is 500 x 400
// units on a screen of 1000 x 800 pixels, and the lift is scaled: 400 + 2 * ((100 + 100) / 2 + 10)
// = 620.
TEST_F(ItemTooltip, TheCanvasScaleLiftsByScaledReferenceUnits) {
    HintUIBehaviour::Placement p;
    p.tooltipSize = {200, 100};
    p.targetHeight = 100;
    p.targetSize = {100, 100};
    p.targetPosition = {500, 400};
    p.canvasSize = {500, 400};
    p.scaleFactor = 2.0f;
    p.gap = 10;
    p.screenSize = {1000, 800};
    const engine::Vector2 at = HintUIBehaviour::Place(p, Kind::None);
    EXPECT_FLOAT_EQ(at.x, 500);
    EXPECT_FLOAT_EQ(at.y, 620);
    // Width: 620 is above s * (ch - h/2) = 700? No, so it stays above.
    EXPECT_FLOAT_EQ(HintUIBehaviour::Place(p, Kind::Width).y, 620);
    // Now 600 + 220 = 820 passes the limit of 700, so the tooltip goes to the left at the target's
    // height. Its half width is scaled, 2 * 100 = 200, but half of targetSize is not, which gives
    // 500 - 50 - 200 = 250.
    p.targetPosition = {500, 600};
    const engine::Vector2 side = HintUIBehaviour::Place(p, Kind::Width);
    EXPECT_FLOAT_EQ(side.x, 500 - 50 - 200);
    EXPECT_FLOAT_EQ(side.y, 600);
}

TEST_F(ItemTooltip, ShownItFollowsAMovingTargetAndAfterAHideWaitsTheDelayAgain) {
    engine::RectTransform* target = AddTarget({500, 400, 0});
    EventSystem::PointerDown({500, 400});
    hint->Activate("material_wood", target);
    harness.Step(8);
    EXPECT_FLOAT_EQ(Position().y, 510);
    // Once placed, the tooltip moves with the target on the next frame, with no new delay: 300 +
    // 110 = 410.
    target->SetPosition({500, 300, 0});
    harness.Step();
    EXPECT_FLOAT_EQ(Position().y, 410);

    hint->Deactivate();
    EXPECT_EQ(hint->constraintsType, Kind::None);
    // The target now spans y 250 to 350, so the old press at 400 is off it and has to be renewed
    // at 300.
    EventSystem::PointerUp({500, 400});
    EventSystem::PointerDown({500, 300});
    hint->Activate("material_wood", target);
    // Every run shares the five parked waits: the one Activate started and
    // the one of each frame use them up between them in two frames.
    EXPECT_EQ(Position().x, 10000000.0f);
    harness.Step();
    EXPECT_EQ(Position().x, 10000000.0f) << "out of sight until the delay has run down";
    EXPECT_EQ(hint->frameDelayCounter, 1);
    harness.Step();
    EXPECT_FLOAT_EQ(Position().y, 410);
}

// The flag wins over the kind passed with it: with true, TopHeight becomes Width, and with false
// the given kind is kept. The title is upper-cased and the description is left as given.
TEST_F(ItemTooltip, CustomTextsUseWidthWhenAskedToCheckTheScreenWidth) {
    engine::RectTransform* target = AddTarget({500, 400, 0});
    EventSystem::PointerDown({500, 400});
    hint->ActivateCustomText("Sale", "Half price", target, true, Kind::TopHeight);
    EXPECT_EQ(hint->constraintsType, Kind::Width);
    EXPECT_EQ(Title(), "SALE");
    EXPECT_EQ(Description(), "Half price");
    hint->ActivateCustomText("Sale", "", target, false, Kind::TopHeight);
    EXPECT_EQ(hint->constraintsType, Kind::TopHeight);
    EXPECT_FALSE(DescriptionShown());
    hint->ActivateCustomText("", "", target, false, Kind::None);
    EXPECT_FALSE(hint->gameObject().activeSelf());
}

// Letters are changed as whole UTF-8 characters, not byte by byte: \xd1\x8f becomes \xd0\xaf,
// where both bytes differ.
TEST_F(ItemTooltip, TitlesAreUpperCasedBeyondAscii) {
    EXPECT_EQ(HintUIBehaviour::ToUpper("apple pie 2"), "APPLE PIE 2");
    EXPECT_EQ(HintUIBehaviour::ToUpper("\xc3\xa9t\xc3\xa9"), "\xc3\x89T\xc3\x89");           // été
    EXPECT_EQ(HintUIBehaviour::ToUpper("\xd1\x8f\xd0\xb1\xd0\xbb\xd0\xbe\xd0\xba\xd0\xbe"),  // яблоко
              "\xd0\xaf\xd0\x91\xd0\x9b\xd0\x9e\xd0\x9a\xd0\x9e");
    EXPECT_EQ(HintUIBehaviour::ToUpper("\xe8\x8b\xb9\xe6\x9e\x9c"),
              "\xe8\x8b\xb9\xe6\x9e\x9c");  // CJK unchanged
}

}  // namespace

namespace {

// The game settings' "hint" block, read by field name: the delay drives a
// held item's hint and a missing gap keeps its default of none.
TEST_F(ItemTooltip, TheGameSettingsHintBlockTimesAndSpacesTheTooltip) {
    // The whole settings object is replaced, so the gap of 10 set by the fixture is gone and the
    // absent field reads as 0.
    MainManager::settings = std::make_shared<MainManager::Settings>(MainManager::Settings::FromJson(
        engine::JSONNode::Parse(R"({"hint": {"delay": 0.25}, "scroll_click_sound_interval": 1})")));
    ASSERT_FLOAT_EQ(MainManager::settings->hint.ref_px_offset_y, 0.0f);
    ASSERT_FLOAT_EQ(MainManager::settings->scroll_click_sound_interval, 1.0f);
    TargetUIBehaviour* icon = AddStateButton("icon", {500, 400, 0});
    icon->OnHintShow = [this, icon] { hint->Activate("material_wood", &icon->rectTransform()); };
    EventSystem::PointerDown({500, 400});
    // 0.2 s is short of the delay of 0.25 s, and a further 0.1 s passes it. OnHintShow then
    // activates the tooltip, which still waits its own frame delay before it is placed.
    harness.StepSeconds(0.2);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    harness.StepSeconds(0.1);
    ASSERT_TRUE(hint->gameObject().activeSelf());
    harness.Step(8);
    EXPECT_FLOAT_EQ(Position().y, 400 + (100 + 100) / 2.0f) << "no gap between target and tooltip";
    EventSystem::PointerUp({500, 400});
}

}  // namespace
