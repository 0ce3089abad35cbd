#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "tests/support/FrameHarness.h"

namespace uitest {

// A farm scene's registry on the test clock (32 frames a second) with the
// game settings' defaults, and windows made the way the scene authors them:
// a curtain, a back curtain and a back button that hides the window.
class WindowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = testsupport::FrameHarness::kDefaultFrameSeconds;

    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
        harness = std::make_unique<testsupport::FrameHarness>();
        ClientReset::ResetAll();
        MainManager::settings = std::make_shared<MainManager::Settings>();
        registryObject = harness->scene().CreateObject("UI");
        ui = registryObject->AddComponent<UIManager>();
        canvasObject = registryObject->CreateChild("Canvas");
        ui->canvas = canvasObject->AddComponent<engine::Canvas>();
        // One frame first, so that a transition's first step has a frame time.
        harness->Step();
    }

    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::SetSink({});
    }

    // A hidden window below the canvas; its transitions last `seconds`.
    BaseUIBehaviour* MakeWindow(const std::string& name, float seconds = 2 * kFrame, bool backButton = true) {
        engine::GameObject* object = canvasObject->CreateChild(name);
        object->SetActive(false);
        engine::RectTransform::Of(*object)->SetSizeDelta(engine::Vector2{400.0f, 300.0f});
        auto* window = object->AddComponent<BaseUIBehaviour>();
        window->showEffect.duration = seconds;
        window->hideEffect.duration = seconds;
        window->hideEffect.easying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        engine::GameObject* curtain = object->CreateChild("Curtain");
        window->curtainImage = curtain->AddComponent<engine::Image>();
        engine::GameObject* back = object->CreateChild("BackCurtain");
        window->backCurtain = back->AddComponent<RaycastBlockerUIBehaviour>();
        if (backButton) {
            engine::GameObject* button = object->CreateChild("BackButton");
            window->backButton = button->AddComponent<engine::Button>();
            const engine::Ref<BaseUIBehaviour> closes(window);
            subscriptions.push_back(window->backButton->onClick().Subscribe([closes]() {
                if (closes) {
                    closes->Hide();
                }
            }));
        }
        return window;
    }

    // How a queue stands: "-" idle, the shown window's name, or its name and
    // "?" while reserved; then "+name" per waiting request; "!" when paused.
    std::string Describe(int typeId) const {
        const UIQueEntity* queue = ui->GetUIQue(typeId);
        if (queue == nullptr) {
            return "none";
        }
        std::string text = queue->showingBaseUI ? queue->showingBaseUI->gameObject().name() : "-";
        if (queue->isReserved()) {
            text += "?";
        }
        for (const UIManager::Elem& elem : queue->openQue) {
            text += "+" + elem.name_id;
        }
        if (queue->m_IsPaused) {
            text += "!";
        }
        return text;
    }
    std::string Queues() const { return Describe(0) + " | " + Describe(1) + " | " + Describe(2); }

    // The windows whose objects are active, in hierarchy order.
    std::string OnScreen() const {
        std::string text;
        for (const engine::GameObject* child : canvasObject->children()) {
            if (child->activeSelf() && child->GetComponent<BaseUIBehaviour>() != nullptr) {
                text += (text.empty() ? "" : " ") + child->name();
            }
        }
        return text.empty() ? "-" : text;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    engine::GameObject* registryObject = nullptr;
    engine::GameObject* canvasObject = nullptr;
    UIManager* ui = nullptr;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> warnings;
};

}  // namespace uitest
