#include "src/events/competitions/PostmanBehaviour.h"

#include <functional>

#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/hud/HudNotificationManager.h"

void PostmanBehaviour::InitConfig(const engine::JSONNode& /*settings*/) {
    NotInClient::Reached("PostmanBehaviour::InitConfig");
}

std::optional<int> PostmanBehaviour::level() {
    NotInClient::Reached("PostmanBehaviour::level");
    return std::nullopt;
}

void PostmanBehaviour::InitData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::InitData");
}

void PostmanBehaviour::InitByStaticParams() {
    NotInClient::Reached("PostmanBehaviour::InitByStaticParams");
}

bool PostmanBehaviour::IsActiveCompetition() {
    NotInClient::Reached("PostmanBehaviour::IsActiveCompetition");
    return false;
}

int PostmanBehaviour::canTakeRewardCount() {
    NotInClient::Reached("PostmanBehaviour::canTakeRewardCount");
    return 0;
}

void PostmanBehaviour::CheckIconState() { NotInClient::Reached("PostmanBehaviour::CheckIconState"); }

void PostmanBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("PostmanBehaviour::UpdateProfileData");
}

void PostmanBehaviour::InitConfigFromBundle() { NotInClient::Reached("PostmanBehaviour::InitConfigFromBundle"); }

void PostmanBehaviour::CheckIsShow() { NotInClient::Reached("PostmanBehaviour::CheckIsShow"); }

MapObjectBehaviour* PostmanBehaviour::ActiveMapObject() {
    NotInClient::Reached("PostmanBehaviour::ActiveMapObject");
    return nullptr;
}

namespace {

using Type = TutorialManager::TutorialType;

constexpr const char* kResultsWindow = "default_competition_event_finish";
// The results window's close, and the game start, leave this long before the tutorial.
constexpr float kAfterResultsDelay = 0.2f;

// The hand-in looks again when its time comes: the tutorial may have run,
// or wait in the queue, by then.
void HandInTutorial() {
    PostmanBehaviour::needTutorial = false;
    if (!PostmanBehaviour::IsTutorialDue() || TutorialManager::IsRunning(Type::PostmanTutorial) ||
        TutorialManager::QueuedTutorialOfType(Type::PostmanTutorial)) {
        return;
    }
    TutorialManager::StartTutorial(TutorialManager::PostmanTutorial(), Type::PostmanTutorial);
}

// Runs on a farm-scene component, so a farm torn down first takes the start along.
bool StartTutorialLater(float seconds, std::function<void()> then = {}) {
    engine::Component* owner = TutorialManager::Singleton();
    if (owner == nullptr) {
        owner = MainManager::Singleton();
    }
    if (owner == nullptr) {
        return false;
    }
    owner->StartRoutine(MainManager::DelayedInvoke(
        [then = std::move(then)] {
            if (then) {
                then();
            }
            HandInTutorial();
        },
        seconds));
    return true;
}

bool ResultsWindowWaiting() {
    const UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return false;
    }
    if (const BaseUIBehaviour* results = ui->competitionEventFinishUI.Get(); results != nullptr && results->isActive()) {
        return true;
    }
    const UIQueEntity* queue = ui->GetUIQue(UIManager::GetTypeName(kResultsWindow));
    if (queue == nullptr) {
        return false;
    }
    for (const UIManager::Elem& waiting : queue->openQue) {
        if (waiting.name_id == kResultsWindow) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool PostmanBehaviour::IsTutorialDue() {
    const std::shared_ptr<PostmanCompetitionData>& data = m_CompetitionData;
    return data && MainManager::myUserInfo && MainManager::myUserInfo->postman_start_eid != data->eid;
}

bool PostmanBehaviour::IsBalloonSellerResultsPending() {
    const std::shared_ptr<CompetitionData>& seller = BalloonSellerBehaviour::m_CompetitionData;
    return (seller && seller->isCompleteWindowNeedCheck && seller->IsParticipatedMinimal()) || ResultsWindowWaiting();
}

void PostmanBehaviour::OnCompetitionResultsHidden() {
    if (needTutorial) {
        needTutorial = false;
        StartTutorialLater(kAfterResultsDelay);
    }
}

void PostmanBehaviour::CheckTutorial() {
    if (!m_CompetitionData || !m_CompetitionData->active || !IsTutorialDue()) {
        return;
    }
    if (IsBalloonSellerResultsPending()) {
        needTutorial = true;
        return;
    }
    StartTutorialLater(kAfterResultsDelay);
}

void PostmanBehaviour::HandleClick() {
    if (!IsTutorialDue()) {
        // The competition window itself comes with the event competitions.
        NotInClient::Reached("PostmanBehaviour::HandleClick");
        return;
    }
    if (state.isTutorialStartPending) {
        return;
    }
    state.isTutorialStartPending =
        StartTutorialLater(TutorialManager::GetTutorialDelay(), [] { state.isTutorialStartPending = false; });
}

void PostmanBehaviour::NoteHarvest(int rewardsBefore) {
    if (!IsActiveCompetition() || canTakeRewardCount() == rewardsBefore) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    if (HudNotificationManager* toasts = ui != nullptr ? ui->hudNotificationManager.Get() : nullptr) {
        toasts->AddNotification(MainManagerSprites::LoadSpriteIcon("outmap_postman", true),
                                LocalizationManager::GetText("NOTIFICATION_POSTMAN_READY_TO_SPIN_TEXT"), nullptr);
    }
    CheckIconState();
}

void PostmanBehaviour::CheckVisible() { NotInClient::Reached("PostmanBehaviour::CheckVisible"); }
