// Friends' help on the farm the client builds, opened against the stand-in's
// default world: the player data's help on a growing crop and the tree the
// neighbour chopped show bubbles, and a tap on either object answers as the
// bubble's avatar does instead of opening the action menu.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

constexpr int kBubbleFinger = 7;
using standinplayer::kUid;
constexpr const char* kFriend = "100002";

class HelpBubbleTap : public testsupport::OpenFarmFixture {
public:
    HelpBubbleTap() : OpenFarmFixture("help-bubble-tap") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        MainManager::m_Initialized = true;
        camera = CameraManager::Singleton();
        hud = UIManager::Singleton()->hudUI.Get();
        menu = RadialUIBehaviour::Current();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(menu, nullptr);
    }

    static std::uint64_t MapId(const std::string& serverKey) {
        return WWWManager::Singleton().GetClientMapId(serverKey);
    }
    HelpUIBehaviour* Bubble(const std::string& serverKey) const { return hud->GetHelpUIBehaviour(MapId(serverKey)); }
    bool Listed(const std::string& serverKey) const {
        return std::find(hud->m_HelpMapIds.begin(), hud->m_HelpMapIds.end(), MapId(serverKey)) != hud->m_HelpMapIds.end();
    }
    // A tap on the object itself, clear of every bubble and panel.
    void Tap(const std::string& serverKey) {
        MapObjectBehaviour* object = farmtouches::Object(serverKey);
        ASSERT_NE(object, nullptr) << serverKey;
        farmtouches::LookAt(*camera, *harness, *object);
        const engine::Vector2 finger = farmtouches::ScreenOf(*camera, *object);
        ASSERT_EQ(engine::EventSystem::RaycastTop(finger), nullptr) << "the interface lies over " << serverKey;
        engine::Input::FeedTouchDown(kBubbleFinger, finger);
        harness->Step();
        engine::Input::FeedTouchUp(kBubbleFinger, finger);
        harness->Step(3);
    }
    bool MenuShown() const { return menu->gameObject().activeSelf(); }
    bool StepUntil(const std::function<bool()>& done) {
        return testsupport::StandInClient::StepUntil(*harness, done, 3000);
    }
    // Every request sent so far has reached the stand-in.
    void Flush() {
        server.SetAnswer("Test/flush", R"({"status":true})");
        const std::size_t before = server.RequestsTo("Test/flush").size();
        WWWRequestManager::Singleton().CreateRequestAPI(WWWRequestManager::URL_FOR_API, nullptr, {},
                                                        {"uid", WWWRequestManager::myUID, "url_path", "Test/flush"});
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Test/flush").size() > before; }));
    }

    CameraManager* camera = nullptr;
    HudUIBehaviour* hud = nullptr;
    RadialUIBehaviour* menu = nullptr;
};

TEST_F(HelpBubbleTap, TheWorldsHelpsShowOneBubbleEachOverTheObjectsThatTakeThem) {
    ASSERT_EQ(hud->m_HelpUIBehaviours.size(), 2u) << "trees without a friend's chop show none";
    HelpUIBehaviour* crop = Bubble("m1502");
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->data().server_id, "m1502");
    EXPECT_EQ(crop->data().key, "help_m1502");
    EXPECT_EQ(crop->data().friend_uid, kFriend);
    EXPECT_FALSE(crop->data().isChopTree);
    HelpUIBehaviour* tree = Bubble("m1501");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->data().friend_uid, kFriend);
    EXPECT_TRUE(tree->data().isChopTree);
    EXPECT_TRUE(Listed("m1502"));
    EXPECT_TRUE(Listed("m1501"));
    EXPECT_FALSE(crop->isChoiceShown());
}

// The crop's bubble offers its accept and decline, and the menu, open on
// another crop before, closes instead of opening on this one.
TEST_F(HelpBubbleTap, ATapOnAHelpedCropOffersTheHelpInsteadOfTheMenu) {
    Tap("m1204");
    ASSERT_NE(menu->click(), nullptr) << "a crop without help opens the menu";
    ASSERT_TRUE(MenuShown());
    Flush();
    const std::size_t before = server.Requests().size();

    Tap("m1502");
    HelpUIBehaviour* bubble = Bubble("m1502");
    ASSERT_NE(bubble, nullptr) << "the bubble waits for the choice";
    EXPECT_TRUE(bubble->isChoiceShown());
    EXPECT_EQ(menu->click(), nullptr);
    EXPECT_FALSE(MenuShown());
    Flush();
    const auto all = server.Requests();
    for (std::size_t i = before; i < all.size(); ++i) {
        EXPECT_EQ(all[i].command, "Test/flush") << "the tap sent " << all[i].command;
    }
}

// The chop goes at once with the friend's help; the bubble leaves, and the
// menu only hides, still holding what it was open for.
TEST_F(HelpBubbleTap, ATapOnATreeAFriendChoppedChopsItWithTheHelp) {
    ASSERT_TRUE(server.PlayerFarm(kUid).Has("m1501"));
    const long long axes = server.PlayerHoldings(kUid).Count("recipe_axe");
    const long long wood = server.PlayerHoldings(kUid).Count("material_wood");
    Tap("m1204");
    engine::GameObject* open = menu->click();
    ASSERT_NE(open, nullptr);

    Tap("m1501");
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/remove/m1501").empty(); }));
    EXPECT_EQ(server.RequestsTo("Tree/remove/m1501").size(), 1u);
    EXPECT_EQ(Bubble("m1501"), nullptr);
    EXPECT_FALSE(Listed("m1501"));
    EXPECT_NE(Bubble("m1502"), nullptr) << "the other help stays";
    EXPECT_EQ(menu->click(), open);
    EXPECT_FALSE(MenuShown());
    ASSERT_TRUE(StepUntil([&] { return !server.PlayerFarm(kUid).Has("m1501"); })) << "the server took the tree";
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("recipe_axe"), axes) << "the friend's chop needs no axe";
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("material_wood"), wood + 2);
    EXPECT_FALSE(UIManager::Singleton()->IsSyncActive());
}


