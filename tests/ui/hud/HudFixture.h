/*
 * Builds a farm scene with a live HUD and offers switches for the state that decides which HUD
 * elements appear. SetUp makes the manager, the user record, the canvas and the HUD, and the other
 * helpers rely on those. A test then opens features with EveryFeatureReady, changes the hide type
 * through ShowWindowOfType and HideWindow, and reads the outcome by field name with Shown or At.
 * Much of this state sits in static members of the game classes, so the helpers assign fresh
 * records instead of editing old ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "tests/support/CoopEventRecord.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/settings/NewsWindowUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/ui/WindowFixture.h"
#include "tests/support/CoopMembership.h"

namespace hudtest {

using Type = HudUIBehaviour::ButtonsHideType;

// The farm scene's window registry with the HUD under its canvas, the farm's
// root (for the visiting state) and a player record; windows made as the
// scene authors them drive the HUD's hide type.
class HudFixture : public uitest::WindowFixture {
public:
    using uitest::WindowFixture::harness;
    using uitest::WindowFixture::ui;

    // The base SetUp comes first because it provides the harness, ui and the registry and canvas
    // objects used below. The canvas rect must be assigned before SetCanvasHeight dereferences it,
    // and the closing step lets the new components run once before a test looks at them.
    void SetUp() override {
        uitest::WindowFixture::SetUp();
        root = harness->scene().CreateObject("Main")->AddComponent<MainManager>();
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>();
        engine::GameObject* canvasRect = registryObject->CreateChild("CanvasRect");
        ui->canvasRectTransform = engine::RectTransform::Of(*canvasRect);
        SetCanvasHeight(1080.0f);
        engine::GameObject* hudObject = canvasObject->CreateChild("HUD");
        hud = hudObject->AddComponent<HudUIBehaviour>();
        ui->hudUI = hud;
        CountUIBehaviour::SetRoutineHost(ui);
        harness->Step();
    }

    // Gives the canvas a 16:9 size from its height alone: 1080 makes a width of 1080 * 16 / 9 =
    // 1920. Both anchors share the centre point, so the size delta is the full size and not an
    // offset from a parent's edges.
    void SetCanvasHeight(float height) {
        engine::RectTransform& rect = *ui->canvasRectTransform;
        rect.SetAnchorMin(engine::Vector2{0.5f, 0.5f});
        rect.SetAnchorMax(engine::Vector2{0.5f, 0.5f});
        rect.SetSizeDelta(engine::Vector2{height * 16.0f / 9.0f, height});
    }

    // Reuses a map manager that already exists and creates one otherwise. The characters and their
    // competition records are replaced on each call, so both events start again from the same
    // state.
    static void StandEventCharacters() {
        MapObjectsManager* map = MapObjectsManager::Singleton();
        if (map == nullptr) {
            map = engine::GameObject::Create("MapObjectsManager")->AddComponent<MapObjectsManager>();
        }
        engine::GameObject* characters = engine::GameObject::Create("EventCharacters");
        map->balloonSeller = characters->AddComponent<BalloonSellerBehaviour>();
        map->postman = characters->AddComponent<PostmanBehaviour>();
        BalloonSellerBehaviour::m_CompetitionData = std::make_shared<BalloonSellerBehaviour::BalloonSellerCompetitionData>();
        PostmanBehaviour::m_CompetitionData = std::make_shared<PostmanBehaviour::PostmanCompetitionData>();
        // The two records have different types, so the casts to their common base let one loop
        // fill both. Unlock level 0 keeps the player's level from mattering, and the end time is
        // set ahead of the current time so the events are still running.
        for (CompetitionData* record : {static_cast<CompetitionData*>(BalloonSellerBehaviour::m_CompetitionData.get()),
                                        static_cast<CompetitionData*>(PostmanBehaviour::m_CompetitionData.get())}) {
            record->active = true;
            record->unlockLevel = 0;
            record->endTime = TimeManager::currentTime() + 86400;
        }
    }

    // Everything the farm's elements wait for, so that only the hide type
    // and the mode decide.
    static constexpr int kSeasonQuestId = 501;

    // Call after SetUp, since it writes to the HUD and the user record. The level of 20 is matched
    // to the gates set below: adventures open at 20 and the avatar at 5.
    void EveryFeatureReady() {
        ProfileManager::SetLevel(20);
        // Adventures open at 1000 until the settings say otherwise.
        Adventures::AdventureMainManager::availableLevelFromSettings = 20;
        MainManager::myUserInfo->has_tokens = true;
        MainManager::myUserInfo->avatar_tutorial = true;
        ChoosenUserAvatarData::unlockLevel = 5;
        NewsWindowUIBehaviour::Data::SetActive(true);
        QuestsManager::activeAndWithBonusAndQueueQuestCount = 1;
        auto story = std::make_shared<OutmapStorybookBehaviour::StoryData>();
        story->isActive = true;
        OutmapStorybookBehaviour::StoryData::SetCurrentStory(story, 2'000'000'000);
        // The third season event runs with one open quest of its character.
        SeasonEventManager::eventType3Data = SeasonEventManager::EventType3Data{};
        SeasonEventManager::eventType3Data->questCharacterName = "snowman";
        // The quest's hero has to equal questCharacterName above, which ties the quest to that
        // event's character. The joined text reads {"list": [{"id": 501, "hero": "snowman",
        // "tasks": []}]}.
        SeasonEventQuestManager::AddQuests(
            engine::JSONNode::Parse(R"({"list": [{"id": )" + std::to_string(kSeasonQuestId) +
                                    R"(, "hero": "snowman", "tasks": []}]})"),
            {});
        SeasonEventManager::lastCheckedLevel = 20;
        // The balloon seller and the postman stand with their events running.
        StandEventCharacters();
        hud->isShowBottomIcons = true;
        hud->bankOfferIconUI->iconName = "bank_offer";
        DeclinedCoopEvent();
        // The island data is initialised before one entry is looked up by its map id.
        TreasureIslandBehaviour::InitIslandDatas();
        IslandContainerBehaviour::currentIslandData = TreasureIslandBehaviour::GetDataByMapId(251);
        // The adventure button as the adventure bundles' template makes it.
        if (!hud->adventureButton) {
            engine::GameObject* button = hud->adventureButtonOrigin->CreateChild("HUDAdventureButton");
            hud->adventureButton = button->AddComponent<engine::Button>();
        }
    }

    // A co-op member who declined the running event after accepting it.
    void DeclinedCoopEvent(double accepted = 100, double refused = 50, int declined = 200, float interval = 0,
                           double tapped = 0) {
        // The house data is replaced before joining, and the current user is read only after Join,
        // so the participation record lands on the member just made. With the defaults the times
        // run refused 50, accepted 100, declined 200, so the decline is the latest.
        CoopHouseBehaviour::data = std::make_shared<CoopHouseBehaviour::Data>();
        coop_test::Join(7);
        const auto me = CoopHouseBehaviour::data->CurrentCoopUser();
        me->participation = std::make_shared<CoopHouseBehaviour::UserEventParticipation>(me->uid);
        me->participation->declineByUser = true;
        me->participation->declineByUserTime = declined;
        coop_event_test::Event(coop_event_test::Phase::Announcing);
        CoopEventBehaviour::m_Info->regattaRefuseSaveInterval = interval;
        MainManager::myUserInfo->coop_event_accept_participate_ts = static_cast<int>(accepted);
        MainManager::myUserInfo->coop_event_refuse_ts = refused;
        MainManager::myUserInfo->coop_event_refuse_button_click_ts = tapped;
    }

    void MainTutorialRuns() {
        EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
    }

    // A window of that hide type is shown, as the window system shows it.
    BaseUIBehaviour* ShowWindowOfType(Type type) {
        // One window is made on first use and reused later. The type is written before Show so
        // that it is already in place when the window opens, and the steps give the HUD frames to
        // respond.
        if (window == nullptr) {
            window = MakeWindow("Window");
        }
        window->hudButtonsHideType = type;
        window->Show();
        harness->Step(4);
        return window;
    }

    // Needs an earlier ShowWindowOfType, which creates the window.
    void HideWindow() {
        window->Hide();
        harness->Step(4);
    }

    // Searches the HUD's bound elements by field name, not by object name. An unknown name records
    // a test failure as well as returning null, so a misspelt name cannot pass unnoticed in a
    // check that expects an element to be hidden.
    engine::GameObject* Element(const std::string& name) const {
        for (const auto& [field, object] : hud->Elements()) {
            if (field == name) {
                return object;
            }
        }
        ADD_FAILURE() << "no element " << name;
        return nullptr;
    }

    // Reads the element's own active flag, so an inactive parent does not change the answer.
    bool Shown(const std::string& name) const {
        const engine::GameObject* object = Element(name);
        return object != nullptr && object->activeSelf();
    }

    // The name must be one that Elements() lists with an object behind it, as the result is
    // dereferenced directly.
    engine::Vector2 At(const std::string& name) const {
        return engine::RectTransform::Of(*Element(name))->anchoredPosition();
    }

    // These are plain pointers to components the scene holds; the fixture does not delete them.
    // SetUp fills root and hud, while window stays null until the first ShowWindowOfType.
    MainManager* root = nullptr;
    HudUIBehaviour* hud = nullptr;
    BaseUIBehaviour* window = nullptr;
};

}  // namespace hudtest
