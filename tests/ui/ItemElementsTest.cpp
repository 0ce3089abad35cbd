/*
 * Drives the two item elements, the one that shows an amount and the one that shows have against
 * need, through SetItem and then reads back text, flags and child objects. The fixture fills the
 * shared catalogue on MainManager and builds elements by hand, so a test sets its switches and the
 * player's balance first and calls SetItem after. Taps go through EventSystem at screen points or
 * through Button::Press, and the outcome is read from callbacks, the profile or the windows. Tests
 * that rely on the element's own button handlers step the harness first, because the wiring
 * happens when the element starts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MaterialInfo.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/ui/FarmWindows.h"
#include "tests/ui/StateGraphicFixture.h"

namespace {

using engine::EventSystem;
using Item = MainManager::Item;
using ColorFill = ItemProgressElementUIBehaviour::ColorFill;

// Tooltip titles are expected in upper case, so "Wood" here is read back as "WOOD". The count text
// goes through the {0} slot: amount 5 with ITEM_PCS gives "5 pcs". Stone has no text at all.
constexpr const char* kElementTexts = R"({
  "ITEM_PCS": "{0} pcs", "material_wood": "Wood", "hint_material_wood": "From trees", "coins": "Coins"
})";

class ItemElements : public StateGraphicFixture {
protected:
    // Wood and stone differ in two ways that the tests depend on: wood has a ruby price and a map
    // object that makes it, stone has neither.
    ItemElements() {
        engine::GameObject::Create("TextUtil")->AddComponent<TextUtil>();
        LocalizationManager::Initialize(engine::JSONNode::Parse(kElementTexts));
        MainManager::MaterialInfo wood;
        wood.name_id = "material_wood";
        // Two rubies for one piece. The price scales with the amount, so 3 wood cost 6 and 7 wood
        // cost 14.
        wood.instant = {Item("ruby", 2)};
        MainManager::materials_info["material_wood"] = wood;
        MainManager::MaterialInfo stone;
        stone.name_id = "material_stone";
        MainManager::materials_info["material_stone"] = stone;  // no instant price
        // This entry is what makes wood findable. Without it canShow would be false for wood, as
        // it is for stone.
        MainManager::materials_objects["material_wood"] = "tree";
    }

    // Texts sit at the origin, well away from the points (300, 300) and (700, 300) where the tests
    // press.
    engine::Text* AddText(engine::GameObject* parent, const char* name) {
        return AddRect(parent, name, {200, 40}, {0, 0, 0})->gameObject().AddComponent<engine::Text>();
    }

    // A count element with an icon button (its state graphic on the same
    // object), backgrounds and an amount text.
    ItemCountElementUIBehaviour* MakeCountElement() {
        engine::RectTransform* root = AddRect(canvasObject, "element", {150, 150}, {300, 300, 0});
        auto* element = root->gameObject().AddComponent<ItemCountElementUIBehaviour>();
        // The button shares its centre with the root, so a press at (300, 300) lands on it. Moving
        // either one means changing the points used in the tap and long press tests.
        TargetUIBehaviour* state = AddStateButton("icon", {300, 300, 0}, {100, 100}, &root->gameObject());
        element->itemTargetUIBehaviour = engine::Ref<TargetUIBehaviour>(state);
        // The Button is taken from the state graphic's own object, and that object is what
        // EventSystem::Click is expected to return.
        element->itemButton = engine::Ref<engine::Button>(state->gameObject().GetComponent<engine::Button>());
        element->itemImage =
            engine::Ref<engine::Image>(AddRect(&root->gameObject(), "image", {100, 100}, {300, 300, 0})
                                           ->gameObject()
                                           .AddComponent<engine::Image>());
        // The image covers exactly the same 100 x 100 square as the button. If it took raycasts it
        // could catch the press meant for the button beneath it.
        element->itemImage->SetRaycastTarget(false);
        element->itemBackground =
            engine::Ref<engine::Image>(AddRect(&root->gameObject(), "bg", {100, 100}, {0, 0, 0})
                                           ->gameObject()
                                           .AddComponent<engine::Image>());
        element->itemBackgroundNotButton =
            engine::Ref<engine::Image>(AddRect(&root->gameObject(), "bg2", {100, 100}, {0, 0, 0})
                                           ->gameObject()
                                           .AddComponent<engine::Image>());
        element->searchIconImage =
            engine::Ref<engine::Image>(AddRect(&root->gameObject(), "search", {10, 10}, {0, 0, 0})
                                           ->gameObject()
                                           .AddComponent<engine::Image>());
        // These three are only read for their enabled flag, so they are kept out of hit testing as
        // well.
        for (auto* bg : {element->itemBackground.Get(), element->itemBackgroundNotButton.Get(),
                         element->searchIconImage.Get()}) {
            bg->SetRaycastTarget(false);
        }
        element->countText = engine::Ref<engine::Text>(AddText(&root->gameObject(), "count"));
        // canShow needs this switch as well as a findable item: crop_wheat is offered with it on
        // and refused with it off.
        element->show = true;
        return element;
    }

    // Builds the have/need element. Only the root stands at (700, 300); the buttons are placed at
    // the origin, so a click on the root's point reaches none of them until a test moves one
    // there.
    ItemProgressElementUIBehaviour* MakeProgressElement() {
        engine::RectTransform* root = AddRect(canvasObject, "progress", {150, 150}, {700, 300, 0});
        auto* element = root->gameObject().AddComponent<ItemProgressElementUIBehaviour>();
        element->countText = engine::Ref<engine::Text>(AddText(&root->gameObject(), "count"));
        element->markGameObject = engine::Ref<engine::GameObject>(root->gameObject().CreateChild("tick"));
        // The Image gives the button a graphic to be hit by a pointer. The lambda holds root by
        // reference and is used only inside this method.
        auto makeButton = [&](const char* name) {
            engine::RectTransform* rt = AddRect(&root->gameObject(), name, {50, 50}, {0, 0, 0});
            rt->gameObject().AddComponent<engine::Image>();
            return engine::Ref<engine::Button>(rt->gameObject().AddComponent<engine::Button>());
        };
        element->buyButton = makeButton("buy");
        element->useButton = makeButton("use");
        element->itemButton = makeButton("icon");
        element->buyText = engine::Ref<engine::Text>(AddText(&root->gameObject(), "price"));
        // The behaviour lives on the root but its button is a separate child, so hiding that
        // button leaves the element itself visible.
        auto* approve = root->gameObject().AddComponent<RubyApproveBehaviour>();
        approve->button = makeButton("approve");
        element->rubyApproveBehaviour = engine::Ref<RubyApproveBehaviour>(approve);
        return element;
    }
};

// One combination of the text switches with the amount text it must produce. The split flag puts a
// space between thousands, plusses swaps the leading x for a plus sign, and muteX drops the x.
struct AmountRow {
    int amount;
    bool split;
    bool plusses;
    bool muteX;
    const char* countKey;
    const char* expected;
};

// One element is reused for the whole table, so a row also proves that nothing from the row before
// it lingers in the text.
TEST_F(ItemElements, CountElementWritesTheAmountBySwitches) {
    const std::vector<AmountRow> rows = {
        {12345, true, false, false, "", "x12 345"},
        {12345, true, true, false, "", "+12 345"},
        {12345, false, false, false, "", "x12345"},
        {7, false, false, true, "", "7"},
        {7, false, true, true, "", "+7"},  // plusses wins over muteX
        {5, false, false, false, "ITEM_PCS", "5 pcs"},
        {5, false, false, false, "NO_SUCH_KEY", "NO_SUCH_KEY"},  // an empty text shows the key itself
    };
    ItemCountElementUIBehaviour* element = MakeCountElement();
    std::vector<std::string> updates;
    // Collects one entry per notification, which lets the test count how often the text was
    // rewritten.
    element->OnUpdateText = [&updates](ItemCountElementUIBehaviour&, const Item& item) {
        updates.push_back(item.name_id);
    };
    for (const AmountRow& row : rows) {
        // All four switches are assigned on every pass, before SetItem, since the text is read
        // straight after that call with no frame in between.
        element->split = row.split;
        element->plusses = row.plusses;
        element->muteX = row.muteX;
        element->countKey = row.countKey;
        element->SetItem(Item("material_wood", row.amount));
        EXPECT_EQ(element->countText->text(), row.expected) << row.amount << " " << row.countKey;
    }
    // Seven rows give seven notifications, one for each item set. The check comes before the empty
    // item below, so it says nothing about whether clearing notifies too.
    EXPECT_EQ(updates.size(), rows.size());
    // Setting no item hides the whole element and drops the stored one, instead of leaving the
    // last amount on display.
    element->SetItem(std::nullopt);
    EXPECT_FALSE(element->gameObject().activeSelf());
    EXPECT_FALSE(element->item().has_value());
}

// Maps item ids to icon ids. A plain animal id gains "_adult" but is not given it twice, the two
// point materials lose their "material_" prefix, and ordinary wood keeps its id.
TEST_F(ItemElements, CountElementIconIds) {
    ItemCountElementUIBehaviour* element = MakeCountElement();
    struct Row {
        const char* id;
        bool extended;
        const char* icon;
    };
    const std::vector<Row> rows = {
        {"ruby", true, "ruby_1"},  // 1 + the nearest bank pack (none built yet: index 0)
        {"ruby", false, "ruby"},
        {"animal_cow", false, "animal_cow_adult"},
        {"animal_cow_adult", false, "animal_cow_adult"},
        {"material_postman_point", false, "postman_point"},
        {"material_balloon_seller_point", false, "balloon_seller_point"},
        {"material_wood", true, "material_wood"},
    };
    for (const Row& row : rows) {
        // The switch matters for rubies only: wood keeps its plain id even with it on.
        element->extendedRubiesIcons = row.extended;
        EXPECT_EQ(element->IconId(Item(row.id, 40)), row.icon) << row.id;
    }
    // A missing icon leaves the placeholder.
    element->SetItem(Item("material_wood", 1));
    EXPECT_EQ(element->itemImage->sprite(), MainManager::nullSprite());
}

// canShow combines the show switch, the kind of item and a source for it. Currencies and envelopes
// are refused outright, and a material needs an entry in materials_objects. The wheat rows pass
// although this fixture adds no such entry for wheat.
TEST_F(ItemElements, WhereToGetAnItemIsOfferedOnlyForWhatCanBeFound) {
    ItemCountElementUIBehaviour* element = MakeCountElement();
    MainManager::SetIsOnMainScene(false);  // the adventure scene has no farm camera to ask
    struct Row {
        const char* id;
        bool show;
        bool canShow;
    };
    const std::vector<Row> rows = {
        {"coins", true, false},        {"ruby", true, false},           {"envelop", true, false},
        {"material_wood", true, true}, {"material_stone", true, false},  // no map object makes stone
        {"crop_wheat", true, true},    {"crop_wheat", false, false},
    };
    for (const Row& row : rows) {
        element->show = row.show;
        element->SetItem(Item(row.id, 1));
        EXPECT_EQ(element->canShow(), row.canShow) << row.id;
        // With show on, exactly one of the two backgrounds is enabled and the search icon follows
        // canShow. The row with show off pins only canShow, leaving the state of the images open.
        if (row.show) {
            EXPECT_EQ(element->itemBackground->enabled(), row.canShow) << row.id;
            EXPECT_EQ(element->itemBackgroundNotButton->enabled(), !row.canShow) << row.id;
            EXPECT_EQ(element->searchIconImage->enabled(), row.canShow) << row.id;
        }
    }
}

// Here the scene flag is not switched off as in the table above, so the camera has a say. The same
// wheat that was findable there is now refused, and the tap is left with just the callback.
TEST_F(ItemElements, ATapOnTheIconAwayFromTheFarmOnlyCallsOnClick) {
    ItemCountElementUIBehaviour* element = MakeCountElement();
    harness.Step();  // the element wires itself when it starts
    int clicks = 0;
    element->OnClick = [&clicks] { ++clicks; };
    element->SetItem(Item("crop_wheat", 1));
    EXPECT_FALSE(element->canShow()) << "the farm camera is not at the farm";
    // The returned object proves that the button took the tap and not the image or the root lying
    // at the same point.
    EXPECT_EQ(EventSystem::Click({300, 300}), &element->itemButton->gameObject());
    EXPECT_EQ(clicks, 1);
}

// A tap on a findable item does two things: it calls OnClick as usual and it closes the farm
// window that is open over the element.
TEST_F(ItemElements, ATapOnAFindableItemClosesTheWindowAndAsksForGuidance) {
    MainManager::SetIsOnMainScene(false);
    UIManager* ui = uitest::BuildFarmWindows();
    ItemCountElementUIBehaviour* element = MakeCountElement();
    harness.Step();
    int clicks = 0;
    element->OnClick = [&clicks] { ++clicks; };
    element->SetItem(Item("material_wood", 1));
    ASSERT_TRUE(element->canShow());
    // The element's own tap, under the farm's window with its curtain.
    ASSERT_TRUE(ui->Show("default_shop"));
    harness.Step(20);
    ASSERT_TRUE(ui->shopUI->isActive());
    // Press works on the button directly, so the window and curtain in front of it cannot swallow
    // the tap as they could a screen click.
    ASSERT_TRUE(element->itemButton->Press());
    EXPECT_EQ(clicks, 1);
    // Closing takes frames too, so the window and the queue are checked only after another twenty.
    harness.Step(20);
    EXPECT_FALSE(ui->shopUI->gameObject().activeSelf()) << "the window of the default queue closed";
    EXPECT_TRUE(ui->emptyAndNotShowing());
}

// Follows one press through its two possible ends: held past the delay it becomes a tooltip and
// yields no click, otherwise the release counts as a tap.
TEST_F(ItemElements, ALongPressOpensTheTooltipAndItsReleaseIsNoTap) {
    InstallAdventureHost();
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    ASSERT_NE(hint, nullptr);
    // Order matters: index 0 is read as the title and index 1 takes the description.
    hint->textUIs.emplace_back(AddText(&hint->gameObject(), "title"));
    hint->textUIs.emplace_back(AddText(&hint->gameObject(), "description"));
    MainManager::settings->hint.delay = 0.5f;
    ItemCountElementUIBehaviour* element = MakeCountElement();
    harness.Step();
    int clicks = 0;
    element->OnClick = [&clicks] { ++clicks; };
    element->SetItem(Item("material_wood", 3));

    EventSystem::PointerDown({300, 300});
    // With a delay of 0.5 seconds, 0.25 is too early. The next step brings the hold to 0.55 and
    // the tooltip opens while the finger is still down.
    harness.StepSeconds(0.25);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    harness.StepSeconds(0.3);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_EQ(hint->textUIs[0]->text(), "WOOD");
    EXPECT_TRUE(element->isHint());
    EventSystem::PointerUp({300, 300});
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "the end of the press closes it";
    EXPECT_EQ(clicks, 0) << "the release after a tooltip is not a tap";
    EXPECT_FALSE(element->isHint());

    // An id on the ignore list opens nothing, and the next tap is a tap.
    element->ignoreHintForNameIdList = {"material_wood"};
    EventSystem::PointerDown({300, 300});
    harness.StepSeconds(0.6);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EventSystem::PointerUp({300, 300});
    EXPECT_EQ(clicks, 1);
}

// Buys 3 wood twice, once with enough rubies and once without. The count goes from 10 to 4, and 4
// is then too few for a second purchase at 6.
TEST_F(ItemElements, AnInstantBuyTakesRubiesAndCreditsOrSendsToTheBank) {
    ItemCountElementUIBehaviour* element = MakeCountElement();
    element->instant = true;
    element->merge = true;  // credited here without a request of its own
    int bought = 0;
    element->OnBuy = [&bought] { ++bought; };
    element->SetItem(Item("material_wood", 3));
    EXPECT_EQ(element->rubies(), 6);

    ProfileManager::SetRubies(10);
    element->Buy();
    EXPECT_EQ(ProfileManager::rubies(), 4);
    EXPECT_EQ(ProfileManager::ItemCount("material_wood"), 3);
    EXPECT_EQ(bought, 1);

    // The registry with its bank is created only now because the first purchase never needs it.
    // The refused one does, as it has to reach bankUI to choose a tab.
    auto* registry = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    registry->bankUI = engine::Ref<BankUIBehaviour>(registry->gameObject().AddComponent<BankUIBehaviour>());
    element->Buy();
    // The refused purchase must leave the balance alone and must not call OnBuy, so both values
    // stay where the first one left them.
    EXPECT_EQ(ProfileManager::rubies(), 4) << "too few: nothing taken";
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(registry->bankUI->selectedTabDelayed(), BankUIBehaviour::SelectedTab::Offers)
        << "short of rubies: the bank is asked to open on its offers";
    EXPECT_TRUE(MainManager::block_curtain_hide);
}

// One have/need pair with its colouring mode and the exact rich text expected. The name becomes
// the suffix of the test name, so it must be unique and made of letters, digits or underscores.
struct ProgressRow {
    const char* name;
    ColorFill fill;
    bool split;
    int have;
    int need;
    const char* text;
};

// Inherits the catalogue and the builders from ItemElements and adds only the row parameter.
class ItemProgressText : public ItemElements, public ::testing::WithParamInterface<ProgressRow> {};

TEST_P(ItemProgressText, HaveNeedTextAndStep) {
    const ProgressRow row = GetParam();
    ItemProgressElementUIBehaviour* element = MakeProgressElement();
    element->colorFill = row.fill;
    element->split = row.split;
    // Coins are used because the owned amount can be set directly. It is set before SetItem, which
    // is when the two numbers are compared.
    ProfileManager::SetCoins(row.have);
    element->SetItem(Item("coins", row.need));
    EXPECT_EQ(element->countText->text(), row.text);
    // The comparison is strict: 10 of 10 counts as met, while 3 of 10 leaves a needItem of 7.
    const bool missing = row.need > row.have;
    EXPECT_EQ(element->needItem.has_value(), missing);
    if (missing) {
        EXPECT_EQ(element->needItem->amount(), row.need - row.have);
    }
    // The two states exclude each other. A met need shows the tick and the use button; a short one
    // shows the buy and approve buttons.
    EXPECT_EQ(element->markGameObject->activeSelf(), !missing);
    EXPECT_EQ(element->buyButton->gameObject().activeSelf(), missing);
    EXPECT_EQ(element->rubyApproveBehaviour->button->gameObject().activeSelf(), missing);
    EXPECT_EQ(element->useButton->gameObject().activeSelf(), !missing);
    EXPECT_FALSE(element->canShow()) << "coins never point anywhere";
}

// Full colours the whole text red or lime, while Missing colours only the owned number and only
// when it is short. With split on, 99999 becomes "99 999" and moves to a new line after the slash,
// and the colour tag still encloses both lines.
INSTANTIATE_TEST_SUITE_P(
    Steps, ItemProgressText,
    ::testing::Values(
        ProgressRow{"FullShort", ColorFill::Full, false, 3, 10, "<color=red>3/10</color>"},
        ProgressRow{"FullMet", ColorFill::Full, false, 12, 10, "<color=lime>12/10</color>"},
        ProgressRow{"MissingShort", ColorFill::Missing, false, 3, 10, "<color=red>3</color>/10"},
        ProgressRow{"MissingMet", ColorFill::Missing, false, 12, 10, "12/10"},
        ProgressRow{"NoneExact", ColorFill::None, false, 10, 10, "10/10"},
        ProgressRow{"LongBreaksAfterTheSlash", ColorFill::None, true, 500, 99999, "500/\n99 999"},
        ProgressRow{"LongColouredKeepsTheBreak", ColorFill::Full, true, 500, 99999,
                    "<color=red>500/\n99 999</color>"},
        ProgressRow{"OnlyHave", ColorFill::OnlyHaveCount, false, 3, 10, "3"},
        ProgressRow{"OnlyNeed", ColorFill::OnlyNeedCount, false, 3, 10, "10"}),
    [](const ::testing::TestParamInfo<ProgressRow>& info) { return std::string(info.param.name); });

// For "lvl" the owned amount is the player's level: 12 against 15 leaves 3 missing. That gap
// cannot be bought, so the ruby price is zero although something is missing.
TEST_F(ItemElements, TheLevelRequirementShowsTheLevelAndOffersNoGuidance) {
    ItemProgressElementUIBehaviour* element = MakeProgressElement();
    element->showIgnoreCount = true;
    ProfileManager::SetLevel(12);
    element->SetItem(Item("lvl", 15));
    EXPECT_EQ(element->countText->text(), "12/15");
    EXPECT_FALSE(element->canShow());
    ASSERT_TRUE(element->needItem.has_value());
    EXPECT_EQ(element->needItem->name_id, "lvl");
    EXPECT_EQ(element->needItem->amount(), 3);
    EXPECT_FALSE(element->hasNeedRubies());
    EXPECT_EQ(element->needRubies(), 0);
}

// The price covers the missing part of the need. None of the 7 wood is owned, so it is 7 times 2,
// or 14 rubies.
TEST_F(ItemElements, TheMissingAmountIsPricedInRubiesAndAShortBuyChangesNothing) {
    ItemProgressElementUIBehaviour* element = MakeProgressElement();
    element->colorFill = ColorFill::Missing;
    harness.Step();
    std::vector<std::string> failed;
    element->OnFailedBuy = [&failed](const std::string& currency) { failed.push_back(currency); };
    element->SetItem(Item("material_wood", 7));
    EXPECT_TRUE(element->hasNeedRubies());
    EXPECT_EQ(element->needRubies(), 14);
    EXPECT_EQ(element->buyText->text(), "14");
    EXPECT_TRUE(element->canShow()) << "a tree makes wood";

    ProfileManager::SetRubies(5);
    EventSystem::Click({700, 300});  // nothing there: the buy button is a child at the origin
    EXPECT_TRUE(failed.empty());
    // Five rubies do not cover 14, so the press reports the currency that ran out through
    // OnFailedBuy and leaves balance, text and missing amount untouched.
    element->buyButton->Press();
    EXPECT_EQ(failed, std::vector<std::string>{"ruby"});
    EXPECT_EQ(ProfileManager::rubies(), 5);
    EXPECT_EQ(element->countText->text(), "<color=red>0</color>/7");
    EXPECT_EQ(element->needItem->amount(), 7);

    // Without an instant price there is nothing to pay, so needRubies is 0 even though 2 stone are
    // missing.
    element->SetItem(Item("material_stone", 2));
    EXPECT_FALSE(element->hasNeedRubies()) << "no instant price";
    EXPECT_EQ(element->needRubies(), 0);
    EXPECT_FALSE(element->canShow()) << "nothing on the map makes stone";

    // A negative price in the catalogue never pays the player for a purchase.
    MainManager::materials_info["material_wood"].instant = {Item("ruby", -3)};
    // The item is set again so that the changed catalogue entry is read. Seven times -3 would be
    // -21, but the price comes out as 0 and the press leaves the 5 rubies as they were.
    element->SetItem(Item("material_wood", 7));
    EXPECT_EQ(element->needRubies(), 0);
    ProfileManager::SetRubies(5);
    element->buyButton->Press();
    EXPECT_EQ(ProfileManager::rubies(), 5);
}

// specialItemHintText decides what the tooltip describes: a single space turns it off, an id
// replaces the item's own, and a cleared text falls back to the item.
TEST_F(ItemElements, ProgressTooltipIdsAndTheBlankThatDisablesIt) {
    InstallAdventureHost();
    HintUIBehaviour* hint = HintUIBehaviour::Current();
    hint->textUIs.emplace_back(AddText(&hint->gameObject(), "title"));
    ItemProgressElementUIBehaviour* element = MakeProgressElement();
    element->SetItem(Item("material_wood", 1));
    engine::RectTransform* target = &element->itemButton->rectTransform();
    // The icon button was built at the origin, so it is moved under the point that is about to be
    // pressed.
    target->SetPosition({700, 300, 0});
    // The pointer stays down until the end of the test while the handler is called directly, so no
    // hold delay has to pass.
    EventSystem::PointerDown({700, 300});

    element->specialItemHintText = " ";
    element->OnHintShowHandler(target);
    EXPECT_FALSE(element->isHint());
    EXPECT_FALSE(hint->gameObject().activeSelf());

    element->specialItemHintText = "coins";
    element->isCheckHintConstraints = true;
    element->hintConstraintsType = HintUIBehaviour::PositionConstraintsType::RightLeft;
    element->OnHintShowHandler(target);
    EXPECT_TRUE(element->isHint());
    EXPECT_TRUE(hint->gameObject().activeSelf());
    EXPECT_EQ(hint->textUIs[0]->text(), "COINS");
    EXPECT_EQ(hint->constraintsType, HintUIBehaviour::PositionConstraintsType::RightLeft);

    element->specialItemHintText.clear();
    // hintConstraintsType still says RightLeft here. With the check off it is ignored and the
    // tooltip gets None, so the earlier setting does not stick to the shared hint.
    element->isCheckHintConstraints = false;
    element->OnHintShowHandler(target);
    EXPECT_EQ(hint->textUIs[0]->text(), "WOOD");
    EXPECT_EQ(hint->constraintsType, HintUIBehaviour::PositionConstraintsType::None);
    EventSystem::PointerUp({700, 300});
}

}  // namespace
