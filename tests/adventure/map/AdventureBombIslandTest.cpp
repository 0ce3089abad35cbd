// The bomb on the island the client opens against the stand-in's default
// world: the HUD's button opens the panel, the loose stones near the start
// glow under the green cross, the blast clears them after its delay, and
// the next save carries the bomb count the stand-in checks against the one
// it keeps. The frame with the glowing stones and the cross is kept as a
// picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/core/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/core/TimeManager.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "engine/ui/Text.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/adventure/travel/AdventureOnTheFarm.h"
#include "tests/support/OffscreenFrame.h"
#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/FormCodec.h"

namespace bombislandtest {

using Adventures::AdventureBombManager;
using Adventures::AdventureObject;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

constexpr const char* kIsland = "campaign_1";
// Where the bomb takes the loose stones (the world's adventure_bomb_content
// BOMB_SPOT): between the start and their row.
constexpr engine::Vector3 kStonesMiddle{0.5f, -1.0f, 0.f};
const std::vector<std::string> kStones = {"stone_loose_1", "stone_loose_2", "stone_loose_3", "stone_loose_4"};

class AdventureBombIsland : public adventuretest::AdventureOnTheFarmDrawn {
protected:
    AdventureBombIsland() : AdventureOnTheFarmDrawn("adventure-bomb") {}

    void OnTheIsland() {
        SailToTheIsland(kIsland);
        ASSERT_FALSE(HasFatalFailure());
        // The fog's fades run out.
        harness->StepSeconds(1.5);
        Settle();
    }

    static std::vector<std::string> Targets() {
        std::vector<std::string> ids;
        for (const auto& t : AdventureBombManager::Singleton()->bombableList) {
            ids.push_back(t ? t->Id : "(gone)");
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    static bool HasField(const std::vector<std::pair<std::string, std::string>>& form,
                         const std::string& name) {
        return std::any_of(form.begin(), form.end(), [&](const auto& field) { return field.first == name; });
    }

    // The stand-in kept the last save: its progress is what it keeps now.
    bool LastSaveKept() const {
        const std::string sent = FieldOf(LastForm(), "progress");
        const std::string kept = server.PlayerAdventureProgress(WWWRequestManager::myUID, kIsland);
        return engine::JSONNode::Parse(sent) == engine::JSONNode::Parse(kept);
    }
};

TEST_F(AdventureBombIsland, TheStonesGlowUnderTheGreenCrossTheBlastClearsThemAndTheSaveCarriesTheBombsLeft) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& id : kStones) {
        AdventureObject* stone = Object(id);
        ASSERT_NE(stone, nullptr) << id;
        EXPECT_TRUE(stone->IsVisible()) << id << " stands in the open";
    }
    EXPECT_EQ(ProfileManager::BombsAmount(), 3) << "the world's wallet";
    EXPECT_EQ(AdventureBombManager::bombDefaultPower, 50);
    const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->bombButton);
    EXPECT_EQ(ui->hudUI->bombButton->gameObject().GetComponent<engine::Image>()->spriteName(),
              Adventures::UIComponents::AdventureHUD::kBombSprite);

