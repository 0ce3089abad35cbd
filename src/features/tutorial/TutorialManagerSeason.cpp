// The lessons of the season events and of the postman's contest. Each runs
// once per event: it stores the event's id (and a time) in the user info at
// its end, so a new event with a new id brings it again, and a lesson cut
// short (its building or window gone, the application closed) runs again
// when its trigger next looks.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanCompetitionUIBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::TutorialWindow;
using tutorial_steps::TutorialWindowBase;
using tutorial_steps::WaitWhileLoading;

using Type = TutorialManager::TutorialType;

// The smallest text the postman's words may shrink to in the languages whose
// glyphs become unreadable below it.
constexpr int kPostmanCJKMinSize = 38;
// The speech panels' kinds of the season events' steps.
constexpr int kSeasonType1Step1 = 1;
constexpr int kSeasonType1Step2 = 2;
constexpr int kSeasonType2Step1 = 3;

// The HUD's event button stops calling for attention, and the event buttons
// that waited for the lesson take their places again.
void QuietEventButton(engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*button) {
    SeasonEventManager::canHideIcons = false;
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    if (button != nullptr) {
        if (BaseEventIconUIBehaviour* icon = (hud->*button).Get()) {
            icon->SetAnimate(false);
        }
    }
    hud->UpdateBottomSideLeftCornerIconsPositions();
}

