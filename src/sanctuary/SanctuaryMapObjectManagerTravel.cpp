// The travel between the farm and the sanctuary island: both lie in the farm
// scene, so a visit is a camera switch under the curtain.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include <optional>
#include "src/sanctuary/SanctuaryOrdersManager.h"
#include "src/sanctuary/TravelSanctuaryUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr const char* kTravelWindow = "default_visiting_sanctuary";
constexpr const char* kWildAnimalType = "wildanimal";

// A window that does not close within this time is left where it is: the
// travel goes on, so the player is never held on either side.
constexpr double kHideWait = 1.0;
// The curtain's transitions and the camera's closing move last well under a
// second; past these the travel carries on without them.
constexpr double kCurtainWait = 5.0;
constexpr double kCameraWait = 15.0;
// The sanctuary's state is asked for again until it comes; a visit that has
// waited this long lands back on the farm and says the connection is lost.
constexpr double kDataWait = 30.0;
// Placing and removing the island's objects is paced over frames (the first
// visit waits for the grid's generation too).
constexpr double kObjectsWait = 60.0;

// The travel running now, if any.
engine::RoutineHandle travelRoutine;

bool RunningTutorialIs(TutorialManager::TutorialType type) {
    return TutorialManager::isTutorial() && TutorialManager::currentTutorialType() == type;
}

// The island's manager, also while its object is switched off on the farm.
SanctuaryMapObjectManager* Manager() {
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton(); sanctuary != nullptr && sanctuary->mapObjectManager) {
        return sanctuary->mapObjectManager.Get();
    }
    return engine::SceneManager::FindObjectOfType<SanctuaryMapObjectManager>(true);
}

bool AtSanctuary() {
    const CameraManager* camera = CameraManager::Singleton();
    return camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Sanctuary;
}

bool IsTravelling() { return engine::RoutineScheduler::IsRunning(travelRoutine); }

void StartTravel(std::string travelText, std::function<void()> callback, bool leaving) {
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    travelRoutine = main->StartRoutine(
        SanctuaryMapObjectManager::VisitingSanctuaryCoroutine(std::move(travelText), std::move(callback), leaving));
}

// Waits frame by frame while `busy` holds, for at most `bound` seconds of
// unscaled time; false when the bound ran out.
//
// Made as a named routine before it is awaited: the compiler destroys the
// temporaries of a co_await's own expression (the lambda's captures, the
// flag's copy) twice when they are arguments to a routine.
engine::Routine WaitWhile(std::function<bool()> busy, double bound, std::shared_ptr<bool> inTime) {
    double waited = 0.0;
    while (busy()) {
        if (waited >= bound) {
            *inTime = false;
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    *inTime = true;
}

BaseUIBehaviour* Curtain() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->curtainVisit.Get() : nullptr;
}

// The curtain's show or hide, waited for within its bound.
engine::Routine RunCurtain(bool show) {
    if (BaseUIBehaviour* curtain = Curtain()) {
        show ? curtain->Show() : curtain->Hide();
    }
    co_await engine::EndOfFrame();
    auto inTime = std::make_shared<bool>(true);
    engine::Routine wait = WaitWhile(
        [show] {
            BaseUIBehaviour* curtain = Curtain();
            return curtain != nullptr && (show ? curtain->isShowing() : curtain->isHiding());
        },
        kCurtainWait, inTime);
    co_await std::move(wait);
    if (!*inTime) {
        engine::Log::Warning("Sanctuary travel: the curtain's ", show ? "show" : "hide", " did not end in ",
                             kCurtainWait, " s; the travel goes on");
    }
}

// The travel window goes; one that never came up (a window held the queue)
// does not appear late.
void CloseTravelWindow() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr) {
        return;
    }
    TravelSanctuaryUIBehaviour* travel = TravelSanctuaryUIBehaviour::Current();
    BaseUIBehaviour* window = travel != nullptr ? travel->baseUI.Get() : ui->visitingSanctuaryUI.Get();
    if (window != nullptr && window->isActive()) {
        travel != nullptr ? travel->Hide() : window->Hide();
    } else {
        ui->RemoveWindow(kTravelWindow);
    }
}

