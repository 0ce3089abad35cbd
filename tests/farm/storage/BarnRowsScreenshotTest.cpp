// The barn's window with more rows than its view holds, on the farm the
// client opens against the stand-in, drawn off-screen: the rows beyond the
// view are cut at its edges, a finger's drag scrolls the third row in, and
// a finger on an item names it in the tooltip (docs/barn-rows.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/farm/storage/BarnRows.h"

namespace {

constexpr int kBarnColumns = barnrows::kColumns;

// A box of the frame in pixels counted from the top-left corner.
struct BarnBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int area() const { return right > left && bottom > top ? (right - left) * (bottom - top) : 0; }
};

BarnBox BarnBoxOf(engine::GameObject& object) {
    const engine::Rect r = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(object));
    constexpr int kW = testsupport::OffscreenView::kWidth;
    constexpr int kH = testsupport::OffscreenView::kHeight;
    return {std::clamp(static_cast<int>(r.x), 0, kW), std::clamp(kH - static_cast<int>(r.y + r.height), 0, kH),
            std::clamp(static_cast<int>(r.x + r.width), 0, kW), std::clamp(kH - static_cast<int>(r.y), 0, kH)};
}

// Pixels of the box where the frames differ, counting only those inside
// (or only those outside) the view.
int BarnDiffering(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const BarnBox& box,
                  const BarnBox& view, bool insideView) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const bool inside = x >= view.left && x < view.right && y >= view.top && y < view.bottom;
            if (inside != insideView) {
                continue;
            }
            if (!testsupport::OffscreenView::At(a, x, y).Near(testsupport::OffscreenView::At(b, x, y), 2)) {
                ++n;
            }
        }
    }
    return n;
}

class BarnRows : public testsupport::OffscreenFarmFixture {
protected:
    BarnRows() : OffscreenFarmFixture("barn-rows") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        barnrows::FillPastTwoRows();
        if (HasFatalFailure()) {
            return;
        }
        StorageBehaviour* barn = MapObjectsManager::GetMapObject<StorageBehaviour>(202);
        ASSERT_NE(barn, nullptr);
        StorageUIBehaviour::Show(barn);
        window = StorageUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(StepUntil([&] {
            return window->baseUI->isActive() && !window->baseUI->isInTransition() &&
                   window->selectedTab() == StorageUIBehaviour::SelectedTab::Barn;
        }));
        harness->Step(3);
        list = window->mainScrollRect.Get();
        ASSERT_NE(list, nullptr);
    }

    StorageElementUIBehaviour* Row(int index) const { return barnrows::ShownRow(*list, index); }
    BarnBox View() const { return BarnBoxOf(list->gameObject()); }

    // The frame as drawn, and the next one with that row's object switched off.
    std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> WithAndWithout(StorageElementUIBehaviour& row) {
        std::vector<std::uint8_t> with = view->Capture();
        row.gameObject().SetActive(false);
        std::vector<std::uint8_t> without = view->Capture();
        row.gameObject().SetActive(true);
        return {std::move(with), std::move(without)};
    }

    // The finger drags from the point by `up` pixels upwards, a few moves a frame apart.
    void DragUp(engine::Vector2 from, float up) {
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        constexpr int kMoves = 8;
        for (int i = 1; i <= kMoves; ++i) {
            engine::Input::FeedTouchMove(0, {from.x, from.y + up * static_cast<float>(i) / kMoves});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, {from.x, from.y + up});
        harness->Step();
    }

    StorageUIBehaviour* window = nullptr;
    ScrollRectUIBehaviour* list = nullptr;
};

