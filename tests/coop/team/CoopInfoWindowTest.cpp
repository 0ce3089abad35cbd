// The two co-op info windows on the farm the client opens against the
// stand-in: the info window the event race opens for any co-op (its card
// hidden until the co-op's members arrive, the way back run by its back
// button), the visited neighbour's window the co-op house of that farm
// opens (its body from the world's template), the body's scale by the canvas,
// the event marks of the member rows and what a tap on a member opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopInfoNeighborElementUIBehaviour.h"
#include "src/coop/team/CoopInfoNeighborPrefabUIBehavior.h"
#include "src/coop/team/CoopInfoNeighborUIBehavior.h"
#include "src/coop/team/CoopInfoUIBehaviour.h"
#include "src/coop/team/CoopInfoUserElementUIBehaviour.h"
#include "src/coop/team/CoopTrophiesItemElementUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "tests/coop/team/CoopWindowFixture.h"
#include "tests/support/CoopEventRecord.h"

namespace {

using coopwindow::Shows;
using coopwindow::Tap;
using Coop = CoopHouseBehaviour;
using MemberRow = CoopInfoMemberRowUIBehaviour;

class CoopInfoWindows : public coopwindow::CoopWindow {
protected:
    CoopInfoWindows() : CoopWindow("coop-info-windows") {}

    static CoopInfoUIBehaviour* Info() { return CoopInfoUIBehaviour::Current(); }
    static CoopUserActionsPopupUIBehaviour* Popup() { return CoopUserActionsPopupUIBehaviour::Current(); }
    static bool PopupOpen() { return Popup() != nullptr && Popup()->gameObject().activeSelf(); }

    struct Shown {
        bool visit, promote, demote, kick;
        bool operator==(const Shown&) const = default;
    };
    static Shown ButtonsShown() {
        CoopUserActionsPopupUIBehaviour& p = *Popup();
        const auto on = [](const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); };
        return {on(p.visitButton), on(p.promoteButton), on(p.demoteButton), on(p.kickUserButton)};
    }

    // The shown row of a member on a card, or null.
    template <typename T>
    static T* RowOf(const CoopInfoCard& card, const std::string& uid) {
        ScrollRectUIBehaviour* list = card.membersScrollRect.Get();
        for (int i = 0; list != nullptr && i < list->poolSize(); ++i) {
            auto* row = dynamic_cast<T*>(list->GetElement(i));
            if (row != nullptr && row->gameObject().activeInHierarchy() && row->user() && row->user()->uid == uid) {
                return row;
            }
        }
        return nullptr;
    }

    // Opens the info window for a co-op as the race opens it, and waits for its card.
    void OpenInfo(int coopId, bool marks, std::function<void()> back = {}) {
        const auto coop = Coop::CoopData::GetCoopData(coopId);
        ASSERT_TRUE(CoopInfoUIBehaviour::Set(coop, marks, std::move(back), false));
        ASSERT_TRUE(StepUntil([] { return Info() != nullptr && AtRest(Info()->baseUI.Get()) && Shows(Info()->mainPanel.Get()); },
                              600));
        harness->Step(3);
    }
    void CloseInfo() {
        if (Info() != nullptr && Info()->baseUI->isActive()) {
            Info()->baseUI->Hide();
            StepUntil([] { return !Info()->baseUI->isActive(); }, 300);
            harness->Step(2);
        }
    }

    static CoopInfoNeighborUIBehavior* Neighbour() { return CoopInfoNeighborUIBehavior::Current(); }
    static CoopInfoNeighborPrefabUIBehavior* Body() { return Neighbour() != nullptr ? Neighbour()->mainPrefabWindow() : nullptr; }

    // The player visits co-op mate 100003 (from the member list of his
    // co-op's info window when asked: the mate's row, the popup's visit
    // button) and taps that farm's co-op house.
    void VisitAndTapTheHouse(bool fromTheMemberList = false) {
        MainManager& main = *MainManager::Singleton();
        if (fromTheMemberList) {
            OpenInfo(7, false);
            ASSERT_FALSE(HasFatalFailure());
            auto* mate = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), "100003");
            ASSERT_NE(mate, nullptr);
            ASSERT_TRUE(Tap(*mate->userActionsButton));
            harness->Step(2);
            ASSERT_TRUE(PopupOpen());
            ASSERT_TRUE(Tap(*Popup()->visitButton));
            ASSERT_TRUE(StepUntil([&] { return main.visiting_uid == "100003"; }, 600));
            EXPECT_FALSE(Info()->baseUI->isActive()) << "the info window made way for the visit";
        } else {
            main.StartVisitingPlayer("100003", true);
        }
        ASSERT_TRUE(StepUntil([&] { return !main.isLoading && !main.isVisitRunning(); }));
        harness->Step(5);
        ASSERT_TRUE(StepUntil([] { return Coop::House() != nullptr; }));
        BaseMapObjectBehaviour* base = Coop::House()->baseMapObjectBehaviour.Get();
        ASSERT_NE(base, nullptr);
        auto* area = base->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
        ASSERT_NE(area, nullptr);
        MapTapRouter::ClickDefault(*UIManager::Singleton()->hudUI, &area->gameObject());
        ASSERT_TRUE(StepUntil(
            [] {
                return Neighbour() != nullptr && AtRest(Neighbour()->baseUI.Get()) && Body() != nullptr &&
                       Shows(Body()->card.mainPanel.Get());
            },
            600));
        harness->Step(3);
    }
};

