// The leagues at the end of a race, on the farm the client opens against
// the stand-in: the league-change check and its window in front of the
// co-op event window, the league status tab laid out by the configuration,
// and the ranking reward with its collect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"
#include "src/coop/event/CoopEventLeagueStatusPanelUIBehaviour.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopLeague.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "tests/coop/event/CoopEventBoardFixture.h"
#include "tests/coop/event/CoopEventTestHelpers.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/HudFlights.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using board_test::Tap;
using coop_event_test::kHour;
using Tab = CoopEventUIBehaviour::SelectedTab;
using Data = CoopEventBehaviour::Data;
using League = CoopHouseBehaviour::CoopLeague;
using Status = CoopEventLeagueStatusPanelUIBehaviour;
using testsupport::AtRest;


// Both lookups ask for the current window anew on each call, so a lambda given to StepUntil can
// poll them. The result can be null before a window has been built, which is why most waits
// compare it with nullptr before going through it.
CoopChangeLeagueUIBehaviour* ChangeWindow() { return CoopChangeLeagueUIBehaviour::Current(); }
CoopEventUIBehaviour* EventWindow() { return CoopEventUIBehaviour::Current(); }

// Hands out a reference, so a test can both plant the mark before a check and read what the check
// left there. It goes through myUserInfo, whose presence SetUp asserts.
std::string& Mark() { return MainManager::myUserInfo->coop_league_change_last_eid; }

class CoopEventLeague : public testsupport::OpenFarmFixture {
protected:
    CoopEventLeague() : OpenFarmFixture("coop-event-league") {}

    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A fatal assertion inside the opening helper returns from that helper alone, so the
        // failure has to be asked for here. Without this the join would run on a farm that never
        // opened.
        if (HasFatalFailure()) {
            return;
        }
        coop = coop_test::Join(7, {"100003"}, "owner");
        ASSERT_TRUE(Quiet());
        ASSERT_NE(MainManager::myUserInfo, nullptr);
    }

    // Steps the farm until no request waits for its answer. It returns false when the step limit
    // runs out first, so callers assert the result.
    bool Quiet() {
        return StepUntil([] { return WWWRequestManager::Singleton().CountOfActiveWaitResponse() == 0; });
    }

    void LeagueOfMyCoop(int index) { coop->league = League::GetByIndex(index); }

    // A finished race of league `raced` with the group event id `eid`.
    static std::shared_ptr<Data> Raced(int raced, const std::string& eid) {
        auto record = std::make_shared<Data>();
        record->id = "41";
        record->isInited = true;
        // The times put now inside the phase after the race: it ended two hours ago and is hidden
        // in twenty hours. A test that needs a running race overwrites start and end.
        record->startTime = TimeManager::currentTime() - 8 * 24 * kHour;
        record->endTime = TimeManager::currentTime() - 2 * kHour;
        record->hideEventTime = TimeManager::currentTime() + 20 * kHour;
        // The group counts as known, and its event id and league are the two values the
        // league-change check is tested against.
        record->m_IsGroupInited = true;
        record->eidGroup = eid;
        record->leagueIndexGroup = raced;
        return record;
    }

    // Does nothing to a null or inactive window beyond two steps. Otherwise it waits up to 300
    // steps for the hiding to finish, so the next wait for a window at rest cannot be met by the
    // one just closed.
    void HideAtOnce(BaseUIBehaviour* base) {
        if (base != nullptr && base->isActive()) {
            base->Hide();
            StepUntil([base] { return !base->isActive(); }, 300);
        }
        harness->Step(2);
    }

    CoopHouseBehaviour::CoopDataPtr coop;
};

