/*
 * Builds by hand the smallest scene in which a HUD can run, with no server and no farm loaded.
 * SetUp clears the client's class-level state, creates the root, clock, texts, window registry,
 * canvas and HUD, links them, and runs one frame. Tests then place controls with ControlAt and
 * move time on by stepping the harness. The harness owns the scene, so the raw pointers kept here
 * are valid only until TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/FrameHarness.h"

namespace hudtest {

// A farm scene's window registry, HUD, clock and root on the test clock (32
// frames a second), over a 1920 x 1080 screen at scale 1.
class HudSceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = testsupport::FrameHarness::kDefaultFrameSeconds;

    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        harness = std::make_unique<testsupport::FrameHarness>();
        // Comes before the settings and the objects are made, so it clears what an earlier test
        // left and not what this one sets up.
        ClientReset::ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // Found as the farm's root, kept from running a cold start.
        main = harness->scene().CreateObject("Main")->AddComponent<MainManager>();
        // Must happen before the first step, or the root's own frame work would begin.
        main->SetEnabled(false);
        clock = harness->scene().CreateObject("Clock")->AddComponent<TimeManager>();
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
        engine::GameObject* registry = harness->scene().CreateObject("UI");
        ui = registry->AddComponent<UIManager>();
        canvasObject = registry->CreateChild("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetScreenSize(engine::Vector2{1920.0f, 1080.0f});
        // The registry gets its canvas and HUD by assignment, both before the first step, so the
        // components find their links when they first run.
        ui->canvas = canvas;
        engine::GameObject* hudObject = canvasObject->CreateChild("Hud");
        hud = hudObject->AddComponent<HudUIBehaviour>();
        ui->hudUI = hud;
        harness->Step();
    }

    void TearDown() override {
        // The scene is destroyed before the class-level state is reset, so its components still
        // find that state while they go.
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }

    // A control on the canvas with its centre at the screen point.
    engine::GameObject* ControlAt(engine::Vector2 at, const char* name = "Button") {
        engine::GameObject* control = canvasObject->CreateChild(name);
        engine::RectTransform& rect = *engine::RectTransform::Of(*control);
        rect.SetAnchorMin(engine::Vector2{0.0f, 0.0f});
        rect.SetAnchorMax(engine::Vector2{0.0f, 0.0f});
        rect.SetPivot(engine::Vector2{0.5f, 0.5f});
        rect.SetSizeDelta(engine::Vector2{80.0f, 80.0f});
        rect.SetAnchoredPosition(at);
        return control;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    MainManager* main = nullptr;
    TimeManager* clock = nullptr;
    UIManager* ui = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    HudUIBehaviour* hud = nullptr;
};

}  // namespace hudtest
