// The balloon seller and the postman on the farm the client opens against the
// stand-in, whose events run on its clock: they stand, tick, badge their HUD
// icons, answer taps, hide while visiting and walk off at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JSONNode.h"
#include "engine/data/Paths.h"
#include "engine/data/StoredSettings.h"
#include "engine/assets/AnimationClip.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/EventCharacterAnimatorController.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/StandInClient.h"

namespace {

using CharacterState = EventCharacterBehaviour::State;
using Traits = EventCharacterBehaviour::Traits;

constexpr const char* kPlayer = "100001";

// One row per character: its traits and its HUD icon.
struct CharacterRow {
    const char* name;
    const Traits& (*traits)();
    engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*icon;
    friend void PrintTo(const CharacterRow& row, std::ostream* os) { *os << row.name; }
};

const CharacterRow kSeller{"BalloonSeller", &BalloonSellerBehaviour::traits, &HudUIBehaviour::balloonSellerEventButton};
const CharacterRow kPostman{"Postman", &PostmanBehaviour::traits, &HudUIBehaviour::postmanEventButton};

std::string RowName(const ::testing::TestParamInfo<CharacterRow>& info) { return info.param.name; }

class EventCharacters : public testsupport::OpenFarmFixture {
protected:
    EventCharacters() : OpenFarmFixture("event-characters") {}
    void SetUp() override { Open({}); }

    // The farm opened after `before` has set up the stand-in.
    void Open(const std::function<void(testserver::TestServer&)>& before) {
        harness = std::make_unique<testsupport::FrameHarness>();
        engine::Paths::SetDataFolder(folder.Path());
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ClientReset::ResetAll();
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        ASSERT_TRUE(server.Start());
        if (before) {
            before(server);
        }
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
    }

    static EventCharacterBehaviour* On(const CharacterRow& row) { return row.traits().onMap(); }
    static BaseEventIconUIBehaviour* Icon(const CharacterRow& row) {
        HudUIBehaviour* hud = HudUIBehaviour::Current();
        return hud != nullptr ? (hud->*row.icon).Get() : nullptr;
    }
    static std::string IconTime(const CharacterRow& row) {
        BaseEventIconUIBehaviour* icon = Icon(row);
        return icon != nullptr && icon->timeText ? icon->timeText->text() : std::string();
    }
    static bool BadgeShown(const CharacterRow& row) {
        BaseEventIconUIBehaviour* icon = Icon(row);
        return icon != nullptr && icon->indicatorText && icon->indicatorText->gameObject().parent()->activeSelf();
    }
    static bool Shown(const EventCharacterBehaviour& character) {
        const BaseMapObjectBehaviour* base = character.baseMapObjectBehaviour.Get();
        return base != nullptr && base->spriteRenderer && base->spriteRenderer->enabled() && character.hasShadow();
    }
    // The stored start mark of a row's event, as if its tutorial had run.
    static void MarkSeen(const CharacterRow& row) {
        const Traits& traits = row.traits();
        (*MainManager::myUserInfo).*traits.startMark = traits.record()->eid;
    }
    std::size_t LogLines(std::string_view part) const {
        std::size_t n = 0;
        for (const std::string& line : log) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The row's event ends `seconds` from now (the stand-in's run for days).
    static void EndIn(const CharacterRow& row, int seconds) {
        row.traits().record()->endTime = static_cast<std::int64_t>(TimeManager::currentTime()) + seconds;
    }
    // Lets the event end on both sides (the stand-in pays the results only
    // after its own end), then one tick.
    void PassTheEnd(const CharacterRow& row) {
        // The stand-in's event still runs and would refuse the results' claim,
        // whose re-synchronisation reloads the farm under the test.
        for (const char* route : {"Competitionevents/competition_reward", "MariusCompetition/competition_reward"}) {
            server.SetAnswer(route, R"({"status": true})");
        }
        EndIn(row, 3);
        const std::shared_ptr<CompetitionData> record = row.traits().record();
        ASSERT_TRUE(server.SetCompetitionEnd(record->paramInProfile, record->endTime));
        harness->StepSeconds(4.5);
    }

