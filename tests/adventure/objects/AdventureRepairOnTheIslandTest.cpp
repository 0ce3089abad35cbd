// Objects repaired with items on the island the client opens from the
// farm, against the stand-in: a finger's tap on the workshop opens the
// use-resource window with its stage's needs, its button runs the repair
// stage by stage and the save the stand-in receives carries the repaired
// state; the repair indicator stands over the workshop with its marks; a
// tumbledown hut paid with planks the player holds takes them and shows
// its next look.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectProduction.h"
#include "src/adventure/objects/AdventureObjectResourceChange.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/ui/AdventureUIProductionRebuild.h"
#include "src/adventure/windows/AdventureUIUseResource.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/OffscreenFrame.h"

namespace repairontheisland {

using Adventures::AdventureInventory;
using Adventures::AdventureObjectProduction;
using Adventures::UIComponents::AdventureUIProductionRebuild;
using Adventures::UIComponents::AdventureUIUseResource;
using engine::JSONNode;

constexpr const char* kIsland = "campaign_1";
constexpr const char* kWorkshop = "workshop_1";
constexpr const char* kHut = "ruin_hut_1";
constexpr const char* kRubble = "rubble_heap_1";
constexpr const char* kGate = "gate_wooden_1";
constexpr const char* kCart = "cart_wreck_1";

class AdventureRepairOnTheIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureRepairOnTheIsland() : AdventureOnTheFarmDrawn("adventure-repair") {}

    // The player arrives holding what the kept progress's backpack says.
    void OnTheIslandHolding(const std::string& backpack) {
        server.SetPlayerAdventureProgress(WWWRequestManager::myUID, kIsland,
                                          R"({"id":"campaign_1","version":2,"backpack":)" + backpack + "}");
        TravelUntilStartedUp(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        harness->StepSeconds(1.5);
        Settle();
    }

    static AdventureUIUseResource* Window() {
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        return ui != nullptr ? ui->useResourceWindow.Get() : nullptr;
    }
};

TEST_F(AdventureRepairOnTheIsland, ATapOnTheWorkshopOpensItsStagesNeedsAndTheButtonRepairsItStageByStage) {
    OnTheIslandHolding(R"({"adv_wood":1,"adv_plank":1})");
    ASSERT_FALSE(HasFatalFailure());
    auto* workshop = dynamic_cast<AdventureObjectProduction*>(Object(kWorkshop));
    ASSERT_NE(workshop, nullptr);
    ASSERT_EQ(workshop->currentStateID, "ruin");
    Uncover(*workshop);
    ASSERT_FALSE(HasFatalFailure());

    struct Stage {
        const char* state;
        const char* need;
        int amount;
        const char* after;
    };
    const Stage stages[] = {{"ruin", "adv_wood", 2, "frame"}, {"frame", "adv_plank", 1, "repaired"}};
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.state);
        ASSERT_EQ(workshop->currentStateID, stage.state);
        TapAt(workshop->GetPosition());
        AdventureUIUseResource* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isShown()) << "the tap opens the window of what the stage asks for";
        EXPECT_EQ(window->origin(), workshop);
        EXPECT_EQ(window->header(), "Workshop");
        EXPECT_EQ(window->buttonText(), "Mend");
        ASSERT_EQ(window->rows().size(), 1u);
        EXPECT_EQ(window->rows()[0].sname, stage.need);
        EXPECT_EQ(window->rows()[0].need, stage.amount);
        const int held = AdventureInventory::GetItemAmount(stage.need);
        if (held < stage.amount) {
            EXPECT_FALSE(window->IsButtonEnabled()) << "a need is missing";
            EXPECT_FALSE(window->PressButton());
            // What the backpack gains shows at once in the open window.
            AdventureInventory::AddItemAmount(stage.need, stage.amount - held);
            harness->Step();
            ASSERT_TRUE(window->isShown());
            EXPECT_FALSE(window->rows()[0].missing());
        }
        ASSERT_TRUE(window->IsButtonEnabled());
        const std::size_t saves = SavesReceived();
        ASSERT_TRUE(window->PressButton());
        EXPECT_FALSE(window->isShown());
        EXPECT_TRUE(AdventureInventory::IsInventoryLocked()) << "the repair runs";
        UntilSaved(saves);
        harness->StepSeconds(3.0);
        Settle();
        EXPECT_EQ(workshop->currentStateID, stage.after);
        EXPECT_EQ(AdventureInventory::GetItemAmount(stage.need), 0) << "the stage's needs left the backpack";
        EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    }
    EXPECT_TRUE(workshop->IsLastState());
    EXPECT_EQ(DeltaOf(Kept(), kWorkshop)["state"].Value(), "repaired") << "the stand-in keeps the repair";
    // Repaired: a tap opens no use-resource window any more.
    TapAt(workshop->GetPosition());
    EXPECT_FALSE(Window()->isShown());
}

