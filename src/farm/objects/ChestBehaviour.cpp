/*
 * Reads the chest placements from the catalogue and carries one chest from tap to removal. Open
 * sends the request, its answer reaches OpenHandler, and that stores the drop and starts
 * RemoveProcess, which reads it, shows the opening and removes the map object after a wait. Two
 * guards follow each other: lastClickTime holds back taps while an answer may be due, and
 * m_RemoveProcess blocks them once one has come. Awake finds the parts before Start gives them
 * their pictures.
 */
#include "src/farm/objects/ChestBehaviour.h"

#include <string>

#include "engine/core/Ref.h"
#include "src/core/MainManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestAnimatorController.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/settings/RateTheGameUIBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"

namespace {

// The template's balloon child and the opened chest's pictures.
constexpr const char* kBalloonName = "Balloon";
constexpr const char* kOpenPicture = "chest_open";
constexpr const char* kOpenBalloonPicture = "chest_balloon_open";
constexpr const char* kBalloonPicture = "chest_balloon";

// The catalogue's server corners count from 1.
int ServerCoordinate(const engine::JSONNode& value, std::string_view key) {
    const int coordinate = JSONUtilities::GetIntFromJson(value, key, 0);
    // A 5 in the catalogue becomes 4. Zero, which is also the result for a missing key, and
    // negative values pass unchanged.
    return coordinate > 0 ? coordinate - 1 : coordinate;
}

bool HasCoordinate(const engine::JSONNode& value, std::string_view key) {
    const engine::JSONNode node = value[key];
    // Null and the empty string count as missing, but a numeric 0 is a coordinate and passes.
    return node.Exists() && !node.IsNull() && !(node.IsString() && node.Value().empty());
}

}  // namespace

std::vector<ChestBehaviour::Location> ChestBehaviour::Location::ParserArray(const engine::JSONNode& node) {
    std::vector<Location> locations;
    for (const auto& [key, value] : node.Children()) {
        if (!HasCoordinate(value, "x") || !HasCoordinate(value, "y")) {
            continue;
        }
        Location location;
        location.index = MainManager::GetNameIndex(key);
        location.r = JSONUtilities::GetStringFromJson(value, "corner", "") == "left";
        location.serverPos = {ServerCoordinate(value, "x"), ServerCoordinate(value, "y")};
        // The conversion takes the side into account, so r has to be read before it.
        const engine::Vector2Int client =
            WWWManager::GetCoordinates_Client(location.serverPos.x, location.serverPos.y, "chest", location.r);
        location.x = client.x;
        location.y = client.y;
        const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
        const auto& signs = GrassBehaviour::SignCoords::signCoords;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const GrassBehaviour::GrassCoords& zone = zones[i];
            // Zones and signs are paired by index, so a zone beyond the end of the signs has none
            // to ask. Default zones never make a balloon chest.
            if (GrassBehaviour::IsDefault(static_cast<int>(i)) || i >= signs.size()) {
                continue;
            }
            // Server rectangle: size.y wide along x, size.x along y.
            const long long sx = location.serverPos.x;
            const long long sy = location.serverPos.y;
            // The far edges are outside: a zone with pos.x 10 and size.y 4 covers x 10 to 13.
            // Summing in long long keeps a position near the int limit from overflowing.
            if (sx >= zone.pos.x && sx < static_cast<long long>(zone.pos.x) + zone.size.y && sy >= zone.pos.y &&
                sy < static_cast<long long>(zone.pos.y) + zone.size.x) {
                // The search goes on after a match, so where zones overlap the last one decides.
                location.isBalloon = signs[i].isBalloon;
            }
        }
        locations.push_back(location);
    }
    return locations;
}

void ChestBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    // The parts are looked for under the base object's root, not under this component's own
    // object.
    engine::GameObject* root = mapObjectBehaviour && mapObjectBehaviour->baseMapObjectBehaviour
                                   ? &mapObjectBehaviour->baseMapObjectBehaviour->gameObject()
                                   : nullptr;
    if (root == nullptr) {
        return;
    }
    if (!ballonSprite) {
        for (engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (renderer->gameObject().name() == kBalloonName) {
                ballonSprite = renderer;
            }
        }
    }
    if (!animator) {
        animator = ChestAnimatorController::Find(*root);
    }
}

void ChestBehaviour::Start() {
    // Pictures already set by the template are kept; only the unset ones are loaded.
    if (!openSprite) {
        openSprite = MainManager::LoadSpriteBase(kOpenPicture, "Map", true);
    }
    if (!openBalloonSprite) {
        openBalloonSprite = MainManager::LoadSpriteBase(kOpenBalloonPicture, "Map", true);
    }
    if (engine::SpriteRenderer* balloon = ballonSprite.Get(); balloon != nullptr && !balloon->sprite()) {
        balloon->SetSprite(MainManager::LoadSpriteBase(kBalloonPicture, "Map", true));
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->UpdateShadowScale();
    }
}

