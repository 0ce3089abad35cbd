/*
 * Turns a tap on the farm map into one reaction chosen by tag. Both click entry points find the
 * map object near the hit, the placed root around it and a tag, then look the tag up in a row
 * table and call the function its row holds. A default tap travels as a context of Refs that
 * callbacks may copy and keep, while a selected tap or swipe frame travels as plain references
 * meant for that call alone. The reactions here mostly search the root's subtree for their kind's
 * component and do nothing when it is absent. Between taps the router itself keeps just its counts
 * of tags without a row.
 */
#include "src/farm/objects/MapTapRouter.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/FarmObjectHelpers.h"
#include "src/farm/objects/HurdleBehaviour.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/features/social/FriendGiftBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

MapTapRouter::State MapTapRouter::state;

namespace {

// A hit object with this name gets a second, wider search in MakeContext when the first finds no
// map object.
constexpr std::string_view kTapArea = "TapArea";
// TagOf treats this value like an empty tag, so it never reaches the row tables.
constexpr std::string_view kUntagged = "Untagged";
using FarmObjectHelpers::kUnlockDelay;

using FarmObjectHelpers::Visiting;

// A HUD without a tool panel counts as not busy, so rows gated by idle still run then.
bool ToolPanelBusy(const HudUIBehaviour& hud) {
    const ToolsUIBehaviour* tools = hud.toolsUIBehaviour.Get();
    return tools != nullptr && tools->mapObjectBehaviour() != nullptr;
}

// Tells whether an object holds many placed objects rather than being part of one. The upward
// walks stop below such an object, since searching its subtree could return an unrelated
// neighbour. Null counts as a container too, which ends a walk at the top of the scene.
bool IsContainer(const engine::GameObject* object) {
    if (object == nullptr) {
        return true;
    }
    const MapObjectsManager* objects = MapObjectsManager::Singleton();
    if (objects != nullptr && (object == objects->player_objects.Get() || object == objects->static_objects.Get())) {
        return true;
    }
    // The sanctuary's objects and the island's own parents of what stands on
    // it, asked of the objects themselves: a scene search per level would
    // cost a walk over the whole farm.
    if (object->GetComponent<SanctuaryManager>() != nullptr || object->GetComponent<SanctuaryMapObjectManager>() != nullptr) {
        return true;
    }
    // A direct child of the sanctuary's map object manager is itself a parent of many objects, so
    // it counts as a container as well.
    const engine::GameObject* parent = object->parent();
    return parent != nullptr && parent->GetComponent<SanctuaryMapObjectManager>() != nullptr;
}

// The placed object the kind components sit under. The base component may
// sit on the placed root itself (beside nothing) or on the child that
// carries the grid component; either way the root is the object whose
// subtree is this one map object.
engine::GameObject* RootOf(BaseMapObjectBehaviour* mapObject, engine::GameObject& hit) {
    // With no map object, the hit's parent serves as the root unless it is a container; then the
    // hit stands for itself.
    if (mapObject == nullptr) {
        engine::GameObject* parent = hit.parent();
        return parent != nullptr && !IsContainer(parent) ? parent : &hit;
    }
    engine::GameObject& carrier = mapObject->gameObject();
    engine::GameObject* parent = carrier.parent();
    // A carrier with the grid component is normally a child, so its parent is the root. When that
    // parent is a container the carrier is already the placed object, and stepping up would make
    // the whole map the root.
    if (carrier.GetComponent<MapObjectBehaviour>() != nullptr && parent != nullptr && !IsContainer(parent)) {
        return parent;
    }
    return &carrier;
}

// Folds a null object, an empty tag and the untagged marker into nullopt, so callers have one case
// to test.
std::optional<std::string> TagOf(const engine::GameObject* object) {
    if (object == nullptr || object->tag().empty() || object->tag() == kUntagged) {
        return std::nullopt;
    }
    return object->tag();
}

// The kind's tag: the map object's (its carrier, else its placed root), or
// the hit object's when the tap found no map object.
std::optional<std::string> KindTag(BaseMapObjectBehaviour* mapObject, engine::GameObject* root, engine::GameObject& hit) {
    if (mapObject == nullptr) {
        return TagOf(&hit);
    }
    if (auto tag = TagOf(&mapObject->gameObject())) {
        return tag;
    }
    return TagOf(root);
}

// The zone whose sign the hit belongs to, if any.
GrassBehaviour* ZoneOfSign(engine::GameObject& hit) {
    // Climbs to the nearest ancestor with a zone, the hit included, then climbs again from the hit
    // to see whether the sign lies on that path. The second walk needs no null test, because level
    // is the hit or one of its ancestors. A tap elsewhere in the zone, such as on its ground,
    // reaches level without meeting the sign and yields null.
    for (engine::GameObject* level = &hit; level != nullptr; level = level->parent()) {
        if (GrassBehaviour* grass = level->GetComponent<GrassBehaviour>()) {
            const engine::GameObject* sign = grass->signObject.Get();
            for (engine::GameObject* at = &hit; sign != nullptr && at != level; at = at->parent()) {
                if (at == sign) {
                    return grass;
                }
            }
            // The nearest zone decides alone; zones further up are not asked.
            return nullptr;
        }
    }
    return nullptr;
}

// Accepts a null root and answers null, so a reaction can pass the context's root straight in and
// test one result.
template <typename T>
T* KindOf(engine::GameObject* root) {
    return root != nullptr ? root->GetComponentInChildren<T>(true) : nullptr;
}

bool HasHelpBubble(const HudUIBehaviour& hud, const BaseMapObjectBehaviour* mapObject) {
    return mapObject != nullptr &&
           std::find(hud.m_HelpMapIds.begin(), hud.m_HelpMapIds.end(), mapObject->map_id) != hud.m_HelpMapIds.end();
}

template <typename Row>
const Row* Find(std::span<const Row> rows, std::string_view tag) {
    // The first matching row wins if a tag appears twice. The returned pointer refers to the table
    // behind the span, not to the span, so the table must outlive its use.
    const auto it = std::find_if(rows.begin(), rows.end(), [tag](const Row& row) { return row.tag == tag; });
    return it != rows.end() ? &*it : nullptr;
}

}  // namespace