    std::vector<std::string> log;
};

class EachCharacter : public EventCharacters, public ::testing::WithParamInterface<CharacterRow> {};

TEST_P(EachCharacter, StandsIdleWithItsShadowTimeAndSubscriptionsWhileTheEventRuns) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->state(), CharacterState::Idle);
    EXPECT_TRUE(Shown(*character));
    EXPECT_TRUE(character->tickSubscribed());
    EXPECT_TRUE(character->resumeSubscribed());
    EXPECT_TRUE(character->baseMapObjectBehaviour->interactableSet());
    EXPECT_EQ(character->mapObjectBehaviour->bottomIndexes(), character->homeBottomIndexes);
    EXPECT_NE(EventCharacterBehaviour::ActiveMapObject(row.traits()), nullptr) << "in the draw order";
    EXPECT_TRUE(EventCharacterBehaviour::IsActiveCompetition(row.traits()));
    // The HUD icon shows the time left in its two largest units, and no badge without a ready reward.
    harness->StepSeconds(1.1);
    EXPECT_EQ(IconTime(row), MainManager::SecondsAuto2MaxNoLeadingZeroes(character->leftTime()));
    EXPECT_GT(character->leftTime(), 0);
    EXPECT_FALSE(BadgeShown(row));
    ASSERT_NE(Icon(row), nullptr);
    EXPECT_TRUE(Icon(row)->gameObject().activeSelf()) << "the icon shows while the event runs";
}

// A tick or a resume subscription made twice would run the character twice a
// second: binding again keeps the one of each, and they end with the character.
TEST_P(EachCharacter, BindingAgainKeepsOneTickAndOneResumeSubscription) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    TimeManager* clock = TimeManager::Singleton();
    EventCharacterBehaviour::InitByStaticParams(row.traits());
    const std::size_t ticks = clock->UpdatePerSecondAction.HandlerCount();
    const std::size_t resumes = clock->ApplicationUnpausedAction.HandlerCount();
    EventCharacterBehaviour::InitByStaticParams(row.traits());
    character->competitionData(row.traits().record());
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), ticks);
    EXPECT_EQ(clock->ApplicationUnpausedAction.HandlerCount(), resumes);
    engine::Object::Destroy(&character->baseMapObjectBehaviour->gameObject());
    harness->Step();
    EXPECT_EQ(clock->UpdatePerSecondAction.HandlerCount(), ticks - 1);
    EXPECT_EQ(clock->ApplicationUnpausedAction.HandlerCount(), resumes - 1);
}

TEST_P(EachCharacter, AVisitHidesTheCharacterAndTheWayHomeShowsItAgain) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    MainManager* main = MainManager::Singleton();
    main->visiting = MainManager::Visiting::Friend;
    EventCharacterBehaviour::CheckVisibleOnMap(row.traits());
    EXPECT_FALSE(Shown(*character));
    EXPECT_FALSE(character->baseMapObjectBehaviour->isInteractable()) << "its empty place takes no taps";
    main->visiting = MainManager::Visiting::None;
    EventCharacterBehaviour::CheckVisibleOnMap(row.traits());
    EXPECT_TRUE(Shown(*character));
    EXPECT_TRUE(character->baseMapObjectBehaviour->isInteractable());
}

// A real visit rebuilds the map twice (the neighbour's farm, then the own
// one), and every rebuild makes the characters anew: home again, each stands
// on its tile bound to the kept record, its HUD time runs and its event counts.
TEST_P(EachCharacter, AfterARealVisitToANeighbourTheWayHomeStandsTheCharacterBoundAgain) {
    const CharacterRow& row = GetParam();
    ASSERT_NE(On(row), nullptr);
    const std::shared_ptr<CompetitionData> record = row.traits().record();
    ASSERT_NE(record, nullptr);
    MainManager& main = *MainManager::Singleton();
    const auto settled = [&main] { return !main.isLoading && !main.isVisitRunning(); };
    main.StartVisitingPlayer("100004", true);
    ASSERT_TRUE(StepUntil([&] { return main.visitingSomebody() && settled(); }));
    harness->Step(40);
    if (EventCharacterBehaviour* visited = On(row)) {
        EXPECT_FALSE(Shown(*visited)) << "no event character on a neighbour's farm";
    }
    EXPECT_FALSE(EventCharacterBehaviour::IsActiveCompetition(row.traits()));

    main.CancellVisitingPlayer();
    ASSERT_TRUE(StepUntil([&] { return !main.visitingSomebody() && settled(); }));
    harness->Step(40);
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->competitionData(), record) << "the kept record, not a new one";
    EXPECT_EQ(character->state(), CharacterState::Idle);
    EXPECT_TRUE(Shown(*character));
    EXPECT_TRUE(character->baseMapObjectBehaviour->isInteractable());
    EXPECT_EQ(character->mapObjectBehaviour->bottomIndexes(), character->homeBottomIndexes);
    EXPECT_TRUE(character->tickSubscribed());
    EXPECT_TRUE(EventCharacterBehaviour::IsActiveCompetition(row.traits())) << "collects and productions count again";
    // Close to its end the time shows seconds, so each tick moves it.
    EndIn(row, 600);
    harness->StepSeconds(1.1);
    const std::string first = IconTime(row);
    EXPECT_EQ(first, MainManager::SecondsAuto2MaxNoLeadingZeroes(character->leftTime()));
    harness->StepSeconds(2.1);
    EXPECT_NE(IconTime(row), first) << "the HUD time runs";
    EXPECT_EQ(IconTime(row), MainManager::SecondsAuto2MaxNoLeadingZeroes(character->leftTime()));
}

