/*
 * Flies the icon of a dropped resource from its source to a landing point beside it, holds it
 * there until it is released, then sends it to its storage on the map or hands it to the HUD. Set
 * copies the data, works out the geometry and starts routines that run side by side: Pop scales,
 * Drop moves and then awaits Deliver, Fade removes icons without a count, WaitLimit is the
 * time-out. They meet through isOnSpread, isAddedToHUD and m_Removed, which keep an icon from
 * being credited or removed twice. The shared state.live map finds icons by instance id, so a
 * caller can release one through SetEndMove without holding a pointer.
 */
#include "src/farm/objects/MovingObjectBehaviour.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Resource.h"
#include "src/core/Settings.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view kTreasurePrefix = "collection_treasure_";
// Where an icon waits, out of sight, until its start delay is over.
constexpr Vector3 kParked{-1000.f, -1000.f, 0.f};

// Quadratic curve from a at t = 0 to b at t = 1; the control point pulls the path but is not
// touched. From (0,0) to (2,0) with control (1,2), t = 0.5 gives (1,1), half the control's height.
Vector3 Bezier(Vector3 a, Vector3 control, Vector3 b, float t) {
    const float u = 1.f - t;
    return Vector3{u * u * a.x + 2.f * u * t * control.x + t * t * b.x,
                   u * u * a.y + 2.f * u * t * control.y + t * t * b.y,
                   u * u * a.z + 2.f * u * t * control.z + t * t * b.z};
}

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

// Waits the seconds on the frame clock, frame by frame.
engine::Wait Seconds(float seconds) { return engine::WaitForSeconds(std::max(0.f, seconds)); }

// The list is held by a pointer that may still be empty; no drop counts as random then.
bool IsRandomDrop(const std::string& name_id) {
    const auto& list = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::randomDropResourceList;
    return list && std::find(list->begin(), list->end(), name_id) != list->end();
}

// May be null, so each use in Set carries its own fallback value.
const MainManager::Settings* GameSettings() { return MainManager::settings.get(); }

using FarmObjectHelpers::Hud;

// False as well while there is no map manager; season drops then take the ordinary scale in Set.
bool SeasonBuildingStands() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr && manager->seasonEventType1;
}

}  // namespace

void MovingObjectBehaviour::DataList::SetItemsFromResources(const std::vector<MainManager::Resource>& resources,
                                                            int drop_number, int add) {
    items = ProfileManager::GetDrops(resources, drop_number, add, -1);
}

// Decided by the name's prefix alone. It selects the sprite and the scale in Set, and makes
// Deliver skip the search for a target on the map.
bool MovingObjectBehaviour::IsTreasureCollection() const { return m_Data.name_id.starts_with(kTreasurePrefix); }

