// The advert mark of the player's market stand, drawn off-screen over the
// farm opened against the stand-in: an advertised slot carries the
// newspaper's picture, the slot editor of that slot too, and neither mark is
// a flat square of one colour.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandEditUIBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::OffscreenView;
using testsupport::Rgb;

// The share of a control's pixels taken by its commonest colour.
double CommonestShare(const std::vector<std::uint8_t>& frame, engine::GameObject& part) {
    // World y grows upwards while the frame's rows are counted from the top, so the edges are
    // flipped. With a height of 600, a box at y 100 that is 50 high covers rows 450 to 499.
    const engine::Rect box = engine::RectMask2D::WorldRectOf(*engine::RectTransform::Of(part));
    std::map<std::tuple<int, int, int>, int> counts;
    int total = 0;
    const int top = OffscreenView::kHeight - static_cast<int>(box.y + box.height);
    const int bottom = OffscreenView::kHeight - static_cast<int>(box.y);
    // Both loops are clamped to the frame, so a box partly off the screen is judged by its visible
    // pixels.
    for (int y = std::max(top, 0); y < std::min(bottom, OffscreenView::kHeight); ++y) {
        for (int x = std::max(static_cast<int>(box.x), 0);
             x < std::min(static_cast<int>(box.x + box.width), OffscreenView::kWidth); ++x) {
            const Rgb c = OffscreenView::At(frame, x, y);
            // Dividing by 8 puts near shades together: 200 and 207 both give 25, while 208 gives
            // 26. Slight shading therefore does not make a flat square look like a picture.
            ++counts[{c.r / 8, c.g / 8, c.b / 8}];
            ++total;
        }
    }
    int most = 0;
    for (const auto& [colour, n] : counts) {
        most = std::max(most, n);
    }
    // With no visible pixels the answer is 1.0, which avoids a division by zero and fails the
    // caller's limit of 0.7. With 60 of 100 pixels in one group it is 0.6, which passes.
    return total > 0 ? static_cast<double>(most) / total : 1.0;
}

// Places an advertised order, opens the stand and then the slot's editor, and examines the mark in
// a separate capture of each window. Waits on the server go through StepUntilWaiting, waits on
// windows through the plain StepUntil.
class MarketStandAdvertMark : public testsupport::OffscreenFarmFixture {
protected:
    MarketStandAdvertMark() : OffscreenFarmFixture("market-stand-advert-mark") {}

    void SetUp() override {
        // Twelve corn are held before the farm opens, enough for the order of four.
        server.SetPlayerItem("100001", "material_corn", 12);
        OffscreenFarmFixture::SetUp();
    }
    // Socket and request traffic runs on other threads, so a frame that is still waiting sleeps a
    // millisecond for them. The condition is tested first, so a met condition costs no sleep.
    bool StepUntilWaiting(const std::function<bool()>& done) {
        return StepUntil([&] {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
    }
    static bool Shown(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    // Null when the map has no stand; the test asserts it before its first use.
    static MarketStandBehaviour* Stand() { return MapObjectsManager::Singleton()->marketStandBehaviour.Get(); }
    void ExpectAPicture(const std::vector<std::uint8_t>& frame, engine::GameObject& mark, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(mark.activeInHierarchy());
        auto* image = mark.GetComponent<engine::Image>();
        // Stops the helper before the image is dereferenced. As with other ASSERTs in a helper,
        // the calling test carries on.
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(image->sprite())) << "the mark has its picture";
        // The sprite check looks at what the image was given, this one at what was painted; a real
        // sprite drawn as a plain square passes the first and fails here.
        EXPECT_LT(CommonestShare(frame, mark), 0.7) << "the mark is more than one flat colour";
    }
};

TEST_F(MarketStandAdvertMark, TheAdvertisedSlotAndItsEditorShowTheNewspaper) {
    UIManager* ui = UIManager::Singleton();
    ASSERT_NE(Stand(), nullptr);
    // The farm's socket is open before the order is placed.
    ASSERT_TRUE(StepUntilWaiting([&] { return server.SocketClientCount() >= 1; }));
    ASSERT_TRUE(Stand()->PlaceOrder(0, MainManager::Item("material_corn", 4), 16, true));
    // The order has reached the server before the stand's window is opened. Slot 0 is the one
    // shown by rows().at(0) below.
    ASSERT_TRUE(StepUntilWaiting([&] { return server.RequestsTo("Market/add_product").size() >= 1; }));
    harness->Step(10);

    testsupport::TapOutmapObject(*Stand()->baseMapObjectBehaviour);
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandLeftUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> stand = view->Capture();
    view->Keep(stand, "market-stand-advert-mark.png");
    MarketStandLeftElementUIBehaviour& slot = *MarketStandLeftUIBehaviour::Current()->rows().at(0);
    ExpectAPicture(stand, *slot.promoMark, "the stand's slot");

    // The slot's own button leads to its editor. The stand was captured before this, because the
    // press changes what is on the screen.
    ASSERT_TRUE(slot.m_MainButton->Press());
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandEditUI); }));
    harness->Step(5);
    const std::vector<std::uint8_t> editor = view->Capture();
    view->Keep(editor, "market-stand-advert-mark-editor.png");
    ExpectAPicture(editor, *MarketStandEditUIBehaviour::Current()->promoMark, "the slot editor");

    // Checked last, so a newspaper picture missed by either window is reported.
    for (const std::string& missing : MissingContent::Pictures()) {
        EXPECT_EQ(missing.find("news"), std::string::npos) << missing;
    }
}

}  // namespace
