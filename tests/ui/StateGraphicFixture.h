/*
 * Sets up the static parts of the client that a state graphic touches, and takes them down again
 * after each test. The constructor works in a fixed order: settings in a folder of the test's own,
 * cleared sound and client state, the sound service, then the canvas and one frame. Tests derive
 * from the fixture and get their controls from AddStateButton, which places them through AddRect.
 * Clicks reads the sound device's record, and InstallAdventureHost fills the static host reference
 * that all state graphics share.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/AudioManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "tests/support/FrameHarness.h"

// A fresh client with a 1000 x 800 screen canvas at scale 1 (world units are
// screen pixels from the bottom-left corner), the sound service able to play
// "ui_click", and helpers that build controls whose target graphic is a
// state graphic.
class StateGraphicFixture : public ::testing::Test {
protected:
    StateGraphicFixture() {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The names of parametrised tests contain a slash, which would make a nested path:
        // "Name/0" becomes "Name_0". Together with the process id this keeps tests that run side
        // by side out of each other's folder.
        std::replace(test.begin(), test.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  ("state-graphic-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::create_directories(folder_);
        engine::StoredSettings::ResetStaticParams();
        engine::StoredSettings::Open(folder_ / "settings.json");
        engine::AudioDevice::ResetStaticParams();
        // The resets come before the lines below fill the same kind of static state; done later,
        // they could wipe what this constructor has just set up.
        ClientReset::ResetAll();
        engine::EventSystem::ResetStaticParams();
        MainManager::SetIsOnMainScene(true);
        // Every name gets a clip of a quarter second, so no sound files have to exist.
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            auto clip = std::make_shared<engine::AudioClip>(name);
            clip->length = 0.25f;
            return clip;
        });
        // The list of known sounds is given before the service is created and initialised.
        AudioManager::SetInfo(engine::JSONNode::Parse(R"({"audios":[{"name_id":"ui_click"}]})"));
        engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetScreenSize({1000.0f, 800.0f});
        harness.Step();
    }
    // The body of a destructor runs before the members are destroyed, so the client is reset while
    // the harness still exists. The settings store is closed before its folder is removed.
    ~StateGraphicFixture() override {
        ClientReset::ResetAll();
        engine::EventSystem::ResetStaticParams();
        AudioManager::SetClipSource(nullptr);
        engine::StoredSettings::ResetStaticParams();
        std::error_code ec;
        // The error code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(folder_, ec);
    }

    engine::RectTransform* AddRect(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                   engine::Vector3 screenPosition) {
        engine::GameObject* object = parent->CreateChild(name);
        engine::RectTransform* rt = engine::RectTransform::Of(*object);
        rt->SetSizeDelta(size);
        // The position is given in the world, not relative to the parent, so a child lands on the
        // same screen point wherever its parent stands.
        rt->SetPosition(screenPosition);
        return rt;
    }

    // A button whose target graphic is a state graphic on the same object,
    // with no fade so the tints arrive at once.
    TargetUIBehaviour* AddStateButton(const char* name, engine::Vector3 screenPosition,
                                      engine::Vector2 size = {100, 100},
                                      engine::GameObject* parent = nullptr) {
        engine::RectTransform* rt =
            AddRect(parent != nullptr ? parent : canvasObject, name, size, screenPosition);
        auto* state = rt->gameObject().AddComponent<TargetUIBehaviour>();
        auto* button = rt->gameObject().AddComponent<engine::Button>();
        engine::ColorBlock colors;
        colors.fadeDuration = 0.0f;
        // The colours are set before the button gets its graphic, so from the first moment it has
        // one the fade is zero.
        button->SetColors(colors);
        // The two are linked both ways: the button tints the state graphic, and the state graphic
        // needs the button's colours to read a tint as a state.
        state->selectable = engine::Ref<engine::Selectable>(button);
        button->SetTargetGraphic(state);
        return state;
    }

    // Counts over the whole record, which the constructor clears, so the result is the total since
    // the test began and not since the last call.
    static int Clicks() {
        int n = 0;
        for (const auto& played : engine::AudioDevice::played()) {
            n += played.clip == "ui_click" ? 1 : 0;
        }
        return n;
    }

    // The adventure scene's interface manager as the routine host and
    // tooltip closer, with its tooltip panel.
    Adventures::AdventureUIManager* InstallAdventureHost() {
        engine::GameObject* object = engine::GameObject::Create("AdventureUI");
        auto* manager = object->AddComponent<Adventures::AdventureUIManager>();
        engine::GameObject* panel = canvasObject->CreateChild("hint");
        manager->hintUI = engine::Ref<HintUIBehaviour>(panel->AddComponent<HintUIBehaviour>());
        // The panel starts closed; a test that needs an open tooltip switches it on itself.
        panel->SetActive(false);
        // Static and shared by all state graphics: without a host their scale effects are skipped.
        TargetUIBehaviour::objectForTargetCoroutines = manager;
        return manager;
    }

    testsupport::FrameHarness harness;  // 1/32 s frames
    std::filesystem::path folder_;
    // The canvas pointers are not owned; the fixture never deletes them.
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