// Co-op 8 of the world: locked, German, from level 5, three members, cups
// in the flat form, summed over the four leagues per place (first places
// 4+1+0+0, second 2+0+0+0, third 1+2+0+1).
TEST_F(CoopInfoWindows, TheInfoWindowShowsTheCardOnceTheMembersArriveAndRunsTheWayBack) {
    const auto coop = Coop::CoopData::Create(8, false);
    ASSERT_FALSE(coop->isMembersInited);
    int backs = 0;
    MainManager::block_curtain_hide = true;
    server.ClearRequests();
    // The co-op's answer is held, so that the window is seen while it loads.
    server.Script("Coop/get_info", {.times = 1, .hold = true});
    ASSERT_TRUE(CoopInfoUIBehaviour::Set(coop, false, [&backs] { ++backs; }, false));
    ASSERT_TRUE(StepUntil([this] { return server.WaitForHeld("Coop/get_info", 1, 0); }));
    harness->Step();
    EXPECT_FALSE(Shows(Info()->mainPanel.Get())) << "hidden while the co-op loads";
    server.Release("Coop/get_info");
    ASSERT_TRUE(StepUntil([] { return Shows(Info()->mainPanel.Get()) && AtRest(Info()->baseUI.Get()); }, 600));
    int loads = 0;
    for (const auto& request : server.RequestsTo("Coop/get_info")) {
        loads += request.Param("coop_id").value_or("") == "8" ? 1 : 0;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(MainManager::block_curtain_hide) << "cleared once the window is up";
    harness->Step(3);

    CoopInfoUIBehaviour& info = *Info();
    const struct {
        engine::Ref<engine::Text> CoopInfoCard::*text;
        const char* shows;
    } texts[] = {
        {&CoopInfoCard::coopTitleText, "Iron Oaks"},
        {&CoopInfoCard::coopDescriptionText, "Serious farmers only"},
        {&CoopInfoCard::minLevelText, "From level 5"},
        {&CoopInfoCard::languageTitleText, "Language:"},
        {&CoopInfoCard::languageValueText, "German"},
        {&CoopInfoCard::typeValueText, "By request"},
        {&CoopInfoCard::memberCountValueText, "3/30"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ((info.*t.text)->text(), t.shows);
    }
    ASSERT_EQ(info.m_Elements.size(), 3u);
    const char* cups[] = {"5", "2", "4"};
    for (std::size_t place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        ASSERT_TRUE(Shows(info.m_Elements[place].Get()));
        EXPECT_EQ(info.m_Elements[place]->countText->text(), cups[place]);
    }
    // By rank: the owner, the deputy, the member.
    std::vector<std::string> order;
    for (const auto& member : info.mainScrollRectUserList()) {
        order.push_back(member->uid);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"100021", "100022", "100023"}));
    auto* owner = RowOf<CoopInfoUserElementUIBehaviour>(info, "100021");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->farmNameText->text(), "Iron Oaks Farm");
    EXPECT_EQ(owner->levelText->text(), "31");
    EXPECT_EQ(owner->roleText->text(), "Leader");

    // Back: the way back runs once and the window goes.
    ASSERT_TRUE(Tap(*info.baseUI->backButton));
    ASSERT_TRUE(StepUntil([] { return !Info()->baseUI->isActive(); }, 300));
    EXPECT_EQ(backs, 1);
}

