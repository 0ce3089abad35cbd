/*
 * Runs the truck's delivery trip on the farm map and keeps what has to outlast the truck object.
 * StartOrder launches the Order routine, which waits for the goods to drop in, drives to the far
 * point, waits there, comes back with gold and ends in Arrive; TruckArriveCoroutine plays just the
 * way back after a visit. The bonus flag and the start time are class-level, and
 * ResetMapObjectState works out from them whether a trip is still due. m_TruckMoving holds the
 * running trip and m_Move the tween under it, so the two are stopped separately.
 */
#include "src/features/orders/TruckBehaviour.h"

#include <memory>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr const char* kEngineSound = "truck_engine";
constexpr const char* kTruckNameId = "outmap_truck";
// The loading wait's pace when no goods icon was made to give its own.
constexpr float kDropDelay = 0.25f;
constexpr float kDropTime = 0.5f;

// Does nothing while no order board window exists. The second flag makes the window work out its
// button again, which is asked for when the truck is home and not when it leaves.
void DeliverButton(bool takesTaps, bool reevaluate) {
    if (OrderBoardUIBehaviour* window = OrderBoardUIBehaviour::Current()) {
        window->SetStartButtonInteractable(takesTaps);
        if (reevaluate) {
            window->UpdateStartButton();
        }
    }
}

// A shorter array leaves all three coordinates as they were instead of replacing some of them;
// elements past the third are ignored.
void ReadPoint(const engine::JSONNode& node, engine::Vector3& point) {
    if (!node.IsArray() || node.Count() < 3) {
        return;
    }
    point = engine::Vector3{node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat()};
}

// Text is accepted as well as a number. A node of another kind leaves the value untouched, so the
// default survives.
void ReadSeconds(const engine::JSONNode& node, float& value) {
    if (node.IsNumber() || node.IsString()) {
        value = node.AsFloat();
    }
}

}  // namespace

void TruckBehaviour::Info::UpdateParams(const engine::JSONNode& node) {
    if (!node.IsObject()) {
        return;
    }
    ReadPoint(node["appear_point"], appearPoint);
    ReadPoint(node["disappear_point"], disappearPoint);
    ReadSeconds(node["move_time"], moveTime);
    ReadSeconds(node["delay_time"], delayTime);
    ReadSeconds(node["quest_animation_delay_time"], questAnimationDelayTime);
}

// Made on first use with the built-in defaults, so the timings can be read before
// InitStaticParams() and after ResetStaticParams(). That reset drops the record, so a routine that
// waits should hold a copy and not this reference.
TruckBehaviour::Info& TruckBehaviour::info() {
    if (!state._info) {
        state._info.emplace();
    }
    return *state._info;
}

TruckBehaviour* TruckBehaviour::Current() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->truckBehaviour.Get() : nullptr;
}

// Needs the truck object itself: without one the answer is false even while the class-level bonus
// flag is set.
bool TruckBehaviour::canComplete() {
    const TruckBehaviour* truck = Current();
    return truck != nullptr && truck->hasArrived() && truck->hasGold();
}

// The truck's own setter writes the flag too, so state.hasBonus ends up with the given value on
// both branches.
void TruckBehaviour::SetIsGold(bool isGold) {
    if (TruckBehaviour* truck = Current()) {
        truck->hasGold(isGold);
    } else {
        state.hasBonus = isGold;
    }
}

void TruckBehaviour::ResetMapState() {
    if (TruckBehaviour* truck = Current()) {
        truck->ResetMapObjectState(false);
    }
}

void TruckBehaviour::InitStaticParams(const engine::JSONNode& config) {
    info().UpdateParams(config["outmap_order_board"]["truck_delivery_time"]);
}

// --- the truck object -----------------------------------------------------------------

void TruckBehaviour::OnDestroy() {
    if (!m_EngineLooping) {
        return;
    }
    m_EngineLooping = false;
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopLooped(kEngineSound);
    }
}

void TruckBehaviour::Start() {
    // A truck rebuilt mid-trip starts its arrival before its first frame:
    // it stays away, and takes no tap, until that routine brings it home.
    hasArrived(!isMoving());
    // LoadIdle() repeats this call once the clip has been loaded and added to the player.
    PlayIdle(true);
    StartRoutine(LoadIdle());
}

engine::Routine TruckBehaviour::LoadIdle() {
    // The idle clip comes with the farm's map pictures, under the truck's own
    // name; the template carries the clip player only.
    auto load = MainManagerAssetLoaders::LoadAnimationAsync(kTruckNameId, ANIMATION_HOVER_NAME, {}, "");
    const auto clip = co_await load;
    // Looked up after the wait, because the load can outlast the map object or its clip player.
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    engine::Animation* animation = base != nullptr ? base->animation.Get() : nullptr;
    if (!clip || animation == nullptr) {
        co_return;
    }
    animation->AddClip(ANIMATION_HOVER_NAME, clip,
                       clip->isLooping ? engine::Animation::WrapMode::Loop : engine::Animation::WrapMode::Once);
    // A trip under way stopped it; its arrival plays it again.
    if (!m_TripRunning) {
        PlayIdle(true);
    }
}