// The window opens once per race group, only when the league changed.
TEST_F(CoopEventLeague, TheGreetingOpensOncePerRaceWhenTheLeagueChanged) {
    struct Case {
        const char* name;
        int now;          // the co-op's league now
        int raced;        // the league it raced in
        const char* eid;  // the group event id
        const char* mark;  // stored before the check
        bool opens;
        const char* markAfter;
    };
    // The check opens the window when the raced league is not 0, differs from the present one, and
    // the mark differs from the race's group id. An empty id is marked as "0", because an empty
    // mark means never told. A lower index is a higher league: from 2 to 1 is a rise. In the
    // "fell" row, league 2 became 3 and the mark g40 is not g41, so the window opens and the mark
    // becomes g41.
    const Case cases[] = {
        {"same league", 2, 2, "g41", "", false, ""},
        {"rose", 1, 2, "g41", "", true, "g41"},
        {"fell", 3, 2, "g41", "g40", true, "g41"},
        {"told of this race already", 1, 2, "g41", "g41", false, "g41"},
        {"no group id, never told", 1, 2, "", "", true, "0"},
        {"no group id, told", 1, 2, "", "0", false, "0"},
        {"league 0 raced", 1, 0, "g41", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeagueOfMyCoop(c.now);
        Mark() = c.mark;
        // The check decides and stores in one call: the mark is compared straight afterwards,
        // before any step is run or the window is touched. When it refuses, the mark must stay as
        // it was.
        const bool opened = League::CheckStartChangeLeagueGreetings(Raced(c.raced, c.eid), coop);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(Mark(), c.markAfter);
        if (opened) {
            ASSERT_TRUE(StepUntil([] { return ChangeWindow() != nullptr && AtRest(ChangeWindow()->baseUI.Get()); }, 300));
            // Up or down, the new league's title and emblem.
            EXPECT_NE(ChangeWindow()->descriptionText->text().find(League::GetByIndex(c.now)->title), std::string::npos);
            EXPECT_EQ(ChangeWindow()->leagueImage->sprite(),
                      MainManagerSprites::LoadSpriteIcon("coop_league_" + std::to_string(c.now)));
            // The window is closed before the next row, otherwise that row's wait would succeed on
            // the window left from this one.
            HideAtOnce(ChangeWindow()->baseUI.Get());
        }
    }
    EXPECT_FALSE(League::CheckStartChangeLeagueGreetings(std::shared_ptr<Data>(), coop)) << "no record";
    EXPECT_FALSE(League::CheckStartChangeLeagueGreetings(Raced(2, "g41"), nullptr)) << "no co-op";
    // Initialised on a short screen the window's body is scaled down.
    ASSERT_NE(ChangeWindow(), nullptr);
    engine::Canvas& canvas = *UIManager::Singleton()->canvas;
    // The two heights sit on either side of the limit: at 980 the body is scaled to 0.9, at 981 it
    // keeps 1.0. The width follows at 16:9, so the shape of the screen stays the same.
    for (const float height : {980.0f, 981.0f}) {
        SCOPED_TRACE(height);
        ASSERT_TRUE(canvas.SetReferenceResolution({height * 16.0f / 9.0f, height}, 1.0f));
        harness->Step();
        // The window already exists, so it is initialised again by hand to have the scale chosen
        // for the new canvas height.
        ChangeWindow()->Initialize(*ChangeWindow()->baseUI);
        ASSERT_TRUE(ChangeWindow()->windowPanel);
        EXPECT_FLOAT_EQ(ChangeWindow()->windowPanel->localScale().x, height > 980.0f ? 1.0f : 0.9f);
        EXPECT_FLOAT_EQ(ChangeWindow()->windowPanel->localScale().y, height > 980.0f ? 1.0f : 0.9f);
    }
}

// Asked to open on a tab after a race that moved the co-op, the event window
// waits behind the league change; the player's OK stores the mark with the
// server and opens the event window on that tab; the next time it opens at once.
TEST_F(CoopEventLeague, TheEventWindowOpensBehindTheLeagueChangeOnce) {
    LeagueOfMyCoop(1);
    Mark() = "";
    // The finished race goes in as the previous one, with the running race 42 as the current one.
    // The co-op is in league 1 and raced in league 2, so the previous race is what calls for the
    // greeting.
    CoopEventBehaviour::prevData = Raced(2, "g41");
    // The running race has the co-op's present league, 1, so it gives no league change of its own
    // to report.
    auto current = Raced(1, "g42");
    current->id = "42";
    // The helper builds a race that is over; moving the end a day ahead and the start to an hour
    // ago turns this record into a running one.
    current->endTime = TimeManager::currentTime() + 24 * kHour;
    current->startTime = TimeManager::currentTime() - kHour;
    CoopEventBehaviour::data = current;
    CoopEventBehaviour::nextData = nullptr;
    // Settings may have been saved while the farm opened, so the test counts from here and expects
    // exactly one more.
    const std::size_t saves = server.RequestsTo("flag:save_settings").size();
    CoopEventUIBehaviour::Show(Tab::LeagueStatus);
    ASSERT_TRUE(StepUntil([] { return ChangeWindow() != nullptr && AtRest(ChangeWindow()->baseUI.Get()); }, 300));
    // Asking for the event window brought up the league change instead; the event window has to
    // stay inactive until OK is tapped.
    EXPECT_FALSE(EventWindow()->baseUI->isActive());
    ASSERT_TRUE(Quiet());
    // The save has already reached the server at this point, before the OK button is tapped. The
    // tap below merely lets the event window through.
    const auto sent = server.RequestsTo("flag:save_settings");
    ASSERT_EQ(sent.size(), saves + 1);
    // The settings travel as JSON text inside one request parameter, so that text is parsed before
    // the mark is looked up. The expected g41 is the previous race's group id, not the running
    // race's g42.
    EXPECT_EQ(engine::JSONNode::Parse(sent.back().Param("settings").value_or(""))["coop_league_change_last_eid"].Value(),
              "g41");
    ASSERT_TRUE(Tap(*ChangeWindow()->okButton));
    ASSERT_TRUE(StepUntil([] { return AtRest(EventWindow()->baseUI.Get()); }, 600));
    EXPECT_FALSE(ChangeWindow()->baseUI->isActive());
    EXPECT_EQ(EventWindow()->selectedTab(), Tab::LeagueStatus);
    HideAtOnce(EventWindow()->baseUI.Get());
    // The races and the league are unchanged, but the mark now equals g41, so this second request
    // goes straight to the event window.
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil([] { return AtRest(EventWindow()->baseUI.Get()); }, 600));
    EXPECT_FALSE(ChangeWindow()->baseUI->isActive()) << "told once";
}

