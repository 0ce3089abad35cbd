#pragma once

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/data/JSONNode.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialRoutine.h"

namespace testsupport {

struct StubTutorialOptions {
    // Leaves the controls locked as the gate locked them.
    bool keepLock = false;
    // Enters the first run's silent part (the farm's requests held back).
    bool silent = false;
};

// A tutorial that runs until it is ended, handed to the engine as a trigger
// hands in its own: for tests of what the client does while a tutorial runs.
// Its first step writes its type (as every routine does) and, unless told to
// keep the lock, gives the controls back, so the test's taps reach what it
// checks rather than the lock. A first-run stand-in may enter the silent part.
// It starts at once when the gate is open (the farm is quiet); `running()`
// says whether it did. Ends when it goes out of scope.
class StubTutorial {
public:
    using Options = StubTutorialOptions;

    explicit StubTutorial(TutorialManager::TutorialType type = TutorialManager::TutorialType::NoType)
        : StubTutorial(type, Options{}) {}
    StubTutorial(TutorialManager::TutorialType type, Options options) : control_(std::make_shared<Control>()) {
        EnsureEngine();
        routine_ = TutorialRoutine(Body(control_, type, options), "StubTutorial");
        TutorialManager::StartTutorial(routine_, type);
    }
    StubTutorial(const StubTutorial&) = delete;
    StubTutorial& operator=(const StubTutorial&) = delete;
    ~StubTutorial() { End(); }

    bool running() const { return control_->started && TutorialManager::TutorialCoroutine() == routine_; }
    const TutorialRoutine& routine() const { return routine_; }

    // Its last step: the engine goes on with the queue or ends the tutorials.
    void End() {
        if (TutorialManager::TutorialCoroutine() == routine_) {
            if (control_->silent) {
                TutorialManager::isWaitOpenTerritoryAtMainTutorial = false;
            }
            TutorialManager::OnEndTutorial();
        }
        routine_.Stop();
    }

    // One stub at a time for tests that switch a tutorial on and off: Run
    // ends the one running (its last step) and hands a new one in; it says
    // whether that one runs.
    static bool Run(TutorialManager::TutorialType type = TutorialManager::TutorialType::NoType,
                    Options options = {}) {
        EndRunning();
        Running() = std::make_unique<StubTutorial>(type, options);
        return Running()->running();
    }
    static void EndRunning() { Running().reset(); }
    // The running first-run stand-in enters or leaves the silent part, as the
    // first run's own steps do.
    static void SetSilent(bool silent) {
        if (Running() && Running()->running()) {
            Running()->control_->silent = silent;
            TutorialManager::isWaitOpenTerritoryAtMainTutorial = silent;
        }
    }
    static bool Set(bool on, TutorialManager::TutorialType type = TutorialManager::TutorialType::NoType) {
        if (on) {
            return Run(type);
        }
        EndRunning();
        return true;
    }

    // What a farm scene has by the time a tutorial may start: the engine's
    // component and the daily bonus dealt with. Tests without a farm get them
    // here; a farm's own are kept.
    static void EnsureEngine() {
        if (TutorialManager::Singleton() == nullptr) {
            engine::SceneManager::GetActiveScene().CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        }
        if (!DailyBonus5DayUIBehaviour::isDailyBonusInited()) {
            DailyBonus5DayUIBehaviour::SetDailyBonusInited(true);
        }
        // So is the start-up's holiday gift check, where no farm start made it.
        if (!HolidayGiftManager::isWindowChecked() && !HolidayGiftManager::isWindowWaitToShow()) {
            HolidayGiftManager::isWindowChecked(true);
        }
        // And the random offer's, which it makes once it read the configuration.
        if (!OfferRandomUIBehaviour::isWindowChecked()) {
            OfferRandomUIBehaviour::InitConfig(engine::JSONNode());
        }
        // The farm's data has loaded, as the start-up reports it.
        if (TutorialManager::isWaitStartTutorialAtPreloader) {
            TutorialManager::TryStartTutorialsOnStart();
        }
    }

private:
    static std::unique_ptr<StubTutorial>& Running() {
        static std::unique_ptr<StubTutorial> running;
        return running;
    }

    struct Control {
        bool started = false;
        bool silent = false;
    };

    static engine::Routine Body(std::shared_ptr<Control> control, TutorialManager::TutorialType type,
                                Options options) {
        TutorialManager::SetCurrentTutorialType(type);
        if (!options.keepLock) {
            TutorialManager::controlsOn(true);
        }
        if (options.silent) {
            control->silent = true;
            TutorialManager::isWaitOpenTerritoryAtMainTutorial = true;
        }
        control->started = true;
        for (;;) {
            co_await engine::NextFrame();
        }
    }

    std::shared_ptr<Control> control_;
    TutorialRoutine routine_;
};

}  // namespace testsupport
