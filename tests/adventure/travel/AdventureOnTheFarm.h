#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDialogue.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/JSONNode.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/net/WWWRequestManager.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/OffscreenView.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/FormCodec.h"

namespace adventuretest {

// The farm the client opens against the stand-in's default world, ready to
// sail: its list of islands loaded.
class AdventureOnTheFarm : public testsupport::OpenFarmFixture {
protected:
    explicit AdventureOnTheFarm(const char* folder) : OpenFarmFixture(folder) {}

    // Before the farm opens: a test that draws sets its screen first.
    virtual void BeforeTheFarm() {}

    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        BeforeTheFarm();
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isListLoaded; }))
            << "the farm loads the adventure list";
        // And the backpacks it asks for after it.
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

    // The farm's root rebuilt after a trip, or after a start-up that sent
    // the player home.
    static bool FarmIsBack() {
        const MainManager* farm = MainManager::Singleton();
        return farm != nullptr && farm->isInited;
    }

    // On the island, built: its HUD's home button pressed (the farm's
    // rebuild starts; the caller waits for what it checks).
    void PressHome() {
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isInitialized; }));
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        ASSERT_TRUE(ui != nullptr && ui->hudUI && ui->hudUI->homeButton);
        ASSERT_TRUE(ui->hudUI->homeButton->Press());
    }

    // Home from the island, until the farm is back.
    void SailHomeToTheFarm() {
        PressHome();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntilAnswered(&FarmIsBack)) << "the farm is back";
    }

    // The farm's own travel to the island, until its scene is up.
    void TravelFromTheFarm(const std::string& id) {
        ASSERT_TRUE(MainManager::TryTravelAdventure(id));
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::Singleton() != nullptr; }))
            << "the adventure scene loads";
    }

    // The travel to the island, until the island is up.
    void SailToTheIsland(const std::string& id) {
        TravelFromTheFarm(id);
        ASSERT_FALSE(HasFatalFailure());
        LandOnTheIsland();
    }

    // A travel under way, until the island is built and its opening played.
    void LandOnTheIsland() {
        ASSERT_TRUE(StepUntilAnswered([] { return Adventures::AdventureMainManager::isInitialized; }))
            << "the island is up";
        WaitForTheOpening();
    }

    // The first visit's opening scenario played to its end: the island is
    // the player's from then on.
    void WaitForTheOpening() {
        ASSERT_TRUE(StepUntil([] { return !Adventures::AdventureScenarioManager::isScenarioActive(); }))
            << "the opening ends";
        ReadTheDialogues();
    }

    // The dialogues on screen read to their ends, a tap a stage, as a player
    // would (the island's first quest opens its welcome).
    void ReadTheDialogues() {
        using Adventures::UIComponents::AdventureUIDialogue;
        for (int stage = 0; stage < 20 && AdventureUIDialogue::IsOpen(); ++stage) {
            ASSERT_TRUE(StepUntil([] { return !AdventureUIDialogue::isShowing(); })) << "the dialogue opens";
            // A finger on the line the player reads.
            engine::GameObject* panel = AdventureUIDialogue::panel(AdventureUIDialogue::shown().position);
            engine::GameObject* line = panel != nullptr ? panel->FindChild("CharacterText") : nullptr;
            ASSERT_NE(line, nullptr);
            const engine::Vector2 at = testsupport::CentreOf(*engine::Transform::Of(*line));
            engine::Input::FeedTouchDown(0, at);
            harness->Step();
            engine::Input::FeedTouchUp(0, at);
            harness->Step();
            ASSERT_TRUE(StepUntil([] { return !AdventureUIDialogue::isPanelHiding(); })) << "its panel fades";
        }
        ASSERT_FALSE(AdventureUIDialogue::IsOpen()) << "the dialogues end";
        ASSERT_TRUE(StepUntil([] { return !AdventureUIDialogue::isHiding(); })) << "the dialogue window fades";
    }

    // The steps of the island's start-up, each raising onStartupStep once.
    static constexpr int kStartupSteps = 26;

    // The travel to the island, until this start-up has run all its steps:
    // the built flag stays up from a last trip until the first of them.
    void TravelUntilStartedUp(const std::string& id) {
        TravelFromTheFarm(id);
        ASSERT_FALSE(HasFatalFailure());
        int steps = 0;
        auto watch = Adventures::AdventureMainManager::Singleton()->onStartupStep.Subscribe([&](int) { ++steps; });
        ASSERT_TRUE(StepUntilAnswered(
            [&] { return steps == kStartupSteps && Adventures::AdventureMainManager::isInitialized; }));
        WaitForTheOpening();
    }

    // Frames until every request of the client is answered.
    void Settle() {
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

    // The island started up, a second and a half of its opening played and
    // every request answered; a fatal failure on the way is the caller's to see.
    void StartedUpAndSettled(const std::string& id) {
        TravelUntilStartedUp(id);
        if (HasFatalFailure()) return;
        harness->StepSeconds(1.5);
        Settle();
    }

    std::size_t SavesReceived() const { return server.CountOfRequestsTo("Adventures/save"); }

    // Until the stand-in has answered a save after the ones counted.
    void UntilSaved(std::size_t before) {
        ASSERT_TRUE(StepUntilAnswered([&] { return SavesReceived() > before; }));
        Settle();
    }

    // The record of the object among the kept progress's changed objects; none without one.
    static engine::JSONNode DeltaOf(const engine::JSONNode& progress, const std::string& id) {
        for (const auto& [key, record] : progress["map"]["objects_delta"].Children()) {
            if (record["id"].Value() == id) return record;
        }
        return {};
    }

    static Adventures::AdventureObject* Object(const std::string& id) {
        Adventures::AdventureMapObjectsManager* registry = Adventures::AdventureMapObjectsManager::Singleton();
        return registry != nullptr ? registry->GetObjectByID(id) : nullptr;
    }

    // The fog over the object clears, as a neighbour's change would clear
    // it, and the object fades in: its cell and the ring around it, so that
    // no edge cloud hides it, and with `reachAbove` the two cells a tall
    // picture rises into.
    void Uncover(Adventures::AdventureObject& object, bool reachAbove = false) {
        Adventures::AdventureSectorManager* fog = Adventures::AdventureSectorManager::Singleton();
        ASSERT_NE(fog, nullptr);
        const engine::Vector3 at = object.GetPosition();
        std::vector<engine::Vector3> steps{{0.f, 0.f, 0.f},    {1.f, 0.f, 0.f},     {-1.f, 0.f, 0.f},
                                           {0.f, 0.5f, 0.f},   {0.f, -0.5f, 0.f},   {0.5f, 0.25f, 0.f},
                                           {-0.5f, -0.25f, 0.f}, {0.5f, -0.25f, 0.f}, {-0.5f, 0.25f, 0.f}};
        if (reachAbove) {
            steps.push_back({-1.f, 0.5f, 0.f});
            steps.push_back({1.f, 0.5f, 0.f});
        }
        for (const engine::Vector3 step : steps) {
            fog->ClearHandler(engine::Vector3{at.x + step.x, at.y + step.y, at.z});
        }
        ASSERT_TRUE(StepUntilAnswered([&] { return object.IsVisible(); }));
        harness->StepSeconds(0.5);
    }

    // The camera over a world point, still.
    void LookAt(engine::Vector3 at) {
        Adventures::AdventureCameraManager* camera = Adventures::AdventureCameraManager::Singleton();
        camera->SetPosition(engine::Vector2{at.x, at.y});
        camera->ResetVelocity();
        harness->Step();
    }

    // A finger's tap on a world point, the camera over it.
    void TapAt(engine::Vector3 at) {
        LookAt(at);
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(at);
        engine::Input::FeedTouchDown(0, {s.x, s.y});
        harness->Step();
        engine::Input::FeedTouchUp(0, {s.x, s.y});
        harness->Step();
    }

    // A tap on the object once it shows, then frames until its state has
    // moved on (or it is gone).
    void TapUntilChanged(const std::string& id) {
        Adventures::AdventureObject* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        const std::string before = object->GetCurrentStateID();
        // Only a wholly shown object takes a tap: the fog's fades run out first.
        ASSERT_TRUE(StepUntil([&] {
            const Adventures::AdventureObject* now = Object(id);
            return now != nullptr && now->IsVisible();
        })) << id << " shows";
        TapAt(object->GetSpriteCenter());
        ASSERT_TRUE(StepUntil([&] {
            const Adventures::AdventureObject* now = Object(id);
            return now == nullptr || now->GetCurrentStateID() != before;
        })) << id;
    }

    // The last save's form fields, decoded where they are Base64.
    std::vector<std::pair<std::string, std::string>> LastForm() const {
        const auto saves = server.RequestsTo("Adventures/save");
        std::vector<std::pair<std::string, std::string>> fields;
        if (saves.empty()) return fields;
        for (const auto& [name, value] : testserver::FormCodec::Parse(saves.back().body)) {
            std::string decoded = value;
            if (name != "hs" && name != "ht") {
                EXPECT_TRUE(testserver::AdventureSaveCheck::Decode64(value, decoded)) << name;
            }
            fields.emplace_back(name, decoded);
        }
        return fields;
    }

    static std::string FieldOf(const std::vector<std::pair<std::string, std::string>>& form, const std::string& name) {
        for (const auto& [key, value] : form) {
            if (key == name) return value;
        }
        return {};
    }

    // The progress the last save sent.
    engine::JSONNode LastProgress() const { return engine::JSONNode::Parse(FieldOf(LastForm(), "progress")); }

    // The progress the stand-in keeps for the player on an island.
    engine::JSONNode Kept(const std::string& island = "campaign_1") const {
        return engine::JSONNode::Parse(server.PlayerAdventureProgress(WWWRequestManager::myUID, island));
    }
};

