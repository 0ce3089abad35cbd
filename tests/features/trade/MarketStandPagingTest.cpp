// Paging from the own stand window through the neighbours' stands, against
// the stand-in: the buttons and where they lead, the friend's stand window
// standing in for the own one, purchases, live sales and closing on a paged
// stand; and the goods chooser's list scrolled past its first rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/features/trade/MarketStandFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OutmapTap.h"

namespace {

using testsupport::kBuyer;
using testsupport::kFriend;
using testsupport::kStandOwner;

UIManager& Ui() { return *UIManager::Singleton(); }
MarketStandLeftUIBehaviour& OwnWindow() { return *MarketStandLeftUIBehaviour::Current(); }
MarketStandPlayerUIBehaviour& Friends() { return *MarketStandPlayerUIBehaviour::Current(); }
// The reference is tested before it is used, so a window that is not set counts as not at rest.
// The tests wait for this state before tapping anything in a window.
bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
    return window && window->isActive() && !window->isInTransition();
}

// The control (or a part of it) is what a finger on its centre touches first.
bool Reachable(const engine::Component& control) {
    // The ray goes through the control's centre only, so a control covered just at an edge still
    // counts as reachable.
    const engine::Vector2 at = testsupport::CentreOf(control);
    // The topmost object is often a label or picture inside the control, so the walk goes up
    // through its parents. When something from another branch lies on top, the walk ends at the
    // root without meeting the control and the answer is false.
    for (const engine::GameObject* hit = engine::EventSystem::RaycastTop(at); hit != nullptr; hit = hit->parent()) {
        if (hit == &control.gameObject()) {
            return true;
        }
    }
    return false;
}

// A tap at the control's centre through the real hit test; false when
// something else would take it.
bool Tap(const engine::Component& control) {
    // The click is sent only once the hit test has passed, so a false result for a covered control
    // means that nothing else was clicked in its place.
    return Reachable(control) && engine::EventSystem::Click(testsupport::CentreOf(control)) != nullptr;
}

// Drives paging the way a player does: OpenTheStand first, then a tap on PagingButton and a wait
// with PagedInto for each page, or PageTo for a whole run of pages. The own window holds the list
// and the current index even while the friend's window is the one shown, so the helpers ask it for
// both.
class MarketStandPagingBase : public testsupport::MarketStandFixture {
protected:
    explicit MarketStandPagingBase(const char* folder) : MarketStandFixture(folder) {}

    // A failed ASSERT here only leaves this helper, not the test that called it. Callers therefore
    // check HasFatalFailure() right after the call, and the same goes for PageTo.
    void OpenTheStand() {
        BaseMapObjectBehaviour& base = *MarketStandFixture::Stand()->baseMapObjectBehaviour;
        testsupport::TapOutmapObject(base);
        ASSERT_TRUE(StepUntil([] { return AtRest(Ui().marketStandLeftUI); }));
        harness->Step(2);
    }

