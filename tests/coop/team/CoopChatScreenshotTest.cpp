// The co-op chat over the player's farm, drawn off-screen: opened from the
// HUD's chat button, with a line of each kind the chat reads, posted by the
// co-op's members through the stand-in and come back over the socket.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OtherPlayer.h"

namespace {

using coop_team_test::kMember;
using coop_team_test::kPlayer;
using testsupport::OffscreenView;
using testsupport::Rgb;
using coop_test::Command;

class CoopChatScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    CoopChatScreenshot() : OffscreenFarmFixture("coop-chat-screenshot") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        helper = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        helper->set_read_timeout(30, 0);
        ASSERT_TRUE(StepUntil([&] { return server.SocketClientCount() >= 1; })) << "the farm's socket is open";
        if (CoopChatUIBehaviour::m_CurrentCoopId != 7) {
            // The player's co-op as its record tells it, should the profile
            // not have told the client yet.
            coop_test::Join(7, {kMember});
        }
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntilDeliveredAndAnswered(done, maxFrames);
    }

    // A line as a member posts it; a command line as a system line.
    void Post(const std::string& uid, const std::string& message) {
        ASSERT_TRUE(testsupport::Accepted(testsupport::PostChatLine(*helper, uid, message))) << message;
        const std::size_t before = CoopChatUIBehaviour::msg().size();
        ASSERT_TRUE(StepUntil([&] { return CoopChatUIBehaviour::msg().size() > before; })) << message;
    }

    std::unique_ptr<httplib::Client> helper;
};

TEST_F(CoopChatScreenshot, TheChatShowsEachKindOfLine) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(StepUntil([] { return MainManagerAssets::IsAllBundlesLoaded(); }));
    ASSERT_TRUE(StepUntil([] { return CoopChatUIBehaviour::m_ConnectedCoopId > 0; })) << "in the co-op's room";
    HudUIBehaviour* hud = ui->hudUI.Get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->coopChatButton && hud->coopChatButton->gameObject().activeInHierarchy());

    // The lines, oldest first, the kinds the first screen shows last: a
    // removal and a leave note, a member's line with a tag in his text, a
    // request, a call for help, the player's own line and a join note.
    Post(kMember, Command({"kick", "100006", engine::Url::Encode("Willow <Creek>")}));
    Post(kMember, Command({"leave", kMember, engine::Url::Encode("Clover Fields")}));
    Post(kMember, "Who has <b>planks</b> to spare?");
    // The request is the member's own record, which the player's client reads again.
    const auto asked = helper->Get(("/201/over_http.php?uid=" + std::string(kMember) +
                                    "&url_path=Coop/request_create&coop_id=7&res_name=material_wheat&res_count=6")
                                       .c_str());
    ASSERT_TRUE(asked);
    bool reloaded = false;
    CoopHouseBehaviour::data->CurrentCoop()->CheckToLoadDataAndCallback([&] { reloaded = true; }, true, true);
    ASSERT_TRUE(StepUntil([&] { return reloaded; }));
    Post(kMember, Command({"request", "material_wheat", "6"}));
    Post(kMember, Command({"help_tree_remove", "7304", kMember}));
    Post(kPlayer, "I can send some tomorrow");
    Post(kMember, Command({"join", "100005", engine::Url::Encode("Stone <Ridge>"), "7"}));

    ASSERT_NE(engine::EventSystem::Click(testsupport::CentreOf(*hud->coopChatButton)), nullptr);
    CoopChatUIBehaviour* chat = ui->coopChatUIBehaviour.Get();
    ASSERT_NE(chat, nullptr);
    BaseUIBehaviour* window = chat->baseUI.Get();
    ASSERT_TRUE(StepUntil([&] { return window != nullptr && window->isActive() && !window->isInTransition(); }));
    harness->Step(3);
    ASSERT_EQ(chat->rows().size(), 7u);

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "coop-chat.png");

    for (const engine::Text* text : window->gameObject().GetComponentsInChildren<engine::Text>()) {
        SCOPED_TRACE(text->gameObject().name());
        EXPECT_EQ(text->text().find("COOP_"), std::string::npos) << "every text is the world's";
    }
    EXPECT_EQ(chat->titleText->text(), "Co-op chat");
    // Drawn: the parchment panel, the list's face, the title's ink.
    EXPECT_GT(OffscreenView::Count(frame, [](Rgb p) { return p.Near({250, 236, 200}, 10); }), 20000);
    EXPECT_GT(OffscreenView::CountInControl(frame, *chat->titleText, {115, 61, 20}, 40), 400);
}

}  // namespace