// The same farm drawn into an off-screen frame of the screen's size.
class AdventureOnTheFarmDrawn : public AdventureOnTheFarm {
protected:
    using AdventureOnTheFarm::AdventureOnTheFarm;

    void BeforeTheFarm() override {
        unsetenv("DISPLAY");
        engine::Screen::SetSize(testsupport::OffscreenFrame::kWidth, testsupport::OffscreenFrame::kHeight);
    }
    void SetUp() override {
        AdventureOnTheFarm::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        view = std::make_unique<testsupport::OffscreenView>(*harness, folder.Path());
        frames = &view->frames();
    }
    // The client's cold start sets its own log level and sink: the tests
    // after these, in the same program, read the log as they found it.
    void TearDown() override {
        frames = nullptr;
        view.reset();
        engine::Log::SetLevel(logLevel_);
        engine::Log::SetSink({});
    }

    // A frame kept in the test's folder and, with FARM_SCREENSHOT set,
    // beside that file under the same name, once its texts read.
    void Keep(const std::vector<std::uint8_t>& frame, const char* name) { view->Keep(frame, name); }

    // The frame's pixel under a world point, held to the frame's edges.
    static testsupport::Rgb At(const std::vector<std::uint8_t>& frame, engine::Vector3 world) {
        using testsupport::OffscreenFrame;
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, OffscreenFrame::kWidth - 1);
        const int y = std::clamp(OffscreenFrame::kHeight - 1 - static_cast<int>(s.y), 0, OffscreenFrame::kHeight - 1);
        return OffscreenFrame::At(frame, x, y);
    }

    std::unique_ptr<testsupport::OffscreenView> view;
    testsupport::OffscreenFrame* frames = nullptr;

private:
    const engine::LogLevel logLevel_ = engine::Log::Level();
};

}  // namespace adventuretest
