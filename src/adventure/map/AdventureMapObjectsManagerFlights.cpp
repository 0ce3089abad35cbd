// The reward flights: how many icons a gain becomes, and their pacing.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectItem.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/net/ProfileManager.h"

namespace Adventures {

namespace flights {

using Kind = AdventureMapObjectsManager::FlightKind;

// The caller's end callback of one icon, run once: by the icon when it
// lands, or, when the icon never gets to fly (the manager's object is
// inactive and refuses the start routine, the routine is cut short with the
// map, no icon could be made), when the last holder of it lets go. A caller
// waiting for its flight is never left waiting.
class OwedCallback {
public:
    explicit OwedCallback(std::function<void()> callback) : callback_(std::move(callback)) {}
    ~OwedCallback() { Run(); }
    OwedCallback(const OwedCallback&) = delete;
    OwedCallback& operator=(const OwedCallback&) = delete;
    void Run() {
        if (auto run = std::exchange(callback_, nullptr)) {
            run();
        }
    }

private:
    std::function<void()> callback_;
};

std::function<void()> RunOnce(std::function<void()> callback) {
    if (!callback) {
        return nullptr;
    }
    auto owed = std::make_shared<OwedCallback>(std::move(callback));
    return [owed] { owed->Run(); };
}

// One icon of a gain, handed to the manager's start routine; without a
// manager nothing can fly, and the caller's callback runs at once.
void StartIcon(Kind kind, AdventureMapObjectsManager::MovingParams params) {
    params.callback = RunOnce(std::move(params.callback));
    AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    if (manager == nullptr) {
        if (params.callback) {
            params.callback();
        }
        return;
    }
    // A refused routine is dropped unstarted, and its copy of the callback
    // with it: the callback then runs as that copy goes.
    manager->StartRoutine(kind == Kind::Map ? manager->DelayedInstanteMoving(std::move(params))
                                            : manager->DelayedInstateMovingUIBase(std::move(params)));
}

AdventureMapObjectsManager::MovingParams Plain(const std::string& itemId, int count, engine::Vector3 position,
                                               bool isInstant, int order) {
    AdventureMapObjectsManager::MovingParams params;
    params.itemId = itemId;
    params.count = count;
    params.start = engine::Vector2{position.x, position.y};
    params.order = order;
    params.isInstant = isInstant;
    return params;
}

// The slicing rule: one icon carrying all above the item's count, else one per unit.
int Sliced(Kind kind, const std::string& itemId, int amount, engine::Vector3 position, bool isInstant,
           std::function<void()> callback, int order) {
    if (amount < 1) {
        return amount;
    }
    if (amount > AdventureMapObjectsManager::SliceCount(itemId)) {
        auto params = Plain(itemId, amount, position, isInstant, order);
        params.callback = std::move(callback);
        StartIcon(kind, std::move(params));
        return 1;
    }
    for (int i = 0; i < amount; ++i) {
        auto params = Plain(itemId, 1, position, isInstant, order + i);
        if (i == 0) {
            params.callback = std::move(callback);
        }
        StartIcon(kind, std::move(params));
    }
    return amount;
}

// Icons of the state's units per icon, the last one carrying the rest.
int PerIcon(Kind kind, const AdventureObjectItem& item, const AdventureObjectState& state, engine::Vector3 position,
            bool isInstant, std::function<void()> callback, int order) {
    if (item.amount() < 1) {
        return 0;
    }
    const int per = std::max(1, state.rewardCountPerIcon);
    int started = 0;
    for (int left = item.amount(); left > 0; left -= per) {
        auto params = Plain(item.sname(), std::min(per, left), position, isInstant, order + started);
        if (started == 0) {
            params.callback = std::move(callback);
        }
        if (kind == Kind::Map) {
            params.isQueue = state.isRewardCountPerIconByQueue;
            params.orderDelay = state.rewardCountPerIconQueueDelay;
            params.isDropCircle = state.isRewardCountPerIconCircle;
            params.dropCircleRadius = state.rewardCountPerIconCircleRadius;
        }
        StartIcon(kind, std::move(params));
        ++started;
    }
    return started;
}

int ByState(Kind kind, const AdventureObjectItem& item, const AdventureObjectState& state, engine::Vector3 position,
            bool isInstant, std::function<void()> callback, int order) {
    if (state.rewardIconsType == AdventureObjectState::RewardIconsType::CountPerIcon) {
        return PerIcon(kind, item, state, position, isInstant, std::move(callback), order);
    }
    return Sliced(kind, item.sname(), item.amount(), position, isInstant, std::move(callback), order);
}

// Units held back while an icon waits for its frame; released also when the
// wait is cut short (the manager goes with its scene), so the energy bar
// never counts units that will not arrive.
class BlockedUnits {
public:
    BlockedUnits(std::string itemId, int units) : itemId_(std::move(itemId)), units_(units) {
        AdventureMapObjectsManager::blockedItems[itemId_] += units_;
    }
    ~BlockedUnits() { Release(); }
    BlockedUnits(const BlockedUnits&) = delete;
    BlockedUnits& operator=(const BlockedUnits&) = delete;
    void Release() {
        if (units_ != 0) {
            AdventureMapObjectsManager::blockedItems[itemId_] -= units_;
            units_ = 0;
        }
    }

private:
    std::string itemId_;
    int units_;
};

}  // namespace flights

int AdventureMapObjectsManager::SliceCount(const std::string& itemId) {
    if (itemId == "coins") {
        return slice_icon_by_count_coins;
    }
    if (itemId == "xp") {
        return slice_icon_by_count_xp;
    }
    if (itemId == "energy") {
        return slice_icon_by_count_energy;
    }
    return slice_icon_by_count_other;
}

int AdventureMapObjectsManager::DropIconsByFrame() {
    const int setting = AdventureMainManager::dropIconsCountByFrame;
    if (setting >= 1) {
        return setting;
    }
    // The waits divide by it: below 1 it counts as 1, said once.
    if (!state.dropIconsByFrameWarned) {
        state.dropIconsByFrameWarned = true;
        engine::Log::Warning("\"drop_icons_by_frame\" is ", setting, ", taken as 1");
    }
    return 1;
}

int AdventureMapObjectsManager::TweenRewardInventory(const std::string& itemId, int amount, engine::Vector3 position,
                                                     bool isInstant, std::function<void()> callback, int order) {
    return flights::Sliced(flights::Kind::Map, itemId, amount, position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::TweenRewardInventory(const AdventureObjectItem& item, engine::Vector3 position,
                                                     bool isInstant, std::function<void()> callback, int order) {
    return TweenRewardInventory(item.sname(), item.amount(), position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::TweenRewardInventoryByState(const AdventureObjectItem& item,
                                                            const AdventureObjectState& state,
                                                            engine::Vector3 position, bool isInstant,
                                                            std::function<void()> callback, int order) {
    return flights::ByState(flights::Kind::Map, item, state, position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::TweenUIRewardInventory(const std::string& itemId, int amount,
                                                       engine::Vector3 position, bool isInstant,
                                                       std::function<void()> callback, int order) {
    return flights::Sliced(flights::Kind::UI, itemId, amount, position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::TweenUIRewardInventory(const AdventureObjectItem& item, engine::Vector3 position,
                                                       bool isInstant, std::function<void()> callback, int order) {
    return TweenUIRewardInventory(item.sname(), item.amount(), position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::TweenUIRewardInventoryByState(const AdventureObjectItem& item,
                                                              const AdventureObjectState& state,
                                                              engine::Vector3 position, bool isInstant,
                                                              std::function<void()> callback, int order) {
    return flights::ByState(flights::Kind::UI, item, state, position, isInstant, std::move(callback), order);
}

int AdventureMapObjectsManager::CountFlightInFrame(int& counter) {
    // The counters count the icons started in this frame: left to the
    // hand-outs alone they would only grow, and icons of later gains would
    // wait ever longer.
    const std::int64_t frame = engine::Time::frameCount();
    if (state.flightCountersFrame != frame) {
        state.flightCountersFrame = frame;
        state.activeInstancesInFrame = 0;
        state.activeInstanceUIElmInFrame = 0;
    }
    return ++counter;
}

engine::Routine AdventureMapObjectsManager::DelayedInstanteMoving(MovingParams params) {
    return DelayedStart(FlightKind::Map, std::move(params));
}

engine::Routine AdventureMapObjectsManager::DelayedInstateMovingUIBase(MovingParams params) {
    return DelayedStart(FlightKind::UI, std::move(params));
}

engine::Routine AdventureMapObjectsManager::DelayedStart(FlightKind kind, MovingParams params) {
    const int started =
        CountFlightInFrame(kind == FlightKind::Map ? activeInstancesInFrame : activeInstanceUIElmInFrame);
    const int perFrame = DropIconsByFrame();
    if (started > perFrame) {
        flights::BlockedUnits held(params.itemId, params.count);
        co_await engine::WaitFrames(started / perFrame);
        held.Release();
    }
    if (kind == FlightKind::Map) {
        InstateMoving(std::move(params));
    } else {
        InstateMovingUIBase(std::move(params));
    }
}

AdventureMovingObjectBehaviour* AdventureMapObjectsManager::InstateMoving(MovingParams params) {
    engine::GameObject* parent = temp_objects ? temp_objects.Get() : &gameObject();
    engine::GameObject* made = nullptr;
    if (movingObjectPrefab) {
        made = engine::ObjectTemplateBuilder::Build(*movingObjectPrefab, parent).root;
    }
    if (made == nullptr) {
        made = parent->CreateChild("AdventureMovingObject");
    }
    AdventureMovingObjectBehaviour* icon = made != nullptr ? made->GetComponent<AdventureMovingObjectBehaviour>() : nullptr;
    if (made != nullptr && icon == nullptr) {
        icon = made->AddComponent<AdventureMovingObjectBehaviour>();
    }
    if (icon == nullptr) {
        if (params.callback) {
            params.callback();
        }
        return nullptr;
    }
    icon->Set(std::move(params));
    return icon;
}

AdventureMovingUIAnimatedItem* AdventureMapObjectsManager::InstateMovingUIBase(MovingParams params) {
    engine::GameObject* container = AdventureMovingUIAnimatedItem::Container();
    AdventureMovingUIAnimatedItem* icon =
        container != nullptr ? AdventureMovingUIAnimatedItem::Create(*container) : nullptr;
    if (icon == nullptr) {
        if (params.callback) {
            params.callback();
        }
        return nullptr;
    }
    icon->Set(AdventureMovingUIAnimatedItem::FromMapPoint(params.itemId, params.count,
                                                          engine::Vector3{params.start.x, params.start.y, 0.f},
                                                          std::move(params.callback)));
    return icon;
}

}  // namespace Adventures
