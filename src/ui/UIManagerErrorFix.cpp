// The error window and the re-synchronisations behind it: when a failure
// leaves the client's copy of the player's state in doubt, the state is
// reloaded from the server and applied again instead of repairing the one
// action that failed.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionUIBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/social/FriendGiftReceiveData.h"
#include "src/features/social/FriendGiftSendData.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/CheckMaintenanceManager.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/net/WWWRepeatRequestData.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalOrderDesk.h"
#include "src/net/local/LocalServer.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// The answers a re-synchronisation waits for. The request callbacks hold it
// too, so an answer that arrives after its routine was stopped lands here
// and is dropped with it.
struct UIManager::SyncAnswers {
    std::optional<engine::JSONNode> data, inventory, quests, coopTasks, orders, sync;
};

namespace {

// One frame of a fix's wait for its answers: once the server is reachable
// after a loss, ask again for what is missing; otherwise mark a re-request
// when the longest wait for an answer has passed. Every variant does this:
// a lost answer must not leave the window up for ever.
template <typename Request>
void PaceReRequest(bool reachable, double& waitStart, bool& reRequest, const Request& request) {
    if (!reachable) {
        reRequest = true;
    } else if (reRequest) {
        waitStart = TimeManager::currentTime();
        request();
        reRequest = false;
    } else if (TimeManager::currentTime() - waitStart > WWWRequestManager::responseMaxWaitTime) {
        reRequest = true;
    }
}

constexpr const char* kTitleName = "ErrorTitle";
constexpr const char* kDescriptionName = "ErrorDescription";
constexpr const char* kButtonName = "ErrorButton";
constexpr const char* kBusyName = "ErrorBusyAnimation";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

int RetryTimes() { return MainManager::settings ? MainManager::settings->connection_retry_times : 0; }

float RetryInterval() { return MainManager::settings ? MainManager::settings->connection_retry_interval : 0.0f; }

bool VisitingSomebody(const MainManager* root) {
    return root != nullptr && root->visiting != MainManager::Visiting::None;
}

bool ServerReachable(bool byLastPing) {
    const bool online = byLastPing ? CheckInternetManager::isPingSuccess : CheckInternetManager::hasInternet;
    return online && !CheckMaintenanceManager::isServerMaintenance;
}

// The first object of that name below the parent, at any depth.
engine::GameObject* FindBelow(const engine::GameObject& parent, std::string_view name) {
    if (engine::GameObject* found = parent.FindChild(name)) {
        return found;
    }
    for (engine::GameObject* child : parent.children()) {
        if (engine::GameObject* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::GameObject* ChildWith(engine::GameObject& parent, const char* name) {
    if (engine::GameObject* found = FindBelow(parent, name)) {
        return found;
    }
    engine::GameObject* child = parent.scene().CreateObject(name);
    child->SetParent(&parent);
    child->AddComponent<engine::RectTransform>();
    return child;
}

engine::Text* TextOf(engine::GameObject& object) {
    if (engine::Text* text = object.GetComponent<engine::Text>()) {
        return text;
    }
    return object.AddComponent<engine::Text>();
}

// The map ids of every placed object whose name id starts with the prefix,
// added once each.
void AddMapIds(std::vector<std::uint64_t>& ids, std::string_view prefix) {
    if (prefix.empty()) {
        return;
    }
    for (const std::uint64_t id : MapObjectsManager::GetMapIdsByNamePrefix(prefix)) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
}

}  // namespace

// What the co-op task awaiting confirmation touched, so the sync reloads
// only that part of the farm.
namespace UIManagerRegattaSync {

struct RegattaScope {
    bool fields = false;
    bool orderDesk = false;
    std::optional<std::vector<std::uint64_t>> mapIds;
};

}  // namespace UIManagerRegattaSync

namespace {

using UIManagerRegattaSync::RegattaScope;

RegattaScope ScopeOfWaitingTask() {
    RegattaScope scope;
    const std::shared_ptr<CoopEventBehaviour::Data> data = CoopEventBehaviour::data;
    if (!data || CoopEventBehaviour::waitTaskId.empty()) {
        return scope;
    }
    const std::shared_ptr<CoopEventBehaviour::EventTask> task = data->GetTaskById(CoopEventBehaviour::waitTaskId);
    if (!task) {
        return scope;
    }
    const auto ids = [&scope]() -> std::vector<std::uint64_t>& {
        if (!scope.mapIds) {
            scope.mapIds.emplace();
        }
        return *scope.mapIds;
    };
    for (const CoopEventBehaviour::EventSubTask& subTask : task->subtaskList) {
        const std::string& id = subTask.attachedTo;
        if (id.empty()) {
            continue;
        }
        if (id == "boardorder_complete") {
            scope.orderDesk = true;
        }
        const std::string category = MainManager::GetNameType(id);
        if (category == "agro") {
            scope.fields = true;
        } else if (category == "recipe") {
            auto& list = ids();
            if (auto product = MainManager::products_info.find(id); product != MainManager::products_info.end()) {
                AddMapIds(list, product->second.building_name_id);
            }
        } else if (category == MainManager::TYPE_FRUIT) {
            auto& list = ids();
            const std::string tree = MainManager::GetTreeNameId(id);
            if (tree != MainManager::TYPE_TREE) {
                AddMapIds(list, tree);
            }
        } else if (category == MainManager::TYPE_ANIMAL || category == MainManager::TYPE_RARE_ANIMAL) {
            AddMapIds(ids(), id);
        }
        std::vector<std::string> producers = BaseAnimalBehaviour::GetAnimalsByProduct(id);
        const std::vector<std::string> rare = BaseAnimalBehaviour::GetRareAnimalsByProduct(id);
        producers.insert(producers.end(), rare.begin(), rare.end());
        if (!producers.empty()) {
            auto& list = ids();
            for (const std::string& animal : producers) {
                AddMapIds(list, animal);
            }
        }
    }
    return scope;
}

}  // namespace

std::string_view UIManager::ErrorCodeName(ErrorCode errorCode) {
    switch (errorCode) {
        case ErrorCode::Internet: return "Internet";
        case ErrorCode::Server_1: return "Server_1";
        case ErrorCode::Server_2: return "Server_2";
        case ErrorCode::Server_False: return "Server_False";
        case ErrorCode::Server_Error: return "Server_Error";
        case ErrorCode::Parse: return "Parse";
    }
    return "Internet";
}

// --- the window ------------------------------------------------------------------

void UIManager::InitErrorUI() {
    engine::GameObject* window = errorUI.Get();
    if (m_ErrorUIInit || window == nullptr) {
        return;
    }
    m_ErrorUIInit = true;
    // The window's parts are made when its template has none.
    BuildErrorWindowLook(*window);
    errorUITileText = TextOf(*ChildWith(*window, kTitleName));
    errorUIDescText = TextOf(*ChildWith(*window, kDescriptionName));
    engine::Button* button = window->GetComponentInChildren<engine::Button>(true);
    if (button == nullptr) {
        engine::GameObject* object = ChildWith(*window, kButtonName);
        object->AddComponent<engine::Image>();
        button = object->AddComponent<engine::Button>();
        TextOf(*ChildWith(*object, "Label"));
    }
    m_ErrorButton = button;
    if (engine::Text* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) {
        BuiltInLook::SetText(label, LocalizationManager::GetText("ERROR_WINDOW_BUTTON"));
    }
    m_ErrorButtonClick = button->onClick().Subscribe([]() { MainManager::RestartGame(); });
    engine::GameObject* busy = FindBelow(*window, kBusyName);
    if (busy == nullptr) {
        busy = ChildWith(*window, kBusyName);
        busy->AddComponent<engine::Image>();
    }
    m_ErrorAnimation = busy;
}

engine::Canvas* UIManager::AddOwnCanvas(engine::GameObject& window, int sortingOrder) {
    if (window.GetComponent<engine::Canvas>() != nullptr) {
        return nullptr;
    }
    engine::Canvas* own = window.AddComponent<engine::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(sortingOrder);
    // A canvas inside the interface's keeps the rect its parent gives it:
    // the whole screen, in the interface's units.
    engine::RectTransform* rect = engine::RectTransform::Of(window);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    return own;
}

void UIManager::BuildErrorWindowLook(engine::GameObject& window) {
    // Over everything the client draws, the preloader included: the window
    // can open from the first request of a cold start on.
    AddOwnCanvas(window, kErrorWindowSortingOrder);
    if (FindBelow(window, kTitleName) != nullptr) {
        return;
    }
    // A dark veil that takes every tap, a parchment panel, the title, the
    // description, the restart button and, while a fix runs, a turning
    // busy mark in the button's place.
    engine::Image* veil = BuiltInLook::Image(window, "ErrorVeil", {0.0f, 0.0f}, {0.0f, 0.0f},
                                             engine::Color{0.0f, 0.0f, 0.0f, 0.6f}, true);
    engine::RectTransform* veilRect = engine::RectTransform::Of(veil->gameObject());
    veilRect->SetAnchorMin({0.0f, 0.0f});
    veilRect->SetAnchorMax({1.0f, 1.0f});
    veilRect->SetSizeDelta({0.0f, 0.0f});
    engine::GameObject& panel = BuiltInLook::Panel(window, "ErrorPanel", {0.0f, 0.0f}, {1040.0f, 600.0f});
    BuiltInLook::AddText(panel, kTitleName, {0.0f, 195.0f}, {900.0f, 110.0f}, 68, BuiltInLook::kTitleInk);
    engine::Text* description =
        BuiltInLook::AddText(panel, kDescriptionName, {0.0f, 20.0f}, {900.0f, 230.0f}, 46, BuiltInLook::kInk);
    description->SetLineSpacing(1.1f);
    engine::Button* button =
        BuiltInLook::Button(panel, kButtonName, {0.0f, -195.0f}, {400.0f, 120.0f}, BuiltInLook::kGreen);
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/button_green", ".png")) {
        engine::Image* image = button->gameObject().GetComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetType(engine::Image::Type::Sliced);
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    BuiltInLook::AddText(button->gameObject(), "Label", {0.0f, 2.0f}, {380.0f, 110.0f}, 52,
                         engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    engine::Image* busy = BuiltInLook::Image(panel, kBusyName, {0.0f, -195.0f}, {96.0f, 96.0f},
                                             BuiltInLook::kGreen);
    busy->gameObject().SetActive(false);
}

void UIManager::TurnErrorBusyMark() {
    engine::GameObject* busy = m_ErrorAnimation.Get();
    if (busy == nullptr || !busy->activeInHierarchy()) {
        return;
    }
    // A quarter turn a second, on the real clock: the mark moves while the
    // game clock is paused too.
    engine::Transform* turn = engine::Transform::Of(*busy);
    m_ErrorBusyAngle = std::fmod(m_ErrorBusyAngle + 90.0f * engine::Time::unscaledDeltaTime(), 360.0f);
    turn->SetLocalEulerAngles(engine::Vector3{0.0f, 0.0f, -m_ErrorBusyAngle});
}

void UIManager::SetErrorTexts(const std::string& title, const std::string& description, bool restartButton) {
    BuiltInLook::SetText(errorUITileText.Get(), title);
    BuiltInLook::SetText(errorUIDescText.Get(), description);
    if (engine::Button* button = m_ErrorButton.Get()) {
        button->gameObject().SetActive(restartButton);
    }
    if (engine::GameObject* busy = m_ErrorAnimation.Get()) {
        busy->SetActive(!restartButton);
    }
}

void UIManager::StopSyncRoutines() {
    StopRoutine(m_FixRoutine);
    StopRoutine(m_HiddenSyncRoutine);
    m_FixRoutine = {};
    m_HiddenSyncRoutine = {};
    // A fix stopped during its retry wait must not leave later failures ignored.
    m_IsFixErrorDelay = false;
}

bool UIManager::IsHiddenSyncActive() const { return engine::RoutineScheduler::IsRunning(m_HiddenSyncRoutine); }

bool UIManager::IsSyncActive() const {
    return engine::RoutineScheduler::IsRunning(m_FixRoutine) || IsHiddenSyncActive();
}

void UIManager::Update() {
    CheckShowErrorUI();
    TurnErrorBusyMark();
}

void UIManager::CheckShowErrorUI() {
    engine::GameObject* window = errorUI.Get();
    if (window != nullptr && window->activeSelf() && !engine::RoutineScheduler::IsRunning(m_FixRoutine) &&
        !isErrorReloadGame) {
        window->SetActive(false);
    }
}

void UIManager::EndFix(bool hidden) {
    if (!hidden) {
        if (engine::GameObject* window = errorUI.Get()) {
            window->SetActive(false);
        }
        m_FixRoutine = {};
    } else {
        m_HiddenSyncRoutine = {};
    }
    m_ErrorFixes = 0;
    m_StartFixes.clear();
}

// --- the entry ---------------------------------------------------------------------

void UIManager::ShowErroUI(ErrorCode errorCode, std::optional<std::string> url, std::optional<std::string> responseText,
                           std::optional<std::string> errorText, SyncType syncType) {
    InitErrorUI();
    if ((noInternetUI && noInternetUI->isActive()) || TutorialManager::IsWaitEndSilentMainTutorial() ||
        m_IsFixErrorDelay) {
        return;
    }
    StopSyncRoutines();
    const int retryTimes = RetryTimes();
    WWWRepeatRequestManager& resend = WWWRepeatRequestManager::Singleton();
    if (m_ErrorFixes > retryTimes) {
        // The window already asks for a restart.
        resend.DropHeld();
        return;
    }
    if (engine::GameObject* window = errorUI.Get()) {
        window->SetActive(true);
    }
    MainManager* root = MainManager::Singleton();
    // A visit that failed before its farm was placed leaves the own farm on
    // the screen: that farm is reloaded as at home, not given up on.
    if (root != nullptr) {
        root->AbandonUnplacedVisit();
    }
    const bool visiting = VisitingSomebody(root);
    // Before the farm is open there is no state to reload; what can be tried
    // again is the refused request the cold start waits for, when this
    // failure is that refusal. Anything else (bad start-up data, answers
    // never readable) can only be mended by a restart.
    const bool atStart = !MainManager::isInitialized();
    const std::string failedUrl = url.value_or(std::string());
    const bool askAgainAtStart = atStart && resend.IsHeldForErrorWindow(failedUrl);
    const int tries = askAgainAtStart ? m_StartFixes[failedUrl] : m_ErrorFixes;
    if ((atStart && !askAgainAtStart) || visiting || tries == retryTimes) {
        WWWManager::Singleton().SaveErrorLog({
            std::string(ErrorCodeName(errorCode)),
            url.value_or(std::string()),
            "response",
            responseText.value_or(std::string()),
            "www.error",
            errorText.value_or("no error"),
            "MainManager.isInitialized",
            TrueFalse(MainManager::isInitialized()),
            "MainManager.visitingSomebody",
            TrueFalse(visiting),
            "connection_retry_times",
            std::to_string(tries),
        });
        m_ErrorFixes = retryTimes + 1;
        m_StartFixes.clear();
        resend.DropHeld();
        const std::string description =
            errorCode == ErrorCode::Internet
                ? LocalizationManager::GetText("ERROR_WINDOW_INTERNET_DESC")
                : LocalizationManager::GetText("ERROR_WINDOW_CODE_DESC", static_cast<int>(errorCode));
        SetErrorTexts(LocalizationManager::GetText("ERROR_WINDOW_TITLE"), description, true);
        if (root != nullptr && root->initializeRoutine.IsValid()) {
            root->StopRoutine(root->initializeRoutine);
            root->initializeRoutine = {};
        }
        engine::Log::Debug("Fix END");
        isErrorReloadGame = true;
        return;
    }
    if (askAgainAtStart) {
        m_FixRoutine = StartRoutine(ErrorFixAtStart(errorCode, failedUrl));
        return;
    }
    switch (syncType) {
        case SyncType::Regatta_Progress: m_FixRoutine = StartRoutine(ErrorFixRegatta(errorCode)); break;
        case SyncType::Dirigible: m_FixRoutine = StartRoutine(ErrorFixDirigible(errorCode)); break;
        case SyncType::OrderBoard: m_FixRoutine = StartRoutine(ErrorFixOrderBoard(errorCode)); break;
        case SyncType::Default: m_FixRoutine = StartRoutine(ErrorFix(errorCode)); break;
    }
}

void UIManager::StartHiddenSync() {
    if (TutorialManager::IsWaitEndSilentMainTutorial() ||
        TutorialManager::currentTutorialType() == TutorialManager::TutorialType::MainTutorial) {
        return;
    }
    StopSyncRoutines();
    m_HiddenSyncRoutine = StartRoutine(HiddenSync());
}

void UIManager::ResetUIAndMapObjectsWhenShowErrorUI() {
    ProfileManager::isNeedUpdateXPShow = true;
    ProfileManager::isNeedUpdateLevelShow = true;
    CapacityUIBehaviour::ResetUI();
    MovingObjectBehaviour::DestroyAllImmediate();
    RadialUIBehaviour::ClearClick();
    ProductionUIBehaviour::ClearBaseProductionBehaviour();
    if (Adventures::AdventureUIManager* adventure = Adventures::AdventureUIManager::Singleton()) {
        adventure->blockedItems.clear();
    }
    if (TutorialManager::m_IsTutorial()) {
        TutorialManager::ResetTutorialsWhenError();
    }
    MainManager::StopVisiting();
    DelayedPaymentManager::ClearDataList();
}

// --- the routines ------------------------------------------------------------------------

engine::Routine UIManager::ErrorFix(ErrorCode errorCode) { return LoadAndApply(SyncKind::Default, errorCode); }

engine::Routine UIManager::ErrorFixOrderBoard(ErrorCode errorCode) {
    return LoadAndApply(SyncKind::OrderBoard, errorCode);
}

engine::Routine UIManager::ErrorFixDirigible(ErrorCode errorCode) {
    return LoadAndApply(SyncKind::Dirigible, errorCode);
}

engine::Routine UIManager::HiddenSync() { return LoadAndApply(SyncKind::Hidden, ErrorCode::Internet); }

engine::Routine UIManager::ErrorFixAtStart(ErrorCode errorCode, std::string failedUrl) {
    const engine::Ref<UIManager> self(this);
    SetErrorTexts(LocalizationManager::GetText("WINDOW_FIX_TITLE"), LocalizationManager::GetText("WINDOW_FIX_DESC"),
                  false);
    if (m_StartFixes[failedUrl] >= 1) {
        m_IsFixErrorDelay = true;
        co_await engine::WaitForSeconds(RetryInterval());
        if (!self) {
            co_return;
        }
        m_IsFixErrorDelay = false;
    }
    if (errorCode != ErrorCode::Server_1 && errorCode != ErrorCode::Server_2) {
        ++m_StartFixes[failedUrl];
    }
    engine::Log::Debug("Fix trie:", m_StartFixes[failedUrl]);
    // The refused requests go out again; their answers continue the cold
    // start where it stopped. Another refusal stops this routine and counts
    // on; an answer that is missing is the resend queue's to ask again.
    WWWRepeatRequestManager& resend = WWWRepeatRequestManager::Singleton();
    const std::vector<WWWRepeatRequestManager::RecordPtr> asked = resend.AskHeldAgain();
    const std::function<bool()> pending = [&resend, &asked] {
        return std::any_of(asked.begin(), asked.end(),
                           [&resend](const WWWRepeatRequestManager::RecordPtr& r) { return resend.IsPending(r); });
    };
    while (pending()) {
        co_await engine::NextFrame();
        if (!self) {
            co_return;
        }
    }
    EndFix(false);
}

engine::Routine UIManager::LoadAndApply(SyncKind kind, ErrorCode errorCode) {
    const engine::Ref<UIManager> self(this);
    const bool hidden = kind == SyncKind::Hidden;
    if (!hidden) {
        SetErrorTexts(LocalizationManager::GetText("WINDOW_FIX_TITLE"), LocalizationManager::GetText("WINDOW_FIX_DESC"),
                      false);
        if (m_ErrorFixes >= 1) {
            m_IsFixErrorDelay = true;
            co_await engine::WaitForSeconds(RetryInterval());
            m_IsFixErrorDelay = false;
        }
        if (errorCode != ErrorCode::Server_1 && errorCode != ErrorCode::Server_2) {
            ++m_ErrorFixes;
        }
    }
    engine::Log::Debug("Fix trie:", m_ErrorFixes);
    ResetUIAndMapObjectsWhenShowErrorUI();
    if (kind == SyncKind::OrderBoard || kind == SyncKind::Hidden) {
        OrderBoardBehaviour::progressId = -1;
        TruckBehaviour::SetIsGold(false);
        TruckBehaviour::ResetMapState();
    } else if (kind == SyncKind::Dirigible) {
        DirigibleBehaviour::progressId = -1;
        DirigibleBehaviour::hasGold(false);
        DirigibleBehaviour::ResetMapObjectState();
    }

    WWWRepeatRequestManager& resend = WWWRepeatRequestManager::Singleton();
    resend.StartSendRequests();
    while (resend.HasRepeatRequests()) {
        co_await engine::NextFrame();
    }

    if (!hidden) {
        if (MainManager* root = MainManager::Singleton()) {
            root->visiting_uid.clear();
        }
    }
    const bool coopMember = CoopHouseBehaviour::data->CurrentCoop() != nullptr;
    const auto answers = std::make_shared<SyncAnswers>();
    const std::function<WWWManager::Callback(std::optional<engine::JSONNode> SyncAnswers::*)> keep =
        [answers](std::optional<engine::JSONNode> SyncAnswers::*slot) -> WWWManager::Callback {
        return [answers, slot](const engine::JSONNode& answer) { (*answers).*slot = answer; };
    };
    const bool withOrders = kind == SyncKind::OrderBoard || kind == SyncKind::Hidden;
    const bool withAirship = kind == SyncKind::Dirigible;
    // Sends each part whose answer is still missing.
    const std::function<void()> request = [&]() {
        WWWManager& api = WWWManager::Singleton();
        if (!answers->data) {
            api.LoadData(keep(&SyncAnswers::data));
        }
        if (!answers->inventory) {
            api.LoadInventory(keep(&SyncAnswers::inventory), true, false);
        }
        if (!answers->quests) {
            api.LoadQuests(keep(&SyncAnswers::quests));
        }
        if (coopMember && !answers->coopTasks) {
            api.CoopEvent_GetTasks(keep(&SyncAnswers::coopTasks), true, false);
        }
        if (withOrders && !answers->orders) {
            // Applied to the board as soon as it arrives.
            api.LoadOrdersBoard(
                [answers](const engine::JSONNode& answer) {
                    answers->orders = answer;
                    OrderBoardBehaviour::OnLoadData(answer);
                },
                false, std::string());
        }
        if (withAirship && !answers->orders) {
            api.LoadDirigibleOrders([answers](const engine::JSONNode& answer) {
                answers->orders = answer;
                DirigibleBehaviour::OnLoadData(answer);
            });
        }
    };
    const std::function<bool()> complete = [&]() {
        return answers->data && answers->inventory && answers->quests && (!coopMember || answers->coopTasks) &&
               (!(withOrders || withAirship) || answers->orders);
    };
    request();

    m_IsWindowsHiding = false;
    co_await CloseAllWindows(true);
    if (!self) {
        co_return;
    }

    double waitStart = TimeManager::currentTime();
    bool reRequest = false;
    while (!complete()) {
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
        if (TutorialManager::IsWaitEndSilentMainTutorial()) {
            // Nothing is applied: the tutorial's own reload follows.
            EndFix(hidden);
            co_return;
        }
        if (complete()) {
            break;
        }
        PaceReRequest(ServerReachable(hidden), waitStart, reRequest, request);
    }

    HudUIBehaviour::RemoveHelpUIBehaviours();
    MainManager* root = MainManager::Singleton();
    if (root != nullptr) {
        root->isLoading = true;
        if (hidden) {
            root->visiting_uid.clear();
            root->visiting = MainManager::Visiting::None;
            root->OnVisitingChanged.Emit();
        }
        engine::JSONNode record = engine::JSONNode::Object();
        record["profile"] = (*answers->data)["profile"];
        record["map"] = (*answers->data)["map"];
        // The opened land zones sit beside the map in the data answer: without
        // them the reloaded farm would cover every opened zone with grass again.
        if ((*answers->data).HasKey("Territories")) {
            record["Territories"] = (*answers->data)["Territories"];
        }
        record["inventory"] = *answers->inventory;
        record["quests"] = *answers->quests;
        co_await root->InitData(record);
        if (!self) {
            co_return;
        }
    }
    // The rebuilt map made the balloon seller and the postman anew, hidden
    // until a record is bound: their kept records go back on them, or the
    // HUD would show their events beside an empty spot whose window reads
    // the event as over.
    BalloonSellerBehaviour::InitByStaticParams();
    PostmanBehaviour::InitByStaticParams();
    StorageBehaviour::SetFills();
    if (hidden) {
        ChefBehaviour::CheckIsShow();
        BalloonSellerBehaviour::CheckIsShow();
        PostmanBehaviour::CheckIsShow();
    }
    if (MainManager* again = MainManager::Singleton()) {
        again->isLoading = false;
    }
    MainManager::SortAll();
    ProfileManager::Initialize();
    MapObjectsManager::UpdateVisitors(*answers->data);
    // The farm's rebuild leaves the stories as they were: the running one,
    // its end and the finished ones are the server's again.
    OutmapStorybookBehaviour::Info::UpdateFromProfile(*answers->data);
    // The islands' reputation, rests and pieces are the server's again too:
    // a refused trade leaves the client's own bookkeeping ahead of them.
    WWWManager::Singleton().LoadIsland(&TreasureIslandBehaviour::Data::OnGetIslandStaticData);
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->Initialize(*answers->data, false);
    }
    HudUIBehaviour::CreateHelpUIBehaviours();
    HudUIBehaviour::CreateBuildProgressUIBehaviours();
    if (withOrders) {
        OrderBoardBehaviour::UpdateOrdersSprites();
    } else if (withAirship) {
        DirigibleBehaviour::UpdateOrdersSprites();
    }
    if (coopMember && CoopEventBehaviour::data && answers->coopTasks) {
        CoopEventBehaviour::data->OnGetCoopEventTasks(*answers->coopTasks, true);
    }
    // A refused order completion was marked done here: the chef's visit as
    // the server keeps it.
    ChefBehaviour::Reload();
    EndFix(hidden);
}

engine::Routine UIManager::ErrorFixRegatta(ErrorCode errorCode) {
    const engine::Ref<UIManager> self(this);
    if (!ServerReachable(false)) {
        // Offline the progress cannot be checked; the per-frame check hides
        // the window and the co-op event asks again once it can.
        m_FixRoutine = {};
        co_return;
    }
    SetErrorTexts(LocalizationManager::GetText("WINDOW_FIX_TITLE"), LocalizationManager::GetText("WINDOW_FIX_DESC"),
                  false);
    if (m_ErrorFixes >= 1) {
        m_IsFixErrorDelay = true;
        co_await engine::WaitForSeconds(RetryInterval());
        m_IsFixErrorDelay = false;
    }
    if (errorCode != ErrorCode::Server_1 && errorCode != ErrorCode::Server_2) {
        ++m_ErrorFixes;
    }
    engine::Log::Debug("Fix trie:", m_ErrorFixes);
    ResetUIAndMapObjectsWhenShowErrorUI();
    const RegattaScope scope = ScopeOfWaitingTask();

    WWWRepeatRequestManager& resend = WWWRepeatRequestManager::Singleton();
    resend.StartSendRequests();
    while (resend.HasRepeatRequests()) {
        co_await engine::NextFrame();
    }
    if (MainManager* root = MainManager::Singleton()) {
        root->visiting_uid.clear();
    }
    const auto answers = std::make_shared<SyncAnswers>();
    const std::function<void()> request = [&]() {
        WWWManager::Singleton().SyncByCoopEvent([answers](const engine::JSONNode& answer) { answers->sync = answer; },
                                                scope.fields, scope.orderDesk, scope.mapIds);
    };
    request();

    m_IsWindowsHiding = false;
    co_await CloseAllWindows(true);
    if (!self) {
        co_return;
    }

    double waitStart = TimeManager::currentTime();
    bool reRequest = false;
    while (!answers->sync) {
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
        if (TutorialManager::IsWaitEndSilentMainTutorial()) {
            EndFix(false);
            co_return;
        }
        if (answers->sync) {
            break;
        }
        PaceReRequest(ServerReachable(false), waitStart, reRequest, request);
    }

    // Only what the answer carries is applied; the farm is not rebuilt.
    const engine::JSONNode answer = *answers->sync;
    // A sync answer carries the whole profile and is the server's truth, the
    // coin balances included: it is read as the initial player data is.
    ProfileManager::SetData(ProfileManager::Data(answer["profile"], true));
    CaptainsClubManager::UpdateDataFromProfile(answer);
    OutmapStorybookBehaviour::Info::UpdateFromProfile(answer);
    FriendGiftReceiveData::UpdateFromProfile(answer);
    FriendGiftSendData::UpdateFromProfile(answer);
    MapObjectSpeedupByAdData::UpdateFromProfile(answer);
    if (answer.HasKey("sklad")) {
        engine::JSONNode inventory = engine::JSONNode::Object();
        inventory["items"] = answer["sklad"];
        StoragesManager::UpdateDataHandler(inventory);
    }
    co_await MapObjectsManager::UpdatePlacedObjects(answer);
    if (!self) {
        co_return;
    }

    LocalServer::UpdateDataFromSync(answer);
    StorageBehaviour::SetFills();
    ProfileManager::Initialize();
    MapObjectsManager::UpdateVisitors(answer);
    // The ship's trip is the server's again: a refused fill, help or thanks
    // loses its local change with the reload.
    if (ShipOrdersBehaviour::m_IsUnlocked()) {
        ShipOrdersBehaviour::isUnlocked(true);
    }
    if (scope.orderDesk && answer.HasKey("orderdesk")) {
        TruckBehaviour::SetIsGold(false);
        // Applying the list redraws the papers and refreshes the window itself.
        OrderBoardBehaviour::OnLoadData(answer["orderdesk"]);
        LocalServer::orders->orderDeskDataUpdate(answer["orderdesk"]);
    }
    if (CoopEventBehaviour::data) {
        CoopEventBehaviour::data->OnGetCoopEventTasks(answer, true);
    }
    EndFix(false);
}