// Null here means the tag has no row at all, which gets logged; a row whose react is null is a
// known tag that stays quiet.
const MapTapRouter::DefaultRow* MapTapRouter::FindDefault(std::string_view tag) { return Find(DefaultRows(), tag); }
const MapTapRouter::SelectedRow* MapTapRouter::FindSelected(std::string_view tag) {
    return Find(SelectedRows(), tag);
}
const MapTapRouter::CollectRow* MapTapRouter::FindCollect(std::string_view tag) { return Find(CollectRows(), tag); }

std::size_t MapTapRouter::UnroutedCount(std::string_view tag) {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    const auto it = state.unrouted.find(tag);
    return it != state.unrouted.end() ? it->second : 0;
}

// Dropping the counts also rearms the warnings: a tag reported before is logged again at its next
// tap.
void MapTapRouter::ResetStaticParams() { state = State{}; }

void MapTapRouter::Unrouted(std::string_view tag, std::string_view what) {
    // try_emplace leaves an existing count alone. A new tag starts at 0, becomes 1 and is logged;
    // its second tap makes 2 and stays silent, so a swipe cannot flood the log.
    auto [it, added] = state.unrouted.try_emplace(std::string(tag), 0);
    if (++it->second == 1) {
        engine::Log::Warning("MapTapRouter: no ", what, " row for the tag \"", tag, "\"; the tap does nothing");
    }
}

BaseMapObjectBehaviour* MapTapRouter::GetBaseMapObjectFromClickObject(engine::GameObject* t) {
    // Each level searches its whole subtree, so a component on a sibling of the hit is found after
    // one step up. The container test comes before the climb, otherwise the next search would
    // cover the farm and return whichever object came first.
    for (engine::GameObject* level = t; level != nullptr;) {
        if (auto* found = level->GetComponentInChildren<BaseMapObjectBehaviour>(true)) {
            return found;
        }
        engine::GameObject* parent = level->parent();
        if (IsContainer(parent)) {
            return nullptr;
        }
        level = parent;
    }
    return nullptr;
}

MapTapContext MapTapRouter::MakeContext(HudUIBehaviour& hud, engine::GameObject& hit) {
    // The search starts at the parent, which covers the hit and everything beside it. A hit
    // without a parent can only be its own map object.
    BaseMapObjectBehaviour* mapObject = hit.parent() != nullptr ? GetBaseMapObjectFromClickObject(hit.parent())
                                                                : hit.GetComponent<BaseMapObjectBehaviour>();
    // A tap area sits in a frame inside the object, so the fallback searches from two levels above
    // the hit.
    if (mapObject == nullptr && hit.name() == kTapArea) {
        engine::GameObject* frame = hit.parent();
        engine::GameObject* grandparent = frame != nullptr ? frame->parent() : nullptr;
        mapObject = grandparent != nullptr ? grandparent->GetComponentInChildren<BaseMapObjectBehaviour>(true) : nullptr;
    }
    MapTapContext context;
    context.hud = &hud;
    context.mapObject = mapObject;
    context.hit = &hit;
    engine::GameObject* root = RootOf(mapObject, hit);
    context.root = root;
    // Without a map object name_id stays empty and map_id stays 0, while hit, root and possibly a
    // tag are still filled in.
    if (mapObject != nullptr) {
        context.name_id = mapObject->name_id();
        context.map_id = mapObject->map_id;
    }
    context.tag = KindTag(mapObject, root, hit);
    return context;
}

