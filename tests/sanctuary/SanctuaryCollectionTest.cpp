// The sanctuary's animal book on the farm the client opens, against the
// stand-in: the spread it opens on, its page buttons, a page's counts, bar,
// take button, mark and pinecones, the page turn's fade, and taking an
// animal, accepted and refused.
#include "src/sanctuary/SanctuaryCollectionUIBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryCollectionElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/ui/FillUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/sanctuary/CurveSamples.h"
#include "tests/support/OpenFarmFixture.h"

namespace {
// Named apart: the folder's tests compile in batches.
namespace book_tests {

constexpr const char* kPlayer = "100001";
constexpr const char* kGet = "WildSanctuary/get";
constexpr const char* kTake = "WildSanctuary/unlock_animal";
constexpr const char* kFirstOrder = "WildSanctuary/get_animal";

using Page = SanctuaryCollectionElementUIBehaviour;

bool Active(const engine::Component* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }
bool Active(const engine::GameObject* part) { return part != nullptr && part->activeInHierarchy(); }

// A missing text gives a string of its own, so it cannot be mistaken for an empty one.
std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text() : std::string("<none>"); }

int ShownCones(const Page& page) {
    int shown = 0;
    for (const auto& cone : page.coneItemUIs) {
        // Looks at each widget's own switch and skips empty slots. The page can hold more widgets
        // than it shows.
        shown += cone && cone->gameObject().activeSelf() ? 1 : 0;
    }
    return shown;
}

// Eight animals a1..a8 needing 1..8 cards, so the book lists them in that
// order; `cards` the profile's cards and `unlocked` its taken animals.
std::string EightAnimals(const std::string& cards, const std::string& unlocked = "{}") {
    // Both arguments are pasted in as JSON objects, so "{}" means none. Place and spread follow
    // from the cost: a6 is at index 5, and 5 / 2 puts it on spread 2.
    return R"({"status": true, "settings": {"animals_cost": {"a1": 1, "a2": 2, "a3": 3, "a4": 4, "a5": 5,
              "a6": 6, "a7": 7, "a8": 8}},
              "profile": {"wildsanctuary": {"cards": )" +
           cards + R"(, "unlocked": )" + unlocked + "}}}";
}

class SanctuaryBook : public testsupport::OpenFarmFixture {
protected:
    SanctuaryBook() : OpenFarmFixture("sanctuary-book") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerLevel(kPlayer, 10);
        server.SetPlayerItem(kPlayer, "coins", 5000);
        ProfileManager::SetLevel(10);
        // The farm scene's own sanctuary and island.
        sanctuary = SanctuaryManager::Singleton();
        // Both must belong to the opened farm, since the unlock, the book's opening rule and the
        // animals on the island are checked on them.
        island = SanctuaryMapObjectManager::Singleton();
        ASSERT_NE(sanctuary, nullptr);
        ASSERT_NE(island, nullptr);
        WWWManager::Singleton().Unlock_WildSanctuary(false);
        // Idle alone would hold before the unlock is sent, so the request is counted too.
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo("WildSanctuary/unlock") > 0 && Idle(); }));
        // The island's objects stand: the book may open.
        island->isMapObjectsPlaced = true;
        server.ClearRequests();
    }

    static bool Idle() { return WWWRequestManager::Singleton().listActiveRequests.empty(); }

    // The sanctuary's data, from the world or as `answer` gives it.
    void Load(const std::string& answer = {}) {
        if (!answer.empty()) {
            server.SetAnswer(kGet, answer);
        }
        // Load can run more than once in a test, so it waits for one request more than before and
        // not merely for one.
        const std::size_t before = server.CountOfRequestsTo(kGet);
        sanctuary->GetSanctuaryData();
        ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > before && Idle(); }));
    }

    // Opens the book from the HUD's rule and waits until its spread is filled.
    SanctuaryCollectionUIBehaviour* Open() {
        SanctuaryCollectionUIBehaviour::Show();
        SanctuaryCollectionUIBehaviour* book = SanctuaryCollectionUIBehaviour::Current();
        EXPECT_NE(book, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded above and the caller gets null to check.
        if (book == nullptr) {
            return nullptr;
        }
        // The window counts as open only when its own transition is over, a spread has been filled
        // and no page is fading. Reading a page earlier could give old content or a half-way
        // alpha.
        const bool open = StepUntil([&] {
            return book->baseUI && book->baseUI->isActive() && !book->baseUI->isInTransition() &&
                   book->lastPageGroup >= 0 && !Fading(*book);
        });
        EXPECT_TRUE(open) << "the book opens and fills its spread";
        return open ? book : nullptr;
    }

    void Close(SanctuaryCollectionUIBehaviour& book) {
        book.baseUI->Hide();
        ASSERT_TRUE(StepUntil([&] { return !book.baseUI->isActive(); }));
    }

    static bool Fading(const SanctuaryCollectionUIBehaviour& book) {
        // Both pairs are looked at, because during a turn the old spread fades out while the new
        // one fades in.
        for (const auto* page : {&book.currentCollectionElementUI1, &book.currentCollectionElementUI2,
                                 &book.animatedCollectionElementUI1, &book.animatedCollectionElementUI2}) {
            if (*page && (*page)->isTransitionRunning()) {
                return true;
            }
        }
        return false;
    }

    SanctuaryManager* sanctuary = nullptr;
    SanctuaryMapObjectManager* island = nullptr;
};