// While an object is held in the tool panel the avatar takes no tap; once
// the panel lets it go, the tap offers the choice.
TEST_F(HelpBubbleTap, TheAvatarWaitsWhileTheToolPanelHoldsAnObject) {
    HelpUIBehaviour* bubble = Bubble("m1502");
    ASSERT_NE(bubble, nullptr);
    ToolsUIBehaviour* tools = hud->toolsUIBehaviour.Get();
    ASSERT_NE(tools, nullptr);
    tools->mapObjectBehaviour(farmtouches::Object("m1204"));
    bubble->avaButton->onClick().Emit();
    EXPECT_FALSE(bubble->isChoiceShown());
    tools->mapObjectBehaviour(nullptr);
    bubble->avaButton->onClick().Emit();
    EXPECT_TRUE(bubble->isChoiceShown());
}

// Accepting the crop's help speeds it up for free on the server, once: the
// same help sent again is an ordinary paid speed-up, and the player's data
// no longer lists it, so no later start shows its bubble again.
TEST_F(HelpBubbleTap, AnAcceptedHelpIsFreeOnTheServerAndUsedOnce) {
    const long long rubies = server.PlayerHoldings(kUid).Count("ruby");
    Tap("m1502");
    HelpUIBehaviour* bubble = Bubble("m1502");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->isChoiceShown());
    bubble->acceptButton->onClick().Emit();
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& request : server.Requests()) {
            if (request.Param("use_friend_help") == std::optional<std::string>("1")) return true;
        }
        return false;
    }));
    Flush();
    EXPECT_EQ(server.PlayerHoldings(kUid).Count("ruby"), rubies) << "a friend's help costs no rubies";

    httplib::Client direct("127.0.0.1", server.Port());
    direct.set_read_timeout(5, 0);
    const auto data = direct.Get((std::string("/201/over_http.php?uid=") + kUid).c_str());
    ASSERT_TRUE(data);
    ASSERT_NE(data->body.find("friend_help"), std::string::npos) << data->body.substr(0, 200);
    EXPECT_EQ(data->body.find("help_m1502"), std::string::npos) << "the used help is still listed";
}

}  // namespace

namespace {

// Declining tells the server which help goes, in the order it reads them,
// and the bubble leaves; a tap elsewhere only closes an open bubble.
TEST_F(HelpBubbleTap, DeclineSendsTheHelpsRemovalAndATapElsewhereCloses) {
    Tap("m1502");
    HelpUIBehaviour* bubble = Bubble("m1502");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->isChoiceShown());
    Tap("m1204");
    ASSERT_TRUE(Bubble("m1502") != nullptr);
    EXPECT_FALSE(Bubble("m1502")->isChoiceShown()) << "a tap elsewhere closes the bubble";
    EXPECT_TRUE(Bubble("m1502")->avaButton->gameObject().activeSelf());

    Tap("m1502");
    bubble = Bubble("m1502");
    ASSERT_TRUE(bubble->isChoiceShown());
    const engine::Vector2 at = testsupport::CentreOf(*bubble->declineButton);
    engine::Input::FeedTouchDown(kBubbleFinger, at);
    harness->Step();
    engine::Input::FeedTouchUp(kBubbleFinger, at);
    harness->Step(2);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Guest/remove_help").empty(); }));
    const auto sent = server.RequestsTo("Guest/remove_help").front();
    std::vector<std::string> names;
    for (const auto& [name, value] : sent.params) {
        if (name == "uid" || name == "url_path" || name == "friend_id" || name == "id" || name == "object_id") {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"uid", "url_path", "friend_id", "id", "object_id"}));
    EXPECT_EQ(sent.Param("friend_id"), kFriend);
    EXPECT_EQ(sent.Param("id"), "m1502");
    EXPECT_EQ(sent.Param("object_id"), "help_m1502");
    EXPECT_EQ(Bubble("m1502"), nullptr);
    EXPECT_FALSE(Listed("m1502"));
    Flush();
    EXPECT_EQ(server.RequestsTo("Guest/remove_help").size(), 1u);
}

}  // namespace

namespace {

// A crop's bubble stands on the crop, a tree's over its crown; each is
// raised by the same share of the screen.
TEST_F(HelpBubbleTap, EachBubbleStandsAtItsKindsHeightOverItsObject) {
    const struct {
        const char* object;
        float height;
    } cases[] = {{"m1502", 0.f}, {"m1501", 3.05f}};
    const UIManager* ui = UIManager::Singleton();
    const float scale = ui->canvas ? ui->canvas->scaleFactor() : 1.f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        HelpUIBehaviour* bubble = Bubble(c.object);
        ASSERT_NE(bubble, nullptr);
        MapObjectBehaviour* object = farmtouches::Object(c.object);
        ASSERT_NE(object, nullptr);
        farmtouches::LookAt(*camera, *harness, *object);
        engine::Vector3 world = object->baseMapObjectBehaviour->cachedTransform().position();
        world.y += c.height;
        const engine::Vector3 expected = camera->camera()->WorldToScreenPoint(world);
        const engine::Vector3 at = engine::RectTransform::Of(bubble->gameObject())->position();
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y + 120.f * scale, 0.5f);
    }
}

}  // namespace