    // The button, then the bomb carried over the stones.
    ASSERT_TRUE(ui->hudUI->bombButton->Press());
    AdventureBombManager* bomb = AdventureBombManager::Singleton();
    ASSERT_NE(bomb, nullptr);
    ASSERT_TRUE(bomb->isActive);
    harness->Step();
    // A finger on the floating bomb's body carries it over the stones; the
    // bomb's spot follows the finger sub-tile by sub-tile.
    const engine::Vector3 body =
        engine::Transform::Of(*bomb->bombFloatingObj.Get())->position() + engine::Vector3{0.f, 0.9f, 0.f};
    const engine::Vector3 from = engine::Camera::main()->WorldToScreenPoint(body);
    const engine::Vector3 to = engine::Camera::main()->WorldToScreenPoint(kStonesMiddle);
    engine::Input::FeedTouchDown(0, {from.x, from.y});
    harness->Step();
    ASSERT_TRUE(bomb->dragStarted) << "the finger took the bomb";
    for (int i = 1; i <= 8; ++i) {
        const float k = static_cast<float>(i) / 8.f;
        engine::Input::FeedTouchMove(0, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
        harness->Step();
    }
    EXPECT_FLOAT_EQ(bomb->posBomb.x, kStonesMiddle.x);
    EXPECT_FLOAT_EQ(bomb->posBomb.y, kStonesMiddle.y);
    EXPECT_EQ(Targets(), kStones) << "three paid whole and the fourth the pool runs out on";
    EXPECT_TRUE(bomb->canUseHere);
    harness->StepSeconds(0.3);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-bomb.png");
    // The cross's green ring at its left corner, the bomb's black shell above the spot.
    const Rgb cross = At(shot, kStonesMiddle + engine::Vector3{-0.65f, 0.f, 0.f});
    EXPECT_GT(cross.g, 150) << cross.r << "," << cross.g << "," << cross.b;
    EXPECT_GT(cross.g, cross.r + 60);
    const Rgb shell = At(shot, kStonesMiddle + engine::Vector3{0.f, 0.95f, 0.f});
    EXPECT_LT(shell.r + shell.g + shell.b, 240) << "the bomb floats over its spot";
    // Every stone is tinted by its glow.
    for (const std::string& id : kStones) {
        EXPECT_TRUE(Object(id)->isGlowing) << id;
        EXPECT_LT(Object(id)->mainSpriteRenderer()->color().b, 1.f) << id;
    }

    // Dropped and used: the stones clear after the blast's delay.
    engine::Input::FeedTouchUp(0, {to.x, to.y});
    harness->Step();
    ASSERT_TRUE(bomb->dragEnded) << "the drop on a usable spot keeps the bomb there";
    EXPECT_TRUE(bomb->bombPlacedObj->activeSelf());
    EXPECT_TRUE(bomb->useBombButton->gameObject().activeSelf());
    const std::size_t sent = SavesReceived();
    ASSERT_TRUE(bomb->useBombButton->Press());
    // The blast swells over the spot: its orange burst right of its heart.
    harness->StepSeconds(0.4);
    EXPECT_EQ(ProfileManager::BombsAmount(), 3) << "taken only once the blast is over";
    const std::vector<std::uint8_t> blast = frames->Capture(*harness);
    Keep(blast, "adventure-bomb-blast.png");
    const Rgb burst = At(blast, kStonesMiddle + engine::Vector3{0.9f, 0.75f, 0.f});
    EXPECT_GT(burst.r, 200) << burst.r << "," << burst.g << "," << burst.b;
    EXPECT_LT(burst.b, 120);
    harness->StepSeconds(2.4);
    int cleared = 0;
    for (const std::string& id : kStones) {
        cleared += Object(id) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(cleared, 3);
    EXPECT_EQ(ProfileManager::BombsAmount(), 2);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > sent; }));
    Settle();
    const auto form = LastForm();
    EXPECT_EQ(FieldOf(form, "bomb"), "2");
    EXPECT_FALSE(HasField(form, "resources_spent")) << "the spending goes out in competition saves only";
    EXPECT_TRUE(LastSaveKept());
    const std::string progress = FieldOf(form, "progress");
    EXPECT_NE(progress.find("stone_loose"), std::string::npos) << "the cleared stones are recorded";
}

// The panel opened from the HUD's button and the bomb used over the stones'
// middle, as the drag and the drop leave it.
void ThrowAtTheStones() {
    const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->bombButton);
    ASSERT_TRUE(ui->hudUI->bombButton->Press());
    AdventureBombManager* bomb = AdventureBombManager::Singleton();
    ASSERT_TRUE(bomb != nullptr && bomb->isActive);
    bomb->SetPosition(kStonesMiddle);
    ASSERT_EQ(bomb->bombableList.size(), kStones.size());
    bomb->PlaceBomb();
    ASSERT_TRUE(bomb->useBombButton->Press());
}

