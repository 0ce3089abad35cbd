// The HUD's layout template: well-formed data, and the HUD's fields bound
// to the objects of their names, whether the farm interface built the
// layout or a HUD made on its own did.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "src/ui/hud/MovingUILocalBehaviour.h"
#include "tests/ui/WindowFixture.h"
#include "tests/ui/hud/HudFixture.h"

namespace {

// The names from the HUD's object down to `object`, joined by "/"; empty
// for an object outside the HUD.
std::string PathUnder(const engine::GameObject& hud, const engine::GameObject* object) {
    // Climbs from the object through its parents and puts each name in front of the path. For the
    // level text it grows from "LevelText" to "Level/LevelText" to "Xp/Level/LevelText", and then
    // the HUD is reached and the path returned. The HUD's own name is left out, so passing the HUD
    // itself also gives an empty path.
    std::string path;
    for (const engine::GameObject* at = object; at != nullptr; at = at->parent()) {
        if (at == &hud) {
            return path;
        }
        path = path.empty() ? at->name() : at->name() + "/" + path;
    }
    return {};
}

// Passes null through, so an unbound field becomes a null object, then an empty path, and shows up
// as a readable mismatch against the expected path instead of a crash.
const engine::GameObject* ObjectOf(const engine::Component* part) {
    return part != nullptr ? &part->gameObject() : nullptr;
}

// One expectation: the object a field holds and the path where it should sit. The field name
// serves only to label a failure.
struct Binding {
    const char* field;
    const engine::GameObject* object;
    const char* path;
};

// Every field the HUD binds, with the layout object it must be.
void ExpectBoundByName(const HudUIBehaviour& hud) {
    // The counters are checked for null first because the list below reads their members while it
    // is being built. A failed ASSERT returns from this helper alone, so the calling test carries
    // on with its next statement.
    const engine::GameObject& root = hud.gameObject();
    for (const CountUIBehaviour* counter :
         {hud.coinsCountUI.Get(), hud.rubiesCountUI.Get(), hud.tokenCountUI.Get(), hud.pineconeCountUI.Get(),
          hud.xpCountUI.Get(), hud.xpOffsetedCountUI.Get()}) {
        ASSERT_NE(counter, nullptr);
    }
    // The slider is dereferenced below for its fill rect, and the two animations for their clips,
    // so these need the same early check.
    ASSERT_NE(hud.xpCountUI->slider.Get(), nullptr);
    ASSERT_NE(hud.completeTaskAnimation.Get(), nullptr);
    ASSERT_NE(hud.completeQuestAnimation.Get(), nullptr);
    // Several fields may share one object: xpButton sits on the "Xp" object itself, and
    // completeTaskAnimation on "Quests". A path therefore proves where a component lives, not that
    // the object belongs to a single field.
    const std::vector<Binding> bindings{
        {"coinsCountUI", ObjectOf(hud.coinsCountUI.Get()), "Coins"},
        {"coinsCountUI.targetRectTransform", ObjectOf(hud.coinsCountUI->targetRectTransform.Get()),
         "Coins/Icon"},
        {"coinsCountUI.text", ObjectOf(hud.coinsCountUI->text.Get()), "Coins/Text"},
        {"coinsBuyButton", ObjectOf(hud.coinsBuyButton.Get()), "Coins/Buy"},
        {"rubiesCountUI", ObjectOf(hud.rubiesCountUI.Get()), "Rubies"},
        {"rubiesCountUI.text", ObjectOf(hud.rubiesCountUI->text.Get()), "Rubies/Text"},
        {"rubiesBuyButton", ObjectOf(hud.rubiesBuyButton.Get()), "Rubies/Buy"},
        {"tokenCountUI.targetRectTransform", ObjectOf(hud.tokenCountUI->targetRectTransform.Get()),
         "Tokens/Icon"},
        {"pineconeCountUI.text", ObjectOf(hud.pineconeCountUI->text.Get()), "Pinecones/Text"},
        {"xpCountUI.targetRectTransform", ObjectOf(hud.xpCountUI->targetRectTransform.Get()), "Xp/Level"},
        {"xpCountUI.slider", ObjectOf(hud.xpCountUI->slider.Get()), "Xp/Bar"},
        {"xpCountUI.slider.fillRect", ObjectOf(hud.xpCountUI->slider->fillRect()), "Xp/Bar/Fill"},
        {"xpButton", ObjectOf(hud.xpButton.Get()), "Xp"},
        {"levelText", ObjectOf(hud.levelText.Get()), "Xp/Level/LevelText"},
        {"xpOffsetedCountUI.slider", ObjectOf(hud.xpOffsetedCountUI->slider.Get()), "XpOffseted/Bar"},
        {"levelOffsetedText", ObjectOf(hud.levelOffsetedText.Get()), "XpOffseted/Level/LevelText"},
        {"questPanelCompletedText", ObjectOf(hud.questPanelCompletedText.Get()), "Quests/Completed"},
        {"completeTaskAnimation", ObjectOf(hud.completeTaskAnimation.Get()), "Quests"},
        {"completeQuestAnimation", ObjectOf(hud.completeQuestAnimation.Get()), "Quests/Completed"},
        {"homeButtonText", ObjectOf(hud.homeButtonText.Get()), "Home/Text"},
        {"homeButtonAtIslandText", ObjectOf(hud.homeButtonAtIslandText.Get()), "HomeAtIsland/Text"},
        {"homeButtonAtSanctuaryText", ObjectOf(hud.homeButtonAtSanctuaryText.Get()), "HomeAtSanctuary/Text"},
        {"parentBelow", hud.parentBelow.Get(), "ParentBelow"},
        {"parentAbove", hud.parentAbove.Get(), "ParentAbove"},
        {"adventureButtonOrigin", hud.adventureButtonOrigin.Get(), "AdventureOrigin"},
        {"adventureCompetitionButtonOrigin", hud.adventureCompetitionButtonOrigin.Get(),
         "AdventureCompetitionOrigin"},
        {"defaultMoving", ObjectOf(hud.defaultMoving.Get()), "DefaultMoving"},
        {"energyFlyTargetRT", ObjectOf(hud.energyFlyTargetRT.Get()), "EnergyTarget"},
        {"bombFlyTargetRT", ObjectOf(hud.bombFlyTargetRT.Get()), "BombTarget"},
        {"temp", ObjectOf(hud.temp.Get()), "Temp"},
        {"temp2", ObjectOf(hud.temp2.Get()), "Temp2"},
    };
    // EXPECT is used here so that one run reports all wrong bindings together, each with its field
    // name.
    for (const Binding& binding : bindings) {
        EXPECT_EQ(PathUnder(root, binding.object), binding.path) << binding.field;
    }
    // The elements the visibility rules show and hide, by field name.
    const std::vector<std::pair<const char*, const char*>> elements{
        {"xpCountUI", "Xp"},
        {"xpOffsetedCountUI", "XpOffseted"},
        {"coinsCountUI", "Coins"},
        {"rubiesCountUI", "Rubies"},
        {"tokenCountUI", "Tokens"},
        {"pineconeCountUI", "Pinecones"},
        {"offerPackIcon", "OfferPack"},
        {"bankOfferIconUI", "BankOffer"},
        {"settingsButton", "Settings"},
        {"newsButton", "News"},
        {"userAvatarButton", "Avatar"},
        {"questsButton", "Quests"},
        {"storybookButton", "Storybook"},
        {"seasonEventType3Button", "SeasonEvent3"},
        {"seasonEventType1Button", "SeasonEvent1"},
        {"seasonEventType2Button", "SeasonEvent2"},
        {"balloonSellerEventButton", "BalloonSeller"},
        {"postmanEventButton", "Postman"},
        {"socialButton", "Social"},
        {"shopButton", "Shop"},
        {"coopEventRefuseButton", "CoopEventRefuse"},
        {"homeButton", "Home"},
        {"playerUI", "PlayerCard"},
        {"visitEnergyPanel", "VisitEnergy"},
        {"islandTreasureCollectionButton", "IslandTreasure"},
        {"homeButtonAtIsland", "HomeAtIsland"},
        {"homeButtonAtSanctuary", "HomeAtSanctuary"},
        {"sanctuaryOrdersButton", "SanctuaryOrders"},
        {"sanctuaryCollectionsButton", "SanctuaryCollections"},
        {"inventoryButton", "Inventory"},
        {"coopChatButton", "CoopChat"},
        {"offerWithTimerButton", "OfferWithTimer"},
        {"debugButton", "Debug"},
    };
    const auto bound = hud.Elements();
    // The sizes must agree before the loop indexes both lists with the same i. The comparison goes
    // position by position, so the table above also fixes the order in which Elements() returns
    // its entries; a new element has to be added at the same place in both.
    ASSERT_EQ(bound.size(), elements.size()) << "the adventure buttons are made later";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(bound[i].first, elements[i].first);
        EXPECT_EQ(PathUnder(root, bound[i].second), elements[i].second) << elements[i].first;
    }
    // The quests button's clips are the HUD's own, added at binding.
    EXPECT_TRUE(hud.completeTaskAnimation->HasClip(HudUIBehaviour::COMPLETE_TASK_ANIM));
    EXPECT_TRUE(hud.completeTaskAnimation->HasClip(HudUIBehaviour::SLEEP_USER_ANIM));
    EXPECT_TRUE(hud.completeQuestAnimation->HasClip("quest_completed"));
    EXPECT_FLOAT_EQ(hud.xpCountUI->slider->maxValue(), 1.0f);
    EXPECT_TRUE(hud.xpCountUI->isProgressByTime);
}