// A co-op that never won a cup shows its three totals at 0, undimmed; a
// record without a cup list hides every cell; a co-op the server knows
// nothing of keeps the card hidden.
TEST_F(CoopInfoWindows, CupCellsFollowTheTotalsAndAnEmptyAnswerKeepsTheCardHidden) {
    OpenInfo(9, false);
    EXPECT_EQ(Info()->coopTitleText->text(), "Quiet Pines");
    for (const auto& cell : Info()->m_Elements) {
        ASSERT_TRUE(Shows(cell.Get()));
        EXPECT_EQ(cell->countText->text(), "0");
        EXPECT_FLOAT_EQ(cell->trophyImage->color().a, 1.0f);
    }
    const auto quiet = Coop::CoopData::GetCoopData(9);
    quiet->trophies.reset();
    Info()->SetBase(quiet);
    for (const auto& cell : Info()->m_Elements) {
        EXPECT_FALSE(Shows(cell.Get()));
    }
    CloseInfo();

    server.Script("Coop/get_info", {.body = std::string(R"({"status":true})"), .times = 1});
    ASSERT_TRUE(CoopInfoUIBehaviour::Set(Coop::CoopData::Create(424242, false), false, {}, false));
    ASSERT_TRUE(StepUntil([] { return AtRest(Info()->baseUI.Get()); }, 300));
    Settle();
    EXPECT_FALSE(Shows(Info()->mainPanel.Get()));
}

TEST_F(CoopInfoWindows, ShortCanvasesScaleBothBodiesDown) {
    struct Case {
        float canvasHeight;
        float scale;
    };
    const Case cases[] = {{980.0f, 0.9f}, {981.0f, 1.0f}, {720.0f, 0.9f}};
    UIManager& ui = *UIManager::Singleton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvasHeight);
        ASSERT_TRUE(ui.canvas->SetReferenceResolution({c.canvasHeight * 16.0f / 9.0f, c.canvasHeight}, 1.0f));
        harness->Step();
        engine::GameObject* object = ui.canvas->gameObject().CreateChild("coop_info_probe");
        engine::RectTransform::Of(*object);
        auto* base = object->AddComponent<BaseUIBehaviour>();
        auto* info = object->AddComponent<CoopInfoUIBehaviour>();
        info->PreInitialize(*base);
        info->Initialize(*base);
        engine::GameObject* holder = ui.canvas->gameObject().CreateChild("coop_info_neighbor_probe");
        engine::RectTransform::Of(*holder);
        auto* body = holder->AddComponent<CoopInfoNeighborPrefabUIBehavior>();
        body->Initialize({});
        body->AfterInitialize();
        for (const engine::RectTransform* panel : {info->windowPanel.Get(), body->card.windowPanel.Get()}) {
            ASSERT_NE(panel, nullptr);
            EXPECT_FLOAT_EQ(panel->localScale().x, c.scale);
            EXPECT_FLOAT_EQ(panel->localScale().y, c.scale);
        }
        engine::Object::Destroy(object);
        engine::Object::Destroy(holder);
        harness->Step();
    }
}

// Whether a member takes part in an event, the rule both member row kinds
// read: while it runs, the event's own knowledge for the player's co-op;
// otherwise, and for other co-ops, his participation record.
TEST_F(CoopInfoWindows, AMemberTakesPartAsTheRunningEventKnowsItOrByHisRecord) {
    using coop_event_test::Phase;
    struct Case {
        const char* what;
        std::optional<Phase> phase;  // none: no event
        bool player;                 // the signed-in player rather than another member
        bool ownCoop;
        int ranking;                 // 0 none, 1 an entry the event sent, 2 one the client made
        const char* recordEvent;     // the member's participation record's event
        bool takesPart;
    };
    const Case cases[] = {
        {"no event", std::nullopt, false, true, 1, "1", false},
        {"running: the player, who sails", Phase::Active, true, true, 0, "", true},
        {"running: a member the event ranks", Phase::Active, false, true, 1, "", true},
        {"running: a member ranked by the client alone", Phase::Active, false, true, 2, "1", false},
        {"running: a member of another co-op, by his record", Phase::Active, false, false, 0, "1", true},
        {"running: a member of another co-op in another event", Phase::Active, false, false, 1, "0", false},
        {"rewarding: by his record", Phase::Rewarding, false, true, 1, "1", true},
        {"rewarding: his record names another event", Phase::Rewarding, false, true, 1, "0", false},
    };
    const int own = Coop::data->coopId;
    ASSERT_GT(own, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoopEventBehaviour::data.reset();
        std::shared_ptr<CoopEventBehaviour::Data> event;
        if (c.phase) {
            event = coop_event_test::Event(*c.phase);
        }
        const auto member =
            c.player ? Coop::User::GetUser(WWWRequestManager::myUID) : std::make_shared<Coop::User>("100031");
        const int coopIdBefore = member->coopId;
        member->coopId = c.ownCoop ? own : own + 1;
        member->participation = std::make_shared<Coop::UserEventParticipation>(member->uid);
        member->participation->eventId = c.recordEvent;
        if (event && c.ranking > 0) {
            auto entry = std::make_shared<CoopEventBehaviour::EventCoopUsersRanking>();
            entry->user = member;
            entry->isFromEvent = c.ranking == 1;
            event->userRankingList.push_back(entry);
        }
        EXPECT_EQ(member->IsParticipateInEvent(event), c.takesPart);
        if (c.player) {
            member->coopId = coopIdBefore;
        }
    }
    CoopEventBehaviour::data.reset();
}