void MapTapRouter::ClickDefault(HudUIBehaviour& hud, engine::GameObject* hit) {
    if (hit == nullptr) {
        return;
    }
    // Runs ahead of every later exit, so even a tap that ends up doing nothing clears the fishing
    // spot held by the speed-up window.
    if (SpeedUpUIBehaviour* speedUp = hud.speedUpUI.Get()) {
        speedUp->fishingSpotBehaviour(nullptr);
    }
    MapTapContext context = MakeContext(hud, *hit);
    // A zone's sign stands for its zone: a tap on it opens the zone's window
    // (the first run's pointer stands on the sign of the zone it offers).
    if (GrassBehaviour* zone = ZoneOfSign(*hit)) {
        // Only root and tag are redirected to the zone; mapObject, name_id and map_id keep what
        // MakeContext found.
        context.root = &zone->gameObject();
        context.tag = std::string("Grass");
    }
    // The help bubble's own button answers a tap on its object.
    if (HasHelpBubble(hud, context.mapObject.Get())) {
        return;
    }
    // The click sounds before the visiting check and the row gates, so a tagged object clicks even
    // if its reaction is then refused. Floor and untagged hits stay silent.
    if (context.tag && *context.tag != "Floor") {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("ui_click", 0.f, 0.f);
        }
    }
    const MainManager::Visiting visiting = Visiting();
    // A stranger's farm is only shown; its co-op house answers, and its pier
    // tells the guest why it cannot help there.
    if (visiting == MainManager::Visiting::Player) {
        // An empty name_id compares unequal to both names, so a tap without a map object falls
        // through to the return.
        if (context.name_id == "outmap_coop_house") {
            if (auto* house = KindOf<CoopHouseBehaviour>(context.root.Get())) {
                house->HandleClick();
            }
        } else if (context.name_id == "outmap_ship_orders") {
            OutmapTapReactions::Click(context);
        }
        return;
    }
    if (!context.tag) {
        return;
    }
    const DefaultRow* row = FindDefault(*context.tag);
    if (row == nullptr) {
        Unrouted(*context.tag, "tap");
        return;
    }
    // A failed gate is an expected refusal and is not logged. For example, a row with home set is
    // skipped on any visit, co-op included, because only Visiting::None passes.
    if ((row->home && visiting != MainManager::Visiting::None) || (row->idle && ToolPanelBusy(hud)) ||
        (row->needsMapObject && !context.mapObject) || row->react == nullptr) {
        return;
    }
    row->react(context);
}