// --- the spread the book opens on -------------------------------------------------------------

struct OpenRow {
    const char* name;
    const char* cards;
    const char* unlocked;
    // Counted in presses of the next button, so 3 means three turns from the first spread.
    int viewedBefore;  // the spread turned to at a first opening, or -1
    int spread;
    // Lets the test library print a row by its name instead of its raw bytes.
    friend void PrintTo(const OpenRow& row, std::ostream* os) { *os << row.name; }
};

class Opening : public SanctuaryBook, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(Opening, TurnsToTheFirstAnimalThatCanBeTaken) {
    const OpenRow& row = GetParam();
    Load(EightAnimals(row.cards, row.unlocked));
    // Must stop the test, because the list is indexed below with places worked out from the
    // spread.
    ASSERT_EQ(SanctuaryManager::collectionList.size(), 8u);
    SanctuaryCollectionUIBehaviour* book = Open();
    ASSERT_NE(book, nullptr);
    // The book is turned, closed and opened again, to see whether the second opening keeps the
    // spread or moves to another.
    if (row.viewedBefore >= 0) {
        for (int g = 0; g < row.viewedBefore; ++g) {
            // Pressed without waiting for the fade, so a turn must be possible while the one
            // before is still running.
            ASSERT_TRUE(book->nextPageButton->Press());
        }
        Close(*book);
        book = Open();
        ASSERT_NE(book, nullptr);
    }
    EXPECT_EQ(book->currentPageGroup, row.spread);
    const int g = row.spread;
    // Spread g shows the animals at 2g and 2g + 1. For spread 2 these are a5 and a6, with page
    // numbers 5 and 6, because the numbers count from 1.
    EXPECT_EQ(book->currentCollectionElementUI1->collectionData(), SanctuaryManager::collectionList[2 * g]);
    EXPECT_EQ(book->currentCollectionElementUI2->collectionData(), SanctuaryManager::collectionList[2 * g + 1]);
    EXPECT_EQ(TextOf(book->currentCollectionElementUI1->pageText.Get()), std::to_string(2 * g + 1));
    EXPECT_EQ(TextOf(book->currentCollectionElementUI2->pageText.Get()), std::to_string(2 * g + 2));
    EXPECT_EQ(Active(book->prevPageButton.Get()), g > 0);
    EXPECT_EQ(Active(book->nextPageButton.Get()), g < 3) << "eight animals: four spreads";
    EXPECT_FALSE(Active(book->animatedCollectionElementUI1.Get()));
    EXPECT_FALSE(Active(book->animatedCollectionElementUI2.Get()));
}

