/*
 * Keeps the registry of windows by object name and feeds show requests into one queue per window
 * type. A name's prefix picks the queue: Show goes through Add, which checks the request and
 * starts the queue if it is idle. MakeQueues must run before windows are registered or shown, and
 * both initialisation paths call it first and FinishInitialization last. The routines and
 * callbacks that can outlive the manager hold an engine::Ref to it and check that before use.
 * Settings shared between instances live in the static state.
 */
#include "src/ui/UIManager.h"

#include "src/bank/RubyApproveBehaviour.h"

#include <algorithm>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "engine/net/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIQueEntity.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

UIManager::State UIManager::state;

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

// Returns the cached manager or searches the scene for one, so the result can be null. The
// scene-change handler is subscribed once and drops the cache, which makes the next call search
// the new scene.
UIManager* UIManager::Singleton() {
    if (m_Singleton && !m_Singleton->IsDestroyed()) {
        return m_Singleton;
    }
    if (!state.isSingletonSet) {
        state.isSingletonSet = true;
        state.sceneChanged = engine::SceneManager::activeSceneChanged().Subscribe(
            [](engine::Scene*, engine::Scene*) { m_Singleton = nullptr; });
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<UIManager>();
    return m_Singleton;
}

// --- queues --------------------------------------------------------------------

std::string UIManager::GetTypeName(std::string_view name) {
    // Takes the text before the first separator; a name without a separator is its own type name.
    const std::size_t cut = name.find(TYPE_SEPARATOR);
    return std::string(cut == std::string_view::npos ? name : name.substr(0, cut));
}

// The index in TYPES is also the index in m_UIQues, because MakeQueues creates the queues in that
// order. An unknown type gives -1, which GetUIQue turns into null.
int UIManager::GetTypeId(std::string_view typeName) {
    for (std::size_t i = 0; i < TYPES.size(); ++i) {
        if (TYPES[i] == typeName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

UIQueEntity* UIManager::GetUIQue(int typeId) const {
    if (typeId < 0 || static_cast<std::size_t>(typeId) >= m_UIQues.size()) {
        return nullptr;
    }
    return m_UIQues[static_cast<std::size_t>(typeId)].get();
}

UIQueEntity* UIManager::GetUIQue(std::string_view typeName) const {
    return GetUIQue(GetTypeId(typeName));
}

// Null covers both a name that was not registered and a registered window that has since been
// destroyed.
BaseUIBehaviour* UIManager::GetBaseUI(const std::string& name) const {
    auto it = m_BaseUIs.find(name);
    return it == m_BaseUIs.end() ? nullptr : it->second.Get();
}

bool UIManager::Show(const std::string& name) {
    // True means the request was accepted, not that the window is up: it may wait behind others in
    // its queue.
    if (!Add(Elem{name, 1.0f})) {
        return false;
    }
    OnShow.Emit();
    return true;
}

bool UIManager::Add(const Elem& elem) {
    const std::string typeName = GetTypeName(elem.name_id);
    UIQueEntity* queue = GetUIQue(typeName);
    const char* refused = nullptr;
    // Tested first because without queues the lookup above also gives null, and the warning would
    // then blame the window's name.
    if (!queuesExist()) {
        refused = "asked for before the windows are set up";
    } else if (queue == nullptr) {
        refused = "names no queue (default, note or event)";
    } else if (GetBaseUI(elem.name_id) == nullptr) {
        refused = "is no registered window";
    }
    if (refused != nullptr) {
        // A caller asking every frame is told once; the rest are counted.
        if (++m_RefusedShows[elem.name_id] == 1) {
            engine::Log::Warning("window \"", elem.name_id, "\" ", refused, "; refused");
        }
        return false;
    }
    queue->Add(elem);
    // An entry of the third type holds back the first two queues. The pause comes after the entry
    // is queued and before the queue starts showing it.
    if (typeName == TYPES[2]) {
        UIQueEntity& events = *m_UIQues[2];
        m_UIQues[0]->PauseQue(events);
        m_UIQues[1]->PauseQue(events);
    }
    // A busy queue is only handed the entry; starting it here as well would interfere with the
    // window it is showing.
    if (queue->isIdle()) {
        queue->Show();
    }
    return true;
}

void UIManager::Hide(int typeId, std::function<void()> callback, bool isCheckBaseUIActive) {
    UIQueEntity* queue = GetUIQue(typeId);
    BaseUIBehaviour* window = queue != nullptr ? queue->showingBaseUI.Get() : nullptr;
    // A window reserved but not up yet has no hide to wait for.
    const bool up = window != nullptr && window->gameObject().activeInHierarchy();
    // With nothing to hide the callback runs at once, before Hide returns, so callers must be
    // ready for that. The flag widens this case to a window whose object is up but which does not
    // report itself active.
    if (!up || (isCheckBaseUIActive && !window->isActive())) {
        if (callback) {
            callback();
        }
        return;
    }
    if (callback) {
        // The window may finish by a normal hide or be closed without one, so the same handler
        // listens to both. Whichever comes first erases the entry holding both subscriptions, and
        // the callback runs once.
        auto wait = m_HideWaits.emplace(m_HideWaits.end());
        auto fire = [this, wait, callback]() {
            // Copied to a local because erasing the entry drops the subscriptions and may destroy
            // this lambda together with its captures.
            const std::function<void()> run = callback;
            m_HideWaits.erase(wait);
            run();
        };
        wait->hidden = window->HideCallback.Subscribe(fire);
        wait->gone = window->ClosedWithoutHide.Subscribe(fire);
    }
    // Called after subscribing, so that a hide which completes immediately still reaches the
    // callback.
    window->Hide();
}

void UIManager::RemoveWindow(const std::string& name) {
    if (UIQueEntity* queue = GetUIQue(GetTypeName(name))) {
        queue->RemoveWindow(name);
    } else {
        engine::Log::Warning("window \"", name, "\" names no queue; nothing removed");
    }
}

void UIManager::ClearQue() {
    for (const auto& queue : m_UIQues) {
        queue->Clear();
    }
}

// Hides the windows of the first queue one after another, over as many frames as it takes, until
// that queue is idle and has nothing waiting. The other two queues are not waited for.
engine::Routine UIManager::CloseAllWindows(bool isCheckBaseUIActive) {
    const engine::Ref<UIManager> self(this);
    if (!queuesExist()) {
        co_return;
    }
    if (marketStandPlayerUI && marketStandPlayerUI->isActive()) {
        MarketStandPlayerUIBehaviour::Hide();
    }
    // These dialogs are hidden directly, as the loop below works only through the first queue.
    for (MessageDialogUIBehaviour* over : {messageDialogOverImportantUI.Get(), messageDialogOverUI.Get()}) {
        if (over != nullptr && over->baseUI && over->baseUI->isActive()) {
            over->Hide();
        }
    }
    while (!emptyAndNotShowing()) {
        if (!m_IsWindowsHiding) {
            // Set before Hide because the callback can run inside that call; set afterwards, the
            // flag would stay true and this loop would never ask for another hide. It also keeps
            // overlapping runs of this routine from hiding the same window twice.
            m_IsWindowsHiding = true;
            const engine::Ref<UIManager> registry(this);
            Hide(
                0,
                [registry]() {
                    if (UIManager* ui = registry.Get()) {
                        ui->m_IsWindowsHiding = false;
                    }
                },
                isCheckBaseUIActive);
        }
        co_await engine::EndOfFrame();
        // The manager may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self) {
            co_return;
        }
    }
}

// Without a first queue this is false, which is why CloseAllWindows tests queuesExist before
// looping on it.
bool UIManager::emptyAndNotShowing() const {
    const UIQueEntity* queue = GetUIQue(0);
    return queue != nullptr && queue->isIdle() && queue->openQue.empty();
}

std::optional<std::string> UIManager::currentShowingBaseUIName() const {
    const UIQueEntity* queue = GetUIQue(0);
    const BaseUIBehaviour* shown = queue != nullptr ? queue->showingBaseUI.Get() : nullptr;
    if (shown == nullptr) {
        return std::nullopt;
    }
    return shown->gameObject().name();
}

bool UIManager::IsCurrentWindowLevelUp() {
    // Settings that are not loaded count as switched on. When the setting is off the answer is
    // false even if the level-up window is showing.
    const bool clearAfterLevelUp =
        MainManager::settings ? MainManager::settings->is_clear_window_queue_after_level_up : true;
    const UIManager* ui = clearAfterLevelUp ? Singleton() : nullptr;
    if (ui == nullptr) {
        return false;
    }
    const std::optional<std::string> shown = ui->currentShowingBaseUIName();
    const std::string levelUp = ui->LevelUpWindowName();
    // The empty test keeps a missing level-up window, whose name comes back as "", from matching a
    // shown window.
    return shown.has_value() && !levelUp.empty() && *shown == levelUp;
}

void UIManager::ShowAfterStoragesReload(BaseUIBehaviour& window) {
    // Done before the early return, so the window is initialised even when it is not going to be
    // shown.
    window.CheckIsInitialized();
    if (StoragesManager::isUpdating() || IsCurrentWindowLevelUp()) {
        return;
    }
    const engine::Ref<BaseUIBehaviour> target(&window);
    // The reload may finish much later, so the manager is looked up afresh and the window is held
    // by a Ref; if either is gone, nothing is shown.
    StoragesManager::UpdateData(
        [target] {
            UIManager* registry = Singleton();
            if (registry != nullptr && target) {
                registry->Show(target->gameObject().name());
            }
        },
        false);
}

std::string UIManager::LevelUpWindowName() const {
    const LevelUpUIBehaviour* window = levelUpUI.Get();
    return window != nullptr ? window->gameObject().name() : std::string();
}

// --- start-up --------------------------------------------------------------------

UIManager::WindowCreateByFrameCategoryParams UIManager::WindowCreateByFrameCategoryParams::Parse(
    const engine::JSONNode& node) {
    WindowCreateByFrameCategoryParams params;
    if (node["device_name"].IsString()) {
        params.deviceName = node["device_name"].Value();
    }
    if (node["system_memory_size"].IsNumber()) {
        params.systemMemorySize = node["system_memory_size"].AsInt();
    }
    return params;
}

UIManager::WindowCreateByFrameParams UIManager::WindowCreateByFrameParams::Parse(
    const engine::JSONNode& node) {
    WindowCreateByFrameParams params;
    // Only the number 1 turns the check on; a missing key or the string "1" leaves it off.
    params.isNeedCheck = node["check"].IsNumber() && node["check"].AsInt() == 1;
    for (const auto& [key, entry] : node["device_list"].Children()) {
        (void)key;
        if (entry.IsObject()) {
            params.deviceList.push_back(WindowCreateByFrameCategoryParams::Parse(entry));
        }
    }
    if (node["other_device"].IsObject()) {
        params.otherDevices = WindowCreateByFrameCategoryParams::Parse(node["other_device"]);
    }
    for (const auto& [key, name] : node["window_list_startup"].Children()) {
        (void)key;
        params.windowListAtStartup.push_back(name.Value());
    }
    for (const auto& [key, name] : node["window_list_runtime"].Children()) {
        (void)key;
        params.windowListRuntime.push_back(name.Value());
    }
    const int count = node["window_init_count"].IsNumber() ? node["window_init_count"].AsInt() : 1;
    // Keeps the count at 1 or more: 0 and -3 become 1, while 4 stays 4.
    params.windowInitByFrameCount = count < 2 ? 1 : count;
    return params;
}

// Decides whether windows are created over several frames on this device. For example, an entry
// "Pad" with a limit of 3000 matches the model "Pad 7": with 2000 MB the mode goes on, with 4000
// MB it stays as it was and other_device is not consulted.
void UIManager::CheckIsChangeWindowCreateByFrame(const engine::JSONNode& params) {
    state.windowCreateByFrameParams = WindowCreateByFrameParams::Parse(params);
    const WindowCreateByFrameParams& config = state.windowCreateByFrameParams;
    if (engine::DeviceInfo::UniqueId() == "n/a" || !config.isNeedCheck) {
        return;
    }
    const std::string model = engine::DeviceInfo::Model();
    const int memory = engine::DeviceInfo::MemoryMB();
    const auto apply = [&config]() {
        state.isNeedCreateByFrame = true;
        state.windowInitByFrameCount = config.windowInitByFrameCount;
    };
    for (const WindowCreateByFrameCategoryParams& entry : config.deviceList) {
        // Matching is by prefix, so a short name placed early in the list takes the models of
        // longer, more specific names after it.
        if (entry.deviceName.has_value() && model.starts_with(*entry.deviceName)) {
            // The first entry naming the device decides alone.
            if (memory <= entry.systemMemorySize) {
                apply();
            }
            return;
        }
    }
    if (config.otherDevices.has_value() && memory <= config.otherDevices->systemMemorySize) {
        apply();
    }
}

void UIManager::InitCheckNotch(const engine::JSONNode& /*config*/) {}

void UIManager::PreInitialize() {
    ShopUIBehaviour::PreInitialize();
    if (UIManager* ui = Singleton()) {
        ui->UpdateSafeArea();
    }
}

// Replaces the whole static state, including the result of CheckIsChangeWindowCreateByFrame, so
// that method has to run after this one to have effect. With isSingletonSet cleared, the next
// search in Singleton subscribes to scene changes again.
void UIManager::ResetStaticParams() {
    state = State{};
    state.lastSyncTime = TimeManager::currentTime();
}

void UIManager::MakeQueues() {
    if (m_UIQues.empty()) {
        for (std::size_t i = 0; i < TYPES.size(); ++i) {
            m_UIQues.push_back(std::make_unique<UIQueEntity>(*this, static_cast<int>(i)));
        }
    } else {
        // Kept in place: a routine of a queue refers to its queue.
        for (const auto& queue : m_UIQues) {
            queue->Reset();
        }
    }
    // Windows have to be registered anew after this, and the manager counts as uninitialised until
    // FinishInitialization runs.
    m_BaseUIs.clear();
    m_Initialized = false;
}

void UIManager::Register(BaseUIBehaviour& window) {
    // The first window of a name wins; a later one is initialised but cannot be shown by name.
    m_BaseUIs.try_emplace(window.gameObject().name(), engine::Ref<BaseUIBehaviour>(&window));
}

// Initialises the windows in batches, giving a frame back after each one so that loading progress
// can be drawn. Each window chooses its path: a light pre-initialisation, its own routine spread
// over frames, or a full initialisation at once.
engine::Routine UIManager::InitializeByFrame() {
    const engine::Ref<UIManager> self(this);
    MakeQueues();
    // Collected as Refs because a window can be destroyed while this routine waits for a frame.
    std::vector<engine::Ref<BaseUIBehaviour>> windows;
    for (BaseUIBehaviour* window : gameObject().GetComponentsInChildren<BaseUIBehaviour>(true)) {
        windows.emplace_back(window);
    }
    const std::size_t count = windows.size();
    // At least 1, since the modulo below would otherwise divide by zero.
    const int perFrame = std::max(1, state.windowInitByFrameCount);
    std::size_t counter = 0;
    for (const engine::Ref<BaseUIBehaviour>& ref : windows) {
        if (BaseUIBehaviour* window = ref.Get()) {
            if (window->dontInitOnStart) {
                window->PreInitialize();
            } else if (window->initByFrame) {
                co_await window->InitializeByFrame();
                if (!self) {
                    co_return;
                }
            } else {
                window->Initialize();
            }
            // Looked up again because the window may have gone during its own initialisation.
            if (BaseUIBehaviour* still = ref.Get()) {
                Register(*still);
            }
        }
        // Destroyed windows are counted too, so progress keeps pace with the total. With 10
        // windows and 4 per frame it reports 0.4 and 0.8; the last two finish without a report.
        ++counter;
        if (counter % static_cast<std::size_t>(perFrame) == 0) {
            if (MainManager* root = MainManager::Singleton()) {
                root->UpdateLoadingProgressByProgress(
                    MainManager::LoaderScaleType::WINDOW_INIT,
                    static_cast<float>(counter) / static_cast<float>(count));
            }
            co_await engine::EndOfFrame();
            if (!self) {
                co_return;
            }
        }
    }
    if (HudNotificationManager* notifications = hudNotificationManager.Get()) {
        notifications->Initialize();
    }
    FinishInitialization();
}

// The single-frame path: it ignores dontInitOnStart and initByFrame and fully initialises each
// window, inactive ones included.
void UIManager::Initialize() {
    MakeQueues();
    for (BaseUIBehaviour* window : gameObject().GetComponentsInChildren<BaseUIBehaviour>(true)) {
        window->Initialize();
        Register(*window);
    }
    FinishInitialization();
}

void UIManager::FinishInitialization() {
    // Dropped first so that a repeated initialisation does not leave two handlers for one
    // level-up.
    m_LevelUpSubscription.Unsubscribe();
    if (MainManager* root = MainManager::Singleton()) {
        const engine::Ref<UIManager> self(this);
        m_LevelUpSubscription = root->OnLeveledUp.Subscribe([self](int level) {
            if (UIManager* ui = self.Get()) {
                ui->OnLeveledUp(level);
            }
        });
    }
    // A press on a list or a control becomes a drag only past this distance;
    // the engine's own threshold stays until the game settings have one.
    if (MainManager::settings) {
        engine::EventSystem::SetPixelDragThreshold(
            static_cast<float>(MainManager::settings->camera.pixels_ui_drag_threshold()));
    }
    // Set last, once the windows are registered and the level-up handler is in place.
    m_Initialized = true;
}

void UIManager::OnLeveledUp(int level) {
    LevelUpUIBehaviour* window = levelUpUI.Get();
    if (window == nullptr) {
        return;
    }
    // Stored before the tutorial checks, so a window whose showing is put off has the latest level
    // by then.
    window->lvl(level);
    if (TutorialManager::isMainTutorialInQue()) {
        // The first-run tutorial opens the window itself.
        return;
    }
    if (!TutorialManager::m_IsTutorial()) {
        window->ShowUI();
        return;
    }
    // Once, when the tutorials end, however many levels were gained meanwhile.
    const engine::Ref<UIManager> self(this);
    m_LevelUpAfterTutorial = TutorialManager::OnEndTutorials.Subscribe([self]() {
        UIManager* ui = self.Get();
        if (ui == nullptr) {
            return;
        }
        // Ends the subscription before showing, so a later end of tutorials does not open the
        // window again. From here on only the local ui is used, as the lambda and its captures may
        // be gone.
        ui->m_LevelUpAfterTutorial.Unsubscribe();
        if (LevelUpUIBehaviour* levelUp = ui->levelUpUI.Get()) {
            levelUp->ShowAfterTutorialUI();
        }
    });
}

// --- the farm scene's interface ----------------------------------------------------

void UIManager::BuildFarmInterface() {
    if (m_InterfaceBuilt) {
        return;
    }
    // Set before building, so a template that fails to build is reported once and not tried again.
    m_InterfaceBuilt = true;
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(UIWindowTable::FarmInterfaceTemplate(), &gameObject());
    if (built.root == nullptr) {
        engine::Log::Error("the farm interface could not be built from its template");
        return;
    }
    UIWindowTable::BindInterface(*this, *built.root, m_InterfaceSubscriptions);
}

// --- shared scene parts and services -----------------------------------------------

void UIManager::HideHint() {
    if (HintUIBehaviour* hint = hintUI.Get()) {
        hint->Deactivate();
    }
}

namespace {

float CanvasScaleOf(const UIManager& ui) {
    const engine::Canvas* canvas = ui.canvas.Get();
    // Without a canvas the factor is 1, leaving offsets in plain pixels.
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

FlyingTextBehaviour* UIManager::CreateRubyApproveFlyingText(engine::GameObject* pivot, float pixelOffset) {
    HudUIBehaviour* hud = hudUI.Get();
    if (hud == nullptr || pivot == nullptr) {
        return nullptr;
    }
    return RubyApproveBehaviour::SetUpRisingText(
        hud->NewFlyingText(pivot, nullptr), [](const char* key) { return LocalizationManager::GetText(key); }, *pivot,
        pixelOffset, CanvasScaleOf(*this), RubyApproveBehaviour::RisingTextLook{});
}

FlyingTextBehaviour* UIManager::CreatePickAdventureFlyingText(const std::string& text,
                                                              engine::GameObject* pivot, float pixelOffset) {
    HudUIBehaviour* hud = hudUI.Get();
    if (hud == nullptr) {
        return nullptr;
    }
    // The fixed 150 is added before scaling: an offset of 10 on a canvas scaled by 2 gives (10 +
    // 150) * 2 = 320.
    return hud->InstateFlying(
        text, pivot, engine::Vector2{0.0f, (pixelOffset + 150.0f) * CanvasScaleOf(*this)},
        FlyingTextBehaviour::defaultOutlineColor(), FlyingTextBehaviour::defaultTextColor(),
        engine::Vector2{2.0f, -2.0f}, 50, 2.0f, 0.0f, std::string());
}

engine::Rect UIManager::GetSafeArea() {
    return engine::Screen::safeArea();
}

void UIManager::UpdateSafeArea() {}

// --- lifecycle -------------------------------------------------------------------------

void UIManager::OnDisable() {
    // Its routines stop with it: a frame wait of a queue would never end.
    for (const auto& queue : m_UIQues) {
        if (queue->isReserved()) {
            queue->Free();
        }
    }
    // A hide callback still pending may not arrive any more; left set, the flag would keep the
    // next CloseAllWindows from hiding anything.
    m_IsWindowsHiding = false;
}

void UIManager::OnDestroy() {
    // Compared first so that an old manager destroyed late does not clear the cache of its
    // successor.
    if (m_Singleton == this) {
        m_Singleton = nullptr;
    }
}
