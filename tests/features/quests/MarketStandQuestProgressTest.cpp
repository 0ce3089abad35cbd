// The advanced player's quest 201 waits for wheat put up on the market stand,
// once as the good and once as its group: wheat put up on his stand moves
// both tasks, and the quest window the HUD's quest button leads to shows it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/QuestElementUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestUIBehaviour.h"
#include "src/features/quests/QuestsElementUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {
namespace standquestprogress {

constexpr const char* kAdvancedUid = "100020";
constexpr int kStandQuest = 201;

// Each test runs on a farm opened as the uid above. SetUp lets that opening's requests finish
// first, so a test's own requests start from an idle queue.
class MarketStandQuestProgress : public testsupport::OpenFarmFixture {
protected:
    MarketStandQuestProgress() : OpenFarmFixture("market_stand_quest_progress") {}

    void SetUp() override {
        OpenTheFarmAs(kAdvancedUid);
        // An ASSERT that fails inside OpenTheFarmAs ends only that helper, so its failure has to
        // be picked up here to stop SetUp.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Quiet());
    }

    // Steps frames until the active request list is empty. The result is false when the limit of
    // 600 is used up first, so callers assert it.
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }, 600);
    }
    // Click returns the object that took the tap. Comparing it with the control makes the test
    // fail when something else covers the control's centre, where a direct call to its handler
    // would still pass. A failed ASSERT leaves only Tap; the caller runs on.
    void Tap(const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name();
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name();
    }

    // The HUD's quest button, the quest's card in the middle, its window; the
    // rows' progress texts by task id.
    std::map<std::string, std::string> ShownProgress(int id) {
        UIManager& ui = *UIManager::Singleton();
        QuestsUIBehaviour* list = QuestsUIBehaviour::Current();
        QuestUIBehaviour* window = QuestUIBehaviour::Current();
        if (list == nullptr || window == nullptr) {
            ADD_FAILURE() << "the quest windows exist";
            return {};
        }
        const auto& shown = QuestsManager::mainScrollRectQuests;
        // Stays -1 when the quest is not in the list. The check below is an EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        int index = -1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i]->info().id == id)
                index = static_cast<int>(i);
        }
        EXPECT_GE(index, 0) << "the list holds quest " << id;
        // Set before the button is tapped, so that the list opens with this quest's card selected;
        // the loop below taps no other card.
        list->m_PrevNumber = index;
        Tap(*ui.hudUI->questsButton);
        // Active alone is not enough: during the transition the window's controls may still be
        // moving, and Tap aims at a fixed point.
        EXPECT_TRUE(StepUntil([&] { return ui.questsUI->isActive() && !ui.questsUI->isInTransition(); }));
        EXPECT_TRUE(StepUntil([&] { return list->mainScrollRect->isIdle(); }));
        for (QuestsElementUIBehaviour* card :
             ui.questsUI->gameObject().GetComponentsInChildren<QuestsElementUIBehaviour>()) {
            if (card->isSelected() && card->questEntity() && card->questEntity()->info().id == id) {
                Tap(*card->button);
            }
        }
        EXPECT_TRUE(StepUntil([&] { return ui.questUI->isActive() && !ui.questUI->isInTransition(); }));
        std::map<std::string, std::string> progress;
        if (!window->questEntity() || window->questEntity()->info().id != id) {
            ADD_FAILURE() << "the window shows quest " << id;
            return progress;
        }
        for (const auto& row : window->taskElements()) {
            // Rows that are switched off or have no task or text are left out. A task without a
            // name_id would be filed under the empty key.
            if (row && row->gameObject().activeSelf() && row->taskEntity() != nullptr && row->progressText) {
                progress[row->taskEntity()->info().name_id.value_or("")] = row->progressText->text();
            }
        }
        return progress;
    }
};

TEST_F(MarketStandQuestProgress, WheatPutUpMovesTheGoodsTaskAndTheGroupsTaskInTheQuestWindow) {
    MarketStandBehaviour* stand = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
    ASSERT_NE(stand, nullptr) << "his farm has the stand";
    // orders() is an optional and is empty until the slots are known, so the order is placed only
    // after it holds a value.
    ASSERT_TRUE(StepUntil([] { return MarketStandBehaviour::orders().has_value(); }))
        << "the stand's slots known";
    ASSERT_NE(QuestsManager::FindQuestById(kStandQuest), nullptr);

    ASSERT_TRUE(stand->PlaceOrder(0, MainManager::Item("material_wheat", 1), 3, false));
    // The request must be seen first. Quiet alone could succeed before it is sent, and the window
    // would be read too early.
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Market/add_product").empty(); }));
    ASSERT_TRUE(Quiet());

    // One wheat counts once for each task, giving 1 of 2 in both rows. The whole map is compared,
    // so a missing or additional row fails too.
    const std::map<std::string, std::string> expected = {{"1", "1 / 2"}, {"2", "1 / 2"}};
    EXPECT_EQ(ShownProgress(kStandQuest), expected);
}

}  // namespace standquestprogress
}  // namespace