// In the second row a3 has its 3 cards at index 2 and wins with spread 1 over a8 on spread 3,
// while a4 with 1 card of 4 does not count. In the third a6 is taken already, so a8 decides.
INSTANTIATE_TEST_SUITE_P(
    Animals, Opening,
    ::testing::Values(OpenRow{"IndexFiveOpensSpreadTwo", R"({"a6": 6})", "{}", -1, 2},
                      OpenRow{"TheFirstThatCanBeTakenWins", R"({"a8": 8, "a3": 3, "a4": 1})", "{}", -1, 1},
                      OpenRow{"ATakenAnimalDoesNotCount", R"({"a6": 6, "a8": 8})", R"({"a6": 1})", -1, 3},
                      OpenRow{"NoneOpensTheFirstSpread", R"({"a2": 1})", "{}", -1, 0},
                      OpenRow{"NoneKeepsTheSpreadViewedLast", R"({"a2": 1})", "{}", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a page -------------------------------------------------------------------------------------------

TEST_F(SanctuaryBook, APageShowsCountsTheTakeButtonOrTheMarkAndItsPinecones) {
    Load(R"({"status": true, "settings": {"animals_cost": {"fox": 10, "zebra": 11, "giraffe": 12}},
             "animals_settings": {"bonus_cone": {"fox": 2, "zebra": 0, "giraffe": 1}},
             "profile": {"wildsanctuary": {"cards": {"fox": 3, "zebra": 11, "giraffe": 12},
                                           "unlocked": {"giraffe": 1}}}})");
    SanctuaryCollectionUIBehaviour* book = Open();
    ASSERT_NE(book, nullptr);
    // The costs 10, 11 and 12 fix the list as fox, zebra, giraffe, so the zebra is the right page
    // of the first spread.
    ASSERT_EQ(book->currentPageGroup, 0) << "the zebra can be taken";

    const Page& fox = *book->currentCollectionElementUI1.Get();
    ASSERT_EQ(fox.collectionData()->cardSname, "fox");
    ASSERT_NE(fox.progressBar.Get(), nullptr);
    EXPECT_TRUE(Active(fox.progressBar.Get()));
    EXPECT_FLOAT_EQ(fox.progressBar->value(), 3.0f);
    EXPECT_FLOAT_EQ(fox.progressBar->maxValue, 10.0f);
    // The bar holds cards over cost, 3 of 10; being short, the fox has neither button nor mark.
    EXPECT_EQ(TextOf(fox.progressText.Get()), "3/10");
    EXPECT_FALSE(Active(fox.collectButton.Get()));
    EXPECT_FALSE(Active(fox.markImage.Get()));
    EXPECT_EQ(ShownCones(fox), 2);
    EXPECT_GE(fox.coneItemUIs.size(), 2u);

    const Page& zebra = *book->currentCollectionElementUI2.Get();
    // With 11 of 11 cards the take button stands in place of the bar.
    EXPECT_FALSE(Active(zebra.progressBar.Get()));
    ASSERT_TRUE(Active(zebra.collectButton.Get()));
    EXPECT_EQ(TextOf(zebra.collectButton->gameObject().GetComponentInChildren<engine::Text>()), "Take");
    const auto* target = zebra.collectButton->gameObject().GetComponent<TargetUIBehaviour>();
    ASSERT_NE(target, nullptr);
    // The same state that marks a possible action on other buttons, here that the animal can be
    // taken.
    EXPECT_EQ(target->state(), TargetUIBehaviour::State::Selected);
    EXPECT_FALSE(Active(zebra.markImage.Get()));
    EXPECT_EQ(ShownCones(zebra), 0);

    // The odd last spread: the giraffe alone, taken; the right page stays empty.
    ASSERT_TRUE(book->nextPageButton->Press());
    ASSERT_TRUE(StepUntil([&] { return !Fading(*book); }));
    const Page& giraffe = *book->currentCollectionElementUI1.Get();
    EXPECT_EQ(giraffe.collectionData()->cardSname, "giraffe");
    // The giraffe has its 12 cards as well, but being taken comes first: it gets the mark and no
    // button.
    EXPECT_TRUE(Active(giraffe.markImage.Get()));
    EXPECT_FALSE(Active(giraffe.progressBar.Get()));
    EXPECT_FALSE(Active(giraffe.collectButton.Get()));
    EXPECT_EQ(ShownCones(giraffe), 1);
    // Three animals fill one spread and a half: spread 1 has index 2 and nothing at index 3.
    EXPECT_EQ(book->currentCollectionElementUI2->collectionData(), nullptr);
    EXPECT_FALSE(Active(book->currentCollectionElementUI2.Get())) << "no animal for the right page";
    EXPECT_FALSE(Active(book->nextPageButton.Get()));
    EXPECT_EQ(TextOf(giraffe.titleText.Get()), "Giraffe");
}

// --- turning the page ---------------------------------------------------------------------------------

TEST_F(SanctuaryBook, TurningThePageFadesTheOldSpreadOutAndTheNewInOverItsDuration) {
    Load(EightAnimals("{}"));
    SanctuaryCollectionUIBehaviour* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_FLOAT_EQ(book->pageAnimationDuration, 0.3f);
    // The first filling sets the pages at once; only a turn fades.
    EXPECT_FLOAT_EQ(book->currentCollectionElementUI1->alpha(), 1.0f) << "the opening does not fade";
    // Kept before the press, because the press swaps the pairs and the book's own names then mean
    // other pages.
    const engine::Ref<Page> oldLeft = book->currentCollectionElementUI1;
    const engine::Ref<Page> oldRight = book->currentCollectionElementUI2;

    ASSERT_TRUE(book->nextPageButton->Press());
    EXPECT_EQ(book->animatedCollectionElementUI1.Get(), oldLeft.Get()) << "the pairs swap";
    EXPECT_EQ(book->animatedCollectionElementUI2.Get(), oldRight.Get());
    const Page& newLeft = *book->currentCollectionElementUI1.Get();
    // The new spread has its data as soon as the button is pressed, before it can be seen.
    EXPECT_EQ(newLeft.collectionData(), SanctuaryManager::collectionList[2]);
    int frames = 0;
    bool halfway = false;
    std::vector<float> in;
    std::vector<float> out;
    // The frame limit ends the loop if a fade never finishes; the duration check below then fails.
    while (Fading(*book) && frames < 1000) {
        harness->Step();
        ++frames;
        // Both alphas have to be part-way in the same frame with the old page still active. One
        // spread fading after the other would not pass.
        halfway = halfway || (newLeft.alpha() > 0.0f && newLeft.alpha() < 1.0f && oldLeft->alpha() > 0.0f &&
                              oldLeft->alpha() < 1.0f && Active(oldLeft.Get()));
        sanctuarytest::KeepBetween(in, newLeft.alpha(), 0.0f, 1.0f);
        sanctuarytest::KeepBetween(out, oldLeft->alpha(), 0.0f, 1.0f);
    }
    EXPECT_TRUE(halfway) << "both spreads are seen part-way";
    const double dt = engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0);
    // Two frames of tolerance cover the start and the end of the fade. At 60 frames a second, 0.3
    // seconds would be 18 frames, so 16 to 20 would do.
    EXPECT_NEAR(frames * dt, 0.3, 2.0 * dt) << frames << " frames";
    // The share of the fade that one frame covers, which is the distance between two samples on
    // the curve.
    const float step = static_cast<float>(dt) / book->pageAnimationDuration;
    EXPECT_TRUE(sanctuarytest::FollowsCurve(in, book->pageAnimationAlphaEasyingOn, step)) << "the new page";
    EXPECT_TRUE(sanctuarytest::FollowsCurve(out, book->pageAnimationAlphaEasyingOff, step)) << "the old page";
    EXPECT_FLOAT_EQ(newLeft.alpha(), 1.0f);
    // Faded out is not enough: the old pages must also be switched off.
    EXPECT_FALSE(Active(oldLeft.Get()));
    EXPECT_FALSE(Active(oldRight.Get()));

    // The same spread again, or an animal the book does not have: no fade, no turn.
    book->ScrollToAnimal("a4");
    // a4 is at index 3, which is on spread 1, the one already shown.
    EXPECT_FALSE(Fading(*book));
    EXPECT_EQ(book->currentPageGroup, 1);
    book->ScrollToAnimal("unicorn");
    EXPECT_EQ(book->currentPageGroup, 1);
    EXPECT_FALSE(Fading(*book));
    // a7 is at index 6 and so on spread 3; the book goes there in one turn, past spread 2.
    book->ScrollToAnimal("a7");
    EXPECT_EQ(book->currentPageGroup, 3);
    EXPECT_TRUE(Fading(*book));
}

// --- taking an animal ------------------------------------------------------------------------------------

TEST_F(SanctuaryBook, TakingAnAnimalClosesTheBookAndTheServerKeepsIt) {
    server.SetPlayerSanctuaryCards(kPlayer, "zebra", 4);
    Load();
    // Read again after the second Load, so the test relies on a load updating this entry and not
    // replacing it.
    SanctuaryManager::Collection& zebra = SanctuaryManager::collectionDict.at("zebra");
    ASSERT_TRUE(zebra.canCollect());
    // The zebra is the one animal ready, so the count must fall to 0 as soon as it is taken.
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 1);
    SanctuaryCollectionUIBehaviour* book = Open();
    ASSERT_NE(book, nullptr);
    Page& page = *book->currentCollectionElementUI1.Get();
    ASSERT_EQ(page.collectionData(), &zebra);
    // Clears the load made above, or the check that an accepted take reloads nothing would fail.
    server.ClearRequests();

    ASSERT_TRUE(page.collectButton->Press());
    EXPECT_TRUE(zebra.isCollected) << "marked before any answer";
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 0);
    ASSERT_TRUE(StepUntilAnswered([&] {
        // A take leads to two requests, one for the animal and one for its first order, and both
        // must be through.
        return server.CountOfRequestsTo(kTake) > 0 && server.CountOfRequestsTo(kFirstOrder) > 0 && Idle();
    }));
    EXPECT_TRUE(StepUntil([&] { return !book->baseUI->isActive(); })) << "the take closes the book";
    EXPECT_EQ(server.RequestsTo(kTake).front().Param("sname"), "zebra");
    EXPECT_EQ(server.RequestsTo(kFirstOrder).front().Param("slot_id"), "zebra");
    EXPECT_EQ(server.CountOfRequestsTo(kGet), 0u) << "an accepted take reloads nothing";

    Load();
    EXPECT_TRUE(zebra.isCollected) << "the server lists it taken";
    book = Open();
    ASSERT_NE(book, nullptr);
    const Page& shown = *book->currentCollectionElementUI1.Get();
    EXPECT_TRUE(Active(shown.markImage.Get()));
    EXPECT_FALSE(Active(shown.collectButton.Get()));
}