void ChestBehaviour::SetBalloonChest() {
    isBalloonChest = true;
    // Without a balloon child only the flag changes and the chest's own picture stays on, so the
    // chest does not become invisible.
    if (engine::SpriteRenderer* balloon = ballonSprite.Get()) {
        balloon->gameObject().SetActive(true);
        if (mapObjectBehaviour && mapObjectBehaviour->baseMapObjectBehaviour) {
            if (engine::SpriteRenderer* own = mapObjectBehaviour->baseMapObjectBehaviour->spriteRenderer.Get()) {
                own->SetEnabled(false);
            }
        }
    }
}

// Static, so that Open's callback can use it when the chest is gone. A bonus of 2 rubies and
// nothing else gives ruby 2 and coins 0: these two entries are present even at zero, and a missing
// material reads as count 0 and adds nothing.
std::vector<MainManager::Item> ChestBehaviour::DropOf(const engine::JSONNode& answer) {
    const engine::JSONNode bonus = answer["bonus"];
    std::vector<MainManager::Item> items{MainManager::Item("ruby", JSONUtilities::GetIntFromJson(bonus, "ruby", 0)),
                                         MainManager::Item("coins", JSONUtilities::GetIntFromJson(bonus, "coins", 0))};
    const engine::JSONNode material = bonus["material"];
    if (JSONUtilities::GetIntFromJson(material, "count", 0) > 0) {
        for (MainManager::Item& item : MainManager::Item::ParserToArray(material)) {
            items.push_back(std::move(item));
        }
    }
    return items;
}

void ChestBehaviour::Open() {
    if (m_RemoveProcess) {
        return;
    }
    const double now = TimeManager::currentTime();
    // A lastClickTime of 0 means no tap was accepted yet, so the first one passes at once. If no
    // answer comes, a tap is accepted again after the full wait.
    if (lastClickTime > 0 && now - lastClickTime < WWWRequestManager::GetResponseMaxWaitTime()) {
        return;
    }
    auto* base = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    if (base == nullptr || base->map_id == 0) {
        return;
    }
    // Set only after all the tests, so refused taps do not lengthen the wait.
    lastClickTime = now;
    const engine::Ref<ChestBehaviour> self(this);
    WWWManager::Singleton().Remove_Chest(base->map_id, [self](const engine::JSONNode& answer) {
        // A null answer changes nothing on the chest; the player can try again when the wait that
        // began with the tap is over.
        if (answer.IsNull()) {
            return;
        }
        if (ChestBehaviour* chest = self.Get()) {
            chest->OpenHandler(answer);
            return;
        }
        // The chest went meanwhile: what it held is the player's all the same.
        ProfileManager::AddItemsFromDefferedResponseToUI(DropOf(answer));
    });
}

void ChestBehaviour::OpenHandler(const engine::JSONNode& answer) {
    drop = DropOf(answer);
    if (!m_RemoveProcess) {
        // Set before the routine starts, so a second answer cannot start a second removal.
        m_RemoveProcess = true;
        StartRoutine(RemoveProcess());
    }
}

// The animator, the pictures and the sound are each optional: a missing one is skipped and the
// removal still goes on.
engine::Routine ChestBehaviour::RemoveProcess() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        co_return;
    }
    const RateTheGameUIBehaviour::TriggerType trigger = base->map_id == kFirstChestMapId
                                                            ? RateTheGameUIBehaviour::TriggerType::AfterFirstChest
                                                            : RateTheGameUIBehaviour::TriggerType::AfterChest;
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("chest_opened");
    }
    MovingObjectBehaviour::DataList flight(mapObject->parentPosition(), 0, drop);
    flight.isQueue = false;
    MapObjectsManager::AddMovingIcons(std::move(flight));
    if (engine::Animator* opening = animator.Get()) {
        opening->SetTrigger(engine::Animator::StringToHash(OPEN_TRIGGER));
    }
    // SetBalloonChest has switched this renderer off on a balloon chest, so there the balloon's
    // picture set below is the one that shows.
    if (engine::SpriteRenderer* own = base->spriteRenderer.Get(); own != nullptr && openSprite) {
        own->SetSprite(openSprite);
    }
    if (engine::SpriteRenderer* balloon = ballonSprite.Get(); balloon != nullptr && openBalloonSprite) {
        balloon->SetSprite(openBalloonSprite);
    }
    // The chest goes after 1 second and the question comes after 4, so the trigger is worked out
    // beforehand and copied into the call, which must not touch the chest.
    if (!RateTheGameUIBehaviour::isShown) {
        // On the map objects' manager, so the question comes even after the
        // chest is gone; the tutorials wait for it, and a call that never runs
        // (the manager went with its scene) lets them go all the same.
        if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
            manager->StartRoutine(MainManager::DelayedInvoke(
                [trigger, hold = TutorialManager::RaisePauseLock()]() mutable {
                    // The question is asked before the lock is released, so no tutorial can start
                    // in between.
                    RateTheGameUIBehaviour::CheckToShow(trigger);
                    hold.reset();
                },
                kRateTheGameDelay));
        }
    }
    co_await engine::WaitForSeconds(kRemoveSeconds);
    // Looked up anew, because the map object may have been removed during the wait; the pointers
    // taken at the start of the routine must not be used after it.
    if (MapObjectBehaviour* still = mapObjectBehaviour.Get()) {
        still->Remove();
    }
}