// The season lesson's end: the HUD's season buttons, hidden while it ran,
// take their places again, and its start mark goes unless the next in the
// queue is a season lesson too.
void EndSeasonLesson() {
    TutorialManager::OnEndTutorial();
    SeasonEventManager::OnTutorialGone();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

void SetIgnoreTutorial(const engine::Ref<BaseUIBehaviour>& window, bool value) {
    if (window) {
        window->ignoreTutorial = value;
    }
}

// One step panel of a season event: its own button closes the window.
engine::Routine ShowStepPanel(const std::string& character, int uiType) {
    const engine::Ref<BaseUIBehaviour> window = TutorialWindowBase();
    SetIgnoreTutorial(window, true);
    TutorialManager::ShowTutorialUIBase("", "", character, uiType);
    co_await TutorialManager::WaitBaseUIHide(window);
}

// Until the event window opens, while the building that opens it stands.
// True when it opened.
template <typename Building>
engine::Routine WaitEventWindow(engine::Ref<Building> building, engine::Ref<BaseUIBehaviour> eventWindow,
                                bool* opened) {
    for (;;) {
        if (!building || !eventWindow) {
            *opened = false;
            co_return;
        }
        if (eventWindow->isActive()) {
            *opened = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void EndSeasonLessonWithoutMarks(const engine::Ref<BaseUIBehaviour>& tutorialWindow) {
    SetIgnoreTutorial(tutorialWindow, false);
    TutorialManager::HideTutorialUI();
    EndSeasonLesson();
}

// What differs between the two season buildings' lessons.
struct SeasonBuildingLesson {
    engine::Ref<BaseEventIconUIBehaviour> HudUIBehaviour::*hudButton;
    engine::Ref<BaseUIBehaviour> UIManager::*eventWindow;
    std::string MainManager::UserInfo::*startEid;
    double MainManager::UserInfo::*startTs;
};

template <typename Building>
engine::Routine SeasonBuilding(SeasonBuildingLesson lesson, std::vector<int> panels,
                               std::string SeasonEventManager::EventLocalesData::*speechKey) {
    TutorialManager::SetCurrentTutorialType(Type::SeasonEventTutorial);
    SeasonEventManager::isStartTutorial = true;
    co_await WaitWhileLoading();

    MapObjectsManager* map = MapObjectsManager::Singleton();
    engine::Ref<Building> building;
    if (map != nullptr) {
        if constexpr (std::is_same_v<Building, OutmapSeasonEventType1Behaviour>) {
            building = map->seasonEventType1;
        } else {
            building = map->seasonEventType2;
        }
    }
    QuietEventButton(lesson.hudButton);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> eventWindow(ui != nullptr ? (ui->*lesson.eventWindow).Get() : nullptr);
    const engine::Ref<BaseUIBehaviour> tutorialWindow = TutorialWindowBase();
    if (!building || !eventWindow) {
        // Nothing to lead the player to: the event's next look asks again.
        EndSeasonLesson();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(engine::Transform::Of(building->gameObject())));

    const std::string character = Building::tutorialCharacterSname;
    for (const int uiType : panels) {
        co_await ShowStepPanel(character, uiType);
    }
    if (!building) {
        EndSeasonLessonWithoutMarks(tutorialWindow);
        co_return;
    }
    building->CheckIsActive();
    SetIgnoreTutorial(tutorialWindow, false);
    TutorialManager::ShowTutorialUI(SeasonEventManager::Locales().*speechKey, character);
    TutorialManager::ShowArrowMap(&building->gameObject());

    bool opened = false;
    co_await WaitEventWindow(building, eventWindow, &opened);
    if (!opened) {
        // The building went, or its window: the pointer goes with it.
        EndSeasonLessonWithoutMarks(tutorialWindow);
        co_return;
    }
    TutorialManager::HideTutorialUI();
    if (MainManager::myUserInfo) {
        const auto& data = Building::m_Data;
        (*MainManager::myUserInfo).*lesson.startEid = data ? data->eid : std::string();
        (*MainManager::myUserInfo).*lesson.startTs = TimeManager::currentTime();
    }
    WWWManager::Singleton().SendUser();
    if (building) {
        building->CheckIsActive();
    }
    SeasonEventManager::isTutorialEnded = true;
    EndSeasonLesson();
}

// --- the third kind: the event's quests ---------------------------------------------------------

engine::Routine SeasonEventType3() {
    TutorialManager::SetCurrentTutorialType(Type::SeasonEventTutorial);
    SeasonEventManager::isStartTutorial = true;
    co_await WaitWhileLoading();
    QuietEventButton(nullptr);
    co_await engine::WaitForSeconds(0.12);

    const SeasonEventManager::EventType3Data type3 =
        SeasonEventManager::eventType3Data.value_or(SeasonEventManager::EventType3Data{});
    TutorialManager::ShowTutorialUI(SeasonEventManager::Locales().locale_type_3_tutorial_window_desc,
                                    type3.tutorialCharacterSname);
    co_await TutorialManager::WaitTutorialUI();

    const SeasonEventQuestManager::QuestPtr quest = SeasonEventQuestManager::GetCurrentQuest();
    if (quest != nullptr && quest->info().id == type3.tutorialQuestId) {
        co_await engine::WaitForSeconds(0.2);
        UIManager* ui = UIManager::Singleton();
        BaseUIBehaviour* questWindow = ui != nullptr ? ui->seasonEventQuestUI.Get() : nullptr;
        if (questWindow != nullptr) {
            if (auto* body = questWindow->gameObject().GetComponent<SeasonEventQuestUIBehaviour>()) {
                body->questEntity(quest);
            }
        }
    }
    // Stored whether or not the quest window opened: the lesson is told.
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->season_event_type_3_start_eid = SeasonEventManager::eventId;
        MainManager::myUserInfo->season_event_type_3_start_ts = TimeManager::currentTime();
    }
    WWWManager::Singleton().SendUser();
    SeasonEventManager::isTutorialEnded = true;
    EndSeasonLesson();
}

// --- the postman's contest -------------------------------------------------------------------------

engine::Routine Postman() {
    TutorialManager::SetCurrentTutorialType(Type::PostmanTutorial);
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        if (BaseEventIconUIBehaviour* icon = hud->postmanEventButton.Get()) {
            icon->SetAnimate(false);
        }
    }
    co_await engine::WaitForSeconds(0.12);

    const bool shrink = LocalizationManager::isCJKLang();
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    if (shrink && window) {
        window->SetMinSize(kPostmanCJKMinSize);
    }
    TutorialManager::ShowTutorialUI("TUTORIAL_ARCHI_WINDOW_DESC", "postman");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (shrink && window) {
        window->SetMinSize(-1);
    }

    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> contest(ui != nullptr ? ui->postmanCompetitionUI.Get() : nullptr);
    if (!contest || !PostmanBehaviour::m_CompetitionData) {
        // No contest to open: the next tap on the postman asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    ui->Show(contest->gameObject().name());
    co_await TutorialManager::WaitBaseUIShow(contest);
    if (!contest || !contest->isActive() || !PostmanBehaviour::m_CompetitionData) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    if (auto* body = contest->gameObject().GetComponent<PostmanCompetitionUIBehaviour>()) {
        body->AnimateShowButton();
    }
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->postman_start_eid = PostmanBehaviour::m_CompetitionData->eid;
        MainManager::myUserInfo->postman_end_ts = static_cast<double>(PostmanBehaviour::m_CompetitionData->endTime);
    }
    WWWManager::Singleton().SendUser();
    TutorialManager::OnEndTutorial();
}

// --- the balloon seller's task event ----------------------------------------------------------------

engine::Routine BalloonSeller() {
    TutorialManager::SetCurrentTutorialType(Type::BalloonSellerTutorial);
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        if (BaseEventIconUIBehaviour* icon = hud->balloonSellerEventButton.Get()) {
            icon->SetAnimate(false);
        }
    }
    co_await engine::WaitForSeconds(0.12);

    TutorialManager::ShowTutorialUI("TUTORIAL_BALLOON_SELLER_WINDOW_DESC", "balloon_seller");
    co_await TutorialManager::WaitTutorialUIVisitorHack();

    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> window(ui != nullptr ? ui->balloonSellerTaskEventUI.Get() : nullptr);
    if (!window || !BalloonSellerBehaviour::GetData()) {
        // No window to open: the next tap on the seller asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    ui->Show(window->gameObject().name());
    co_await TutorialManager::WaitBaseUIShow(window);
    // The end stored is the one the window showed, read once it has opened.
    const CompetitionData* data = BalloonSellerBehaviour::GetData();
    if (!window || !window->isActive() || data == nullptr) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->balloon_seller_task_event_start_eid = data->eid;
        MainManager::myUserInfo->balloon_seller_task_event_end_ts = static_cast<double>(data->endTime);
    }
    WWWManager::Singleton().SendUser();
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::BalloonSellerTaskEventTutorial() {
    return TutorialRoutine(BalloonSeller(), "TutorialManager::BalloonSellerTaskEventTutorial");
}

TutorialRoutine TutorialManager::SeasonEventType1Tutorial() {
    const SeasonBuildingLesson lesson{&HudUIBehaviour::seasonEventType1Button, &UIManager::seasonEventType1UI,
                                      &MainManager::UserInfo::season_event_type_1_start_eid,
                                      &MainManager::UserInfo::season_event_type_1_start_ts};
    return TutorialRoutine(
        SeasonBuilding<OutmapSeasonEventType1Behaviour>(
            lesson, {kSeasonType1Step1, kSeasonType1Step2},
            &SeasonEventManager::EventLocalesData::locale_type_1_tutorial_window_step_3_desc),
        "TutorialManager::SeasonEventType1Tutorial");
}

TutorialRoutine TutorialManager::SeasonEventType2Tutorial() {
    const SeasonBuildingLesson lesson{&HudUIBehaviour::seasonEventType2Button, &UIManager::seasonEventType2UI,
                                      &MainManager::UserInfo::season_event_type_2_start_eid,
                                      &MainManager::UserInfo::season_event_type_2_start_ts};
    return TutorialRoutine(
        SeasonBuilding<OutmapSeasonEventType2Behaviour>(
            lesson, {kSeasonType2Step1}, &SeasonEventManager::EventLocalesData::locale_type_2_tutorial_window_step_2_desc),
        "TutorialManager::SeasonEventType2Tutorial");
}

TutorialRoutine TutorialManager::SeasonEventType3Tutorial() {
    return TutorialRoutine(SeasonEventType3(), "TutorialManager::SeasonEventType3Tutorial");
}

TutorialRoutine TutorialManager::PostmanTutorial() {
    return TutorialRoutine(Postman(), "TutorialManager::PostmanTutorial");
}
