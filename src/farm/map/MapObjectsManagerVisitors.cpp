// The walking visitors' queue: the offers of "profile"."neighbors" wait here
// until each visitor's time has come and the entry tile is free, and are
// placed one by one, spaced out by the visitors' waits.

#include "src/farm/map/MapObjectsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// How many visitors who came while the player was away are placed back to
// back before the queue takes its usual wait.
constexpr int kBurstAllowance = 4;
// The pause between two passes over a queue of visitors who are all late.
constexpr double kPassWait = 0.03;

const VisitorBehaviour::Settings& VisitorSettings() {
    static const VisitorBehaviour::Settings none;
    return MainManager::settings ? MainManager::settings->visitors : none;
}

BaseUIBehaviour* WindowOf(const engine::Component* feature) {
    return feature != nullptr ? feature->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
}

bool IsOpen(const BaseUIBehaviour* window) { return window != nullptr && window->isActive(); }

// No visitor comes before the level-up window that announces visitors has
// been shown: while it is missing, or while the window for the start level
// is asked for and not open yet.
bool LevelUpHoldsVisitors(int startLevel) {
    const UIManager* ui = UIManager::Singleton();
    const LevelUpUIBehaviour* levelUp = ui != nullptr ? ui->levelUpUI.Get() : nullptr;
    if (levelUp == nullptr) {
        return true;
    }
    return !IsOpen(WindowOf(levelUp)) && levelUp->waitShownLevel == startLevel && levelUp->lastShownLevel < startLevel;
}

using FarmMapHelpers::Contains;

bool InVisitorsRange(int server_id) {
    return server_id >= 1 &&
           MapObjectsManager::MAP_ID_VISITORS + static_cast<std::uint64_t>(server_id) <=
               MapObjectsManager::MAP_ID_VISITORS_LAST;
}

// The windows the tutorial visitor waits for.
engine::Ref<BaseUIBehaviour> LevelUpWindow() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? WindowOf(ui->levelUpUI.Get()) : nullptr;
}

BaseUIBehaviour* VisitorWindow() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->visitorUI.Get() : nullptr;
}

}  // namespace

void MapObjectsManager::UpdateVisitors(const engine::JSONNode& data) {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr || WWWManager::IsVisiting()) {
        return;
    }
    const engine::JSONNode neighbors = data["profile"]["neighbors"];
    if (!neighbors.IsObject()) {
        return;
    }
    for (const VisitorBehaviour::Data& offer : VisitorBehaviour::Data::ParseArray(neighbors)) {
        manager->AddVisiter(offer);
    }
}

void MapObjectsManager::UpdateVisitorsByStaticParams() {
    MapObjectsManager* manager = Singleton();
    if (manager == nullptr || WWWManager::IsVisiting()) {
        return;
    }
    // Queuing saves each record again.
    const std::map<int, VisitorBehaviour::Data> saved = std::move(state.savedVisitorDataDict);
    state.savedVisitorDataDict = {};
    for (const auto& [server_id, offer] : saved) {
        manager->AddVisiter(offer);
    }
}

void MapObjectsManager::AddVisiter(const VisitorBehaviour::Data& data) {
    if (!InVisitorsRange(data.server_id)) {
        engine::Log::Warning("visitor ", data.server_id, " leaves the visitors' map ids ", MAP_ID_VISITORS + 1, "..",
                             MAP_ID_VISITORS_LAST, "; skipped");
        return;
    }
    state.savedVisitorDataDict[data.server_id] = data;
    const auto queued = std::find(m_VisitorsQueIds.begin(), m_VisitorsQueIds.end(), data.server_id);
    if (queued != m_VisitorsQueIds.end()) {
        m_VisitorsQueData[static_cast<std::size_t>(queued - m_VisitorsQueIds.begin())] = data;
    } else {
        m_VisitorsQueData.push_back(data);
        m_VisitorsQueIds.push_back(data.server_id);
    }
    if (!engine::RoutineScheduler::IsRunning(addVisitersCoroutine)) {
        addVisitersCoroutine = StartRoutine(AddVisiters());
    }
}

MapObjectsManager::VisitorPlacing MapObjectsManager::PlaceVisitor(const VisitorBehaviour::Data& data) {
    if (!m_RegistryExists) {
        // No map placed yet: the visitor waits for one.
        return VisitorPlacing::NotNow;
    }
    const VisitorBehaviour::Settings& settings = VisitorSettings();
    const engine::Vector2Int size = MainManager::GetSize("visitor");
    const bool tutorial = data.isTutorial();
    const engine::Vector2Int entry = tutorial ? settings.appearTutorial() : settings.appear();
    if (!TerrainManager::IsEmpty_ForBorder(entry, size)) {
        return VisitorPlacing::NotNow;
    }
    if (data.ts > TimeManager::time()) {
        return VisitorPlacing::NotNow;
    }
    // A visitor that went without leaving through its own way (a map load
    // removed it) no longer stands on the map.
    std::erase_if(visitorsOnMapIds, [this](int id) {
        return GetMapObjectBehaviour(MAP_ID_VISITORS + static_cast<MapId>(id)) == nullptr;
    });
    if (Contains(visitorsOnMapIds, data.server_id)) {
        return VisitorPlacing::NotNow;
    }

    MapObjectBehaviour* visitor = MapObjectBehaviour::Instantiate(data.name_id);
    if (visitor == nullptr) {
        return VisitorPlacing::NoTemplate;
    }
    auto* behaviour = visitor->gameObject().GetComponent<VisitorBehaviour>();
    if (behaviour == nullptr) {
        engine::Log::Warning("visitor template of ", data.name_id, " has no VisitorBehaviour; skipped");
        visitor->Remove();
        return VisitorPlacing::NoTemplate;
    }
    RegisterMapObjectBehaviour(visitor, MAP_ID_VISITORS + static_cast<MapId>(data.server_id));

    const TimeManager* clock = TimeManager::Singleton();
    const double unpauseTime = clock != nullptr ? clock->unpauseTime : 0;
    behaviour->isShowImmediately =
        data.ts < createMapTime ||
        (data.ts < unpauseTime && data.ts > VisitorBehaviour::tutorialCompletePlaceTime());
    visitor->bottomIndexes(entry);
    behaviour->data(data);
    visitorsOnMapIds.push_back(data.server_id);
    if (!tutorial && visitor->baseMapObjectBehaviour) {
        // It walks in from the road off the map.
        engine::Transform* root = engine::Transform::Of(visitor->baseMapObjectBehaviour->gameObject());
        root->SetPosition(settings.GetworldPosition(root->position().z));
    }
    return VisitorPlacing::Placed;
}