TEST_F(AdventureRepairOnTheIsland, TheRepairIndicatorStandsOverTheWorkshopMarksItsNeedsAndGoesWhenRepaired) {
    OnTheIslandHolding(R"({"adv_plank":1})");
    ASSERT_FALSE(HasFatalFailure());
    auto* workshop = dynamic_cast<AdventureObjectProduction*>(Object(kWorkshop));
    ASSERT_NE(workshop, nullptr);
    // Where the fog still covers the workshop's picture, its indicator stays hidden.
    if (!workshop->IsSeenThroughFog() && workshop->rebuildUI) {
        auto* hidden = workshop->rebuildUI->GetComponent<AdventureUIProductionRebuild>();
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->IsShown()) << "no indicator over the fog";
    }
    Uncover(*workshop);
    ASSERT_FALSE(HasFatalFailure());
    LookAt(workshop->GetPosition());
    harness->Step();
    ASSERT_TRUE(workshop->IsSeenThroughFog());
    ASSERT_TRUE(workshop->rebuildUI) << "the island's start-up shows the indicator over a workshop to repair";
    auto* indicator = workshop->rebuildUI->GetComponent<AdventureUIProductionRebuild>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->IsShown()) << "shown once the fog is gone from the workshop";
    EXPECT_EQ(indicator->Building(), workshop);
    ASSERT_EQ(indicator->lines().size(), 1u);
    EXPECT_EQ(indicator->lines()[0].sname, "adv_wood");
    EXPECT_FALSE(indicator->lines()[0].held);
    EXPECT_EQ(indicator->LineText(0), "- 2 Wood") << "the item's name from the island's texts";
    const auto* icon = workshop->rebuildUI->FindChild("NeedIcon0");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf()) << "the item's picture beside its name";
    AdventureInventory::AddItemAmount("adv_wood", 2);
    harness->Step();
    EXPECT_TRUE(indicator->lines()[0].held) << "checked again on the backpack's change";
    EXPECT_EQ(indicator->LineText(0), "+ 2 Wood");

    // It stands over the shield position, drawn in the frame.
    const auto frame = view->frames().Capture(*harness);
    Keep(frame, "adventure-repair-indicator.png");
    // The plate's margins on either side of the shield position (its middle
    // carries a need's picture and name).
    const engine::Vector3 shield = engine::Camera::main()->WorldToScreenPoint(workshop->GetShieldPosition());
    for (const float side : {-92.f, 92.f}) {
        const int x = static_cast<int>(shield.x + side);
        const int y = testsupport::OffscreenFrame::kHeight - 1 - static_cast<int>(shield.y);
        ASSERT_TRUE(x >= 0 && x < testsupport::OffscreenFrame::kWidth && y >= 0 &&
                    y < testsupport::OffscreenFrame::kHeight);
        const testsupport::Rgb plate = testsupport::OffscreenFrame::At(frame, x, y);
        EXPECT_TRUE(plate.Near({36, 51, 77}, 40) || plate.b > plate.r)
            << "the indicator's plate is drawn there, " << side << " px from the shield";
    }

    // Pressed, it is a tap on the workshop.
    indicator->Press();
    ASSERT_TRUE(Window()->isShown());
    ASSERT_TRUE(Window()->PressButton());
    EXPECT_FALSE(workshop->rebuildUI) << "the repair takes the indicator down";
    harness->StepSeconds(3.0);
    Settle();
    ASSERT_EQ(workshop->currentStateID, "frame");
    harness->Step();
    EXPECT_FALSE(workshop->rebuildUI) << "it comes back only when the workshop shows again";
    workshop->Build(false);
    harness->StepSeconds(3.0);
    Settle();
    EXPECT_TRUE(workshop->IsLastState());
    // A repaired workshop asks for nothing: showing it again opens none.
    workshop->ValidateVisibility();
    harness->Step();
    EXPECT_FALSE(workshop->rebuildUI) << "a repaired workshop shows none";
}