    // The stand the paging shows has loaded, in whichever window shows it.
    bool PagedInto(int index) {
        // Stepping goes on until all conditions hold in the same frame. The index alone is not
        // enough, because it already names the new stand while that stand's goods are still being
        // loaded.
        return StepUntil([index] {
            if (OwnWindow().currentNeigborIndex() != index || !OwnWindow().isNeighborMarketDataLoaded()) return false;
            // Index 0 is the player's own stand and is shown in the left window; every other index
            // is shown in the friend's window.
            const bool own = index == 0;
            const auto& window = own ? Ui().marketStandLeftUI : Ui().marketStandPlayerUI;
            const auto& other = own ? Ui().marketStandPlayerUI : Ui().marketStandLeftUI;
            // The window being left must be inactive and both loading animations off, so that the
            // next tap meets only the window just paged to.
            return AtRest(window) && !other->isActive() && !OwnWindow().loadingAnimation->activeSelf() &&
                   !Friends().loadingAnimation->activeSelf();
        });
    }
    // The paging button of the window that shows now.
    static engine::Button& PagingButton(bool next) {
        // Both windows have a pair of paging buttons, and which pair counts depends on the window
        // active at the moment of the call. Ask again after each page, since the reference belongs
        // to the window that was showing then.
        if (Ui().marketStandLeftUI->isActive()) {
            return next ? *OwnWindow().nextNeighborButton : *OwnWindow().prevNeighborButton;
        }
        return next ? *Friends().nextNeighborButton : *Friends().prevNeighborButton;
    }
    // Gives the position in the neighbour list, which is also the paging index, or -1 for a uid
    // that is not in it.
    int IndexOf(const std::string& uid) const {
        const auto& list = OwnWindow().neighborList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->uid() == uid) return static_cast<int>(i);
        }
        return -1;
    }
    // Pages on with the next buttons until the owner's stand shows.
    void PageTo(const std::string& uid) {
        const int target = IndexOf(uid);
        // Rejects -1 for a missing uid, which the loop below could never reach, and also 0, the
        // own stand.
        ASSERT_GT(target, 0) << uid << " is among the neighbours";
        while (OwnWindow().currentNeigborIndex() != target) {
            // The index is read before the tap because the tap itself changes it.
            const int from = OwnWindow().currentNeigborIndex();
            ASSERT_TRUE(Tap(PagingButton(true)));
            // No wrap is allowed for: the target has to lie ahead of the current stand. From the
            // own stand to index 2 this waits for 1 and then for 2.
            ASSERT_TRUE(PagedInto(from + 1));
        }
        harness->Step(2);
    }
    // Picks the list requests by the owner they name. The virtual neighbour's stand is asked for
    // under the own uid, so its requests turn up under kStandOwner and not under "Vov".
    std::vector<testserver::RecordedRequest> ListsOf(const std::string& owner) const {
        std::vector<testserver::RecordedRequest> found;
        for (const auto& request : MarketRequests("Market/get_list")) {
            if (request.Param("owner") == owner) found.push_back(request);
        }
        return found;
    }
};

// --- the neighbour list as the stand-in gives it --------------------------------------

struct ListCase {
    const char* name;
    // The players' records the stand-in answers as neighbours; the virtual
    // neighbour always comes first.
    const char* topGamers;
    // The uids expected in the window's list, in order and with the own stand first. Their number
    // is also the number of stands a full round of paging passes.
    std::vector<std::string> entries;
};

// The two lengths matter: with two entries one paging button is enough, with four both are shown.
// The settings value is itself JSON packed in a string, so its inner quotes stay escaped even
// within the raw literal.
const ListCase kListCases[] = {
    {"one neighbour", "[]", {kStandOwner, "Vov"}},
    {"three neighbours",
     R"([{"uid":"100003","level":6,"settings":"{\"farm_name\":\"Clover Fields\",\"ava_default_index\":1}"},)"
     R"({"uid":"100005","level":15,"settings":"{\"farm_name\":\"Stone Ridge\",\"ava_default_index\":4}"}])",
     {kStandOwner, "Vov", "100003", "100005"}},
};

class MarketStandPagingList : public MarketStandPagingBase, public ::testing::WithParamInterface<ListCase> {
protected:
    MarketStandPagingList() : MarketStandPagingBase("market_stand_paging_list") {}
    void SetUp() override {
        // The answer is put in place before the base set-up, so a list asked for during that
        // set-up already holds this case's players.
        server.SetAnswer("Top/show", std::string(R"({"status":true,"TopGamers":)") + GetParam().topGamers + "}");
        MarketStandFixture::SetUp();
    }
};