// Each name once under the HUD: the layout was built once.
void ExpectBuiltOnce(const HudUIBehaviour& hud) {
    // A multiset keeps repeated names. A layout built twice would give "Coins" a count of 2 and a
    // layout never built a count of 0, and both fail against 1. Only the HUD's direct children are
    // counted.
    std::multiset<std::string> names;
    for (const engine::GameObject* child : hud.gameObject().children()) {
        names.insert(child->name());
    }
    for (const char* name : {"Coins", "Xp", "Quests", "ParentBelow", "ParentAbove", "CapacityUI"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

// Adds nothing to the window fixture; it gives these tests a suite name of their own and a canvas
// to build under, without a HUD.
class HudLayoutData : public uitest::WindowFixture {};

TEST_F(HudLayoutData, EveryNodeNamesKnownTypesAndWellFormedValuesUnderADistinctName) {
    // Elements() must parse as a complete JSON array. The lower bound on its count keeps the loop
    // below from passing merely because the list is empty or cut short.
    const engine::JSONNode elements = engine::JSONNode::Parse(HudLayoutTemplate::Elements());
    ASSERT_TRUE(elements.IsArray());
    ASSERT_GT(elements.Count(), 40u);
    // The nodes join into a larger list as the interface's template does.
    const engine::JSONNode joined =
        engine::JSONNode::Parse("[{}," + std::string(HudLayoutTemplate::ElementNodes()) + "]");
    // ElementNodes() is the same list without its brackets, so it can be spliced in after other
    // nodes. One empty object is put in front here, hence the count plus one: 41 elements would
    // give 42. A missing or extra comma at the seam would break this.
    EXPECT_EQ(joined.Count(), elements.Count() + 1);
    engine::GameObject* holder = canvasObject->CreateChild("Holder");
    std::set<std::string> names;
    for (const auto& [index, element] : elements.Children()) {
        // Each node is really built under the holder, so the builder itself judges the type names
        // and values. The root is asserted first because the lines after it read its name.
        const auto built = engine::ObjectTemplateBuilder::BuildParsed(element, holder);
        ASSERT_NE(built.root, nullptr) << index;
        // A streamed message is evaluated only when its check fails, so front() is called only on
        // a list that has an entry.
        EXPECT_TRUE(built.unknown.empty()) << built.root->name() << ": " << built.unknown.front();
        EXPECT_TRUE(built.problems.empty()) << built.problems.front();
        // insert() reports false in its second value when the name is already in the set, which
        // catches two top-level nodes of the same name. Names nested deeper may repeat, as "Text"
        // and "Icon" do.
        EXPECT_TRUE(names.insert(built.root->name()).second) << built.root->name() << " twice";
    }
}

TEST_F(HudLayoutData, EachKindTemplateNamesKnownTypesAndWellFormedValues) {
    using Kind = HudLayoutTemplate::Kind;
    engine::GameObject* holder = canvasObject->CreateChild("Holder");
    // The kinds are listed by hand, so a new kind is covered only once it is added here.
    for (Kind kind : {Kind::MovingIcon, Kind::MovingLocalIcon, Kind::RisingText, Kind::HelpBubble,
                      Kind::BuildProgressBubble, Kind::EnergyBar}) {
        // These templates are built from text, not from a parsed node, so the malformed flag has
        // to be checked as well.
        const auto built =
            engine::ObjectTemplateBuilder::Build(std::string(HudLayoutTemplate::KindTemplate(kind)), holder);
        // With no root there is no name to print, so the kind's number identifies the template
        // that failed.
        ASSERT_NE(built.root, nullptr) << static_cast<int>(kind);
        EXPECT_FALSE(built.malformed);
        EXPECT_TRUE(built.unknown.empty()) << built.root->name() << ": " << built.unknown.front();
        EXPECT_TRUE(built.problems.empty()) << built.problems.front();
    }
}

// The makers of the HUD's run-time objects take every part from the template
// by its name.
TEST_F(HudLayoutData, TheRunTimeMakersBindTheirPartsByName) {
    engine::GameObject* holder = canvasObject->CreateChild("Holder");
    // Both variants come from one maker and must have the same parts at the same paths. They
    // differ in the root's name and in the component's class.
    for (const bool local : {false, true}) {
        const MovingUIBehaviour* icon = MovingUIBehaviour::Create(*holder, local);
        ASSERT_NE(icon, nullptr);
        const engine::GameObject& root = icon->gameObject();
        EXPECT_EQ(root.name(), local ? "MovingUILocal" : "MovingUI");
        // Checks both directions: the local variant must be the derived class, and the plain one
        // must not be.
        EXPECT_EQ(local, dynamic_cast<const MovingUILocalBehaviour*>(icon) != nullptr);
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->image.Get())), "Image");
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->text.Get())), "Image/FlyText");
        // The text and its outline are two components on one object, so their paths are equal here
        // and for the quest count.
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->countText.Get())), "CountText");
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->countTextOutline.Get())), "CountText");
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->countQuestText.Get())), "CountQuestText");
        EXPECT_EQ(PathUnder(root, ObjectOf(icon->countQuestTextOutline.Get())), "CountQuestText");
    }

    // The maker returns the component, and paths are measured from that component's own object, so
    // the holder's name never appears in them.
    const FlyingTextBehaviour* rising = FlyingTextBehaviour::Create(*holder);
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(PathUnder(rising->gameObject(), ObjectOf(rising->textUI.Get())), "Text");
    EXPECT_EQ(PathUnder(rising->gameObject(), ObjectOf(rising->textOutline.Get())), "Text");
    EXPECT_EQ(PathUnder(rising->gameObject(), ObjectOf(rising->imageUI.Get())), "Image");
    EXPECT_FALSE(rising->imageUI->gameObject().activeSelf()) << "shown only with an item";

    const HelpUIBehaviour* help = HelpUIBehaviour::Create(*holder);
    ASSERT_NE(help, nullptr);
    // The avatar's button and picture share one object, so the picture itself takes the tap.
    EXPECT_EQ(PathUnder(help->gameObject(), ObjectOf(help->avaButton.Get())), "Avatar");
    EXPECT_EQ(PathUnder(help->gameObject(), ObjectOf(help->avaImage.Get())), "Avatar");
    EXPECT_EQ(PathUnder(help->gameObject(), ObjectOf(help->nameText.Get())), "Name");
    EXPECT_EQ(PathUnder(help->gameObject(), ObjectOf(help->acceptButton.Get())), "Accept");
    EXPECT_EQ(PathUnder(help->gameObject(), ObjectOf(help->declineButton.Get())), "Decline");
    EXPECT_FALSE(help->isChoiceShown()) << "the choice waits for a tap on the avatar";

    const ProductionBuildProgressUIBehaviour* bubble = ProductionBuildProgressUIBehaviour::Create(*holder);
    ASSERT_NE(bubble, nullptr);
    const engine::GameObject& body = bubble->gameObject();
    // Both parts are dereferenced inside the list below, for the mask and fill and for the
    // approval's button, so they must exist before it is built.
    ASSERT_NE(bubble->progressFill.Get(), nullptr);
    ASSERT_NE(bubble->rubyApproveBehaviour.Get(), nullptr);
    // The speed-up panel, its button and the button of the ruby approval must all be the one
    // "Speedup" object. The fill's mask and moving part are nested, which gives
    // "Progress/Mask/Fill".
    const std::vector<Binding> parts{
        {"titleText", ObjectOf(bubble->titleText.Get()), "Title"},
        {"progressUI", bubble->progressUI.Get(), "Progress"},
        {"progressFill", ObjectOf(bubble->progressFill.Get()), "Progress"},
        {"progressFill.mask", ObjectOf(bubble->progressFill->mask.Get()), "Progress/Mask"},
        {"progressFill.fill", ObjectOf(bubble->progressFill->fill.Get()), "Progress/Mask/Fill"},
        {"progressText", ObjectOf(bubble->progressText.Get()), "Progress/Time"},
        {"speedupUI", bubble->speedupUI.Get(), "Speedup"},
        {"speedupButton", ObjectOf(bubble->speedupButton.Get()), "Speedup"},
        {"speedupButtonSpeedupText", ObjectOf(bubble->speedupButtonSpeedupText.Get()), "Speedup/Label"},
        {"speedupButtonCostText", ObjectOf(bubble->speedupButtonCostText.Get()), "Speedup/Cost"},
        {"rubyApproveBehaviour.button", ObjectOf(bubble->rubyApproveBehaviour->button.Get()), "Speedup"},
        {"readyUI", bubble->readyUI.Get(), "Ready"},
        {"unlockButton", ObjectOf(bubble->unlockButton.Get()), "Ready"},
    };
    for (const Binding& part : parts) {
        EXPECT_EQ(PathUnder(body, part.object), part.path) << part.field;
    }
    // A fresh bubble starts with both the speed-up and the ready parts switched off.
    EXPECT_FALSE(bubble->speedupUI->activeSelf());
    EXPECT_FALSE(bubble->readyUI->activeSelf());

    const MainSceneEnergyBar* energy = MainSceneEnergyBar::Create(*holder);
    ASSERT_NE(energy, nullptr);
    const engine::GameObject& bar = energy->gameObject();
    EXPECT_TRUE(bar.activeSelf());
    // The slider is dereferenced below to reach its fill rect.
    ASSERT_NE(energy->energySlider.Get(), nullptr);
    EXPECT_EQ(PathUnder(bar, energy->energyPanel.Get()), "EnergyPanel");
    // The slider sits on the panel itself, and energyBar has to be on the same object as the
    // slider's fill rect.
    EXPECT_EQ(PathUnder(bar, ObjectOf(energy->energySlider.Get())), "EnergyPanel");
    EXPECT_EQ(PathUnder(bar, ObjectOf(energy->energySlider->fillRect())), "EnergyPanel/Fill");
    EXPECT_EQ(PathUnder(bar, ObjectOf(energy->energyBar.Get())), "EnergyPanel/Fill");
    EXPECT_EQ(PathUnder(bar, ObjectOf(energy->energyText.Get())), "EnergyPanel/Amount");
    // The controller is compared by identity with the animation on the bar's root, so one attached
    // to a child would fail.
    EXPECT_EQ(energy->animController.Get(), bar.GetComponent<engine::Animation>());
    EXPECT_TRUE(energy->animController->HasClip(MainSceneEnergyBar::ADVENTURE_BUTTON_NOTICE_ANIMATION));
}