TEST_F(AdventureBombIsland, TheClearedStonesFlyTheirStoneIntoTheHudAndTheBackpack) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI);
    Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
    ASSERT_NE(registry, nullptr);
    const auto state = Object(kStones.front())->GetCurrentState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRewards().size(), 1u) << "the world's stones give stone";
    const int before = Adventures::AdventureInventory::GetItemAmount("adv_stone");
    ui->hudUI->valuesChanges.clear();
    ThrowAtTheStones();
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(2.7);
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_stone"), before + 3)
        << "one stone for each of the three the blast cleared";
    int dropped = 0;
    for (engine::GameObject* child : registry->temp_objects->children()) {
        if (auto* icon = child->GetComponent<Adventures::AdventureMovingObjectBehaviour>()) {
            const auto* renderer = icon->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
            ASSERT_TRUE(renderer != nullptr && renderer->sprite());
            EXPECT_EQ(renderer->sprite()->name, "adv_stone");
            ++dropped;
        }
    }
    EXPECT_EQ(dropped, 3) << "an icon drops beside each cleared stone";
    harness->StepSeconds(5.0);
    int landed = 0;
    for (const auto& change : ui->hudUI->valuesChanges) {
        if (change.name_id == "adv_stone") landed += change.deltaCount;
    }
    EXPECT_EQ(landed, 3) << "every icon reached the HUD";
    EXPECT_EQ(Adventures::AdventureMapObjectsManager::blockedItems["adv_stone"], 0);
    Settle();
    const std::string progress = FieldOf(LastForm(), "progress");
    EXPECT_NE(progress.find("adv_stone"), std::string::npos) << "the backpack's stone is saved";
}

TEST_F(AdventureBombIsland, LeavingMidBlastKeepsTheBombThatClearedNothing) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->homeButton);
    // A save made on this visit already: the island's last document.
    Adventures::AdventureSaveManager* save = Adventures::AdventureSaveManager::Singleton();
    ASSERT_NE(save, nullptr);
    const std::size_t before = SavesReceived();
    save->TrySave(true);
    ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == before + 1; }));
    Settle();
    ThrowAtTheStones();
    ASSERT_FALSE(HasFatalFailure());
    harness->StepSeconds(1.0);
    EXPECT_TRUE(ui->hudUI->homeButton->gameObject().activeInHierarchy()) << "the way home is back from the press on";
    EXPECT_EQ(ProfileManager::BombsAmount(), 3);
    // Off the island by another way (a restart, the connection lost).
    Adventures::AdventureMainManager* manager = Adventures::AdventureMainManager::Singleton();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->TryTravel(Adventures::AdventureMainManager::HOME_ID));
    const std::size_t sent = SavesReceived();
    ASSERT_TRUE(StepUntilAnswered(&FarmIsBack));
    Settle();
    EXPECT_EQ(ProfileManager::BombsAmount(), 3) << "the stones stand: the bomb stays the player's";
    EXPECT_EQ(SavesReceived(), sent) << "nothing changed since the last save: none goes with the island";
    EXPECT_EQ(FieldOf(LastForm(), "bomb"), "3") << "the stand-in keeps the count it had";
    EXPECT_FALSE(HasField(LastForm(), "resources_spent")) << "nothing reported spent";
}

