#pragma once

// The co-op window on the farm the client opens against the stand-in's
// default world: opened by its registry name as the co-op house opens it,
// its controls tapped through the real hit test; another player's requests
// sent to the stand-in over HTTP.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OtherPlayer.h"

namespace coopwindow {

using Tab = CoopUnlockedUIBehaviour::SelectedTab;
using Json = nlohmann::json;

inline constexpr const char* kWindow = "default_coop_unlocked";

inline bool Shows(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
inline bool Shows(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

inline CoopUnlockedUIBehaviour* Window() { return CoopUnlockedUIBehaviour::Current(); }
inline CoopUnlockedMyCoopPanelUIBehaviour* MyCoop() { return Window() != nullptr ? Window()->myCoopPanel.Get() : nullptr; }

// A tap at the control's centre, through the real hit test.
inline bool Tap(const engine::Component& control) {
    return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
}

inline std::string Caption(const engine::Button* button) {
    const engine::Text* text = button != nullptr ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text() : std::string();
}

class CoopWindow : public testsupport::OpenFarmFixture {
protected:
    explicit CoopWindow(const char* folderName = "coop-window") : OpenFarmFixture(folderName) {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        if (HasFatalFailure()) {
            return;
        }
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_TRUE(Settle());
        // The admission types as the world's co-op configuration names them.
        if (CoopHouseBehaviour::InviteType::typeList.empty()) {
            CoopHouseBehaviour::InviteType::Initialize(engine::JSONNode::Parse(
                R"([{"sname": "open", "title": "COOP_TYPE_OPEN"}, {"sname": "locked", "title": "COOP_TYPE_LOCKED"},
                    {"sname": "private", "title": "COOP_TYPE_PRIVATE"}])"));
        }
        // The world's player leads co-op 7 beside player 100003.
        if (!CoopHouseBehaviour::data->HasCoop()) {
            coop_test::Join(7, {"100003"}, "owner");
        }
        ASSERT_TRUE(CoopHouseBehaviour::data->HasCoop());
    }

    static const std::string& Me() { return WWWRequestManager::myUID; }

    // Every request the client sent has its answer.
    bool Settle() {
        const bool done = StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; }, 600);
        harness->Step(3);
        return done;
    }

    static bool AtRest(const BaseUIBehaviour* window) {
        return window != nullptr && window->isActive() && !window->isInTransition();
    }

    void OpenTheWindow() {
        ASSERT_TRUE(UIManager::Singleton()->Show(kWindow));
        ASSERT_TRUE(StepUntil([] { return Window() != nullptr && AtRest(Window()->baseUI.Get()); }, 300));
        harness->Step(3);
    }

    void CloseTheWindow() {
        if (Window() != nullptr && Window()->baseUI && Window()->baseUI->isActive()) {
            Window()->Close();
            StepUntil([] { return !Window()->baseUI->isActive(); }, 300);
            harness->Step(3);
        }
    }

    // The co-op's record read from the stand-in, past the client's cache.
    // Fatal failures stop the caller only through HasFatalFailure().
    void ReadFromTheStandIn(const CoopHouseBehaviour::CoopDataPtr& coop) {
        bool loaded = false;
        coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
    }

    // The dialog over the window, when it shows.
    static MessageDialogUIBehaviour* OverDialog() {
        MessageDialogUIBehaviour* dialog = UIManager::Singleton()->messageDialogOverUI.Get();
        const BaseUIBehaviour* base = dialog != nullptr ? dialog->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
        return base != nullptr && base->isActive() ? dialog : nullptr;
    }
    bool WaitForOverDialog() {
        return StepUntil(
            [] {
                MessageDialogUIBehaviour* dialog = OverDialog();
                return dialog != nullptr && AtRest(dialog->gameObject().GetComponent<BaseUIBehaviour>());
            },
            300);
    }
    // The notice of a full co-op over the window, which has the co-op read
    // again (past `infos` reads of co-op records), closed after it is read.
    // Fatal failures stop the caller only through HasFatalFailure().
    void ExpectTheFullNoticeAndClose(std::size_t infos) {
        ASSERT_TRUE(WaitForOverDialog());
        EXPECT_EQ(OverDialog()->descriptionText->text(),
                  LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_COOP_IS_FULL"));
        EXPECT_GT(Sent("Coop/get_info").size(), infos) << "the full co-op is read again";
        OverDialog()->Hide();
        harness->Step(40);
    }

    // A request as another player, straight to the stand-in.
    Json As(const std::string& uid, const std::string& query) {
        return testsupport::AsPlayer(*helper, uid, query);
    }

    // The requests the player sent to that route, in the stand-in's order.
    std::vector<testserver::RecordedRequest> Sent(const std::string& route) const {
        std::vector<testserver::RecordedRequest> mine;
        for (const auto& request : server.RequestsTo(route)) {
            if (request.Param("uid").value_or("") == Me()) {
                mine.push_back(request);
            }
        }
        return mine;
    }
    // The lines the player posted to the chat, as the client wrote them.
    std::vector<std::string> PostedLines() const {
        std::vector<std::string> lines;
        for (const auto& request : Sent("Coop/chat_send")) {
            lines.push_back(request.Param("message").value_or(""));
        }
        return lines;
    }

    // The player leaves his co-op on the stand-in (over HTTP) and the
    // client holds him in none, as the answer's profile tells. The client
    // marks the leave as its own, as the co-op window's leave does, or the
    // profile without the co-op would read as a kick.
    void LeaveOnBothSides(int coopId) {
        CoopHouseBehaviour::Data::PrepareLeaveFromCoop();
        const Json answer = As(Me(), "url_path=Coop/leave&id=" + std::to_string(coopId));
        ASSERT_TRUE(answer.is_object() && answer.value("status", false)) << answer.dump();
        coop_test::Leave();
        CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(answer.dump()));
        CoopHouseBehaviour::Data::LeaveFromCoop(coopId);
        harness->Step(2);
        ASSERT_FALSE(CoopHouseBehaviour::data->HasCoop());
    }
    // The player joins an open co-op on the stand-in and the client holds
    // him as its member beside `others`.
    void JoinOnBothSides(int coopId, const std::vector<std::string>& others) {
        const Json answer = As(Me(), "url_path=Coop/join&id=" + std::to_string(coopId));
        ASSERT_TRUE(answer.is_object() && answer.value("status", false)) << answer.dump();
        coop_test::Join(coopId, others, "member");
        CoopHouseBehaviour::UpdateProfileData(engine::JSONNode::Parse(answer.dump()));
        harness->Step(2);
        ASSERT_TRUE(CoopHouseBehaviour::data->HasCoop());
    }

    std::unique_ptr<httplib::Client> helper;
};

}  // namespace coopwindow