// The first tap of a new event starts its tutorial once, however often the
// player taps during the delay; the tutorial opens the event window and stores
// the marks; later taps open the window.
TEST_P(EachCharacter, TheFirstTapStartsTheTutorialOnceThenTapsOpenTheWindow) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    const Traits& traits = row.traits();
    (*MainManager::myUserInfo).*traits.startMark = "";
    EventCharacterBehaviour::InitByStaticParams(traits);
    ASSERT_NE(Icon(row), nullptr);
    EXPECT_TRUE(Icon(row)->isAnimated) << "a new event calls for attention";
    character->HandleClick();
    character->HandleClick();
    character->HandleClick();
    ASSERT_TRUE(StepUntil([&] { return TutorialManager::currentTutorialType() == traits.tutorialType &&
                                       TutorialManager::TutorialCoroutine(); }));
    EXPECT_FALSE(TutorialManager::QueuedTutorialOfType(traits.tutorialType)) << "one start for three taps";
    UIManager* ui = UIManager::Singleton();
    TutorialUIBehaviour* speech = ui->hudUI->tutorialUI.Get();
    ASSERT_NE(speech, nullptr);
    ASSERT_TRUE(StepUntil([&] { return speech->baseUI->isActive() && !speech->baseUI->isInTransition(); }));
    speech->baseUI->Hide();
    BaseUIBehaviour* window = (ui->*traits.window).Get();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !TutorialManager::TutorialCoroutine(); }));
    EXPECT_TRUE(window->isActive());
    EXPECT_FALSE(Icon(row)->isAnimated) << "told";
    EXPECT_EQ((*MainManager::myUserInfo).*traits.startMark, traits.record()->eid);
    if (traits.endMark != nullptr) {
        EXPECT_EQ((*MainManager::myUserInfo).*traits.endMark, static_cast<double>(traits.record()->endTime));
    }
    window->Hide();
    ASSERT_TRUE(StepUntil([&] { return !window->isActive(); }));
    character->HandleClick();
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
    harness->StepSeconds(1);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine()) << "told: the tap opens the window";
}