// The layout record reads every key with its default.
TEST(CoopEventLeagueSettings, TheLayoutReadsItsKeysWithDefaults) {
    // Needs no farm, since the settings are built from parsed JSON alone. The ships and images
    // columns count list entries, not the usable ones among them.
    struct Case {
        const char* json;
        Status::ShipAndLogoShowType type;
        std::size_t ships;
        std::size_t images;
        const char* signSuffix;
    };
    // A missing or unknown show type falls back to ship and logo. Malformed positions still count,
    // so the four-entry list yields 4 although one entry is a string. An object in place of the
    // position list yields 0, while the image list accepts an object and counts its two members.
    const Case cases[] = {
        {R"({})", Status::ShipAndLogoShowType::ShipAndLogo, 0, 0, ""},
        {R"({"ship_and_logo_show_type":"logo"})", Status::ShipAndLogoShowType::Logo, 0, 0, ""},
        {R"({"ship_and_logo_show_type":"ship"})", Status::ShipAndLogoShowType::Ship, 0, 0, ""},
        {R"({"ship_and_logo_show_type":"logo_and_image"})", Status::ShipAndLogoShowType::ImageAndLogo, 0, 0, ""},
        {R"({"ship_and_logo_show_type":"boats"})", Status::ShipAndLogoShowType::ShipAndLogo, 0, 0, ""},
        {R"({"ship_pos_list":[[1,2],[3],"x",[5,6,7]],"logo_sign_suffix":"_sign"})",
         Status::ShipAndLogoShowType::ShipAndLogo, 4, 0, "_sign"},
        {R"({"ship_pos_list":{"a":[1,2]},"current_league_image_list":{"a":{},"b":{}}})",
         Status::ShipAndLogoShowType::ShipAndLogo, 0, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Status::Settings settings(engine::JSONNode::Parse(c.json));
        EXPECT_EQ(settings.shipAndLogoShowType, c.type);
        EXPECT_EQ(settings.shipPositionList.size(), c.ships);
        EXPECT_EQ(settings.currentLeagueImageList.size(), c.images);
        EXPECT_EQ(settings.logoSignSuffix, c.signSuffix);
    }
    // Bad entries keep their place in the list, so the entries after them still belong to the
    // right league. The short entry [3] loses even the number it has: its x reads 0, not 3.
    const Status::Settings bad(engine::JSONNode::Parse(R"({"ship_pos_list":[[1,2],[3],"x"]})"));
    EXPECT_EQ(bad.shipPositionList[0].x, 1.0f);
    EXPECT_EQ(bad.shipPositionList[1].x, 0.0f) << "a short entry reads as (0, 0)";
    EXPECT_EQ(bad.shipPositionList[2].y, 0.0f);
}

// The tab places the boat and the logo at the co-op's league, shows the boat
// its logo sails under and the league's title; a league beyond the lists
// leaves them where they stood.
TEST_F(CoopEventLeague, TheStatusTabPlacesTheCoopAtItsLeague) {
    // League n reads entry n - 1 of each list, so league 2 takes position (30, 40). With two
    // entries per list, league 3 lies beyond them. The layout is loaded before the window is
    // shown.
    Status::InitParams(engine::JSONNode::Parse(R"({"outmap_coop_event":{"league_panel_params":{
        "ship_pos_list":[[10,20],[30,40]],"logo_pos_list":[[11,21],[31,41]],"logo_size_list":[[50,50],[60,60]]}}})"));
    ASSERT_NE(Status::settings(), nullptr);
    CoopEventUIBehaviour::Show(Tab::LeagueStatus);
    ASSERT_TRUE(StepUntil([] { return EventWindow() != nullptr && AtRest(EventWindow()->baseUI.Get()); }, 600));
    Status& tab = *EventWindow()->leagueStatusPanel;
    struct Case {
        int league;
        const char* logo;
        engine::Vector2 boat;
        int shownBoat;
    };
    // The order of the rows matters: league 3 has no position of its own, so it is expected at
    // (10, 20), where the row for league 1 has just put the boat.
    const Case cases[] = {
        {2, "clan_1", {30, 40}, 4},
        {1, "clan_2", {10, 20}, 8},
        {3, "clan_99", {10, 20}, 1},  // beyond the lists: where league 1 left it; unknown logo: boat 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.league);
        LeagueOfMyCoop(c.league);
        coop->logo = CoopHouseBehaviour::CoopIcon(c.logo);
        // Set reads the co-op's league and logo afresh, so changing the record and calling it
        // again is enough to redraw the tab.
        tab.Set();
        EXPECT_EQ(tab.boatObject->anchoredPosition().x, c.boat.x);
        EXPECT_EQ(tab.boatObject->anchoredPosition().y, c.boat.y);
        EXPECT_EQ(tab.leagueText->text(), League::GetByIndex(c.league)->title);
        // Boats are numbered from 1 but stored from 0, hence k - 1. Checking all eight proves that
        // the previous row's boat was switched off as well as the new one switched on.
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(tab.boats[static_cast<std::size_t>(k - 1)]->gameObject().activeSelf(), k == c.shownBoat) << k;
        }
    }

    // The show types: what each keeps of the boat, the logo and the league's picture.
    struct Shown {
        const char* type;
        bool boat, logo, image;
    };
    // The order matters here too: "ship" does not touch the boat's visibility, and it comes after
    // "logo", which hid the boat, so the boat is expected to be hidden.
    const Shown shows[] = {
        {"ship_and_logo", true, true, false},
        {"logo_and_image", false, true, true},
        {"logo", false, true, false},
        {"ship", false, false, false},  // the boat keeps what the last type left
    };
    // The loop above ended in league 3, beyond the lists; league 2 has an entry in each list given
    // below, so the position checks have a value to find.
    LeagueOfMyCoop(2);
    coop->logo = CoopHouseBehaviour::CoopIcon("clan_1");
    for (const Shown& c : shows) {
        SCOPED_TRACE(c.type);
        // Each pass replaces the whole layout, not just the show type, so the position and image
        // lists are given again every time.
        Status::InitParams(engine::JSONNode::Parse(std::string(R"({"outmap_coop_event":{"league_panel_params":{
            "ship_pos_list":[[10,20],[30,40]],"logo_pos_list":[[11,21],[31,41]],
            "current_league_image_list":[{},{}],"ship_and_logo_show_type":")") + c.type + R"("}}})"));
        tab.Set();
        EXPECT_EQ(tab.boatObject->gameObject().activeSelf(), c.boat);
        EXPECT_EQ(tab.coopIconObject->gameObject().activeSelf(), c.logo);
        EXPECT_EQ(tab.currentLeagueImage->enabled(), c.image);
        if (c.logo) {
            EXPECT_EQ(tab.coopIconObject->anchoredPosition().x, 31.f);
            EXPECT_EQ(tab.coopIconObject->anchoredPosition().y, 41.f);
        }
        if (c.boat) {
            EXPECT_EQ(tab.boatObject->anchoredPosition().x, 30.f);
        }
    }
    // The layout is static and would outlive this test's farm, so it is dropped here and a later
    // test in the same process starts without one.
    Status::ResetStaticParams();
    EXPECT_EQ(Status::settings(), nullptr);
}

