#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace settingstest {

// The farm opened against the stand-in's default world from an empty data
// folder, its first run's terms window met as the test says, and a player's
// finger and back key on it.
class SettingsWindows : public testsupport::OpenFarmFixture {
protected:
    using Json = nlohmann::json;
    static constexpr const char* kPlayer = "100001";

    SettingsWindows(const char* folderName, testsupport::FirstRunTerms terms)
        : OpenFarmFixture(folderName), terms_(terms) {}

    void SetUp() override {
        OpenTheFarm(terms_);
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
    }

    bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return window && StepUntil([&] { return window->isActive() && !window->isInTransition(); });
    }
    bool Gone(const engine::Ref<BaseUIBehaviour>& window) {
        return window && StepUntil([&] { return !window->isActive(); });
    }
    std::string Showing() const { return ui->currentShowingBaseUIName().value_or(""); }

    // A finger put down and lifted at a screen point, through the device's pointer.
    void TapAt(engine::Vector2 at) {
        engine::Input::FeedTouchDown(kFinger, at);
        harness->Step();
        engine::Input::FeedTouchUp(kFinger, at);
        harness->Step(2);
    }
    void Tap(const engine::Component& control) { TapAt(testsupport::CentreOf(control)); }
    void BackKey() {
        engine::Input::FeedKeyDown(engine::KeyCode::Escape);
        harness->Step();
        engine::Input::FeedKeyUp(engine::KeyCode::Escape);
        harness->Step(2);
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    // The settings records the client saved, as sent.
    std::vector<Json> SavedRecords() const {
        std::vector<Json> records;
        for (const auto& request : server.RequestsTo("flag:save_settings")) {
            records.push_back(Json::parse(request.Param("settings").value_or(""), nullptr, false));
        }
        return records;
    }

    UIManager* ui = nullptr;

private:
    static constexpr int kFinger = 1;
    testsupport::FirstRunTerms terms_;
};

}  // namespace settingstest