TEST_P(MarketStandPagingList, TheButtonsFollowTheListNextWrapsToTheOwnStandAndPrevFromItGoesToTheLast) {
    const ListCase& c = GetParam();
    // The neighbours arrive with an answer of the server, so the stand is opened only once they
    // are there; the list compared below depends on them.
    ASSERT_TRUE(StepUntil([] { return !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }));
    ASSERT_TRUE(QuestsManager::canVisitVirtualNeighbor) << "the default world's player may visit neighbours";
    // Cleared before the window opens, so the checks at the end of the test concern what was
    // missed from here on.
    MissingContent::ResetStaticParams();
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> uids;
    for (const auto& record : OwnWindow().neighborList()) uids.push_back(record->uid());
    // A fatal check, because the indices and names used below are only meaningful if the list
    // matches the case entry by entry.
    ASSERT_EQ(uids, c.entries);
    const int count = static_cast<int>(c.entries.size());
    // With two entries, next and prev would lead to the same stand, so the own window hides prev.
    // Here 2 entries give false and 4 give true.
    const bool prevShown = count > 2;
    EXPECT_EQ(OwnWindow().prevNeighborButton->gameObject().activeSelf(), prevShown);
    EXPECT_TRUE(OwnWindow().nextNeighborButton->gameObject().activeSelf());
    EXPECT_EQ(OwnWindow().nextNeighborNameText->text(), OwnWindow().neighborList()[1]->username());
    if (prevShown) {
        EXPECT_EQ(OwnWindow().prevNeighborNameText->text(), OwnWindow().neighborList().back()->username());
    }

    // Next through every stand and on past the last, back to the own one.
    const std::size_t ownLists = ListsOf(kStandOwner).size();
    // The remainder turns the last step into the wrap to the own stand: four entries give the
    // indices 1, 2, 3, 0 and two entries give 1, 0.
    for (int step = 1; step <= count; ++step) {
        SCOPED_TRACE(step);
        const int index = step % count;
        // With the player and one neighbour the neighbour's stand offers
        // only the way back.
        engine::Button& next = PagingButton(true);
        ASSERT_TRUE(Tap(next.gameObject().activeSelf() ? next : PagingButton(false)));
        ASSERT_TRUE(PagedInto(index));
        // Back on the own stand the friend's window is closed, so the checks below, which read
        // that window, no longer apply.
        if (index == 0) break;
        const std::string& uid = c.entries[static_cast<std::size_t>(index)];
        EXPECT_TRUE(Friends().fromPageButton());
        EXPECT_EQ(Friends().marketStandOwnerUid(), uid);
        EXPECT_EQ(Friends().headerText->text(), "Market stand of " + OwnWindow().neighborList()[index]->username());
        EXPECT_TRUE(Friends().prevNeighborButton->gameObject().activeSelf());
        EXPECT_EQ(Friends().nextNeighborButton->gameObject().activeSelf(), prevShown)
            << "the next button with more than two entries only";
        // On the first neighbour, index 1, this is entry 0, so the button names the player's own
        // stand.
        EXPECT_EQ(Friends().prevNeighborNameText->text(), OwnWindow().neighborList()[index - 1]->username());
        EXPECT_TRUE(Friends().CanVisit()) << "from home a paged neighbour's farm can be visited";
        if (uid == "Vov") {
            // The requests under the own uid include those made for the own stand, so only growth
            // over the number noted before paging shows that this stand was asked for.
            EXPECT_GT(ListsOf(kStandOwner).size(), ownLists) << "the virtual neighbour's stand under the own uid";
            EXPECT_FALSE(Friends().orders().empty()) << "read from the own list's member";
        } else {
            EXPECT_FALSE(ListsOf(uid).empty());
        }
    }
    EXPECT_EQ(OwnWindow().currentNeigborIndex(), 0);
    EXPECT_TRUE(OwnWindow().rows().at(0)->m_MainButton->interactable()) << "the own stand takes taps again";

    // Prev from the own stand goes to the last entry.
    ASSERT_TRUE(Tap(PagingButton(false).gameObject().activeSelf() ? PagingButton(false) : PagingButton(true)));
    // The last index is 1 for the short list and 3 for the long one. In the short list prev is
    // hidden on the own stand, and next leads to the same entry.
    ASSERT_TRUE(PagedInto(count - 1));
    EXPECT_EQ(Friends().marketStandOwnerUid(), c.entries.back());
    // A few more frames let the last stand be drawn before the missing pictures and texts are
    // read. Each one is added as a failure of its own, so one run names them all.
    harness->Step(5);
    for (const std::string& name : MissingContent::Pictures()) ADD_FAILURE() << "no picture for " << name;
    for (const std::string& key : MissingContent::Texts()) ADD_FAILURE() << "no text for " << key;
}

