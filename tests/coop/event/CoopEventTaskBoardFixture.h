#pragma once

// The stand-in's running event loaded on the player's farm
// (CoopEventOnTheStandInFixture) and the event window opened on its task
// board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/coop/event/CoopEventOnTheStandInFixture.h"
#include "tests/support/OpenFarm.h"

namespace task_board_test {

using Task = CoopEventBehaviour::EventTask;
using TaskPtr = std::shared_ptr<Task>;
using Board = CoopEventTaskListPanelUIBehaviour;
using Tab = CoopEventUIBehaviour::SelectedTab;

// Line writes this id as the sender, so it has to equal the id the client under test puts in its
// own commands.
constexpr const char* kMe = "100001";

// Null counts as not shown, and so does an active object under an inactive parent.
inline bool Shown(const engine::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}
inline bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The click goes to a point on the screen, so true means something there took it, not that this
// control did.
inline bool Tap(const engine::Component& control) {
    return engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
}

class CoopEventTaskBoardFixture : public CoopEventOnTheStandInFixture {
protected:
    explicit CoopEventTaskBoardFixture(const char* folder) : CoopEventOnTheStandInFixture(folder) {}

    void SetUp() override {
        CoopEventOnTheStandInFixture::SetUp();
        // A fatal assertion returns only from the base's SetUp, so without this check the window
        // would be opened on a half-built farm.
        if (HasFatalFailure()) {
            return;
        }
        CoopEventUIBehaviour::Show(Tab::TasksList);
        ASSERT_TRUE(StepUntil([] {
            CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
            return window != nullptr && testsupport::AtRest(window->baseUI.Get());
        }, 600));
        harness->Step(2);
        ASSERT_EQ(CoopEventUIBehaviour::Current()->selectedTab(), Tab::TasksList);
        // Settle comes before the clearing, so that the requests of the opening, and Settle's own
        // task list, are dropped too.
        Settle();
        server.ClearRequests();
    }

    // Current() is dereferenced unchecked: call this only while the window exists, as after a
    // SetUp that passed.
    static Board& TheBoard() { return *CoopEventUIBehaviour::Current()->taskListPanel; }

    // Every request sent so far was answered: a task list asked for after them came back.
    void Settle() {
        bool back = false;
        WWWManager::Singleton().CoopEvent_GetTasks([&back](const engine::JSONNode&) { back = true; }, false, false);
        ASSERT_TRUE(StepUntil([&] { return back; }));
        harness->Step(2);
    }

    static MessageDialogUIBehaviour* Dialog(bool important) {
        UIManager* ui = UIManager::Singleton();
        return important ? ui->messageDialogOverImportantUI.Get() : ui->messageDialogOverUI.Get();
    }

    // The yes/no question open over the window, answered yes.
    void AnswerYes(bool important) {
        MessageDialogUIBehaviour* dialog = Dialog(important);
        ASSERT_NE(dialog, nullptr);
        // Being at rest is not enough, as a dialog still closed may be at rest as well; it must
        // also be active.
        ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(dialog->baseUI.Get()) && dialog->baseUI->isActive(); },
                              600))
            << (important ? "the important question" : "the question") << " opened";
        ASSERT_TRUE(Tap(*dialog->okButton));
        ASSERT_TRUE(StepUntil([&] { return !dialog->baseUI->isActive(); }, 600)) << "the question closed";
    }

    // Every command line the player's client posted, of any command.
    std::size_t SystemLines() const {
        std::size_t count = 0;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            // A request without the parameter reads as empty text and adds nothing, which keeps
            // ordinary chat out of the count.
            count += request.Param("system").value_or("") == "1" ? 1 : 0;
        }
        return count;
    }

    // The `command` lines the player's client posted, as the stand-in got them.
    std::vector<std::string> CommandLines(const std::string& command) const {
        std::vector<std::string> lines;
        for (const auto& request : server.RequestsTo("Coop/chat_send")) {
            const std::string message = engine::Url::Decode(request.Param("message").value_or(""));
            // The separators on both sides make this match a whole field: looking for "take" does
            // not find a line whose field is "taken".
            if (message.find(std::string(CoopHouseBehaviour::MESSAGE_SEPARATOR) + command +
                             CoopHouseBehaviour::MESSAGE_SEPARATOR) != std::string::npos) {
                lines.push_back(message);
            }
        }
        return lines;
    }

    // With | standing for the separator, Line("x", "7", 5) gives |x|100001|7|5| with the closing
    // separator included.
    static std::string Line(const std::string& command, const std::string& taskId, long long value) {
        const std::string sep = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        return sep + command + sep + kMe + sep + taskId + sep + std::to_string(value) + sep;
    }
};

}  // namespace task_board_test