// Takes the other route to a HUD: the whole farm interface is built from its template and then
// initialised, in that order, and no HUD is created by the test.
class HudLayoutInTheInterface : public uitest::WindowFixture {
protected:
    void SetUp() override {
        uitest::WindowFixture::SetUp();
        ui->BuildFarmInterface();
        ui->Initialize();
    }
};

// Runs the same two checks as the bare HUD's test, so both routes have to end in the same layout
// and bindings.
TEST_F(HudLayoutInTheInterface, TheInterfacesTemplateCarriesTheLayoutAndTheHudBindsIt) {
    const HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    ExpectBuiltOnce(*hud);
    ExpectBoundByName(*hud);
    // The layout draws over the HUD's panels of the interface's template.
    const std::vector<engine::GameObject*> children = hud->gameObject().children();
    ASSERT_GE(children.size(), 3u);
    // The child order is the drawing order, with later children on top. The interface's own panels
    // come first, so the layout starts at index 2 here, where a HUD made alone has it at index 0.
    EXPECT_EQ(children[0]->name(), UIWindowTable::kMoveObjectArrow);
    EXPECT_EQ(children[2]->name(), "ParentBelow");
    EXPECT_EQ(children[3]->name(), "CapacityUI") << "over the lower layer, under the counters";
    EXPECT_EQ(children[4]->name(), "Coins");
}

// HudFixture adds the HUD component to an empty object, so no interface template takes part in the
// layout.
class BareHudLayout : public hudtest::HudFixture {};

TEST_F(BareHudLayout, AHudMadeOnItsOwnBuildsTheLayoutItself) {
    // SetUp has already stepped the scene, so the layout is expected to stand before the test body
    // begins.
    ExpectBuiltOnce(*hud);
    ExpectBoundByName(*hud);
    const std::vector<engine::GameObject*> children = hud->gameObject().children();
    ASSERT_GE(children.size(), 3u);
    // The relative order matches the interface's: the lower layer, then the capacity panel, then
    // the first counter.
    EXPECT_EQ(children[0]->name(), "ParentBelow");
    EXPECT_EQ(children[1]->name(), "CapacityUI");
    EXPECT_EQ(children[2]->name(), "Coins");
}

}  // namespace
