#pragma once

// The first-run tutorial's run: its state record, its constants and the
// small steps both halves of the routine share (TutorialManagerMainTutorial.cpp
// and TutorialManagerMainTutorialEnd.cpp). Internal to those two files.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionElementUIBehaviour2.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/QuestsUIBehaviour.h"
#include "src/features/tutorial/TutoriaHintUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialShowUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/FarmNameUIBehaviour.h"
#include "src/settings/GameAnalytics.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/PreloaderUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/SlideUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace main_tutorial {

using Side = TutorialManager::Side;
using Pointer = TutorialManager::Pointer;

constexpr std::uint64_t kFirstField = 2105;
constexpr int kFieldCount = 4;
constexpr std::uint64_t kFeedMill = 2001;
constexpr std::uint64_t kChicken = 2002;
constexpr std::uint64_t kTutorialLand = 305;
// The planting time the server gives the start fields' crop on a new farm.
constexpr double kInitialCropTs = 1470000000.0;
constexpr const char* kSeed = "agro_wheat";
constexpr int kSeedEnough = 4;
constexpr engine::Vector3 kOpeningPoint{-23.f, 1.f, 0.f};
constexpr engine::Vector3 kShopPoint{-20.f, 1.f, 0.f};
// Where the board and the truck stand on the classic start layout; the
// glides go to the objects themselves where the farm has them elsewhere.
constexpr engine::Vector3 kOrderBoardPoint{-35.f, 5.f, 0.f};
constexpr engine::Vector3 kTruckReturnPoint{-39.f, 5.f, 0.f};
constexpr float kOpeningSize = 12.f;
// The preloader's fade on a fresh start; a return from the background
// leaves it at 0 (the farm is there at once), so the opening sets it again.
constexpr float kOpeningPreloaderHideSeconds = 0.8f;
// The completion phase lasts at least this long of played frames, so its
// requests are not followed by the quest text at once. Not the server
// clock: the requests' own answers move that clock inside the pause.
constexpr double kCompletionPause = 2.7;

enum class Phase { Opening, Harvest, Shop, FeedMill, Chicken, HintAndLevel, OrderBoard, Land, FarmName, TruckBonus,
                   Completion, QuestList, End };

// One run's state. The map objects are held by references that read null once
// the object is gone; a start object that goes away mid-run ends the run.
struct Run {
    int firstLevelCap = 0;
    int startLevel = 0;
    int startXP = 0;
    int startCoins = 0;
    std::vector<engine::Ref<FieldBehaviour>> fieldBehaviours;
    engine::Ref<BaseProductionBehaviour> feedMillBehaviour;
    engine::Ref<BaseAnimalBehaviour> chickenBehaviour;
    engine::Ref<OrderBoardBehaviour> orderBoardBehaviour;
    engine::Ref<TruckBehaviour> truckBehaviour;
    engine::Ref<GrassBehaviour> grassBehaviour;
    std::optional<std::string> farmName;
    std::string platformDependedSuffix;
    bool isStartPlots = false;
    int tempIx = 0;
    engine::Ref<FieldBehaviour> plot;
    bool showPlanting = false;
    double startPrepareToCompleteTime = 0;
    std::vector<SlideUIBehaviour::SlideData> slideDataList;
    int i = 0;
    bool isCameraMoving = false;
    // Where the run goes on, and whether a start object went away.
    Phase next = Phase::End;
    bool lost = false;
    engine::Subscription questsRegistration;
    // For callbacks that may come after the run is gone.
    std::weak_ptr<Run> self;

    bool AnyStartObjectGone() const {
        if (!feedMillBehaviour || !chickenBehaviour) return true;
        return std::any_of(fieldBehaviours.begin(), fieldBehaviours.end(), [](const auto& f) { return !f; });
    }
};
using RunPtr = std::shared_ptr<Run>;

// --- small steps ---------------------------------------------------------------

inline void Step(int step) { WWWManager::Singleton().TutorialAnalyticsSendData(step); }

inline void Say(const std::string& key, const std::string& pose) { TutorialManager::ShowTutorialUI(key, pose); }

inline HudUIBehaviour* Hud() { return HudUIBehaviour::Current(); }
inline UIManager* Ui() { return UIManager::Singleton(); }

inline bool ItemSelected() {
    const HudUIBehaviour* hud = Hud();
    return hud != nullptr && hud->selectedNameId().has_value();
}

inline bool RadialOpen() {
    const RadialUIBehaviour* radial = RadialUIBehaviour::Current();
    return radial != nullptr && radial->click() != nullptr;
}