// The event mark of a member row, by the current event's phase and id, the
// previous event record and the window's flag (the race's info window sets it).
TEST_F(CoopInfoWindows, TheEventMarkFollowsThePhaseThePreviousEventAndTheFlag) {
    using coop_event_test::Phase;
    struct Case {
        const char* what;
        std::optional<Phase> phase;  // none: no event record
        const char* eventId;
        const char* previousId;  // none: no previous record
        const char* memberEvent;  // the member's participation record's event
        bool declined;
        bool flag;
        bool shows;
    };
    const Case cases[] = {
        {"announcing 42: took part in 41", Phase::Announcing, "42", nullptr, "41", false, true, true},
        {"announcing 42: took part in 40 only", Phase::Announcing, "42", nullptr, "40", false, true, false},
        {"announcing 42 without the flag: his stance", Phase::Announcing, "42", nullptr, "40", false, false, true},
        {"announcing without the flag, declined", Phase::Announcing, "42", nullptr, "41", true, false, false},
        {"announcing: the previous record's id wins", Phase::Announcing, "42", "39", "39", false, true, true},
        {"announcing: not in the previous one", Phase::Announcing, "42", "39", "41", false, true, false},
        {"announcing an id that is no number: his stance", Phase::Announcing, "spring", nullptr, "41", false, true,
         true},
        {"rewarding: took part in it", Phase::Rewarding, "42", nullptr, "42", false, true, true},
        {"rewarding: another event", Phase::Rewarding, "42", nullptr, "41", false, true, false},
        {"running: a member of another co-op by his record", Phase::Active, "42", nullptr, "42", false, false, true},
        {"no event: not declined", std::nullopt, "42", nullptr, "1", false, true, true},
        {"no event: declined", std::nullopt, "42", nullptr, "1", true, true, false},
    };
    const auto member = std::make_shared<Coop::User>("100022");
    member->coopId = 8;
    member->participation = std::make_shared<Coop::UserEventParticipation>("100022");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoopEventBehaviour::data.reset();
        CoopEventBehaviour::prevData.reset();
        if (c.phase) {
            coop_event_test::Event(*c.phase)->id = c.eventId;
        }
        if (c.previousId != nullptr) {
            CoopEventBehaviour::prevData = std::make_shared<CoopEventBehaviour::Data>();
            CoopEventBehaviour::prevData->id = c.previousId;
        }
        member->participation->eventId = c.memberEvent;
        member->participation->declineByUser = c.declined;
        EXPECT_EQ(MemberRow::ShowsParticipation(*member, c.flag), c.shows);
    }

    // The race's info window, during the announcement of 42: the member who
    // sailed in 41 carries the mark, the one who sailed in 40 none.
    CoopEventBehaviour::prevData.reset();
    coop_event_test::Event(Phase::Announcing)->id = "42";
    const auto coop = Coop::CoopData::GetCoopData(8);
    bool loaded = false;
    coop->CheckToLoadDataAndCallback([&loaded] { loaded = true; }, false, false);
    ASSERT_TRUE(StepUntil([&loaded] { return loaded; }, 600));
    for (const auto& [uid, event] : {std::pair<std::string, std::string>{"100021", "41"}, {"100022", "40"}}) {
        auto user = Coop::User::GetUser(uid);
        user->participation = std::make_shared<Coop::UserEventParticipation>(uid);
        user->participation->eventId = event;
    }
    OpenInfo(8, true);
    auto* sailed = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), "100021");
    auto* missed = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), "100022");
    ASSERT_NE(sailed, nullptr);
    ASSERT_NE(missed, nullptr);
    EXPECT_TRUE(Shows(sailed->participatingGO.Get()));
    EXPECT_FALSE(Shows(missed->participatingGO.Get()));
    CoopEventBehaviour::data.reset();
}