// Places 1 to 3 show their cup and outline colour; a later place shows its
// number and keeps what the last showing left.
TEST_F(CoopEventLeague, ThePlaceShowsItsCupAndOutline) {
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil([] { return EventWindow() != nullptr && AtRest(EventWindow()->baseUI.Get()); }, 600));
    CoopEventLadderRewardPanelUIBehaviour& panel = *EventWindow()->eventRankingRewardPanel;
    auto record = Raced(2, "g41");
    // One ranking entry is shared by the dictionary and the list, so a place changed through this
    // pointer shows in both. The dictionary key 7 is the player's co-op.
    auto entry = std::make_shared<CoopEventBehaviour::EventCoopRanking>(7, engine::JSONNode(), engine::JSONNode(), true);
    record->raceCoopRankingDict[7] = entry;
    record->eventRankingList.push_back(entry);
    // The record is put in after the window has come to rest, so the panel shows it through the
    // explicit Set calls below.
    CoopEventBehaviour::data = record;
    const engine::Outline* outline = panel.positionText->gameObject().GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    struct Case {
        int place;
        int cup;
        engine::Color outline;
    };
    // Place 5 keeps the cup and the outline place 3 left.
    const Case cases[] = {
        {1, 1, {1.0f, 0.78431374f, 0.0f, 1.0f}},
        {2, 2, {0.5f, 0.5f, 0.5f, 1.0f}},
        {3, 3, {0.9843137f, 0.35686275f, 0.0f, 1.0f}},
        {5, 3, {0.9843137f, 0.35686275f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The place is all that changes between rows. Place 5 must run after place 3, because its
        // expected cup and colour are what that row left on the panel.
        entry->regattaPosition = c.place;
        panel.Set();
        EXPECT_EQ(panel.positionText->text(), std::to_string(c.place));
        EXPECT_EQ(panel.positionImage->sprite(),
                  MainManagerSprites::LoadSpriteIcon("ui_coop_event_cup_" + std::to_string(c.cup)));
        const engine::Color shown = outline->effectColor();
        EXPECT_FLOAT_EQ(shown.r, c.outline.r);
        EXPECT_FLOAT_EQ(shown.g, c.outline.g);
        EXPECT_FLOAT_EQ(shown.b, c.outline.b);
        EXPECT_FLOAT_EQ(shown.a, c.outline.a);
    }
}

// Each slot's icon flies to its counter: the HUD's currencies with their
// counts, goods with none. The reward is credited once.
TEST_F(CoopEventLeague, TheCollectFliesCurrenciesWithTheirCountsAndGoodsWithNone) {
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil([] { return EventWindow() != nullptr && AtRest(EventWindow()->baseUI.Get()); }, 600));
    CoopEventLadderRewardPanelUIBehaviour& panel = *EventWindow()->eventRankingRewardPanel;
    auto record = Raced(2, "g41");
    // The user's event data holds the collected flag, which the end of this test expects to be set
    // by the collect.
    record->currentUserEventData = std::make_shared<CoopEventBehaviour::CurrentUserEventData>(0);
    panel.currentEvent = record;
    panel.rewardList =
        std::vector<MainManager::Item>{{"coins", 40}, {"ruby", 2}, {"pet_token", 3}, {"xp", 5}, {"material_plank", 6}};
    ASSERT_GE(panel.m_Elements.size(), 5u);
    // Fills the slots in the order of the rewards and clears those past the end. The icons are
    // expected to fly in this same order.
    for (std::size_t k = 0; k < panel.m_Elements.size(); ++k) {
        panel.m_Elements[k]->SetItem(k < panel.rewardList->size() ? std::optional((*panel.rewardList)[k]) : std::nullopt);
    }
    const int coins = ProfileManager::ItemCount("coins");
    const int planks = ProfileManager::ItemCount("material_plank");
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI;
    // Icons may be flying already, so the new ones are looked for from this index on. No step is
    // run between the collect and the look, which keeps the icons from moving on or landing.
    const std::size_t before = testsupport::FlyingIcons(hud).size();
    // The reply handler is called directly with an empty answer, so no request is sent and the
    // reward comes from the panel's own list.
    panel.OnCollectReward(engine::JSONNode());
    const auto flying = testsupport::FlyingIcons(hud);
    ASSERT_EQ(flying.size(), before + 5);
    struct Flight {
        const char* name;
        int count;
    };
    // Goods fly without a count.
    const Flight expected[] = {{"coins", 40}, {"ruby", 2}, {"pet_token", 3}, {"xp", 5}, {"material_plank", 0}};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(flying[before + k]->m_Data.name_id, expected[k].name);
        EXPECT_EQ(flying[before + k]->m_Data.resourceCount, expected[k].count);
    }
    // The flight and the credit are separate: the planks fly with a count of 0, yet all 6 are
    // added to the holdings.
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + 6);
    EXPECT_TRUE(record->isEventRewardCollected());
    // The panel is given the same record again, now flagged as collected, so the second reply
    // meets a reward already paid: the coins must stay at 40 above the start, not 80.
    panel.currentEvent = record;
    panel.OnCollectReward(engine::JSONNode());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 40) << "credited once";
}