INSTANTIATE_TEST_SUITE_P(Neighbours, MarketStandPagingList, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in the name
                             // of a parameterised test, so "one neighbour" becomes
                             // "one_neighbour".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == ' ') ch = '_';
                             }
                             return name;
                         });

// --- a paged stand ---------------------------------------------------------------------

class MarketStandPaging : public MarketStandPagingBase {
protected:
    MarketStandPaging() : MarketStandPagingBase("market_stand_paging") {}
    // Rows count from 0 and are those of the friend's window. An index past the last row throws
    // instead of reading beyond it.
    static MarketStandPlayerElementUIBehaviour& Row(int index) {
        return *Friends().rows().at(static_cast<std::size_t>(index));
    }
};

// Holding back the list answer keeps the stand in its loading state for as long as the test needs.
// Both paging buttons are tapped in that state, and then once more after the answer has been let
// go.
TEST_F(MarketStandPaging, ATapWhileAStandLoadsIsIgnored) {
    ASSERT_TRUE(StepUntil([] { return !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }));
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    // Counted before the tap, so that the held request is the one request allowed on top of it.
    const std::size_t lists = MarketRequests("Market/get_list").size();
    testserver::Behaviour held;
    held.hold = true;
    // Only one request is held. The stand paged to at the end of the test asks again and is
    // answered as usual.
    held.times = 1;
    server.Script("Market/get_list", held);
    ASSERT_TRUE(Tap(*OwnWindow().nextNeighborButton));
    // PagedInto would not do here, because it waits for the goods and they are being held back.
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().marketStandPlayerUI); }));
    EXPECT_TRUE(Friends().loadingAnimation->activeSelf());
    EXPECT_FALSE(Ui().marketStandLeftUI->isActive()) << "the friend's window stands in the own one's place";
    // The client sends its request only as frames go by, so waiting for the held request has to
    // happen between steps.
    ASSERT_TRUE(StepUntil([&] { return server.WaitForHeld("Market/get_list", 1, 1); }));
    for (bool next : {true, false}) {
        // The taps must really land on the buttons for the check to mean anything; it is the
        // paging behind them that has to do nothing.
        ASSERT_TRUE(Tap(PagingButton(next)));
        harness->Step(3);
    }
    EXPECT_EQ(OwnWindow().currentNeigborIndex(), 1);
    EXPECT_EQ(MarketRequests("Market/get_list").size(), lists + 1) << "no second stand asked for";
    server.Release("Market/get_list");
    ASSERT_TRUE(PagedInto(1));
    ASSERT_TRUE(Tap(PagingButton(true)));
    ASSERT_TRUE(PagedInto(2)) << "once loaded, paging goes on";
}