// What a tap on a member row opens: the popup with the player's own role in
// his own co-op, only the visit in another co-op's info window, nothing for
// his own row or a row at the list's top edge, and nothing on the
// neighbour's window for a member of a co-op not the player's.
TEST_F(CoopInfoWindows, AMemberTapOpensThePopupByTheMembersCoop) {
    // The player owns co-op 7: on its card a member offers visit, promote and kick.
    OpenInfo(7, false);
    auto* mate = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), "100003");
    ASSERT_NE(mate, nullptr);
    ASSERT_TRUE(Tap(*mate->userActionsButton));
    harness->Step(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->viewerRole, Coop::UserRoles::Owner);
    EXPECT_EQ(ButtonsShown(), (Shown{true, true, false, true}));
    // The own row closes it.
    auto* mine = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), Me());
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(Tap(*mine->userActionsButton));
    ASSERT_TRUE(StepUntil([this] { return !PopupOpen(); }, 200));
    // A row at the top edge of the list (anchored y -20) opens nothing and closes an open popup.
    ASSERT_TRUE(Tap(*mate->userActionsButton));
    harness->Step(2);
    ASSERT_TRUE(PopupOpen());
    const engine::Vector2 place = mate->elementRectTransform->anchoredPosition();
    mate->elementRectTransform->SetAnchoredPosition({place.x, -20.0f});
    mate->CoopUserActionsClick();
    mate->elementRectTransform->SetAnchoredPosition(place);
    ASSERT_TRUE(StepUntil([this] { return !PopupOpen(); }, 200));
    CloseInfo();

    // Co-op 8 is not the player's: only the visit.
    OpenInfo(8, false);
    auto* stranger = RowOf<CoopInfoUserElementUIBehaviour>(*Info(), "100022");
    ASSERT_NE(stranger, nullptr);
    ASSERT_TRUE(Tap(*stranger->userActionsButton));
    harness->Step(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->viewerRole, Coop::UserRoles::Visitor);
    EXPECT_EQ(ButtonsShown(), (Shown{true, false, false, false}));
    Popup()->CloseWindow(true);
    CloseInfo();

    // On the visited mate's farm his co-op (the player's own) offers the popup.
    VisitAndTapTheHouse();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Body()->card.coopTitleText->text(), "Green Valley");
    EXPECT_FALSE(Shows(Body()->joinButton.Get()));
    auto* deputy = RowOf<CoopInfoNeighborElementUIBehaviour>(Body()->card, "100011");
    ASSERT_NE(deputy, nullptr);
    ASSERT_TRUE(Tap(*deputy->userActionsButton));
    harness->Step(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->viewerRole, Coop::UserRoles::Owner);
    Popup()->CloseWindow(true);
    harness->Step();
    // The player now in co-op 8 (as the client holds him): the neighbour's co-op is not his.
    coop_test::Join(8, {"100021"}, "member");
    ASSERT_TRUE(Tap(*deputy->userActionsButton));
    harness->Step(2);
    EXPECT_FALSE(PopupOpen());
}

// The neighbour's window comes only on a visited farm, here reached from a
// member list (the visit offered by a mate's row); its body is the world's
// template, loaded once and kept.
TEST_F(CoopInfoWindows, TheNeighboursWindowOpensOnAVisitedFarmWithTheTemplatesBody) {
    const auto own = Coop::data->CurrentCoop();
    ASSERT_NE(own, nullptr);
    CoopInfoNeighborUIBehavior::Set(own);
    harness->Step(5);
    ASSERT_NE(Neighbour(), nullptr);
    EXPECT_FALSE(Neighbour()->baseUI && Neighbour()->baseUI->isActive()) << "not while at home";

    VisitAndTapTheHouse(true);
    ASSERT_FALSE(HasFatalFailure());
    CoopInfoNeighborPrefabUIBehavior* body = Body();
    EXPECT_EQ(body->gameObject().name(), "CoopInfoNeighborPrefabUI");
    EXPECT_EQ(body->card.memberCountValueText->text(), std::to_string(own->memberCount()) + "/30");
    EXPECT_EQ(body->card.mainScrollRectUserList().front()->uid, Me()) << "the owner first";
    EXPECT_FALSE(body->card.needShowParticipanceInEvent);

    // Its close button hides it; shown again, the same body is used.
    ASSERT_TRUE(Tap(*body->closeWindowButton));
    ASSERT_TRUE(StepUntil([] { return !Neighbour()->baseUI->isActive(); }, 300));
    CoopInfoNeighborUIBehavior::Set(own);
    ASSERT_TRUE(StepUntil([] { return AtRest(Neighbour()->baseUI.Get()); }, 300));
    EXPECT_EQ(Body(), body);
}

}  // namespace