class CoopEventRankingReward : public CoopEventLeague {
protected:
    // The stand-in's race 41 ended hours ago: its reward phase runs, and
    // co-op 7 came fourth of five in league 2 (700 coins and 3 rubies).
    void LoadTheFinishedRace() {
        server.ShiftCoopEventClockFromNow(7, 6 * kHour + 3);
        const double frame = harness->frameSeconds();
        // Game time stands still while the reply is awaited, so stepping does not move the client
        // on from the clock just shifted. The old step length is put back before the assertions,
        // because a failing one returns at once and would leave time frozen.
        harness->SetFrameSeconds(0);
        CoopEventBehaviour::Pier()->LoadEventData(true);
        const bool quiet = Quiet();
        harness->SetFrameSeconds(frame);
        ASSERT_TRUE(quiet);
        ASSERT_TRUE(CoopEventBehaviour::data);
        ASSERT_EQ(CoopEventBehaviour::data->id, "41");
        LeagueOfMyCoop(2);
        Mark() = "g41-2";
        CoopEventUIBehaviour::Show(Tab::None);
        ASSERT_TRUE(StepUntil([] { return EventWindow() != nullptr && AtRest(EventWindow()->baseUI.Get()); }, 600));
        ASSERT_EQ(EventWindow()->selectedTab(), Tab::EventRankingReward);
    }
    // Goes through the event window without a null check, so it is for use after the finished race
    // has been loaded.
    CoopEventLadderRewardPanelUIBehaviour& Panel() { return *EventWindow()->eventRankingRewardPanel; }
};