bool TruckBehaviour::hasArrived() const { return baseMapObjectBehaviour && m_Arrived; }

void TruckBehaviour::hasArrived(bool value) {
    m_Arrived = value;
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(value);
    }
}

bool TruckBehaviour::hasGold() const {
    const engine::SpriteRenderer* renderer = gold.Get();
    return renderer != nullptr && renderer->gameObject().activeSelf();
}

// The flag remembers the reward and the sprite shows it. During a visit the sprite stays hidden,
// so hasGold() reads false although state.hasBonus is true, and the reward is still known on the
// way home.
void TruckBehaviour::hasGold(bool value) {
    state.hasBonus = value;
    if (engine::SpriteRenderer* renderer = gold.Get()) {
        renderer->gameObject().SetActive(value && !WWWManager::IsVisiting());
    }
}

engine::Transform& TruckBehaviour::cachedTransform() {
    if (m_Transform == nullptr) {
        // The truck moves as a whole: its map object's root.
        BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
        m_Transform = engine::Transform::Of(base != nullptr ? base->gameObject() : gameObject());
    }
    return *m_Transform;
}

void TruckBehaviour::ShowLook(bool arrived) {
    if (engine::GameObject* look = truckArrived.Get()) {
        look->SetActive(arrived);
    }
    if (engine::GameObject* look = truckLeaved.Get()) {
        look->SetActive(!arrived);
    }
}

void TruckBehaviour::PlayIdle(bool play) {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    engine::Animation* animation = base != nullptr ? base->animation.Get() : nullptr;
    if (animation == nullptr) {
        return;
    }
    if (play) {
        animation->Play(ANIMATION_HOVER_NAME);
    } else {
        animation->Stop();
    }
}

// Clearing the handle makes a second call harmless and lets the next MoveTo() start from a clean
// slot.
void TruckBehaviour::StopMove() {
    if (m_Move.IsValid()) {
        StopRoutine(m_Move);
        m_Move = {};
    }
}

// The tween runs beside the calling routine, which waits the same moveTime on its own and then
// sets the end position itself.
void TruckBehaviour::MoveTo(engine::Vector3 from, engine::Vector3 to, const engine::AnimationCurve& easing) {
    StopMove();
    m_Move = StartRoutine(Tween::Move(info().moveTime, engine::Ref<engine::Transform>(&cachedTransform()),
                                      std::make_shared<Tween::Line>(from, to), easing, {}, 0.f, true));
}

// A trip or arrival still running is replaced, so one routine at a time moves the truck.
void TruckBehaviour::StartOrder(const OrderBoardBehaviour::Order& order) {
    if (m_TruckMoving.IsValid()) {
        StopRoutine(m_TruckMoving);
    }
    m_TruckMoving = StartRoutine(Order(order));
}

void TruckBehaviour::OnLastAnimatedDrop(const std::string& /*name_id*/, int /*index*/) { isAllItemsLoaded = true; }

// Takes the order by value: the routine goes on over many frames, when the caller's reference may
// no longer be good.
engine::Routine TruckBehaviour::Order(OrderBoardBehaviour::Order order) {
    m_TripRunning = true;
    // Set directly and not through hasGold(true), which would show the gold before the truck has
    // left. From here on the reward is owed even if the trip is cut off.
    state.hasBonus = true;
    StopMove();
    state.startMoveTime = TimeManager::currentTime();
    DeliverButton(false, false);
    hasArrived(false);
    PlayIdle(false);
    ShowLook(false);

    // Cleared before the drops are made, so a landing reported early is not wiped out.
    isAllItemsLoaded = false;
    const engine::Vector3 at = cachedTransform().position();
    // The goods start above the landing point, which itself lies above the truck. With the default
    // offsets and a truck at y 4.5 they land at 5.5 and start at 7.5.
    const engine::Vector3 end{at.x + animatedDropOffset.x, at.y + animatedDropOffset.y, at.z + animatedDropOffset.z};
    const engine::Vector3 start{end.x + animatedDropStartOffset.x, end.y + animatedDropStartOffset.y,
                                end.z + animatedDropStartOffset.z};
    // The drops' template sets the loading pace whenever the farm can spawn
    // drops, also for an order without goods; the fixed pace is for a truck
    // without one.
    const MapObjectsManager* registry = MapObjectsManager::Singleton();
    const bool dropTemplate = registry != nullptr && registry->temp_objects.Get() != nullptr;
    float dropDelay = dropTemplate ? AnimatedDropBehaviour::kTemplateStartOrderDelay : kDropDelay;
    float dropTime = dropTemplate ? AnimatedDropBehaviour::kTemplateTime : kDropTime;
    if (!order.items.empty()) {
        const engine::Ref<TruckBehaviour> self(this);
        const auto drops = ProfileManager::AddAnimatedDrop(
            engine::Vector2{start.x, start.y}, engine::Vector2{end.x, end.y}, order.items, 0.f,
            [self](const std::string& name_id, int index) {
                if (TruckBehaviour* truck = self.Get()) {
                    truck->OnLastAnimatedDrop(name_id, index);
                }
            });
        // The icons' own pace, when they were made.
        if (!drops.empty() && drops.front()) {
            dropDelay = drops.front()->startOrderDelay;
            dropTime = drops.front()->time;
        }
    }
    // Bounded: a drop that never reports its landing holds the truck no longer.
    const float limit = dropTime + dropDelay * static_cast<float>(order.items.size());
    // At the fixed pace three goods give a limit of 0.5 + 3 * 0.25 = 1.25 seconds. An order
    // without goods has no landing to report and waits out the 0.5.
    float waited = 0.f;
    while (!isAllItemsLoaded && waited < limit) {
        co_await engine::NextFrame();
        waited += static_cast<float>(engine::Time::deltaTime());
    }

    // Set again at the real departure, so the loading time does not count as part of the trip.
    state.startMoveTime = TimeManager::currentTime();
    if (m_QuestHint.IsValid()) {
        StopRoutine(m_QuestHint);
    }
    m_QuestHint = StartRoutine(QuestButtonAnimationCoroutine());
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayLooped(kEngineSound);
        m_EngineLooping = true;
    }
    // A copy, so that both legs and their waits use the same numbers even if the settings are read
    // again on the way.
    const Info trip = info();
    MoveTo(trip.appearPoint, trip.disappearPoint, disappearEasying);
    co_await engine::WaitForSeconds(trip.moveTime);

    StopMove();
    // Puts the truck exactly on the end point, wherever the stopped tween had got to.
    cachedTransform().SetLocalPosition(trip.disappearPoint);
    co_await engine::WaitForSeconds(trip.delayTime);

    // The gold and the other look are switched at the far point, before the way back starts.
    hasGold(true);
    ShowLook(true);
    MoveTo(trip.disappearPoint, trip.appearPoint, appearEasying);
    co_await engine::WaitForSeconds(trip.moveTime);
    Arrive();
}