// The end with the farm shown: the time text turns to the time-is-over text,
// the character leaves the taps and asks for the results; after the finish
// window's call back it walks diagonally to its finish row, then along it to
// the finish column, one tile at a time, and off the map.
TEST_P(EachCharacter, TheEndShowsTimeOverPreparesTheResultsAndTheWalkLeavesTheMap) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    MarkSeen(row);
    PassTheEnd(row);
    EXPECT_EQ(IconTime(row), EventCharacterBehaviour::TimeIsOverText());
    EXPECT_TRUE(character->isEventOverText());
    EXPECT_EQ(character->state(), CharacterState::DisappearStart);
    EXPECT_FALSE(character->baseMapObjectBehaviour->interactableSet());
    EXPECT_FALSE(character->tickSubscribed());

    // The results view of the event window, then the finish window; closing it starts the walk.
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = (ui->*row.traits().window).Get();
    ASSERT_NE(window, nullptr);
    CompetitionEventFinishUIBehaviour* finishWindow = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (window->isActive() && !window->isInTransition()) {
                window->Hide();
            }
            finishWindow = CompetitionEventFinishUIBehaviour::Current();
            return finishWindow != nullptr && finishWindow->isActive && finishWindow->baseUI &&
                   !finishWindow->baseUI->isInTransition();
        },
        6000));
    EXPECT_EQ(character->state(), CharacterState::DisappearStart);
    finishWindow->CloseButtonClick();
    const engine::Vector2Int home = character->homeBottomIndexes;
    const engine::Vector2Int finish = character->disappearFinishBottomIndexes;
    std::vector<engine::Vector2Int> path{character->mapObjectBehaviour->bottomIndexes()};
    // While it walks, its animator plays the world's walk clip, which moves
    // the figure: the waddle leans it both ways.
    engine::Animator* animator = character->baseMapObjectBehaviour->animator.Get();
    ASSERT_NE(animator, nullptr);
    const engine::Transform* figure = engine::Transform::Of(character->baseMapObjectBehaviour->spriteRenderer->gameObject());
    int walkingFrames = 0;
    int withTheWalkClip = 0;
    float leanLeft = 0.0f;
    float leanRight = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            const engine::Vector2Int at = character->mapObjectBehaviour->bottomIndexes();
            if (at.x != path.back().x || at.y != path.back().y) {
                path.push_back(at);
            }
            if (character->state() == CharacterState::DisappearToRoad) {
                if (animator->GetCurrentAnimatorStateInfo(0).name == EventCharacterAnimatorController::WALK_STATE) {
                    const auto playing = animator->GetCurrentAnimatorClipInfo(0);
                    ++walkingFrames;
                    withTheWalkClip += !playing.empty() && playing[0].clip && playing[0].clip->hasCurves() ? 1 : 0;
                    float lean = std::fmod(figure->localEulerAngles().z + 540.0f, 360.0f) - 180.0f;
                    leanLeft = std::max(leanLeft, lean);
                    leanRight = std::min(leanRight, lean);
                }
            }
            return character->state() == CharacterState::Leaved;
        },
        20000));
    EXPECT_GT(walkingFrames, 0) << "the walk state plays";
    EXPECT_EQ(withTheWalkClip, walkingFrames) << "and its clip is the world's, with curves";
    EXPECT_GT(leanLeft, 1.0f) << "the figure waddles";
    EXPECT_LT(leanRight, -1.0f);
    ASSERT_GE(path.size(), 2u);
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_EQ(path[i].x, path[i - 1].x + 1) << "one column at a time";
        const int towards = finish.y > path[i - 1].y ? 1 : (finish.y < path[i - 1].y ? -1 : 0);
        EXPECT_EQ(path[i].y, path[i - 1].y + towards) << "diagonally to the finish row, then along it";
    }
    EXPECT_EQ(path.front(), home);
    EXPECT_EQ(path.back().x, finish.x);
    EXPECT_FALSE(character->baseMapObjectBehaviour->gameObject().activeSelf()) << "switched off";
    const engine::Vector3 at = engine::Transform::Of(character->baseMapObjectBehaviour->gameObject())->position();
    EXPECT_FLOAT_EQ(at.x, character->disappearFinishPosition.x);
    EXPECT_FLOAT_EQ(at.y, character->disappearFinishPosition.y);
    const std::uint64_t id = character->baseMapObjectBehaviour->map_id;
    for (const engine::Vector2Int& tile : path) {
        EXPECT_FALSE(TerrainManager::GetTile(tile).HasMapId(id)) << "tiles freed";
    }
    EXPECT_EQ(EventCharacterBehaviour::ActiveMapObject(row.traits()), nullptr) << "out of the draw order";
}

// A border held by something that never moves: after a bounded number of
// tries the character is taken as arrived (off, its tiles free), logged once.
TEST_P(EachCharacter, AWalkBlockedForGoodEndsAsArrivedAndIsLoggedOnce) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    MarkSeen(row);
    PassTheEnd(row);
    ASSERT_EQ(character->state(), CharacterState::DisappearStart);
    const engine::Vector2Int home = character->homeBottomIndexes;
    constexpr std::uint64_t kStone = 999999;
    for (const engine::Vector2Int step : {engine::Vector2Int{1, 1}, engine::Vector2Int{1, -1}, engine::Vector2Int{1, 0}}) {
        TerrainManager::MarkMapId(engine::Vector2Int{home.x + step.x, home.y + step.y}, {1, 1}, kStone);
    }
    log.clear();
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    character->maxSearchTries = 5;
    MainManager::settings->visitors.pathfinding_delay = 0.5f;
    character->OnDisappearFinish();
    ASSERT_TRUE(StepUntil([&] { return character->state() == CharacterState::Leaved; }, 2000));
    EXPECT_EQ(character->searchTries(), 5);
    EXPECT_FALSE(character->baseMapObjectBehaviour->gameObject().activeSelf());
    EXPECT_FALSE(TerrainManager::GetTile(home).HasMapId(character->baseMapObjectBehaviour->map_id));
    EXPECT_EQ(LogLines("no free border tile on the way out"), 1u);
}