TEST_F(CoopEventRankingReward, ACollectPaysOnceAndReturnsToTheNoEventPanel) {
    LoadTheFinishedRace();
    CoopEventLadderRewardPanelUIBehaviour& panel = Panel();
    EXPECT_EQ(panel.positionText->text(), "4");
    ASSERT_TRUE(panel.rewardList.has_value());
    const int coins = ProfileManager::ItemCount("coins");
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_TRUE(Tap(*panel.collectButton));
    // The first tap's request is still unanswered, so this tap must be swallowed. The single
    // rank_get request counted below proves it.
    ASSERT_TRUE(Tap(*panel.collectButton)) << "a second tap while waiting asks nothing";
    ASSERT_TRUE(Quiet());
    const auto asked = server.RequestsTo("Regatta/rank_get");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Param("eid").value_or(""), "41");
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 700);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies + 3);
    // The client credits the reward itself, and the server's profile brings it too. Comparing with
    // the server's holdings catches a reward added twice, such as 1400 coins in place of 700.
    const auto holdings = server.PlayerHoldings(WWWRequestManager::myUID);
    EXPECT_EQ(ProfileManager::ItemCount("coins"), holdings.Count("coins")) << "the profile that follows adds nothing";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), holdings.Count("ruby"));
    EXPECT_TRUE(CoopEventBehaviour::data->isEventRewardCollected());
    EXPECT_EQ(EventWindow()->selectedTab(), Tab::NoEvent);
}

