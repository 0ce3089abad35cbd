/*
 * Gives dialog tests a complete farm interface in a scene stepped by hand, with helpers to ask
 * what is showing and to press buttons. SetUp clears global state, creates the scene objects,
 * builds and initialises the windows, and steps one frame. TearDown takes the scene down first and
 * the global state after it. A test opens windows through ui, calls Settle to let transitions end,
 * and then reads the result.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIQueEntity.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace uitest {

// The farm scene's interface as the client builds it (every window of the
// window table below the registry, initialised at once), with the scene's
// clock and text fitter, on the test clock, and a small text table.
class DialogFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = testsupport::FrameHarness::kDefaultFrameSeconds;

    void SetUp() override {
        // Cleared here and again in TearDown, so that state from another test cannot leak in and
        // this one's cannot leak out.
        ClientReset::ResetAll();
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetRoot(testsupport::SourceDir() / "resources");
        // The harness holds the scene, so it has to exist before the first CreateObject below.
        harness = std::make_unique<testsupport::FrameHarness>();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        harness->scene().CreateObject("TextUtil")->AddComponent<TextUtil>();
        clock = harness->scene().CreateObject("TimeManager")->AddComponent<TimeManager>();
        ui = harness->scene().CreateObject("UI")->AddComponent<UIManager>();
        ui->BuildFarmInterface();
        ui->Initialize();
        LocalizationManager::Initialize(engine::JSONNode::Parse(R"({
            "TIME_DAYS": "d", "TIME_HOUR": "h", "TIME_MINUTE": "m", "TIME_SECOND": "s",
            "OFFER_ENDS_IN": "Ends in {0}",
            "INVENTORY_NOTIFICATION_WINDOW_TITLE": "{0} is full",
            "INVENTORY_NOTIFICATION_WINDOW_DESC": "Upgrade the {0} to make room",
            "INVENTORY_NOTIFICATION_WINDOW_UPGRADE_BUTTON": "Upgrade",
            "INVENTORY_UPGRADE_WINDOW_DESC": "More room",
            "storage_barn": "Barn", "storage_silo": "Silo"
        })"));
        harness->Step();
    }

    void TearDown() override {
        // The clock forgets itself when it is destroyed, not when its scene
        // is dropped whole, so it goes first.
        engine::Object::Destroy(&clock->gameObject());
        // A frame runs between the destroy and dropping the harness, so the clock goes while its
        // scene still exists.
        harness->Step();
        harness.reset();
        ClientReset::ResetAll();
        engine::Resources::ResetStaticParams();
        engine::Log::ResetStaticParams();
    }

    // Enough frames for any transition and the queue's wait between windows.
    void Settle() { harness->Step(24); }

    // Gives "-" both when the type has no queue and when its queue shows nothing, so a test can
    // compare one string without null checks.
    std::string Showing(int typeId = 0) const {
        const UIQueEntity* queue = ui->GetUIQue(typeId);
        return queue != nullptr && queue->showingBaseUI ? queue->showingBaseUI->gameObject().name() : "-";
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    static bool Shown(const engine::Component* component) {
        return component != nullptr && component->gameObject().activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <typename T>
    static bool Shown(const engine::Ref<T>& target) {
        // Chosen at compile time, since a Ref can hold an object or a component. The cast selects
        // the matching pointer overload, which answers false for null.
        if constexpr (std::is_base_of_v<engine::GameObject, T>) {
            return Shown(static_cast<const engine::GameObject*>(target.Get()));
        } else {
            return Shown(static_cast<const engine::Component*>(target.Get()));
        }
    }
    // A failed assertion leaves this function and not the calling test, which goes on with the
    // failure recorded.
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button) << "no such button";
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " is not shown";
        button->Press();
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    TimeManager* clock = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace uitest