inline bool IsOpen(const BaseUIBehaviour* w) { return w != nullptr && w->isActive(); }
inline bool HasFinishedOpening(const BaseUIBehaviour* w) { return IsOpen(w) && !w->isShowing(); }
inline bool ClosingOrClosed(const BaseUIBehaviour* w) { return !IsOpen(w) || w->isHiding(); }
inline bool AtRest(const BaseUIBehaviour* w) { return IsOpen(w) && !w->isInTransition(); }

// A window of the interface by its member; none without an interface.
// (A plain function: a conditional expression of a class type inside a
// routine body was seen copied without its copy constructor by g++ 12.)
inline engine::Ref<BaseUIBehaviour> Window(engine::Ref<BaseUIBehaviour> UIManager::*member) {
    UIManager* ui = Ui();
    if (ui == nullptr) return {};
    return ui->*member;
}

template <typename T>
inline T* ComponentOf(const engine::Ref<BaseUIBehaviour>& window) {
    BaseUIBehaviour* w = window.Get();
    return w != nullptr ? w->gameObject().GetComponent<T>() : nullptr;
}

inline engine::RectTransform* RectOf(const engine::Component* c) {
    return c != nullptr ? engine::RectTransform::Of(c->gameObject()) : nullptr;
}

inline void SetTapsOn(engine::GameObject* object, bool value) {
    if (object == nullptr) return;
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetRaycastTarget(value);
    }
}

// While a step waits on a window the player may close it as any window
// closes (the close it shows, the curtain, the back key): nobody is shut in
// a window under the lock. A step whose window the player closed without
// doing what it asks points again at what opens it.
inline void LetPlayerClose(BaseUIBehaviour* window, bool value) {
    if (window != nullptr) window->SetClosableUnderTutorial(value);
}
inline void LetPlayerClose(const engine::Ref<BaseUIBehaviour>& window, bool value) { LetPlayerClose(window.Get(), value); }

// The back button of a window whose close is what the step waits for.
inline void SetBackButtonClickable(BaseUIBehaviour* window, bool value) {
    if (window != nullptr && window->backButton) SetTapsOn(&window->backButton->gameObject(), value);
    LetPlayerClose(window, value);
}

inline void PointAtShopButton() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        TutorialManager::ShowArrowUI(RectOf(hud->shopButton.Get()), Side::Top, Pointer::Arrow);
    }
}

inline void ShowShopButton(bool value) {
    if (HudUIBehaviour* hud = Hud()) {
        hud->isShopButtonActiveMainTutorial = value;
        hud->UpdateButtonsVisibility();
    }
}

inline void SetCoinsFlag(bool value) {
    if (HudUIBehaviour* hud = Hud()) {
        hud->isCoinsButtonActiveMainTutorial = value;
        hud->UpdateButtonsVisibility();
    }
}

inline void Glide(engine::Vector3 point, CameraManager::Callback callback, float endSize, float minDuration) {
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->StartMove(point, std::move(callback), endSize, minDuration, 1.f, false, -1.f, 1.f);
    } else if (callback) {
        callback();
    }
}

inline engine::Ref<engine::Transform> TransformOf(const engine::Component* c) {
    return engine::Ref<engine::Transform>(c != nullptr ? engine::Transform::Of(c->gameObject()) : nullptr);
}

inline engine::GameObject* ObjectOf(const engine::Component* c) {
    return c != nullptr ? &const_cast<engine::Component*>(c)->gameObject() : nullptr;
}

inline bool HoldsInitialCrop(const FieldBehaviour* field) {
    return field != nullptr && field->plant && field->plant->ts == kInitialCropTs;
}

// Waits until the condition holds, or until a start object has gone (the
// run then ends instead of waiting for ever under the control lock).
inline engine::Wait Until(Run* run, std::function<bool()> condition) {
    Run* r = run;
    return engine::WaitUntil([r, condition = std::move(condition)] {
        if (r->AnyStartObjectGone()) {
            r->lost = true;
            return true;
        }
        return condition();
    });
}

inline engine::Vector3 PointOf(const engine::Component* object, engine::Vector3 otherwise) {
    const engine::Transform* t = object != nullptr ? engine::Transform::Of(const_cast<engine::Component*>(object)->gameObject()) : nullptr;
    return t != nullptr ? t->position() : otherwise;
}

inline bool TruckHasGold(const Run& r) { return r.truckBehaviour && r.truckBehaviour->hasGold(); }

// The second half (orders, land, farm name, truck bonus, completion, the
// quest list) and the end.
engine::Routine OrderBoard(Run* run);
engine::Routine Land(Run* run);
engine::Routine FarmName(Run* run);
engine::Routine TruckBonus(Run* run);
engine::Routine Completion(Run* run);
engine::Routine QuestList(Run* run);
// `done` stores the tutorial as finished; a run given up in silent mode is
// not, so that the next start plays it again.
void End(Run& r, bool done);

}  // namespace main_tutorial