bool MapObjectsManager::TryAddVisiter(const VisitorBehaviour::Data& data) {
    return PlaceVisitor(data) == VisitorPlacing::Placed;
}

engine::Routine MapObjectsManager::AddVisiters() {
    std::size_t position = 0;
    int burst = kBurstAllowance;
    bool newPass = false;
    while (true) {
        if (m_VisitorsQueData.empty()) {
            addVisitersCoroutine = {};
            co_return;
        }
        const int startLevel = VisitorSettings().start_level;
        while (ProfileManager::level() < startLevel) {
            co_await engine::NextFrame();
        }
        while (LevelUpHoldsVisitors(startLevel)) {
            co_await engine::NextFrame();
        }
        // The queue may have changed while the routine waited.
        if (m_VisitorsQueData.empty()) {
            continue;
        }
        if (position >= m_VisitorsQueData.size()) {
            position = 0;
        }
        const VisitorBehaviour::Data data = m_VisitorsQueData[position];
        const VisitorPlacing placing = PlaceVisitor(data);

        if (placing == VisitorPlacing::NoTemplate) {
            // Nothing to make it from: it would be tried for ever.
            engine::Log::Warning("visitor ", data.server_id, " (", data.name_id, ") has no template; dropped");
            m_VisitorsQueData.erase(m_VisitorsQueData.begin() + static_cast<std::ptrdiff_t>(position));
            m_VisitorsQueIds.erase(m_VisitorsQueIds.begin() + static_cast<std::ptrdiff_t>(position));
            if (position >= m_VisitorsQueData.size()) {
                position = 0;
                co_await engine::WaitForSeconds(kPassWait);
            }
            continue;
        }

        if (placing == VisitorPlacing::Placed) {
            m_VisitorsQueData.erase(m_VisitorsQueData.begin() + static_cast<std::ptrdiff_t>(position));
            m_VisitorsQueIds.erase(m_VisitorsQueIds.begin() + static_cast<std::ptrdiff_t>(position));
            if (data.isTutorial() && data.ts > createMapTime) {
                co_await TutorialVisitorPlaced(data.server_id);
                continue;
            }
            if (position < m_VisitorsQueData.size()) {
                continue;
            }
            position = 0;
            // Visitors who came while the player was away follow each other
            // at once, a few at a time.
            if (data.ts <= createMapTime && burst > 0) {
                --burst;
                continue;
            }
            co_await engine::WaitForSeconds(VisitorSettings().appear_delay);
            burst = kBurstAllowance;
            continue;
        }

        ++position;
        if (position >= m_VisitorsQueData.size()) {
            position = 0;
            newPass = true;
        }
        if (newPass) {
            newPass = false;
            co_await engine::WaitForSeconds(data.ts > createMapTime ? VisitorSettings().appear_delay : kPassWait);
        }
    }
}

// The next visitor waits for the tutorial visitor's window and then a while
// longer, so the tutorial has the farm to itself.
engine::Routine MapObjectsManager::TutorialVisitorPlaced(int server_id) {
    const MapId map_id = MAP_ID_VISITORS + static_cast<MapId>(server_id);
    const engine::Ref<MapObjectBehaviour> visitor = GetMapObjectBehaviour(map_id);
    if (const engine::Ref<BaseUIBehaviour> levelUp = LevelUpWindow(); IsOpen(levelUp.Get())) {
        co_await TutorialManager::WaitBaseUIHide(levelUp);
    }
    // Its window opens when the player taps it; a visitor gone before that
    // has no window to wait for.
    while (!IsOpen(VisitorWindow())) {
        if (!visitor) {
            co_return;
        }
        co_await engine::NextFrame();
    }
    co_await TutorialManager::WaitBaseUIHide(VisitorWindow());
    co_await engine::WaitForSeconds(VisitorBehaviour::delayAfterTutorialComplete);
    VisitorBehaviour::tutorialCompletePlaceTime(TimeManager::time());
}

bool MapObjectsManager::IsInVisitorsArea(engine::Vector2Int indexes) {
    const VisitorBehaviour::Settings& settings = VisitorSettings();
    return settings.area_x_min <= indexes.x && indexes.x <= settings.area_x_max && settings.appear_y < indexes.y &&
           indexes.y < settings.disappear_y;
}

void MapObjectsManager::StopAddVisiters() {
    StopRoutine(addVisitersCoroutine);
    addVisitersCoroutine = {};
    m_VisitorsQueData.clear();
    m_VisitorsQueIds.clear();
    visitorsOnMapIds.clear();
}

void MapObjectsManager::RemoveVisitorOnMap(int server_id) { std::erase(visitorsOnMapIds, server_id); }