TEST_F(AdventureBombIsland, WithNoBombsLeftTheButtonSaysSoAndATapClosesTheNotice) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    ProfileManager::SetBombsAmount(0);
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->bombButton);
    ASSERT_TRUE(ui->hudUI->bombButton->Press());
    ASSERT_TRUE(ui->noBombsNotice);
    EXPECT_TRUE(ui->noBombsNotice->activeInHierarchy());
    std::vector<std::string> texts;
    for (const engine::Text* text : ui->noBombsNotice->GetComponentsInChildren<engine::Text>(true)) {
        texts.push_back(text->text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"No bombs left", "Tap to close"})) << "the world's texts";
    harness->StepSeconds(0.2);
    const std::vector<std::uint8_t> shot = frames->Capture(*harness);
    Keep(shot, "adventure-no-bombs.png");
    // The panel's slate at the screen's middle, over the dimmed map.
    const Rgb middle = OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2 - 250, OffscreenFrame::kHeight / 2);
    EXPECT_LT(middle.r, 60) << middle.r << "," << middle.g << "," << middle.b;
    EXPECT_GT(middle.b, middle.r);
    // A tap anywhere closes it.
    const engine::Vector2 corner{40.f, static_cast<float>(OffscreenFrame::kHeight) - 40.f};
    engine::Input::FeedTouchDown(0, corner);
    harness->Step();
    engine::Input::FeedTouchUp(0, corner);
    harness->Step();
    EXPECT_FALSE(ui->noBombsNotice->activeSelf());
}

// The middle of a control in screen pixels, where a finger presses it.
engine::Vector2 CentreOf(const engine::Component& control) {
    const auto corners = engine::RectTransform::Of(control.gameObject())->GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

TEST_F(AdventureBombIsland, AFingerOnUseOrCancelClicksNothingOnTheMapAndTheNextTapOnTheMapIsHeard) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    Adventures::AdventureInputManager* input = Adventures::AdventureInputManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->hudUI && input != nullptr);
    int clicks = 0;
    const engine::Subscription heard = input->OnClick.Subscribe([&clicks](engine::Vector2) { ++clicks; });
    const auto tap = [this](engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        harness->Step();
        engine::Input::FeedTouchUp(0, at);
        harness->Step(2);
    };
    const engine::Vector2 map{OffscreenFrame::kWidth / 2.f, OffscreenFrame::kHeight / 2.f + 150.f};
    struct Case {
        const char* name;
        bool use;
    };
    for (const Case& c : {Case{"cancel", false}, Case{"use", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ui->hudUI->bombButton->Press());
        AdventureBombManager* bomb = AdventureBombManager::Singleton();
        ASSERT_TRUE(bomb != nullptr && bomb->isActive);
        if (c.use) {
            bomb->SetPosition(kStonesMiddle);
            bomb->PlaceBomb();
            ASSERT_TRUE(bomb->dragEnded);
        }
        harness->Step();
        ASSERT_FALSE(input->IsOverUI(map)) << "the map's point is open";
        engine::Button* button = c.use ? bomb->useBombButton.Get() : bomb->cancelBombButton.Get();
        clicks = 0;
        tap(CentreOf(*button));
        EXPECT_FALSE(bomb->isActive) << "the button took the finger";
        EXPECT_EQ(clicks, 0) << "its release is no tap on the map";
        tap(map);
        EXPECT_EQ(clicks, 1) << "the next tap on the map is heard";
        harness->StepSeconds(3.2);
    }
}

TEST_F(AdventureBombIsland, AnOpenDeliveryWindowHoldsTheMapsTaps) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    Adventures::AdventureInputManager* input = Adventures::AdventureInputManager::Singleton();
    ASSERT_TRUE(ui != nullptr && ui->delayedPaymentCompleteUI && input != nullptr);
    int clicks = 0;
    const engine::Subscription heard = input->OnClick.Subscribe([&clicks](engine::Vector2) { ++clicks; });
    const engine::Vector2 map{OffscreenFrame::kWidth / 2.f, OffscreenFrame::kHeight / 2.f + 150.f};
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        ui->delayedPaymentCompleteUI->gameObject().SetActive(open);
        EXPECT_EQ(ui->IsAnyWindowShown(), open);
        clicks = 0;
        engine::Input::FeedTouchDown(0, map);
        harness->Step();
        engine::Input::FeedTouchUp(0, map);
        harness->Step(2);
        EXPECT_EQ(clicks, open ? 0 : 1);
    }
}