// Paused past the end: the time text says so as soon as the game resumes; the
// walk-off waits for the next tick.
TEST_P(EachCharacter, AResumePastTheEndShowsTimeOverAtOnceAndTheTickStartsTheWalkOff) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    MarkSeen(row);
    EndIn(row, 30);
    harness->StepSeconds(1.1);
    harness->Pause();
    harness->AdvanceRealtime(40);
    harness->Resume();
    EXPECT_EQ(IconTime(row), EventCharacterBehaviour::TimeIsOverText());
    EXPECT_TRUE(character->isEventOverText());
    EXPECT_EQ(character->state(), CharacterState::Idle) << "the walk-off waits for the tick";
    harness->StepSeconds(1.1);
    EXPECT_EQ(character->state(), CharacterState::DisappearStart);
}

// Back from an adventure that lasted past the end: the kept record is no
// longer active, so the character stays hidden and the results are prepared.
TEST_P(EachCharacter, AnAdventurePastTheEndBindsAnInactiveRecordAndPreparesTheResults) {
    const CharacterRow& row = GetParam();
    EventCharacterBehaviour* character = On(row);
    ASSERT_NE(character, nullptr);
    MarkSeen(row);
    const std::shared_ptr<CompetitionData> record = row.traits().record();
    character->competitionData(nullptr);
    record->endTime = static_cast<std::int64_t>(TimeManager::currentTime()) - 60;
    row.traits().storeRecord(record);
    EventCharacterBehaviour::InitByStaticParams(row.traits());
    EXPECT_FALSE(record->active);
    EXPECT_EQ(character->state(), CharacterState::None);
    EXPECT_FALSE(Shown(*character));
    EXPECT_EQ(IconTime(row), EventCharacterBehaviour::TimeIsOverText());
}

INSTANTIATE_TEST_SUITE_P(Characters, EachCharacter, ::testing::Values(kSeller, kPostman), RowName);

// The level gate: a player below the event's level is not asked for it, and
// the character stays away.
TEST_F(EventCharacters, BelowTheEventsLevelNeitherEventIsAskedAndNeitherCharacterShows) {
    TearDown();
    Open([](testserver::TestServer& s) { s.SetPlayerLevel(kPlayer, 1); });
    for (const CharacterRow* row : {&kSeller, &kPostman}) {
        EventCharacterBehaviour* character = On(*row);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->state(), CharacterState::None) << row->name;
        EXPECT_FALSE(Shown(*character)) << row->name;
        EXPECT_FALSE(EventCharacterBehaviour::IsActiveCompetition(row->traits()));
        EXPECT_FALSE(row->traits().record() && row->traits().record()->active);
    }
}

// Settings with level 15 and a zero scale, then the world's text asset with
// level 2 and scale 0.6: the asset's values stand once loaded, the settings'
// own keys stay, and a scale of 0 keeps the one before.
TEST_F(EventCharacters, TheTextAssetOverridesTheSettingsAndAZeroScaleIsIgnored) {
    BalloonSellerBehaviour::ResetStaticParams();
    BalloonSellerBehaviour::InitConfig(engine::JSONNode::Parse(
        R"({"balloon_seller_event":{"level":15,"drop_icon_scale":0,"task_refresh_time":600,"icon_name":"hud_balloon"}})"));
    ASSERT_TRUE(StepUntil([] { return BalloonSellerBehaviour::level() != 15; }));
    EXPECT_EQ(BalloonSellerBehaviour::level(), 2);
    EXPECT_FLOAT_EQ(BalloonSellerBehaviour::dropIconScale, 0.6f);
    EXPECT_EQ(BalloonSellerBehaviour::info.taskRefreshTime, 600) << "the asset does not carry it";
    EXPECT_TRUE(BalloonSellerBehaviour::statics().windowSuccessConfig);
    EXPECT_TRUE(BalloonSellerBehaviour::statics().windowFailConfig);
    EventCharacterBehaviour::ReadConfig(BalloonSellerBehaviour::traits(),
                                        engine::JSONNode::Parse(R"({"drop_icon_scale":0,"level":15})"), true);
    EXPECT_FLOAT_EQ(BalloonSellerBehaviour::dropIconScale, 0.6f) << "0 keeps the scale";
    EXPECT_EQ(BalloonSellerBehaviour::level(), 15);
    BalloonSellerBehaviour::ResetStaticParams();
    EventCharacterBehaviour::ReadConfig(BalloonSellerBehaviour::traits(),
                                        engine::JSONNode::Parse(R"({"drop_icon_scale":-1})"), true);
    EXPECT_FLOAT_EQ(BalloonSellerBehaviour::dropIconScale, 1.f) << "1 after a reset";
}

