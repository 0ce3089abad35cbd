// The animal book as the drawn client shows it on the island against the
// stand-in's default world: the zebra's cards all gathered, its take button
// up, the giraffe's bar part-way, each page with its card, its picture and
// its pinecone (docs/sanctuary-book.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {
// Named apart: the folder's tests compile in batches.
namespace book_shot {

using testsupport::OffscreenView;

constexpr const char* kPlayer = "100001";

class SanctuaryBookScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    SanctuaryBookScreenshot() : OffscreenFarmFixture("sanctuary-book-screenshot") {}
};

bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

bool Real(const engine::Image* image) {
    // A picture counts only when its object is active up the whole hierarchy and its sprite is a
    // real one, so an image that is merely present does not end the wait early.
    return image != nullptr && image->gameObject().activeInHierarchy() && MainManagerSprites::IsRealSprite(image->sprite());
}

TEST_F(SanctuaryBookScreenshot, ATakeableZebraBesideAGiraffeOnItsWay) {
    ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    server.SetPlayerLevel(kPlayer, 10);
    server.SetPlayerItem(kPlayer, "coins", 5000);
    ProfileManager::SetLevel(10);
    server.SetPlayerSanctuaryCards(kPlayer, "zebra", 4);
    server.SetPlayerSanctuaryCards(kPlayer, "giraffe", 2);
    engine::GameObject* object = engine::GameObject::Create("Sanctuary");
    SanctuaryManager* sanctuary = object->AddComponent<SanctuaryManager>();
    // Set by hand, because the book does not open while the island's objects are not placed.
    object->AddComponent<SanctuaryMapObjectManager>()->isMapObjectsPlaced = true;
    WWWManager::Singleton().Unlock_WildSanctuary(false);
    // The request count is needed beside Idle, which would also be true before the unlock had been
    // sent.
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
    sanctuary->GetSanctuaryData();
    ASSERT_TRUE(StepUntilAnswered([&] { return SanctuaryManager::isDataInited && Idle(); }));

    SanctuaryCollectionUIBehaviour::Show();
    SanctuaryCollectionUIBehaviour* book = SanctuaryCollectionUIBehaviour::Current();
    ASSERT_NE(book, nullptr);
    // Waits for the first spread to be filled as well as for the window to stop, because the pages
    // are read right below.
    ASSERT_TRUE(StepUntil([&] { return book->lastPageGroup == 0 && testsupport::AtRest(book->baseUI.Get()); }));
    const SanctuaryCollectionElementUIBehaviour& left = *book->currentCollectionElementUI1.Get();
    const SanctuaryCollectionElementUIBehaviour& right = *book->currentCollectionElementUI2.Get();
    ASSERT_TRUE(StepUntil([&] {
        return Real(book->background.Get()) && Real(left.animalImage.Get()) && Real(left.animalCardImage.Get()) &&
               Real(right.animalImage.Get()) && Real(right.animalCardImage.Get());
    })) << "the book, its cards and its animals come from the island's bundle";
    // Lets the drawing settle for some frames before the capture.
    harness->Step(20);
    EXPECT_EQ(left.collectionData()->cardSname, "zebra");
    EXPECT_TRUE(left.collectButton->gameObject().activeInHierarchy());
    EXPECT_EQ(right.collectionData()->cardSname, "giraffe");

    const std::vector<std::uint8_t> frame = view->Capture();
    view->Keep(frame, "sanctuary-book.png");
    // The take button's green on the zebra's page, the giraffe's bar green.
    EXPECT_GT(OffscreenView::CountInControl(frame, *left.collectButton.Get(), {92, 168, 61}, 40), 2000)
        << "the zebra's take button";
    // No picture at all may be missing, whereas missing texts are tolerated unless they are the
    // take button's or an animal's, which belong to the book.
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    for (const std::string& key : MissingContent::Texts()) {
        EXPECT_FALSE(key == "WINDOW_TAKE_BUTTON" || key.starts_with("wildanimal_")) << key << ": a text of the book";
    }
}

}  // namespace book_shot
}  // namespace