// The record learns the reward was taken (another answer) while the collect
// is under way: the reply pays and flies nothing more, yet the panel still
// gives way to the no-event panel and the race badge goes.
TEST_F(CoopEventRankingReward, AReplyForARewardAlreadyCountedPaysNothingButLeavesThePanel) {
    LoadTheFinishedRace();
    // The badge is checked before the collect so that its absence at the end shows a change.
    ASSERT_TRUE(EventWindow()->derbyIndicator->gameObject().activeSelf());
    ASSERT_NE(CoopEventBehaviour::data->currentUserEventData, nullptr);
    HudUIBehaviour& hud = *UIManager::Singleton()->hudUI;
    const std::size_t flights = testsupport::FlyingIcons(hud).size();
    const int coins = ProfileManager::ItemCount("coins");
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_TRUE(Tap(*Panel().collectButton));
    ASSERT_TRUE(Panel().isWaitCollectRewardResponse);
    // The flag has to be set between the tap and the reply: the request is already out, but its
    // answer must find the reward taken. Set before the tap, it would test a different path.
    CoopEventBehaviour::data->currentUserEventData->isCollectedEventReward = true;
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(server.RequestsTo("Regatta/rank_get").size(), 1u);
    EXPECT_EQ(testsupport::FlyingIcons(hud).size(), flights) << "nothing flies";
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins) << "counted already: paid once, elsewhere";
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies);
    // The waiting flag is cleared on this path too, though nothing is paid.
    EXPECT_FALSE(Panel().isWaitCollectRewardResponse);
    EXPECT_EQ(EventWindow()->selectedTab(), Tab::NoEvent);
    EXPECT_FALSE(EventWindow()->derbyIndicator->gameObject().activeSelf());
}

TEST_F(CoopEventRankingReward, ARefusalPaysNothingAndFreesTheButton) {
    LoadTheFinishedRace();
    server.Script("Regatta/rank_get", testserver::Behaviour{.refused = true, .times = 1});
    const int coins = ProfileManager::ItemCount("coins");
    ASSERT_TRUE(Tap(*Panel().collectButton));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins);
    // A refusal must clear the waiting flag and leave the reward uncollected; either one left set
    // would keep the next tap from paying.
    EXPECT_FALSE(Panel().isWaitCollectRewardResponse);
    EXPECT_FALSE(CoopEventBehaviour::data->isEventRewardCollected());
    ASSERT_TRUE(Tap(*Panel().collectButton));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(ProfileManager::ItemCount("coins"), coins + 700) << "the next tap collects";
}

// The stand-in settles the finished race in its event reply: co-op 7, fourth
// of five in league 2, falls to league 3. Asked for the event window, the
// client learns its co-op's new league and greets it first.
TEST_F(CoopEventLeague, TheGreetingFollowsTheLeagueTheStandInMovedTheCoopTo) {
    server.ShiftCoopEventClockFromNow(7, 6 * kHour + 3);
    LeagueOfMyCoop(2);
    Mark() = "";
    const double frame = harness->frameSeconds();
    harness->SetFrameSeconds(0);
    CoopEventBehaviour::Pier()->LoadEventData(true);
    bool quiet = Quiet();
    harness->SetFrameSeconds(frame);
    ASSERT_TRUE(quiet);
    ASSERT_TRUE(CoopEventBehaviour::data);
    ASSERT_EQ(CoopEventBehaviour::data->leagueIndexGroup, 2);
    EXPECT_EQ(server.CoopLeague(7), 3);
    CoopEventUIBehaviour::Show(Tab::None);
    ASSERT_TRUE(StepUntil([] { return ChangeWindow() != nullptr && AtRest(ChangeWindow()->baseUI.Get()); }, 300));
    ASSERT_NE(coop->league, nullptr);
    EXPECT_EQ(coop->league->index, 3);
    EXPECT_NE(ChangeWindow()->descriptionText->text().find(League::GetByIndex(3)->title), std::string::npos);
    EXPECT_EQ(ChangeWindow()->leagueImage->sprite(), MainManagerSprites::LoadSpriteIcon("coop_league_3"));
    // The mark is the group id taken from the loaded record, so asking again for this race would
    // no longer bring the greeting.
    EXPECT_EQ(Mark(), CoopEventBehaviour::data->eidGroup);
    ASSERT_TRUE(Tap(*ChangeWindow()->okButton));
    // The request for the event window was held back, not dropped: OK on the greeting carries it
    // on without another Show.
    ASSERT_TRUE(StepUntil([] { return EventWindow() != nullptr && AtRest(EventWindow()->baseUI.Get()); }, 600));
}

}  // namespace