// Meant to be called once per icon: each call starts another set of routines, and a random drop
// adds to endDelay each time.
void MovingObjectBehaviour::Set(const Data& data) {
    m_Data = data;
    state.live[InstanceId()] = this;
    const MainManager::Settings* settings = GameSettings();
    // The limit counts from here, start delay included. An icon whose delays and drop outlast it
    // is credited and removed without its flight, even if it was already released.
    StartRoutine(WaitLimit(settings != nullptr ? settings->drop_icons_wait_interval : 10.f));

    const std::string& name = m_Data.name_id;
    const bool treasure = IsTreasureCollection();
    m_IsRandomDrop = IsRandomDrop(name);
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        renderer = gameObject().AddComponent<engine::SpriteRenderer>();
    }
    m_Renderer = renderer;
    renderer->SetSortingLayerName("Sky");
    renderer->SetSprite(treasure ? MainManagerSprites::LoadSpriteIslandTreasureCollection(name)
                                 : MainManagerSprites::LoadSpriteIcon(name, false));
    // Later orders stay invisible until Drop enables the renderer at their start.
    renderer->SetEnabled(m_Data.order <= 0);
    // Materials draw above other drops in the same layer; the count text is given the same order
    // below.
    renderer->SetSortingOrder(MainManager::IsNameType(name, {"material"}) ? 1 : 0);

    // The credit comes later, when the level may have changed, so the level shown at creation is
    // kept to go with it.
    createAtLevel = ProfileManager::levelShow();
    engine::Transform& own = *engine::Transform::Of(gameObject());
    if (m_Data.count < 1) {
        // Only the coins branch below reads this scale back; the other branches replace it with
        // their own start scale.
        own.SetLocalScale(Vector3{scaleOfWithoutCount, scaleOfWithoutCount, scaleOfWithoutCount});
    }
    // Zero or a tiny delay in the data leaves the member's own value in force; the end delay
    // follows the same rule.
    if (m_Data.orderDelay > 0.001f) {
        startOrderDelay = m_Data.orderDelay;
    }
    if (m_Data.endDelay > 0.001f) {
        endDelay = m_Data.endDelay;
    }

    // The landing point: odd orders to one side, even ones to the other.
    const float e = m_Data.order % 2 != 0 ? -1.f : 1.f;
    // The vertical side is random. This matters for queued icons, whose b is never negative and
    // would otherwise always land on the upper side.
    const float c = engine::Random::Range(0, 2) == 0 ? -1.f : 1.f;
    float a = 0.f;
    float b = 0.f;
    float radius = radiusMax;
    if (m_Data.isDropCircle) {
        // A negative radius asks for the default one. Zero is kept, and the icon then lands on the
        // start point plus its offset.
        if (m_Data.dropCircleRadius < 0.f) {
            m_Data.dropCircleRadius = radiusMax;
        }
        a = engine::Random::Range(0.1f, 0.6f);
        b = engine::Random::Range(-0.3f, 0.3f);
        radius = m_Data.dropCircleRadius;
    } else if (m_Data.isQueue) {
        a = engine::Random::Range(0.7f, 1.1f);
        b = engine::Random::Range(0.f, 0.2f);
        radius = engine::Random::Range(radiusMin, radiusMax);
    } else {
        a = engine::Random::Range(0.1f, 0.6f);
        b = engine::Random::Range(-0.3f, 0.3f);
    }
    const Vector2 start = m_Data.start;
    // With start.x 10, no offset, an odd order, a = 0.5 and radius 2, the icon lands at x = 10 -
    // 0.5 * 2 = 9.
    m_Landing = Vector3{start.x + m_Data.endPositionOffset.x + e * a * radius,
                        start.y + m_Data.endPositionOffset.y + c * b * radius, 0.f};

    // Coins are not kept in the silo or barn: their count shows unless hidden.
    const int siloBarn = StoragesManager::GetSiloBarnNumber(name);
    m_Text = "+" + std::to_string(m_Data.count);
    // A count below one never shows, not even with forceText; for the rest forceText wins over
    // hideText.
    m_TextVisible = m_Data.count >= 1 && (m_Data.forceText || (siloBarn != 0 && siloBarn != 1 && !m_Data.hideText));
    auto* countText = gameObject().GetComponent<DropCountTextBehaviour>();
    if (countText == nullptr) {
        countText = gameObject().AddComponent<DropCountTextBehaviour>();
    }
    countText->Set(m_Text, m_TextVisible, renderer->sortingOrder());

    // Halfway across and above the higher of the two ends, so the drop rises in an arc before it
    // falls to the landing point.
    m_Control = Vector3{start.x + (m_Landing.x - start.x) / 2.f, std::max(start.y, m_Landing.y) + offset, 0.f};

    // Icons keep their size on screen whatever the zoom.
    float zoom = 1.f;
    if (const CameraManager* camera = CameraManager::Singleton()) {
        const float minimum = CameraManager::minOrthographicSize();
        const float size = camera->orthographicSize();
        if (minimum > 0.f && size > 0.f) {
            // A camera at size 8 with a minimum of 4 gives 2, so the icon is twice as large in the
            // world. It is read once; zooming later does not rescale a live icon.
            zoom = size / minimum;
        }
    }
    const float rare = m_IsRandomDrop && settings != nullptr ? settings->rare_material_drop_scale
                       : m_IsRandomDrop                      ? 1.25f
                                                             : 1.f;
    // Queued icons start one after another: a start delay of 0.2 and an order delay of 0.1 start
    // order 3 at 0.5 seconds. Others share the plain start delay.
    const float S = m_Data.isQueue ? m_Data.startDelay + startOrderDelay * static_cast<float>(m_Data.order)
                                   : m_Data.startDelay;
    float from = 1.f;
    float to = 1.f;
    float popAfter = S;
    bool pops = true;
    if (treasure) {
        from = 0.05f;
        to = 1.2f * zoom;
        // The pop does not wait for the start delay here, so a delayed icon may already have grown
        // while it is still parked.
        popAfter = 0.f;
        if (engine::SpriteRenderer* drawn = m_Renderer.Get(); drawn != nullptr && drawn->sprite() != nullptr) {
            // Fit the picture to one unit at 100 pixels per unit, then a bit larger.
            const Vector2 units{drawn->sprite()->rect.width / 100.f, drawn->sprite()->rect.height / 100.f};
            float fit = 1.f;
            if (units.y >= units.x && units.y > 0.f) {
                fit = 1.f / units.y;
            } else if (units.x > 1.f) {
                fit = 1.f / units.x;
            }
            // A 200 by 100 picture is 2 by 1 units, fit is 0.5, and the size becomes 1.15 by
            // 0.575.
            drawn->SetSize(Vector2{units.x * 1.15f * fit, units.y * 1.15f * fit});
        }
    } else if (name == "material_season_event_from_board_orders" && SeasonBuildingStands()) {
        from = 0.05f;
        to = zoom * OutmapSeasonEventType1Behaviour::dropIconFromOrderBoardScale;
        popAfter = 0.f;
    } else if (name == "material_season_event_from_trees" && SeasonBuildingStands()) {
        from = 0.05f;
        to = zoom * OutmapSeasonEventType1Behaviour::dropIconFromTreeScale;
        popAfter = 0.f;
    } else if (name == "material_balloon_seller_point" && BalloonSellerBehaviour::ActiveMapObject() != nullptr) {
        from = 0.05f;
        to = zoom * BalloonSellerBehaviour::dropIconScale;
    } else if (name == "material_postman_point" && PostmanBehaviour::ActiveMapObject() != nullptr) {
        from = 0.05f;
        to = zoom * PostmanBehaviour::dropIconScale;
    } else if (name != "coins") {
        // Also reached by the special materials above when their building or visitor is not on the
        // map.
        from = m_Data.isQueue ? 0.6f * zoom * rare : 0.05f * rare;
        to = 1.2f * zoom * rare;
    } else {
        // Coins keep one size throughout; only the zoom is applied to their present scale.
        pops = false;
        from = zoom * own.localScale().x;
        to = from;
    }
    own.SetLocalScale(Vector3{from, from, from});
    m_TargetScale = to;

    float dropInterval = m_Data.count > 0 ? 0.1f : 0.05f;
    if (m_IsRandomDrop) {
        // Added after the data's endDelay was taken over, so a random drop lies longer on top of
        // that value.
        endDelay += settings != nullptr ? settings->rare_material_drop_delay : 1.f;
        dropInterval = settings != nullptr ? settings->rare_material_drop_interval : 0.1f;
    }
    own.SetPosition(S > 0.f ? kParked : Vector3{start.x, start.y, 0.f});
    if (pops) {
        StartRoutine(Pop(popAfter, from, to));
    }
    StartRoutine(Drop(S, dropInterval));
    if (m_Data.count < 1) {
        // Runs from now, not from the landing, so the delays inside Drop do not lengthen it.
        // Higher orders fade more slowly.
        StartRoutine(Fade(alphaTime + alphaDelayOfWithoutCount * static_cast<float>(m_Data.order)));
    }
    resourceNameId = m_Data.name_id;
    resourceCount = m_Data.count;
}

