/*
 * Decides whether the farm is free for pop-ups by asking small yes-or-no checks in turn, each of
 * which reads the managers' and windows' current state. Two ordered lists pair these checks with
 * names, one for general readiness and one for a quiet farm. The query functions return the name
 * of the first check that holds, and an empty result means nothing stands in the way.
 */
#include "src/farm/objects/FarmPopUpReadiness.h"

#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/events/competitions/EventFinishUIBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/UIManager.h"

namespace {

const MainManager* Main() { return MainManager::Singleton(); }

// Without a main manager this answers false; NotReadyFarm, next in both lists, holds in that case.
bool VisitingSomebody() { return Main() != nullptr && Main()->visiting != MainManager::Visiting::None; }
bool NotReadyFarm() { return Main() == nullptr || Main()->isLoading || !Main()->isInited; }
// Unlike the check below, this one also holds for a main tutorial that is still queued.
bool Tutorial() { return TutorialManager::m_IsTutorial() || TutorialManager::isMainTutorialInQue(); }
// A tutorial handed in and held at its start gate (a window up, the pause
// lock raised) is the manager's routine before it runs: a window the quiet
// farm let through now would stand in its way again.
bool TutorialRunningOrHeld() {
    return TutorialManager::m_IsTutorial() || static_cast<bool>(TutorialManager::TutorialCoroutine());
}
bool WindowQueueBusy() {
    const UIManager* ui = UIManager::Singleton();
    // No interface manager counts as busy, so nothing is let through before there is a queue to
    // look at.
    return ui == nullptr || !ui->emptyAndNotShowing();
}
bool DailyBonusPending() { return !DailyBonus5DayUIBehaviour::isDailyBonusInited(); }
bool OffersUndecided() {
    return !OfferRandomUIBehaviour::isWindowChecked() || !OfferWithTimerUIBehaviour::isWindowChecked() ||
           !HolidayGiftManager::isWindowChecked();
}
bool FinishWindowsPending() {
    const CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    const EventFinishUIBehaviour* older = EventFinishUIBehaviour::Current();
    return (finish != nullptr && finish->isWindowNeedCheck) || (older != nullptr && older->isWindowNeedCheck);
}
template <typename Competition>
bool CompletionPending() {
    const auto& data = Competition::m_CompetitionData;
    // The flag alone isn't enough: a competition without an active map object holds nothing back,
    // whatever its data says.
    return Competition::ActiveMapObject() != nullptr && data && data->isCompleteWindowNeedCheck;
}
bool CompetitionsPending() { return CompletionPending<PostmanBehaviour>() || CompletionPending<BalloonSellerBehaviour>(); }
bool UpdateRewardDue() {
    const auto& user = MainManager::myUserInfo;
    const auto& settings = MainManager::settings;
    // Missing user data or settings mean no reward is due, so they don't block here. The reward
    // flag counts only when the settings name the very version that is running.
    return user && user->main_tutorial && settings && settings->release_version == MainManager::VERSION_CODE &&
           settings->release_update_reward;
}

}  // namespace

const std::vector<FarmPopUpReadiness::Reason>& FarmPopUpReadiness::Reasons() {
    static const std::vector<Reason> reasons = {
        {"visiting", &VisitingSomebody},
        {"farm loading", &NotReadyFarm},
        {"tutorial", &Tutorial},
        {"daily bonus", &DailyBonusPending},
        {"offers", &OffersUndecided},
        {"finish windows", &FinishWindowsPending},
        {"competitions", &CompetitionsPending},
        {"update reward", &UpdateRewardDue},
    };
    return reasons;
}

// Compared with Reasons(), this list adds the window queue, uses the stricter test for a held
// tutorial and leaves out the finish windows and competitions, so those two don't make the farm
// count as unquiet.
const std::vector<FarmPopUpReadiness::Reason>& FarmPopUpReadiness::QuietFarmReasons() {
    static const std::vector<Reason> reasons = {
        {"visiting", &VisitingSomebody},
        {"farm loading", &NotReadyFarm},
        {"tutorial", &TutorialRunningOrHeld},
        {"window queue", &WindowQueueBusy},
        {"daily bonus", &DailyBonusPending},
        {"offers", &OffersUndecided},
        {"update reward", &UpdateRewardDue},
    };
    return reasons;
}

namespace {

// List order decides the answer: on a visit while the farm is still loading, the result is
// "visiting", and the later checks aren't run.
std::optional<std::string_view> FirstHolding(const std::vector<FarmPopUpReadiness::Reason>& reasons) {
    for (const FarmPopUpReadiness::Reason& reason : reasons) {
        if (reason.holds()) {
            return reason.name;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string_view> FarmPopUpReadiness::FirstQuietFarmReason() { return FirstHolding(QuietFarmReasons()); }

std::optional<std::string_view> FarmPopUpReadiness::FirstReason() { return FirstHolding(Reasons()); }