// On a competition island the blast's spending goes out with the save, and
// the stand-in adds it to what the player has spent.
TEST_F(AdventureBombIsland, OnACompetitionIslandTheSaveCarriesWhatTheBlastSpentAndTheStandInAddsItUp) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    const auto info = Adventures::AdventureMainManager::FindInfo(kIsland);
    ASSERT_NE(info, nullptr);
    info->adventureType = Adventures::AdventureType::Competition;
    auto event = std::make_shared<Adventures::AdventureCompetitionEventManager::EventData>();
    event->eid = "1";
    event->isActive = true;
    event->endTime = TimeManager::time() + 3600.0;
    Adventures::AdventureCompetitionEventManager::currentEvent = event;
    ThrowAtTheStones();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntilAnswered([this] { return server.CountOfRequestsTo("AdventuresCompetitions/save") > 0; }));
    Settle();
    Adventures::AdventureCompetitionEventManager::currentEvent = nullptr;
    const auto saves = server.RequestsTo("AdventuresCompetitions/save");
    ASSERT_FALSE(saves.empty());
    std::string spent;
    std::string eid;
    for (const auto& [name, value] : testserver::FormCodec::Parse(saves.back().body)) {
        std::string decoded;
        if (name == "resources_spent" && testserver::AdventureSaveCheck::Decode64(value, decoded)) spent = decoded;
        if (name == "eid" && testserver::AdventureSaveCheck::Decode64(value, decoded)) eid = decoded;
    }
    EXPECT_EQ(eid, "1");
    // The whole pool and the bomb, as sent and as the stand-in keeps them.
    for (const std::string& text : {spent, server.PlayerAdventureSpent(WWWRequestManager::myUID)}) {
        SCOPED_TRACE(text);
        const engine::JSONNode node = engine::JSONNode::Parse(text);
        EXPECT_EQ(node["energy_by_bomb"].AsInt(), 50);
        EXPECT_EQ(node["bomb"].AsInt(), 1);
        EXPECT_EQ(node.Children().size(), 2u);
    }
    EXPECT_EQ(ProfileManager::BombsAmount(), 2);
}

// The stand-in weighs each save's "bomb" against the count it keeps: no
// more than that, and what it accepts becomes the count it keeps.
TEST_F(AdventureBombIsland, TheStandInRefusesASaveWithMoreBombsThanItKeeps) {
    OnTheIsland();
    ASSERT_FALSE(HasFatalFailure());
    Adventures::AdventureSaveManager* save = Adventures::AdventureSaveManager::Singleton();
    ASSERT_NE(save, nullptr);
    struct Case {
        const char* name;
        int bombs;
        bool kept;
    };
    // The world keeps 3.
    const Case cases[] = {
        {"as kept", 3, true},   {"one more than kept", 4, false},
        {"one used", 2, true},  {"back to the first count, above what is kept now", 3, false},
        {"none left", 0, true},
        {"below zero", -1, false},
    };
    AdventureObject* bush = Object("bush_small_1");
    ASSERT_NE(bush, nullptr);
    bool cut = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::SetBombsAmount(c.bombs);
        // A change of the map, so each save's progress differs from the last kept one.
        cut = !cut;
        bush->OnStateChangeStart.Emit(*bush);
        bush->SetState(cut ? "cut" : "grown");
        bush->OnStateChanged.Emit(*bush);
        const std::size_t sent = SavesReceived();
        save->TrySave(true);
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() == sent + 1; }));
        Settle();
        EXPECT_EQ(FieldOf(LastForm(), "bomb"), std::to_string(c.bombs)) << "as received";
        EXPECT_EQ(LastSaveKept(), c.kept);
    }
}

}  // namespace bombislandtest
