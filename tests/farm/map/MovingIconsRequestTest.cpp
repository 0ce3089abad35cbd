// The drop icons of a real action against the stand-in server: a sale's coin
// carrier waits at its landing point while the sale's answer is on its way,
// leaves when it arrives, and is taken away by the wait limit when it does
// not come in time. The stand-in holds the answer until the test lets it go,
// so the icons run on the test clock alone.

#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/core/Settings.h"
#include "src/net/ProfileManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "tests/support/HudFlights.h"
#include "engine/ui/Button.h"
#include "src/ui/BaseUIBehaviour.h"
#include "tests/farm/map/MapToolsFixture.h"

#include <chrono>
#include <thread>

namespace {

using engine::Vector2Int;
using maptools::MapToolsFixture;

class MovingIconsRequest : public MapToolsFixture {
public:
    HudUIBehaviour& hud() { return *ui->hudUI; }
    bool DialogUp() {
        BaseUIBehaviour* dialog = ui->GetBaseUI("default_message_dialog");
        return dialog != nullptr && dialog->isActive() && ui->messageDialogUI->okButton &&
               ui->messageDialogUI->okButton->gameObject().activeInHierarchy();
    }

    // Sells a bench for 2 coins through the tools; the sale's icons.
    // The stand-in holds the sale's answer until Release.
    std::vector<engine::Ref<MovingObjectBehaviour>> SellBench() {
        StoreManager::decorations_info["decoration_bench"] = {
            .name_id = "decoration_bench", .xp = 0, .cost = std::vector<MainManager::Item>{{"coins", 7}}};
        MapObjectBehaviour* bench = Place("decoration_bench", 10001, "k1", Vector2Int{3, 4});
        server.SetAnswer("Map/remove/k1", R"({"status":true})");
        server.Script("Map/remove/k1", {.hold = true});
        engine::GameObject& root = bench->baseMapObjectBehaviour->gameObject();
        manager->SelectMoving(root.FindChild("TapAreaFrame")->FindChild("TapArea"), nullptr);
        hud().toolsUIBehaviour->sellButton->Press();
        EXPECT_TRUE(StepUntil([&] { return DialogUp(); }));
        EXPECT_TRUE(ui->messageDialogUI->okButton->Press());
        std::vector<engine::Ref<MovingObjectBehaviour>> icons;
        for (engine::GameObject* child : manager->temp_objects->children()) {
            if (auto* icon = child->GetComponent<MovingObjectBehaviour>()) {
                icons.emplace_back(icon);
            }
        }
        return icons;
    }

    // The stand-in has answered past `count` answers (bounded real wait).
    bool AnsweredAfter(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.AnsweredCount() <= count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The coin carrier: the icon with the count.
    static MovingObjectBehaviour* Carrier(const std::vector<engine::Ref<MovingObjectBehaviour>>& icons) {
        for (const auto& icon : icons) {
            if (icon && icon->data().count > 0) {
                return icon.Get();
            }
        }
        return nullptr;
    }
};

TEST_F(MovingIconsRequest, TheCarrierIsHeldWhileTheSaleIsUnansweredAndLeavesWithTheAnswer) {
    const auto icons = SellBench();
    ASSERT_EQ(icons.size(), 5u) << "2 coins: a shower of five";
    MovingObjectBehaviour* carrier = Carrier(icons);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->data().count, 2);
    EXPECT_FALSE(carrier->endMove()) << "the sale took it when it was sent";
    const engine::Ref<MovingObjectBehaviour> kept(carrier);

    // Two seconds of frames while the stand-in holds the answer.
    harness->Step(32);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->phase(), MovingObjectBehaviour::Phase::Held);
    EXPECT_TRUE(testsupport::FlyingIcons(hud()).empty());
    EXPECT_FALSE(WWWRequestManager::Singleton().listActiveRequests.empty()) << "the sale is on its way";

    // The answer goes while no frame runs; the frames that take it in stay
    // well inside the wait limit.
    ASSERT_TRUE(server.WaitForHeld("Map/remove/k1", 1, 10000));
    const std::size_t answered = server.AnsweredCount();
    server.Release("Map/remove/k1");
    ASSERT_TRUE(AnsweredAfter(answered));
    ASSERT_TRUE(StepUntil([&] { return !kept; }, 60));
    const std::vector<MovingUIBehaviour*> flying = testsupport::FlyingIcons(hud());
    ASSERT_EQ(flying.size(), 1u) << "the HUD's icon took over";
    EXPECT_EQ(flying[0]->m_Data.name_id, "coins");
    EXPECT_EQ(flying[0]->m_Data.resourceCount, 2);
    EXPECT_TRUE(WWWRequestManager::Singleton().listActiveRequests.empty()) << "it left with the answer";
    const auto sent = server.RequestsTo("Map/remove/k1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("sell_item"), "1");
}

TEST_F(MovingIconsRequest, AnAnswerLaterThanTheWaitLimitFindsTheCarrierGoneAndItsCounterMoved) {
    const auto icons = SellBench();
    MovingObjectBehaviour* carrier = Carrier(icons);
    ASSERT_NE(carrier, nullptr);
    const engine::Ref<MovingObjectBehaviour> kept(carrier);
    const int shown = hud().coinsCountUI->target();
    harness->Step(159);  // 9.94 s of frames
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->phase(), MovingObjectBehaviour::Phase::Held);
    harness->Step(2);
    EXPECT_FALSE(kept) << "removed at 10 s";
    EXPECT_EQ(hud().coinsCountUI->target(), MainManager::settings != nullptr && MainManager::settings->is_new_coins_counter
                                                ? shown + 2
                                                : ProfileManager::coins())
        << "the counter moved with the removal";
    EXPECT_TRUE(testsupport::FlyingIcons(hud()).empty());
    EXPECT_FALSE(WWWRequestManager::Singleton().listActiveRequests.empty()) << "the answer is still on its way";
    // The late answer releases nothing and breaks nothing.
    server.Release("Map/remove/k1");
    ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }, 4000));
    EXPECT_TRUE(testsupport::FlyingIcons(hud()).empty());
}

}  // namespace