// Handles both a single tap and a swipe frame. The camera's slice mode picks the table: Collect
// uses the collect rows, anything else the selected rows, never both.
void MapTapRouter::ClickSelected(HudUIBehaviour& hud, engine::GameObject* hit) {
    if (hit == nullptr || !hud.selectedNameId()) {
        return;
    }
    // Our templates carry the map object component on the placed root: a
    // root handed over (the radial menu's drop) is its own map object, a
    // part under the finger finds it beside itself.
    engine::GameObject* parent = hit->parent();
    BaseMapObjectBehaviour* mapObject = hit->GetComponent<BaseMapObjectBehaviour>();
    if (mapObject == nullptr && parent != nullptr) {
        mapObject = parent->GetComponentInChildren<BaseMapObjectBehaviour>(true);
    }
    if (HasHelpBubble(hud, mapObject)) {
        return;
    }
    engine::GameObject* root = RootOf(mapObject, *hit);
    // The hit's own tag takes precedence here; the map object's and root's tags are only a
    // fallback. A default tap asks the map object first.
    std::optional<std::string> tag = TagOf(hit);
    if (!tag) {
        tag = KindTag(mapObject, root, *hit);
    }
    if (!tag) {
        return;
    }
    // Tag and selection are copied into the tap, so a reaction may clear the HUD's selection, as
    // feeding an animal does, and still read tap.selection.
    SelectedTap tap{hud, *hit, mapObject, root, *tag, *hud.selectedNameId()};
    CameraManager* camera = CameraManager::Singleton();
    if (camera != nullptr && camera->m_Slice == HudUIBehaviour::Slice::Collect) {
        // The swipe keeps to the kind it first collected; animals of both
        // kinds count as one.
        const auto kind = [](std::string_view t) { return t == "RareAnimal" ? std::string_view("Animal") : t; };
        // With sliceTag "Animal" a hit tagged "RareAnimal" maps to "Animal" on both sides and goes
        // on; any other tag leaves the swipe without collecting.
        if (camera->sliceTag && kind(*camera->sliceTag) != kind(*tag)) {
            return;
        }
        const CollectRow* row = FindCollect(*tag);
        if (row == nullptr) {
            Unrouted(*tag, "collect");
            return;
        }
        // Only a successful collect binds the swipe to a kind. Passing over something not ready
        // first leaves sliceTag as it was, so the next object may still set it.
        if (row->collect != nullptr && row->collect(tap)) {
            camera->sliceTag = *tag;
        }
        return;
    }
    const SelectedRow* row = FindSelected(*tag);
    if (row == nullptr) {
        Unrouted(*tag, "selected-item");
        return;
    }
    if (row->react != nullptr) {
        row->react(tap);
    }
}

// Needs a map object in the context, so a tap that found none moves nothing. Callers vary only the
// bottom coefficient: animals pass 1.5 when they can be sped up and 1 otherwise.
void MapTapRouter::BringCloser(const MapTapContext& context, float bottomCoefficient) {
    CameraManager* camera = CameraManager::Singleton();
    const BaseMapObjectBehaviour* mapObject = context.mapObject.Get();
    if (camera == nullptr || mapObject == nullptr) {
        return;
    }
    // The middle of the object's picture, else where the object stands.
    engine::Vector3 target = engine::Transform::Of(mapObject->gameObject())->position();
    if (const engine::SpriteRenderer* sprite = mapObject->spriteRenderer.Get()) {
        target = sprite->bounds().center;
    }
    camera->BringCloserWorld(target, bottomCoefficient, {}, 0.f, 0.5f, 1.f, false, -1.f, 1.f);
}

// --- the kinds' reactions -----------------------------------------------------

void MapTapRouter::StorageClick(MapTapContext& context) {
    StorageUIBehaviour::Show(KindOf<StorageBehaviour>(context.root.Get()));
}

void MapTapRouter::ChestClick(MapTapContext& context) {
    // The id comes from the component found under the root, not from context.map_id.
    if (const auto* chest = KindOf<BaseMapObjectBehaviour>(context.root.Get())) {
        MapObjectsManager::Open(chest->map_id, false);
    }
}

void MapTapRouter::ChestGiftClick(MapTapContext& context) {
    if (auto* gift = KindOf<ChestGiftBehaviour>(context.root.Get())) {
        gift->Open();
    }
}

void MapTapRouter::FriendGiftClick(MapTapContext& context) {
    BaseMapObjectBehaviour* mapObject = context.mapObject.Get();
    // The root can be set even when no map object was found, so the map object is tested
    // separately before the gift is searched for.
    if (auto* gift = mapObject != nullptr ? KindOf<FriendGiftBehaviour>(context.root.Get()) : nullptr) {
        gift->CollectGift();
    }
}

void MapTapRouter::HurdleClick(MapTapContext& context) {
    // Clearing takes the hurdle's tool selected; a plain tap only shows it.
    if (KindOf<HurdleBehaviour>(context.root.Get()) != nullptr) {
        BringCloser(context, 1.f);
    }
}