TEST_F(AdventureRepairOnTheIsland, AHutPaidWithPlanksThePlayerHoldsTakesThemAndShowsItsNextLook) {
    OnTheIslandHolding(R"({"adv_plank":3})");
    ASSERT_FALSE(HasFatalFailure());
    auto* hut = dynamic_cast<Adventures::AdventureObjectResourceChange*>(Object(kHut));
    ASSERT_NE(hut, nullptr);
    ASSERT_EQ(hut->currentStateID, "ruin");
    // It stands in the open from the first visit: no fog to clear first.
    ASSERT_TRUE(StepUntil([&] { return hut->IsSeenThroughFog() && hut->IsVisible(); }));
    ASSERT_EQ(AdventureInventory::GetItemAmount("adv_plank"), 3) << "held from the kept progress";
    const auto SpriteShown = [&] {
        const engine::SpriteRenderer* renderer =
            hut->spriteRenderers.empty() ? nullptr : hut->spriteRenderers.front().Get();
        return renderer && renderer->sprite() ? renderer->sprite()->name : std::string();
    };
    const std::string before = SpriteShown();

    TapAt(hut->GetSpriteCenter());
    AdventureUIUseResource* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isShown());
    EXPECT_EQ(window->origin(), hut);
    EXPECT_EQ(window->header(), "Rebuild the hut");
    EXPECT_EQ(window->buttonText(), "Build");
    ASSERT_EQ(window->rows().size(), 1u);
    EXPECT_EQ(window->rows()[0].sname, "adv_plank");
    EXPECT_EQ(window->rows()[0].have, 3);
    EXPECT_EQ(window->RowText(0), "Plank  3 / 2") << "the item's name from the island's texts";
    const engine::GameObject* row = window->gameObject().FindChild("Panel");
    row = row != nullptr ? row->FindChild("Need0") : nullptr;
    ASSERT_NE(row, nullptr);
    const engine::GameObject* icon = row->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeSelf()) << "the item's picture on its row";
    EXPECT_TRUE(window->IsButtonEnabled());
    harness->Step();
    Keep(view->frames().Capture(*harness), "adventure-use-resource.png");

    const std::size_t saves = SavesReceived();
    ASSERT_TRUE(window->PressButton());
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_plank"), 3) << "the items leave once the new look shows";
    UntilSaved(saves);
    harness->StepSeconds(4.0);
    Settle();
    EXPECT_EQ(hut->currentStateID, "walls");
    EXPECT_EQ(AdventureInventory::GetItemAmount("adv_plank"), 1);
    EXPECT_NE(SpriteShown(), before) << "the new look shows";
    EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
    EXPECT_EQ(DeltaOf(Kept(), kHut)["state"].Value(), "walls");
}

// The island's rubble (cleared, its plank only shown), gate (opened in place
// for a stone) and cart (paid away for a plank): each reached with a finger's
// tap while its needs are held, its window's button pressed, and the change
// kept by the stand-in from the save it received.
TEST_F(AdventureRepairOnTheIsland, TheRubbleTheGateAndTheCartAreTappedPaidAndTheirChangeIsKept) {
    OnTheIslandHolding(R"({"adv_plank":2,"adv_stone":1})");
    ASSERT_FALSE(HasFatalFailure());
    const Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
    ASSERT_NE(fog, nullptr);
    struct Row {
        const char* id;
        const char* need;
        const char* next;  // none: removed
        bool keepsItems;
        const char* left;  // an item it leaves behind, none
        bool underFog;     // at the start
    };
    const Row rows[] = {{kRubble, "adv_plank", "cleared", true, nullptr, true},
                        {kGate, "adv_stone", "open", false, nullptr, true},
                        {kCart, "adv_plank", nullptr, false, "adv_rope", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const engine::Ref<Adventures::AdventureObject> object(Object(row.id));
        ASSERT_TRUE(object);
        const std::string templateId = object->TemplateId;
        // The rubble and the gate stand in the free fog beyond the start's
        // clear, which nothing on the island clears yet: cleared here as a
        // neighbour's change would clear it.
        const bool fogged = !fog->IsClearToClick(object->GetPosition()) || !object->IsVisible();
        EXPECT_EQ(fogged, row.underFog);
        if (fogged) {
            Uncover(*object);
            ASSERT_FALSE(HasFatalFailure());
        }
        const int held = AdventureInventory::GetItemAmount(row.need);
        const int leftBefore = row.left != nullptr ? AdventureInventory::GetItemAmount(row.left) : 0;
        TapAt(object->GetSpriteCenter());
        AdventureUIUseResource* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isShown()) << "the tap opens its window";
        EXPECT_EQ(window->origin(), object.Get());
        ASSERT_EQ(window->rows().size(), 1u);
        EXPECT_EQ(window->rows()[0].sname, row.need);
        ASSERT_TRUE(window->IsButtonEnabled()) << "its needs are held";
        const std::size_t saves = SavesReceived();
        ASSERT_TRUE(window->PressButton());
        const auto kept = [&] {
            const JSONNode progress = Kept();
            return row.next != nullptr ? DeltaOf(progress, row.id)["state"].Value() == row.next
                                       : progress["map"]["objects_removed"][templateId].IsArray();
        };
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > saves && kept(); })) << Kept().ToString();
        Settle();
        EXPECT_EQ(AdventureInventory::GetItemAmount(row.need), row.keepsItems ? held : held - 1);
        EXPECT_FALSE(AdventureInventory::IsInventoryLocked());
        if (row.next != nullptr) {
            ASSERT_TRUE(object);
            EXPECT_EQ(object->GetCurrentStateID(), row.next);
        } else {
            EXPECT_FALSE(object) << "paid away";
            EXPECT_TRUE(DeltaOf(Kept(), row.id).IsNull());
        }
        if (row.left != nullptr) {
            EXPECT_EQ(AdventureInventory::GetItemAmount(row.left), leftBefore + 1);
            EXPECT_EQ(Kept()["backpack"][row.left].AsInt(), leftBefore + 1);
        }
        EXPECT_EQ(Kept()["backpack"][row.need].AsInt(), AdventureInventory::GetItemAmount(row.need));
    }
}

}  // namespace repairontheisland
