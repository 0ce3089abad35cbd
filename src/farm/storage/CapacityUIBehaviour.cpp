/*
 * Keeps the HUD's capacity bar up while collected goods are in flight. The static operations find
 * the bar through the UI manager and the HUD and pass the item's name on to it. ShowFor opens the
 * bar or counts one more expected arrival, SetFor refreshes the numbers and takes one off, and
 * Update hides the bar once nothing is expected and the timer has run past `duration`. The link
 * between these steps is m_Times, so each icon announced with Show needs one matching Set, or a
 * ResetUI, before the bar can leave.
 */
#include "src/farm/storage/CapacityUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr engine::Vector2 kBarSize{520.0f, 110.0f};

// The storage's building stands on the map being shown.
bool BuildingOnTheMap(int number) {
    // The number is used as an index below, so values outside the storage range, such as -1, have
    // to be turned away first.
    if (number < 0 || number >= StoragesManager::STORAGES_COUNT) {
        return false;
    }
    const std::shared_ptr<StorageEntity>& storage = StoragesManager::storages[static_cast<std::size_t>(number)];
    if (!storage) {
        return false;
    }
    // A building can be gone, switched off, or absent from the map's own list under its map_id;
    // each of these alone counts as not on the map.
    StorageBehaviour* building = storage->storageBehaviour().Get();
    return building != nullptr && building->gameObject().activeInHierarchy() &&
           MapObjectsManager::GetMapObject<MapObjectBehaviour>(building->map_id) != nullptr;
}

}  // namespace

CapacityUIBehaviour& CapacityUIBehaviour::Create(engine::GameObject& hud) {
    engine::GameObject* object = hud.CreateChild("CapacityUI");
    // Under the counters at the top of the screen.
    BuiltInLook::Place(*object, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -130.0f}, kBarSize);
    auto* window = object->AddComponent<BaseUIBehaviour>();
    window->showEffect = BaseUIBehaviour::Effect{true, BaseUIBehaviour::Effect::Side::None, 0.2f,
                                                 engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
                                                 engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f)};
    // The first curve mirrors the show effect's, 1 to 0 instead of 0 to 1, while the second stays
    // at 1 both ways.
    window->hideEffect = BaseUIBehaviour::Effect{true, BaseUIBehaviour::Effect::Side::None, 0.2f,
                                                 engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f),
                                                 engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f)};
    window->muted = true;
    window->ignoreTutorial = true;
    auto* bar = object->AddComponent<CapacityUIBehaviour>();
    bar->baseUI = window;
    bar->capacityIndicatorUIBehaviour = &CapacityIndicatorUIBehaviour::Create(*object, {0.0f, 0.0f}, kBarSize);
    // Switched off last, once both references are set, so the bar starts out hidden and waits for
    // the first ShowFor.
    object->SetActive(false);
    return *bar;
}

// Looked up afresh on each call and null while the UI manager, the HUD or its bar is missing,
// which turns the static operations into no-ops then.
CapacityUIBehaviour* CapacityUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    return hud != nullptr ? hud->capacityUI.Get() : nullptr;
}

void CapacityUIBehaviour::ResetUI() {
    if (CapacityUIBehaviour* bar = Current()) {
        bar->Forget();
    }
}

void CapacityUIBehaviour::Show(const std::string& name_id) {
    if (CapacityUIBehaviour* bar = Current()) {
        bar->ShowFor(name_id);
    }
}

void CapacityUIBehaviour::Set(const std::string& name_id) {
    if (CapacityUIBehaviour* bar = Current()) {
        bar->SetFor(name_id);
    }
}

int CapacityUIBehaviour::storageNumber() {
    CapacityUIBehaviour* bar = Current();
    // Tests isShown rather than Open, so a bar that is still active while hiding goes on reporting
    // its storage.
    if (bar == nullptr || !bar->isShown()) {
        return -1;
    }
    const CapacityIndicatorUIBehaviour* indicator = bar->capacityIndicatorUIBehaviour.Get();
    return indicator != nullptr ? indicator->storageNumber() : -1;
}

void CapacityUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void CapacityUIBehaviour::Initialize(BaseUIBehaviour& window) { baseUI = &window; }

bool CapacityUIBehaviour::isShown() const {
    const BaseUIBehaviour* window = baseUI.Get();
    return window != nullptr && window->isActive();
}

// Stricter than isShown: a bar on its way out does not count as open, so ShowFor starts it again
// instead of adding to its count.
bool CapacityUIBehaviour::Open() const {
    const BaseUIBehaviour* window = baseUI.Get();
    return window != nullptr && window->isActive() && !window->isHiding();
}

void CapacityUIBehaviour::ShowFor(const std::string& name_id) {
    if (TutorialManager::m_IsTutorial()) {
        return;
    }
    BaseUIBehaviour* window = baseUI.Get();
    CapacityIndicatorUIBehaviour* indicator = capacityIndicatorUIBehaviour.Get();
    if (window == nullptr || indicator == nullptr) {
        return;
    }
    window->CheckIsInitialized();
    const int s = StoragesManager::GetSiloBarnNumber(name_id);
    const MainManager* main = MainManager::Singleton();
    // Without a MainManager the game counts as not loading. The -1 test covers items that belong
    // to neither storage.
    if (s == -1 || (main != nullptr && main->isLoading) || !BuildingOnTheMap(s)) {
        return;
    }
    if (Open()) {
        // An icon of the other storage leaves the bar as it is.
        if (s == indicator->storageNumber()) {
            m_Times += 1.0f;
        }
        return;
    }
    indicator->storageNumber(s);
    // Assigned, not added, so whatever count the last showing left behind is dropped. Three icons
    // of one storage give 1, 2, 3 here and above; their three arrivals bring it back to 0.
    m_Times = 1.0f;
    window->Show();
}

void CapacityUIBehaviour::SetFor(const std::string& name_id) {
    BaseUIBehaviour* window = baseUI.Get();
    CapacityIndicatorUIBehaviour* indicator = capacityIndicatorUIBehaviour.Get();
    // Only activity is tested, so an arrival during the hide still refreshes the numbers and is
    // counted.
    if (window == nullptr || indicator == nullptr || !window->isActive()) {
        return;
    }
    window->CheckIsInitialized();
    const int s = StoragesManager::GetSiloBarnNumber(name_id);
    if (s == -1 || s != indicator->storageNumber()) {
        return;
    }
    // Setting the same number again is what makes the indicator read fresh amounts.
    indicator->storageNumber(s);
    // Each arrival restarts the wait, so `duration` is measured from the latest one.
    m_Timer = 0.0f;
    m_Times -= 1.0f;
}

void CapacityUIBehaviour::Update() {
    // While arrivals are expected the timer stands still. With the default 1.5 seconds, the bar
    // hides on the first frame that brings the timer above 1.5 after the last arrival.
    if (m_Times > 0.0f) {
        return;
    }
    m_Timer += static_cast<float>(engine::Time::deltaTime());
    BaseUIBehaviour* window = baseUI.Get();
    if (m_Timer > duration && window != nullptr && !window->isHiding()) {
        window->Hide();
    }
}