void MapTapRouter::GrassClick(MapTapContext& context) {
    // For a tap on a sign the root was already set to the zone's own object, so this finds that
    // same zone.
    GrassBehaviour* grass = KindOf<GrassBehaviour>(context.root.Get());
    const MapObjectBehaviour* grassObject = grass != nullptr ? grass->mapObjectBehaviour.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    if (grassObject == nullptr || ui == nullptr) {
        return;
    }
    const MapObjectsManager::MapId M = grassObject->data().map_id;
    // Land ids start above 300 and the land records are keyed one below the zone number: map id
    // 305 is zone 5, whose record has key 4.
    const int zoneNumber = static_cast<int>(M) - 300;
    const auto record = MainManager::lands_info.find(zoneNumber - 1);
    // The end() test must come first, as record->second may not be read without a match. A record
    // lacking unlock data counts as no record.
    const bool hasRecord = record != MainManager::lands_info.end() && record->second.unlock;
    // A zone without its land record cannot be priced: it is refused as
    // unavailable, like a zone that may not be offered yet.
    if (hasRecord && (GrassBehaviour::CheckFirstRowRightShoreZone(zoneNumber) > 0 || grass->canUnlock())) {
        BaseUIBehaviour* window = ui->unlockUI.Get();
        UnlockUIBehaviour* unlock = window != nullptr ? window->gameObject().GetComponent<UnlockUIBehaviour>() : nullptr;
        // A window already open is left as it is, so another tap cannot swap the zone or callback
        // under a purchase in progress.
        if (unlock == nullptr || unlock->isActive()) {
            return;
        }
        unlock->grassBehaviour = grass;
        // The callback outlives this tap's context, so it takes its own Ref and a copy of the map
        // id instead of capturing the context.
        const engine::Ref<HudUIBehaviour> hud = context.hud;
        unlock->Set(
            *record->second.unlock,
            [hud, M](bool bought) {
                if (HudUIBehaviour* host = hud.Get()) {
                    // The unlock runs as a delayed routine on the HUD, which is why the HUD must
                    // still exist when the window answers.
                    host->StartRoutine(MainManager::DelayedInvoke(
                        [M, bought] { MapObjectsManager::Unlock(M, false, bought); }, kUnlockDelay));
                }
            },
            {}, record->second.title, LocalizationManager::GetText("UNLOCK_TERRITORY_DESC"),
            LocalizationManager::GetText("UNLOCK_TERRITORY_BUTTON"));
        ui->Show(window->gameObject().name());
        return;
    }
    // A zone that has its record but may not be offered yet gets the same dialog without a log
    // line.
    if (!hasRecord) {
        engine::Log::Warning("MapTapRouter: the land zone ", zoneNumber, " has no land record; refused");
    }
    MessageDialogUIBehaviour* dialog = ui->messageDialogOverUI.Get();
    BaseUIBehaviour* base = dialog != nullptr ? dialog->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    if (base == nullptr || base->isActive()) {
        return;
    }
    dialog->SetLand(LocalizationManager::GetText("UNAVAILABLE_TERRITORY_TITLE"),
                    LocalizationManager::GetText("UNAVAILABLE_TERRITORY_DESC"), grass);
    base->Show();
}

void MapTapRouter::VisitorClick(MapTapContext& context) {
    // A tap while the storages still reload opens nothing more: the running
    // reload calls back once, for the tap that started it.
    if (StoragesManager::isUpdating()) {
        return;
    }
    // The storage refresh may finish after the visitor is gone, so the callback holds a Ref and
    // resolves it only when it runs.
    const engine::Ref<VisitorBehaviour> visitor = KindOf<VisitorBehaviour>(context.root.Get());
    StoragesManager::UpdateData([visitor] { VisitorUIBehaviour::visitorBehaviour(visitor.Get()); }, false);
}

void MapTapRouter::SanctuaryClick(MapTapContext& context) {
    const BaseMapObjectBehaviour* mapObject = context.mapObject.Get();
    // Wild animals are recognised by type, since many share it, while the ship and outmap_leo
    // below are matched by exact name id. The root is searched for an animal only after the type
    // matches.
    if (mapObject != nullptr && mapObject->name_type() == "wildanimal") {
        const SanctuaryAnimalBehaviour* animal = KindOf<SanctuaryAnimalBehaviour>(context.root.Get());
        // An animal still waiting for its placing animation to end does not open its orders.
        if (animal != nullptr && animal->state() != SanctuaryAnimalBehaviour::State::WaitEndAnimationPlaceToMap) {
            SanctuaryAnimalOrdersUIBehaviour::Show(animal->order_id, true);
        }
    }
    if (context.name_id == "outmap_sanctuary_ship_at_island") {
        SanctuaryMapObjectManager::ReturnToFarm();
    } else if (context.name_id == "outmap_leo") {
        SanctuaryOrdersUIBehaviour::Show();
    }
}

void MapTapRouter::OutmapClick(MapTapContext& context) { OutmapTapReactions::Click(context); }

void MapTapRouter::HurdleSelected(SelectedTap& tap) {
    // The hurdle itself knows its tool and when it may be cleared.
    if (HurdleBehaviour* hurdle = KindOf<HurdleBehaviour>(tap.root)) {
        hurdle->TryClearWith(tap.selection);
    }
}