// The truck is put at the far point at once and stays there for waitTime, closed to taps, before
// it drives in.
engine::Routine TruckBehaviour::TruckArriveCoroutine(float waitTime) {
    DeliverButton(false, false);
    hasArrived(false);
    StopMove();
    const Info trip = info();
    cachedTransform().SetLocalPosition(trip.disappearPoint);
    co_await engine::WaitForSeconds(waitTime);

    hasGold(true);
    ShowLook(true);
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("truck_arrive");
    }
    MoveTo(trip.disappearPoint, trip.appearPoint, appearEasying);
    co_await engine::WaitForSeconds(trip.moveTime);
    Arrive();
}

engine::Routine TruckBehaviour::QuestButtonAnimationCoroutine() {
    co_await engine::WaitForSeconds(info().questAnimationDelayTime);
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->StartQuestButtonAnimation("hud_ui_quests_button_sleep_user");
    }
}

// The shared end of a full trip and of an arrival: it brings the truck to rest at the appear point
// and opens it for taps.
void TruckBehaviour::Arrive() {
    m_TripRunning = false;
    StopMove();
    cachedTransform().SetLocalPosition(info().appearPoint);
    PlayIdle(true);
    hasArrived(true);
    DeliverButton(true, true);
    const bool mainTutorial = TutorialManager::m_IsTutorial() &&
                              TutorialManager::currentTutorialType() == TutorialManager::TutorialType::MainTutorial;
    if (!WWWManager::IsVisiting() && !mainTutorial) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->StopLooped(kEngineSound);
            m_EngineLooping = false;
            audio->Play("truck_horn");
        }
    }
    // The calling routine is at its last step. An empty handle makes isMoving() false and leaves a
    // later reset nothing to stop.
    m_TruckMoving = {};
}

// Stops whatever runs and puts the truck at its default place, then sends it on a new arrival if
// the trip should still be under way.
void TruckBehaviour::ResetMapObjectState(bool fromVisit) {
    hasGold(state.hasBonus);
    hasArrived(true);
    if (m_TruckMoving.IsValid()) {
        StopRoutine(m_TruckMoving);
        m_TruckMoving = {};
    }
    m_TripRunning = false;
    if (AudioManager* audio = AudioManager::Singleton(); audio != nullptr && m_EngineLooping) {
        audio->StopLooped(kEngineSound);
    }
    m_EngineLooping = false;
    StopMove();
    DeliverButton(true, true);
    PlayIdle(true);
    ShowLook(true);
    cachedTransform().SetPosition(defaultPosition);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->gameObject().SetActive(!WWWManager::IsVisiting());
    }
    if (fromVisit && !WWWManager::IsVisiting() && hasGold()) {
        const Info trip = info();
        // Both legs and the delay, less the time since departure. With 5 second legs, no delay and
        // a start 4 seconds ago this is -4 + 10 + 0 = 6.
        const double wait = state.startMoveTime - TimeManager::currentTime() + 2.0 * trip.moveTime + trip.delayTime;
        // With a second or less left the truck simply stands at its place with the gold.
        if (wait > 1.0) {
            m_TruckMoving = StartRoutine(TruckArriveCoroutine(static_cast<float>(wait)));
        }
    }
}