// Goes through one paged stand from watching its owner to letting go of it. The order matters: the
// live sale can only arrive while the owner is watched, and closing is checked for ending that
// watch.
TEST_F(MarketStandPaging, BuyingOnAPagedStandGoesToItsOwnerItsLiveSalesShowAndClosingLetsBothWindowsGo) {
    ASSERT_TRUE(StepUntil([] { return !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }));
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    PageTo(kFriend);
    ASSERT_FALSE(HasFatalFailure());
    // The emptiness test guards back(), which must not be called on an empty list. Waiting for the
    // watch here also ensures the sale made further down is told to this client.
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty() && WatchTexts().back() == "market_spy=100003"; }));
    EXPECT_TRUE(Friends().visitNeighborButton->interactable()) << "from home a paged neighbour can be visited";

    // The player's purchase: the paged owner's slot.
    const int wheat = ProfileManager::ItemCount("material_wheat");
    ASSERT_TRUE(Row(0).placedItemCountElementUIBehaviour->gameObject().activeSelf());
    ASSERT_TRUE(Tap(*Row(0).placedItemCountElementUIBehaviour->itemButton));
    // The request has to be on record before its parameters can be read.
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/purchase").size() == 1; }));
    const auto bought = MarketRequests("Market/purchase");
    EXPECT_EQ(bought[0].Param("owner_uid"), std::string(kFriend));
    // Slots count from 1 in requests and from 0 in the rows, so Row(0) buys slot 1, and slot 2
    // bought further down turns Row(1) sold.
    EXPECT_EQ(bought[0].Param("slot_id"), "1");
    // The parameter must be absent altogether; an empty value would fail as well.
    EXPECT_FALSE(bought[0].Param("newspaper_ads").has_value());
    ASSERT_TRUE(StepUntil([&] { return ProfileManager::ItemCount("material_wheat") == wheat + 5; }));

    // Another player's purchase arrives live.
    ASSERT_FALSE(Row(1).soldShown());
    ASSERT_TRUE(Accepted(As(kBuyer, "url_path=Market/purchase&owner_uid=100003&slot_id=2")));
    // Nothing is tapped or reloaded here: the row has to change from the live text alone.
    ASSERT_TRUE(StepUntil([] { return Row(1).soldShown(); }));
    EXPECT_EQ(Friends().orders().at(1).buyer->uid(), kBuyer);

    // Closing the paged stand closes the own stand window behind it.
    ASSERT_TRUE(Tap(*Friends().backButton));
    // One tap has to close both windows. Had only the friend's window gone, the own stand would
    // still be open behind it.
    ASSERT_TRUE(StepUntil([] { return !Ui().marketStandPlayerUI->isActive() && !Ui().marketStandLeftUI->isActive(); }));
    ASSERT_TRUE(StepUntil([&] { return WatchTexts().back() == "market_unspy=100003"; }));
    EXPECT_TRUE(MarketStandBehaviour::lastWindowUIDSocket().empty());
    EXPECT_FALSE(Friends().fromPageButton());
    EXPECT_FALSE(Friends().CanVisit()) << "the paged owner is no trip's target once the window is gone";

    // The stand opens again on its own slots.
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    // The index is back at 0 although the window was closed while a neighbour's stand was showing.
    EXPECT_EQ(OwnWindow().currentNeigborIndex(), 0);
    EXPECT_TRUE(OwnWindow().isNeighborMarketDataLoaded());
}

TEST_F(MarketStandPaging, BackOnTheOwnStandThePagedOwnerIsNoLongerWatched) {
    ASSERT_TRUE(StepUntil([] { return !SocialUIBehaviour::m_NeighboursUserDatas().empty(); }));
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    PageTo(kFriend);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return !WatchTexts().empty() && WatchTexts().back() == "market_spy=100003"; }));
    // Goes back one stand at a time with prev, the index falling by one each time, until the own
    // window takes over at 0.
    while (OwnWindow().currentNeigborIndex() != 0) {
        const int from = OwnWindow().currentNeigborIndex();
        ASSERT_TRUE(Tap(PagingButton(false)));
        ASSERT_TRUE(PagedInto(from - 1));
    }
    // The watch text travels over the socket and may come after the window has already changed, so
    // it is waited for and not read at once.
    ASSERT_TRUE(StepUntil([&] { return WatchTexts().back() == "market_unspy=100003"; }));
    // The friend's window keeps none of the goods it showed.
    EXPECT_TRUE(Friends().orders().empty());
    Ui().marketStandLeftUI->Hide();
    ASSERT_TRUE(StepUntil([] { return !Ui().marketStandLeftUI->isActive(); }));
}

// --- the goods chooser's list -------------------------------------------------------------