// The island's picture goes with its manager's object, and nothing is
// placed there any more.
void LeaveIsland(SanctuaryMapObjectManager* manager) {
    if (manager == nullptr) {
        return;
    }
    // A removal cut at its bound leaves nothing behind for the next visit
    // to place again.
    manager->RemoveMapObjectsNow();
    manager->RemoveIsland();
    manager->gameObject().SetActive(false);
}

}  // namespace

void SanctuaryMapObjectManager::VisitSanctuary() {
    SanctuaryMapObjectManager* manager = Manager();
    if (manager == nullptr || IsTravelling() || AtSanctuary()) {
        return;
    }
    if (RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial)) {
        TutorialManager::isWaitVisitSanctuaryAtTutorial = true;
    }
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
        sanctuary->InitializeAfterFirstVisit();
    }
    manager->gameObject().SetActive(true);
    manager->CreateIsland();
    SanctuaryManager::CheckPineconeTerritoriesUnlocked();
    StartTravel(LocalizationManager::GetText("TRAVEL_TO_SANCTUARY"),
                [] {
                    if (CameraManager* camera = CameraManager::Singleton()) {
                        camera->SetSanctuaryPosition();
                    }
                },
                false);
}

void SanctuaryMapObjectManager::ReturnToFarm() {
    SanctuaryMapObjectManager* manager = Manager();
    // No return before the arrival has finished, nor during another return
    // or an animal's landing.
    if (manager == nullptr || !manager->isMapObjectsPlaced || IsTravelling() || manager->isLandingRunning()) {
        return;
    }
    if (RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryPineconeTutorial)) {
        // The camera reads it to come back to the pinecones' land.
        TutorialManager::isWaitReturnFromSanctuaryAtTutorial = true;
    }
    StartTravel(LocalizationManager::GetText("TRAVEL_TO_BASE"),
                [] {
                    if (CameraManager* camera = CameraManager::Singleton()) {
                        camera->ReturnFromSanctuary();
                    }
                },
                true);
}