TEST_F(SanctuaryBook, ARefusedTakeLiftsTheAnimalAndReloads) {
    server.SetPlayerSanctuaryCards(kPlayer, "zebra", 4);
    Load();
    SanctuaryManager::Collection& zebra = SanctuaryManager::collectionDict.at("zebra");
    SanctuaryCollectionUIBehaviour* book = Open();
    ASSERT_NE(book, nullptr);
    // Only the first take is refused; the load that follows is answered as usual.
    server.Script(kTake, testserver::Behaviour{.refused = true, .times = 1});
    // Makes the wait for a load below mean the one the refusal causes, not the one above.
    server.ClearRequests();

    ASSERT_TRUE(book->currentCollectionElementUI1->collectButton->Press());
    // Set before the answer here as well, so the refusal has something to undo.
    EXPECT_TRUE(zebra.isCollected);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.CountOfRequestsTo(kGet) > 0 && Idle(); }))
        << "the refusal reloads the sanctuary";
    EXPECT_FALSE(zebra.isCollected);
    EXPECT_TRUE(zebra.canCollect()) << "its cards are still there";
    // Back at 1, so the zebra is offered again.
    EXPECT_EQ(sanctuary->lastReadyToCollectAnimalsCount, 1);
    // Past the landing's few seconds: a landed animal is lifted again.
    harness->Step(900);
    // Looked for under the bare and the prefixed name, so the check does not depend on which of
    // them the island uses as its key.
    EXPECT_EQ(island->animalsDict.count("zebra"), 0u) << "the animal left the island";
    EXPECT_EQ(island->animalsDict.count("wildanimal_zebra"), 0u);
}

TEST_F(SanctuaryBook, TheBookStaysShutWhileTheIslandsObjectsAreNotPlaced) {
    Load();
    // The fixture had set this to true, so the flag is the only thing that differs from the tests
    // where the book opens.
    island->isMapObjectsPlaced = false;
    SanctuaryCollectionUIBehaviour::Show();
    // Some frames pass first, so that a delayed opening would be caught too.
    harness->Step(10);
    EXPECT_FALSE(UIManager::Singleton()->sanctuaryCollectionUI->isActive());
}

}  // namespace book_tests
}  // namespace