TEST_F(BarnRows, TheThirdRowIsCutAtTheViewUntilADragScrollsItIn) {
    const int third = 2 * kBarnColumns;
    StorageElementUIBehaviour* row = Row(third);
    ASSERT_NE(row, nullptr) << "the pool holds the third row, ready to scroll in";
    const BarnBox viewBox = View();
    const BarnBox rowBox = BarnBoxOf(row->gameObject());
    ASSERT_GT(rowBox.bottom, viewBox.bottom) << "the third row lies below the view";
    {
        const auto [with, without] = WithAndWithout(*row);
        EXPECT_EQ(BarnDiffering(with, without, rowBox, viewBox, false), 0)
            << "nothing of the third row is drawn below the view";
        // Screen points count up from the bottom.
        const engine::Vector2 below{(static_cast<float>(rowBox.left) + static_cast<float>(rowBox.right)) * 0.5f,
                                    static_cast<float>(kHeight - viewBox.bottom) - 30.0f};
        const engine::GameObject* hit = engine::EventSystem::RaycastTop(below);
        EXPECT_TRUE(hit == nullptr || hit->GetComponentInParent<StorageElementUIBehaviour>() != row)
            << "below the view the third row takes no taps";
    }

    // A drag upwards between the rows' icons, two rows' height.
    const float rowHeight = static_cast<float>(rowBox.bottom - rowBox.top);
    const engine::Vector2 from{static_cast<float>(viewBox.left) + 8.0f,
                               static_cast<float>(kHeight - viewBox.bottom) + 20.0f};
    DragUp(from, 2.0f * rowHeight);
    ASSERT_TRUE(StepUntil([&] { return list->isIdle(); }));
    harness->Step(2);
    row = Row(third);
    ASSERT_NE(row, nullptr);
    const BarnBox scrolled = BarnBoxOf(row->gameObject());
    EXPECT_GE(scrolled.top, viewBox.top);
    EXPECT_LE(scrolled.bottom, viewBox.bottom) << "the third row is inside the view";
    const auto [with, without] = WithAndWithout(*row);
    view->Keep(with, "barn-rows.png");
    EXPECT_GT(BarnDiffering(with, without, scrolled, viewBox, true), 1000) << "the third row is drawn in the view";
}

TEST_F(BarnRows, AFingerOnAnItemNamesItUntilAMomentAfterItLifts) {
    HintUIBehaviour* hint = UIManager::Singleton()->hintUI.Get();
    ASSERT_NE(hint, nullptr);
    // The farm's reward windows finish their start by hiding their item
    // widgets, which closes any tooltip: that is over before the finger.
    ASSERT_TRUE(StepUntil([] {
        const UIManager* ui = UIManager::Singleton();
        for (const ReceivedUIBehaviour* received : {ui->rewardUI.Get(), ui->exchangeUI.Get()}) {
            if (received != nullptr && received->isNeedHideAfterInit) {
                return false;
            }
        }
        return true;
    }));
    StorageElementUIBehaviour* row = Row(0);
    ASSERT_NE(row, nullptr);
    ItemCountElementUIBehaviour* widget = row->itemCountUI.Get();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->item().has_value());
    const std::string name_id = widget->item()->name_id;
    std::string title = LocalizationManager::GetTextByNameId(name_id);
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    ASSERT_FALSE(title.empty());

    // A tap and a hold alike, however short the tap: the name while the
    // finger is on the item, the game's hint delay (half a second) or not,
    // and for a moment after.
    struct Case {
        const char* what;
        int heldFrames;
    };
    const Case cases[] = {{"a tap", 1}, {"a hold", 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vector2 at = testsupport::CentreOf(*widget->itemImage);
        engine::Input::FeedTouchDown(0, at);
        harness->Step(c.heldFrames);
        ASSERT_TRUE(hint->gameObject().activeSelf()) << "the tooltip names the item";
        ASSERT_FALSE(hint->textUIs.empty());
        EXPECT_EQ(hint->textUIs[0] ? hint->textUIs[0]->text() : std::string("<none>"), title);
        engine::Input::FeedTouchUp(0, at);
        harness->Step(2);
        EXPECT_TRUE(hint->gameObject().activeSelf()) << "the name stays a moment after the lift, to be read";
        harness->StepSeconds(2.0);
        EXPECT_FALSE(hint->gameObject().activeSelf()) << "and then goes";
        EXPECT_EQ(UIManager::Singleton()->currentShowingBaseUIName().value_or(""), "default_storage")
            << "the window stays";
    }
    // A name left to linger goes with the window.
    const engine::Vector2 at = testsupport::CentreOf(*widget->itemImage);
    engine::Input::FeedTouchDown(0, at);
    harness->Step();
    engine::Input::FeedTouchUp(0, at);
    harness->Step();
    ASSERT_TRUE(hint->gameObject().activeSelf());
    StorageUIBehaviour::Current()->baseUI->Hide();
    harness->StepSeconds(1.0);
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "the closed window takes its item's name along";
}

}  // namespace