engine::Routine SanctuaryMapObjectManager::VisitingSanctuaryCoroutine(std::string travelText,
                                                                     std::function<void()> callback, bool leaving) {
    const engine::Ref<SanctuaryMapObjectManager> manager(Manager());
    if (manager) {
        manager->isMapObjectsPlaced = false;
        manager->placedObjectByFrameCounter = 0;
    }
    const bool isUnlockTutorial = RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    const bool isPineconeTutorial = RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryPineconeTutorial);

    // The screen is cleared first, except in the lesson that leads here,
    // whose own window stays.
    const engine::Ref<UIManager> ui(UIManager::Singleton());
    const auto isWindowsHiding = std::make_shared<bool>(false);
    if (ui && !isUnlockTutorial) {
        ui->ClearQue();
        double waitWindowHidingTime = 0.0;
        while (ui && !ui->emptyAndNotShowing()) {
            if (!*isWindowsHiding) {
                waitWindowHidingTime = 0.0;
                *isWindowsHiding = true;
                ui->Hide(0, [isWindowsHiding] { *isWindowsHiding = false; }, false);
            } else if (waitWindowHidingTime > kHideWait) {
                engine::Log::Warning("Sanctuary travel: a window did not close within ", kHideWait,
                                     " s; the travel goes on over it");
                break;
            }
            co_await engine::EndOfFrame();
            waitWindowHidingTime += engine::Time::unscaledDeltaTime();
        }
    }

    if (TravelSanctuaryUIBehaviour* travel = TravelSanctuaryUIBehaviour::Current()) {
        travel->Set(travelText);
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(kTravelWindow);
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopPlay();
    }
    co_await RunCurtain(true);

    if (callback) {
        callback();
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateHUDSanctuary(AtSanctuary());
    }

    auto inTime = std::make_shared<bool>(true);
    engine::Routine waitData = WaitWhile([] { return !SanctuaryManager::isDataInited; }, kDataWait, inTime);
    co_await std::move(waitData);
    if (!*inTime && !leaving) {
        // Without the sanctuary's state there is nothing to show there: back
        // on the farm under the same curtain.
        engine::Log::Warning("Sanctuary travel: the sanctuary's state did not come in ", kDataWait,
                             " s; back to the farm");
        if (CameraManager* camera = CameraManager::Singleton()) {
            camera->ReturnFromSanctuary();
        }
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->UpdateHUDSanctuary(AtSanctuary());
        }
        co_await RunCurtain(false);
        CloseTravelWindow();
        LeaveIsland(manager.Get());
        // The lesson waiting for the arrival learns the visit is over.
        if (isUnlockTutorial) {
            TutorialManager::isWaitVisitSanctuaryAtTutorial = false;
        }
        if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->noInternetUI) {
            ui->noInternetUI->Show();
        }
        co_return;
    }

    std::optional<engine::Task<>> objects;
    if (SanctuaryMapObjectManager* island = manager.Get()) {
        objects.emplace(leaving ? island->RemoveMapObjects() : island->PlaceMapObjects());
    }
    if (objects) {
        engine::Routine waitObjects = WaitWhile([&objects] { return !objects->IsDone(); }, kObjectsWait, inTime);
        co_await std::move(waitObjects);
        if (!*inTime) {
            engine::Log::Warning("Sanctuary travel: the island's objects were not ", leaving ? "removed" : "placed",
                                 " in ", kObjectsWait, " s; the travel goes on");
            // A slow placing goes on filling the island while the player
            // stays; leaving it stops the work (LeaveIsland).
        }
    }

    co_await RunCurtain(false);
    CloseTravelWindow();

    if (!AtSanctuary()) {
        if (isPineconeTutorial) {
            TutorialManager::isWaitReturnFromSanctuaryAtTutorial = false;
        }
        LeaveIsland(manager.Get());
        co_return;
    }

    const auto isCameraMoving = std::make_shared<bool>(true);
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->isIgnoreMaxSize = true;
        const float closest = camera->minOrthographicSize();
        camera->StartMoveAndSizeAfterVisit(
            isUnlockTutorial, [isCameraMoving] { *isCameraMoving = false; }, closest, 1.f, 1.f, false, -1.f, 1.f,
            orthographicSizeSpeed);
        co_await engine::WaitFrames(2);
        engine::Routine waitCamera = WaitWhile([isCameraMoving] { return *isCameraMoving; }, kCameraWait, inTime);
        co_await std::move(waitCamera);
        if (CameraManager* settled = CameraManager::Singleton()) {
            settled->isIgnoreMaxSize = false;
            const float size = settled->minOrthographicSize();
            settled->SetOrthographicSize(size, true);
            if (!*inTime) {
                // A glide still running past its bound is cut: its zoom would
                // go on pulling at the view the player now holds.
                engine::Log::Warning("Sanctuary travel: the camera's arrival did not end in ", kCameraWait,
                                     " s; the view is set where it ends");
                settled->StopMove();
                settled->SetOrthographicSize(size, true);
                settled->position(settled->GetStartPositionSanctuary(size));
            }
        }
    }

    if (isUnlockTutorial) {
        TutorialManager::isWaitVisitSanctuaryAtTutorial = false;
    }
    SanctuaryManager::TryStartAnimalUnlockTutorial(nullptr);
    // The landing after a collection starts without waiting for the animal's figure.
    for (const SanctuaryManager::Collection* collection : SanctuaryManager::collectionList) {
        if (collection != nullptr && collection->canCollect()) {
            (void)MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(collection->animalSname, kWildAnimalType,
                                                                      nullptr, std::string(), false);
        }
    }
    if (SanctuaryMapObjectManager* island = manager.Get()) {
        island->isMapObjectsPlaced = true;
    }
}