class MarketStandGoodsList : public MarketStandPagingBase {
protected:
    MarketStandGoodsList() : MarketStandPagingBase("market_stand_goods_list") {}
    // More kinds in the barn than the chooser shows at once; the egg, held
    // least, comes last.
    void SetUp() override {
        const char* goods[] = {"material_apple", "material_cherry", "material_pinecone", "material_pumpkin",
                               "material_rice",  "material_wool",   "material_pickaxe"};
        // These seven kinds, the three below and the egg make 11. The test asks for more than 12
        // names, so at least two must come from what the world's player holds already.
        for (const char* name : goods) server.SetPlayerItem(kStandOwner, name, 30);
        // The world's single tools and recipes held twice, so the egg alone is last.
        for (const char* name : {"recipe_axe", "material_axe", "material_dynamite"}) {
            server.SetPlayerItem(kStandOwner, name, 2);
        }
        server.SetPlayerItem(kStandOwner, "material_egg", 1);
        MarketStandFixture::SetUp();
    }
};

// Takes the egg from the far end of the list to the first slot using touches only: choose a free
// slot, open the barn's goods, drag, pick the row and sell.
TEST_F(MarketStandGoodsList, ALateRowIsReachedByScrollingAndItsGoodsArePlaced) {
    OpenTheStand();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Tap(*OwnWindow().rows().at(0)->m_MainButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().marketStandRightUI); }));
    MarketStandRightUIBehaviour& chooser = *MarketStandRightUIBehaviour::Current();
    ASSERT_TRUE(Tap(*chooser.barnButton));
    harness->Step(2);
    const std::vector<std::string>& names = chooser.mainScrollRectNameIds();
    // Without more goods than rows the egg would be in view from the start and the scrolling would
    // prove nothing.
    ASSERT_GT(names.size(), 12u) << "more goods than the view's rows";
    ASSERT_EQ(names.back(), "material_egg");
    ScrollRectUIBehaviour& list = *chooser.mainScrollRect;
    // The list counts all its goods here, not just the rows that are in view.
    EXPECT_EQ(list.realElementsCount(), static_cast<int>(names.size()));
    // Looks through the shown rows afresh on every call, since scrolling changes which goods are
    // shown. A null result means that no visible row holds the egg.
    const auto shownEgg = [&]() -> MarketStandRightElementUIBehaviour* {
        for (MarketStandRightElementUIBehaviour* row : chooser.shownRows()) {
            if (row->name_id == "material_egg" && row->gameObject().activeInHierarchy()) return row;
        }
        return nullptr;
    };
    EXPECT_EQ(shownEgg(), nullptr) << "the last goods wait below the view";

    // A finger drags the list up until the egg's row is in view.
    const engine::Vector2 centre = testsupport::CentreOf(list);
    // Stops once the egg's button can be touched, not as soon as its row exists, because a row may
    // be shown with its centre still outside the view. Six drags at most keep a list that does not
    // move from looping for ever.
    for (int drag = 0; drag < 6 && (shownEgg() == nullptr || !Reachable(*shownEgg()->button)); ++drag) {
        engine::EventSystem::Drag(centre, {centre.x, centre.y + 220.f}, 8);
        // The list may go on moving after the finger is lifted, so the row's place is only read
        // once it has come to rest.
        ASSERT_TRUE(StepUntil([&] { return list.isIdle(); }));
        harness->Step(2);
    }
    MarketStandRightElementUIBehaviour* egg = shownEgg();
    // Catches the case where all six drags were used up without the egg coming into view.
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(Tap(*egg->button)) << "the scrolled row takes the tap";
    EXPECT_EQ(chooser.itemInputRangeUI->nameId(), "material_egg");
    // The player holds a single egg, so the range cannot offer more than one.
    EXPECT_EQ(chooser.itemInputRangeUI->max(), 1);
    ASSERT_TRUE(Tap(*chooser.sellButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().marketStandLeftUI); }));
    ASSERT_NE(Slot(0), nullptr);
    // The goods are on the slot as soon as the chooser has closed; the request to the server is
    // only waited for afterwards.
    ASSERT_TRUE(Slot(0)->item.has_value());
    EXPECT_EQ(Slot(0)->item->name_id, "material_egg");
    ASSERT_TRUE(StepUntil([&] { return MarketRequests("Market/add_product").size() == 1; }));
    EXPECT_EQ(MarketRequests("Market/add_product")[0].Param("product_sname"), "material_egg");
}

}  // namespace