// The badge counts chests reached and not opened (and, for the seller while
// the event runs, ready tasks): the seller's says "!" for any number, the
// postman's the number; none hides it.
TEST_F(EventCharacters, TheSellersBadgeSaysBangForAnyNumberAndThePostmansCounts) {
    struct Case {
        int reached;
        int opened;
        const char* seller;
        const char* postman;
        bool shown;
    };
    const Case cases[] = {{0, 0, "", "0", false}, {1, 0, "!", "1", true}, {3, 1, "!", "2", true}, {2, 2, "", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        std::vector<std::shared_ptr<CompetitionChestMilestoneData>> chests;
        for (int i = 0; i < c.reached + 1; ++i) {
            auto chest = std::make_shared<CompetitionChestMilestoneData>(engine::JSONNode(), engine::JSONNode(), "m");
            // One chest out of reach beyond the reached ones.
            chest->totalMaxPoints = i < c.reached ? 0 : 1'000'000;
            chest->isMilestoneRewardCollected = i < c.opened;
            chests.push_back(chest);
        }
        BalloonSellerBehaviour::m_CompetitionData->mariusMilestoneRewardList = chests;
        PostmanBehaviour::m_CompetitionData->archiMilestoneRewardList = chests;
        On(kSeller)->CheckIconState();
        PostmanBehaviour::CheckIconState();
        EXPECT_EQ(Icon(kSeller)->indicatorText->text(), c.seller);
        EXPECT_EQ(BadgeShown(kSeller), c.shown);
        EXPECT_EQ(PostmanBehaviour::canTakeRewardCount(), c.reached - c.opened);
        EXPECT_EQ(BadgeShown(kPostman), c.shown);
        if (c.shown) {
            EXPECT_EQ(Icon(kPostman)->indicatorText->text(), c.postman);
        }
    }
}

// The HUD icon's tap reaches the character: both open the same way.
TEST_F(EventCharacters, ATapOnTheMapAndOnTheHudIconReachTheSameCharacter) {
    MarkSeen(kSeller);
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui->balloonSellerTaskEventUI.Get();
    ASSERT_NE(window, nullptr);
    BaseEventIconUIBehaviour* icon = Icon(kSeller);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->button);
    icon->button->Press();
    ASSERT_TRUE(StepUntil([&] { return window->isActive(); }));
}

// The postman's node as the client's start hands it over: the record reads
// it once, so a node of another event or one without a level gives no
// postman, and a sound node does.
TEST_F(EventCharacters, APostmanNodeOfAnotherEventOrWithoutALevelGivesNoCharacter) {
    struct Case {
        const char* name;
        const char* eventType;
        const char* level;
        bool active;
    };
    const std::vector<Case> cases = {
        {"another event", "marius", "1", false},
        {"level null", "archi", "null", false},
        {"sound", "archi", "1", true},
    };
    const long long now = static_cast<long long>(TimeManager::currentTime());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"({"event_type":")") + c.eventType + R"(","level":)" + c.level +
                                 R"(,"current_ts":)" + std::to_string(now) + R"(,"date":{"eid":"archi_node","ts":)" +
                                 std::to_string(now - 60) + R"(,"ts_end":)" + std::to_string(now + 3600) +
                                 R"(},"config":{"milestones":{}}})";
        PostmanBehaviour::InitData(engine::JSONNode::Parse(text));
        EventCharacterBehaviour::CheckVisibleOnMap(kPostman.traits());
        const std::shared_ptr<CompetitionData> record = kPostman.traits().record();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->active, c.active);
        EXPECT_EQ(EventCharacterBehaviour::IsActiveCompetition(kPostman.traits()), c.active);
        EventCharacterBehaviour* character = On(kPostman);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->state(), c.active ? CharacterState::Idle : CharacterState::None);
        EXPECT_EQ(Shown(*character), c.active);
    }
}

}  // namespace