engine::Routine MovingObjectBehaviour::WaitLimit(float seconds) {
    co_await Seconds(seconds);
    // isOnSpread is set once Drop has been released and its waits are over; from then on the
    // time-out leaves the icon alone.
    if (!isOnSpread) {
        // The answer never came: the gain is already in the profile, so the
        // counter catches up here as the arrival would have made it.
        CreditHud();
        Remove();
    }
}

engine::Routine MovingObjectBehaviour::Pop(float after, float from, float to) {
    if (after > 0.f) {
        co_await Seconds(after);
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    for (float elapsed = 0.f; elapsed < time;) {
        co_await engine::NextFrame();
        elapsed += FrameTime();
        const float k = easying.Evaluate(std::min(1.f, time > 0.f ? elapsed / time : 1.f));
        const float s = from + (to - from) * k;
        own.SetLocalScale(Vector3{s, s, s});
    }
    // Sets the exact end scale, which also covers a time of zero, when the loop never runs.
    own.SetLocalScale(Vector3{to, to, to});
}

engine::Routine MovingObjectBehaviour::Fade(float duration) {
    for (float elapsed = 0.f; elapsed < duration;) {
        co_await engine::NextFrame();
        elapsed += FrameTime();
        if (engine::SpriteRenderer* drawn = m_Renderer.Get()) {
            drawn->SetAlpha(easyingAlpha.Evaluate(std::min(1.f, duration > 0.f ? elapsed / duration : 1.f)));
        }
    }
    Remove();
}

// Moves through the phases in order: wait for the start, arc to the landing point, lie there, be
// held if not yet released, then deliver.
engine::Routine MovingObjectBehaviour::Drop(float startAfter, float dropInterval) {
    m_Phase = Phase::Pop;
    if (startAfter > 0.f) {
        co_await Seconds(startAfter);
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    const Vector3 start{m_Data.start.x, m_Data.start.y, 0.f};
    own.SetPosition(start);
    if (engine::SpriteRenderer* drawn = m_Renderer.Get()) {
        drawn->SetEnabled(true);
    }
    for (float elapsed = 0.f; elapsed < time;) {
        co_await engine::NextFrame();
        elapsed += FrameTime();
        // The division is sound because the loop is entered only when time is above zero; the cap
        // stops a long frame from overshooting.
        own.SetPosition(Bezier(start, m_Control, m_Landing, easying.Evaluate(std::min(1.f, elapsed / time))));
    }
    own.SetPosition(m_Landing);
    m_Phase = Phase::Wait;
    // Spreads out the departures: with an interval of 0.1, order 3 leaves 0.3 seconds after order
    // 0. Queued icons were already spread by their start.
    const float interval = m_Data.isQueue ? 0.f : dropInterval * static_cast<float>(m_Data.order);
    co_await Seconds(endDelay + interval);
    // A release that came during the drop is only noticed here: it skips the hold but shortens
    // neither the arc nor the wait.
    if (!m_EndMove) {
        m_Phase = Phase::Held;
        // Held again before its stage came round, it sleeps on.
        while (!m_EndMove) {
            co_await Hold{*this};
        }
    }
    isOnSpread = true;
    if (m_Data.count < 1) {
        // Its fade takes it away.
        co_return;
    }
    co_await Deliver();
}

engine::Routine MovingObjectBehaviour::Deliver() {
    engine::GameObject* target = IsTreasureCollection() ? nullptr : StoragesManager::TryGetTarget(m_Data.name_id);
    if (target == nullptr) {
        // No place on the map for it: the HUD's flying icon takes over here.
        if (HudUIBehaviour* hud = Hud()) {
            MovingUIBehaviour::Data flight;
            // The callback travels with the flight and is not called here; only the map path below
            // calls it directly.
            flight.callback = m_Data.endCallback;
            flight.name_id = m_Data.name_id;
            flight.withCountText = m_Data.count > 0;
            flight.resourceCount = m_Data.count;
            flight.createAtLevel = createAtLevel;
            flight.flyText = m_TextVisible ? m_Text : std::string();
            // Map drops fly on below the windows.
            flight.isAbove = false;
            Vector2 screen{};
            if (const engine::Camera* camera = engine::Camera::main()) {
                // The HUD flight starts from a screen position, so the landing point is converted;
                // without a main camera it starts from zero.
                const Vector3 at = camera->WorldToScreenPoint(m_Landing);
                screen = Vector2{at.x, at.y};
            }
            // The HUD's icon credits the counter when it lands.
            isAddedToHUD = true;
            hud->InstateMovingBaseWithoutRectTransform(std::move(flight), screen);
        }
        m_Phase = Phase::Landed;
        Remove();
        co_return;
    }
    m_Phase = Phase::Flight;
    Vector3 P = engine::Transform::Of(*target)->position();
    if (m_Data.name_id == "material_balloon_seller_point") {
        P.y += 3.5f;
    } else if (m_Data.name_id == "material_postman_point") {
        P.x -= 1.f;
        P.y += 0.5f;
    }
    // Aims one unit above the target. A postman target at (5,2) is first shifted to (4,2.5), and
    // the flight ends at (4,3.5).
    m_End = Vector3{P.x, P.y + 1.f, P.z};
    const Vector3 L = m_Landing;
    Vector3 control{L.x, P.y, 0.f};
    if (isSpeed) {
        const float distance = std::hypot(m_End.x - L.x, m_End.y - L.y);
        // Constant speed instead of constant time: distance 6 at speed 12 takes 0.5 seconds. A
        // speed of zero puts the icon at its end at once.
        timeMove = speed > 0.f ? distance / speed : 0.f;
        // This is the midpoint between the landing point and m_End, so the path is straight; the
        // default control above bends it.
        control = Vector3{(P.x + L.x) / 2.f, (P.y + L.y + 1.f) / 2.f, 0.f};
    }
    if (m_Data.name_id != "xp" && m_Data.name_id != "coins") {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("add_to_inventory", 0.1f);
        }
    }
    engine::Transform& own = *engine::Transform::Of(gameObject());
    for (float elapsed = 0.f; elapsed < timeMove;) {
        co_await engine::NextFrame();
        elapsed += FrameTime();
        own.SetPosition(Bezier(L, control, m_End, easyingMove.Evaluate(std::min(1.f, elapsed / timeMove))));
    }
    own.SetPosition(m_End);
    isStartAddToHUD = true;
    m_Phase = Phase::Landed;
    if (m_Data.endCallback) {
        m_Data.endCallback();
    }
    CreditHud();
    Remove();
}

void MovingObjectBehaviour::CreditHud() {
    // Both the arrival and the time-out call this, and the HUD flight sets the flag itself, so the
    // counter gains the amount once.
    if (isAddedToHUD || m_Data.count < 1) {
        return;
    }
    isAddedToHUD = true;
    if (HudUIBehaviour* hud = Hud()) {
        hud->OnValuesChangedFromFlyingIcons(resourceNameId, true, resourceCount, createAtLevel);
    }
}

void MovingObjectBehaviour::Remove() {
    // Fade, WaitLimit and Deliver can each get here for the same icon; only the first call acts.
    if (m_Removed) {
        return;
    }
    m_Removed = true;
    // Only an icon that goes before it credits its counter: one that landed
    // was already counted as an arrival by the counter.
    if (!isOnSpread && !isAddedToHUD && !m_Data.name_id.empty()) {
        // Of the callers here, this is left to icons without a count whose fade or time-out comes
        // before the release, since CreditHud sets the flag for the others.
        const int siloBarn = StoragesManager::GetSiloBarnNumber(m_Data.name_id);
        if (siloBarn != -1 && siloBarn == CapacityUIBehaviour::storageNumber()) {
            CapacityUIBehaviour::Set(m_Data.name_id);
        }
    }
    // Dropped from the map before the destruction, so a SetEndMove by id already answers false.
    state.live.erase(InstanceId());
    engine::Object::Destroy(&gameObject());
}

// Covers an icon destroyed without Remove; erasing an id that is already gone does nothing.
void MovingObjectBehaviour::OnDestroy() { state.live.erase(InstanceId()); }

void MovingObjectBehaviour::Sleep(std::uint64_t fiber, std::coroutine_handle<> routine) {
    // Off every stage's list: a held icon costs a frame nothing (a harvest
    // stroke holds hundreds of them until its one answer).
    m_SleepingFiber = fiber;
    m_Sleeping = routine;
    // In this stage the routine waits for SetEndMove, which needs both the fiber and the handle
    // stored above to queue it again.
    engine::RoutineScheduler::Suspend(fiber, routine, engine::WaitStage::External, nullptr);
}

// Passing false only records the flag; it can hold an icon again until Drop has passed its check,
// and has no effect after that.
void MovingObjectBehaviour::SetEndMove(bool endMove) {
    m_EndMove = endMove;
    if (!endMove || !m_Sleeping) {
        return;
    }
    // Queued for the next run of the routine stage, in its start order as a
    // routine looking each frame was; that run is this frame's unless it has
    // begun. The routine checks the flag again when it wakes.
    const std::coroutine_handle<> routine = std::exchange(m_Sleeping, {});
    // Both stored values are cleared as they are taken, so a second release finds no sleeper and
    // cannot queue the same routine twice.
    engine::RoutineScheduler::Suspend(std::exchange(m_SleepingFiber, 0), routine, engine::WaitStage::Routines,
                                      nullptr);
}

bool MovingObjectBehaviour::SetEndMove(std::uint64_t id, bool endMove) {
    const auto found = state.live.find(id);
    MovingObjectBehaviour* icon = found != state.live.end() ? found->second.Get() : nullptr;
    if (icon == nullptr) {
        // Tells the caller that the icon has already gone and there is nothing left to release.
        return false;
    }
    icon->SetEndMove(endMove);
    return true;
}

std::size_t MovingObjectBehaviour::LiveCount() {
    std::size_t count = 0;
    for (const auto& [id, icon] : state.live) {
        // An entry whose icon no longer exists is not counted, so the result can be smaller than
        // the map.
        count += icon ? 1 : 0;
    }
    return count;
}

void MovingObjectBehaviour::DestroyAllImmediate() {
    // Works on a copy, because OnDestroy erases from the live map and would disturb a loop over
    // it.
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    for (const auto& [id, icon] : state.live) {
        icons.push_back(icon);
    }
    for (const auto& icon : icons) {
        if (MovingObjectBehaviour* alive = icon.Get()) {
            // Turns any later Remove into a no-op. The icons go without a credit to the HUD and
            // without their callbacks.
            alive->m_Removed = true;
            engine::Object::Destroy(&alive->gameObject());
        }
    }
    state.live.clear();
}
