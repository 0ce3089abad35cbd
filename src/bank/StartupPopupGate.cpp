/*
 * Decides when a start-up pop-up may appear, by reading the state of the managers, the player's
 * record and the settings. The tests build on each other: FarmFree gathers what blocks the farm
 * itself, FarmReady adds the window queue, the catalogue and the holiday gift, and WaitForMoment
 * polls FarmReady until it can report one Verdict. Nothing is stored here between calls; a wait
 * keeps its own start time and callbacks.
 */
#include "src/bank/StartupPopupGate.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/bank/BankManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace StartupPopupGate {

bool TutorialBusy() {
    return TutorialManager::isTutorial() || static_cast<bool>(TutorialManager::TutorialCoroutine());
}

bool UpdateRewardPending() {
    const auto& user = MainManager::myUserInfo;
    const auto& settings = MainManager::settings;
    return user && user->main_tutorial && settings && settings->release_version == MainManager::VERSION_CODE &&
           settings->release_update_reward;
}

bool Placing() {
    const UIManager* ui = UIManager::Singleton();
    const HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    const ToolsUIBehaviour* tools = hud != nullptr ? hud->toolsUIBehaviour.Get() : nullptr;
    return tools != nullptr && tools->mapObjectBehaviour() != nullptr;
}

bool FarmFree() {
    const UIManager* ui = UIManager::Singleton();
    const MainManager* main = MainManager::Singleton();
    // A first run's terms window, shown outside the queues, comes before
    // every pop-up.
    const BaseUIBehaviour* terms = ui != nullptr ? ui->termsUI.Get() : nullptr;
    return ui != nullptr && main != nullptr && !main->isLoading && MainManager::isInitialized() &&
           (terms == nullptr || !terms->isActive()) && DailyBonus5DayUIBehaviour::isDailyBonusInited() &&
           !Placing() && !main->visitingSomebody() && !UpdateRewardPending();
}

bool FarmReady() {
    UIManager* ui = UIManager::Singleton();
    // FarmFree comes first because it proves `ui` is not null before emptyAndNotShowing is called
    // on it.
    return FarmFree() && ui->emptyAndNotShowing() && BankManager::IsInitialized() &&
           (!HolidayGiftManager::isWindowBeforeOffers() || HolidayGiftManager::isWindowChecked());
}

bool MustGiveUp() { return SeasonEventManager::isStartTutorial || TutorialBusy(); }

bool AnnouncedWithinThePause(const std::string& offerId, double now) {
    const auto& user = MainManager::myUserInfo;
    const int interval = MainManager::settings ? MainManager::settings->offer_with_timer_show_interval : 0;
    // With an interval of 3600 and an announcement at 1000, the offer is held back until 4600; at
    // exactly 4600 it may be announced again. Another offer's id is not held back.
    return user && interval > 0 && user->offer_with_timer_show_id == offerId &&
           user->offer_with_timer_show_ts + interval > now;
}

engine::Routine WaitForMoment(Wait wait) {
    // Real time since start-up is used for the limit, and only a catalogue still missing after it
    // counts as late; once the bank is initialised the elapsed time no longer matters.
    const double started = engine::Time::realtimeSinceStartup();
    const auto catalogueLate = [started] {
        return !BankManager::IsInitialized() && engine::Time::realtimeSinceStartup() - started > kCatalogueWaitSeconds;
    };
    while (true) {
        // Tested before everything else, so the pop-up's own conditions are not asked once its
        // owner has gone.
        if (wait.alive && !wait.alive()) {
            if (wait.then) {
                wait.then(Verdict::Gone);
            }
            co_return;
        }
        // Readiness is tested before the reasons to give up, so a frame in which both hold ends
        // with Ready.
        if (FarmReady() && (!wait.extraReady || wait.extraReady())) {
            if (wait.then) {
                wait.then(Verdict::Ready);
            }
            co_return;
        }
        if (MustGiveUp() || catalogueLate() || (wait.extraGiveUp && wait.extraGiveUp())) {
            if (wait.then) {
                wait.then(Verdict::GiveUp);
            }
            co_return;
        }
        if (wait.pause) {
            if (const double seconds = wait.pause(); seconds > 0.0) {
                // Nothing is tested during this delay, so an owner that goes meanwhile is noticed
                // only after it and the following frame.
                engine::Wait delay = engine::WaitForSeconds(seconds);
                co_await std::move(delay);
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace StartupPopupGate
