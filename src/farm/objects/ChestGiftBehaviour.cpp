/*
 * Turns a tap on a gift chest into a server request, a shower of items and the removal of the
 * chest. Open sends the request, and a non-null answer goes to OpenHandler, which asks Contents
 * what was won, shows it and starts the RemoveProcess routine. If the chest is gone when the
 * answer arrives, the callback credits the items itself. The map record lives in the
 * DecorationBehaviour beside it, while the catalogue record is kept here. Timings come from one
 * configuration shared by the chests, filled by InitConfig or from defaults on first use.
 */
#include "src/farm/objects/ChestGiftBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestAnimatorController.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerSprites.h"

namespace {

constexpr const char* kGiftOpenPicture = "chestgift_open";

// Both singletons must exist and nobody may be visited; otherwise the caller credits the items
// without flying icons over the map.
bool OnOwnFarm() {
    const MainManager* main = MainManager::Singleton();
    return MapObjectsManager::Singleton() != nullptr && main != nullptr && main->visiting == MainManager::Visiting::None;
}

}  // namespace

ChestGiftBehaviour::Info ChestGiftBehaviour::Info::FromJson(const engine::JSONNode& node) {
    Info info;
    // Assigning through the base reference fills just the decoration part and leaves productItems
    // alone. Without a "bonus" key that list stays empty, which later makes Contents read the
    // server's answer instead.
    static_cast<DecorationBehaviour::Info&>(info) = DecorationBehaviour::Info::FromJson(node);
    if (node.HasKey("bonus")) {
        info.productItems = MainManager::Item::ParserArray(node["bonus"], "sname", "value");
    }
    return info;
}

// The present value of each field is passed as its own fallback. A node holding just
// "drop_radius": 4 therefore changes the radius from 6 to 4 and leaves the order delay at 0.15.
void ChestGiftBehaviour::Config::UpdateParams(const engine::JSONNode& node) {
    dropShowText = JSONUtilities::GetBoolFromJson(node, "drop_show_text", dropShowText);
    dropRadius = JSONUtilities::GetFloatFromJson(node, "drop_radius", dropRadius);
    dropQueueOrderDelay = JSONUtilities::GetFloatFromJson(node, "drop_order_delay", dropQueueOrderDelay);
    dropQueueEndDelay = JSONUtilities::GetFloatFromJson(node, "drop_end_delay", dropQueueEndDelay);
    removeChestStartDelay = JSONUtilities::GetFloatFromJson(node, "remove_chest_start_delay", removeChestStartDelay);
    removeChestEndDelay = JSONUtilities::GetFloatFromJson(node, "remove_chest_end_delay", removeChestEndDelay);
}

void ChestGiftBehaviour::InitConfig(const engine::JSONNode& chestGifts) {
    if (!chestGifts.Exists() || chestGifts.IsNull()) {
        return;
    }
    // An existing configuration is updated in place, so a key absent from a later load keeps the
    // value of the earlier load, not the default.
    if (!config) {
        config = Config{};
    }
    config->UpdateParams(chestGifts);
}

const ChestGiftBehaviour::Config& ChestGiftBehaviour::GetConfig() {
    if (!config) {
        config = Config{};
    }
    return *config;
}

// References that are already set are kept; just the unset ones are looked up. The grass and the
// animator are searched from the base object, so without a base both stay as they were.
void ChestGiftBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    if (!decorationBehaviour) {
        decorationBehaviour = gameObject().GetComponent<DecorationBehaviour>();
    }
    engine::GameObject* root = mapObjectBehaviour && mapObjectBehaviour->baseMapObjectBehaviour
                                   ? &mapObjectBehaviour->baseMapObjectBehaviour->gameObject()
                                   : nullptr;
    if (root == nullptr) {
        return;
    }
    for (engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // The first renderer with the grass name wins, since grassSR is set from then on.
        if (!grassSR && renderer->gameObject().name() == GRASS_NAME) {
            grassSR = renderer;
        }
    }
    if (!animator) {
        animator = ChestAnimatorController::Find(*root);
    }
}

void ChestGiftBehaviour::Start() {
    if (!openSprite) {
        openSprite = MainManager::LoadSpriteBase(kGiftOpenPicture, "Map", true);
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->UpdateShadowScale();
    }
}

// The sprite and the grass need the base object, but the record is stored even without one, so
// that Contents can still use it.
void ChestGiftBehaviour::info(const Info& value) {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        base->name_id(value.name_id);
        if (engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
            const engine::Vector2 centre = mapObject->localCenter();
            sprite->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
        }
        if (grassSR) {
            mapObject->hideOnMove(grassSR.Get());
        }
    }
    m_Info = value;
}

// The decoration's record takes precedence; m_Data answers just when there is no decoration.
DecorationBehaviour::Data ChestGiftBehaviour::data() const {
    const DecorationBehaviour* decoration = decorationBehaviour.Get();
    return decoration != nullptr ? decoration->data() : m_Data;
}

void ChestGiftBehaviour::data(const DecorationBehaviour::Data& record) {
    m_Data = record;
    if (DecorationBehaviour* decoration = decorationBehaviour.Get()) {
        decoration->data(record);
        // The record is read back because the decoration fills in the tile the map object really
        // has, which may differ from the one passed in.
        m_Data = decoration->data();
    }
}

void ChestGiftBehaviour::Open() {
    if (m_RemoveProcess) {
        return;
    }
    const double now = TimeManager::currentTime();
    // A lastClickTime of 0 means no request was sent yet. With a maximum wait of 30 seconds, say,
    // a request sent at 100 blocks further taps until 130.
    if (lastClickTime > 0 && now - lastClickTime < WWWRequestManager::GetResponseMaxWaitTime()) {
        return;
    }
    BaseMapObjectBehaviour* base = mapObjectBehaviour ? mapObjectBehaviour->baseMapObjectBehaviour.Get() : nullptr;
    // A chest with map id 0 has nothing to name in the request. Leaving before lastClickTime is
    // set means such a tap doesn't start the waiting time.
    if (base == nullptr || base->map_id == 0) {
        return;
    }
    lastClickTime = now;
    const engine::Ref<ChestGiftBehaviour> self(this);
    WWWManager::Singleton().Remove_DecorationChest(
        base->map_id, [self, productItems = m_Info.productItems](const engine::JSONNode& answer) {
            // A null answer leaves the chest closed. lastClickTime stays set, so another try has
            // to wait until the response time has run out.
            if (answer.IsNull()) {
                return;
            }
            if (ChestGiftBehaviour* chest = self.Get()) {
                chest->OpenHandler(answer);
                return;
            }
            // The chest went meanwhile: the server gave its contents all the same.
            int exp = 0;
            std::vector<MainManager::Item> items = Contents(productItems, answer, exp);
            if (exp > 0) {
                items.emplace_back("xp", exp);
            }
            ProfileManager::AddItemsFromDefferedResponseToUI(items);
        });
}

// Being static, it works for a chest that no longer exists. It writes exp just when it finds
// experience, so callers set it to 0 first.
std::vector<MainManager::Item> ChestGiftBehaviour::Contents(const std::vector<MainManager::Item>& productItems,
                                                            const engine::JSONNode& answer, int& exp) {
    std::vector<MainManager::Item> items;
    if (!productItems.empty()) {
        for (const MainManager::Item& item : productItems) {
            if (item.name_id == "xp") {
                exp = item.amount();
            } else if (item.name_id == "coins") {
                // Each coin icon carries its share; the last takes the rest.
                const int sum = item.amount();
                // At least one icon keeps the division below from dividing by zero. For 10 coins
                // and a count of 3 the share is 3, and the icons carry 3, 3 and 4.
                const int n = std::max(1, MainManager::GetCurrencyCount(sum));
                const int share = sum / n;
                for (int i = 0; i < n; ++i) {
                    items.emplace_back("coins", i == n - 1 ? share + sum - n * share : share);
                }
            } else {
                items.push_back(item);
            }
        }
    } else {
        // The first drop entry alone is read. Experience is called "exp" here but "xp" in the
        // catalogue record; an empty material gives no item.
        const engine::JSONNode first = answer["Drop"][0];
        const std::string material = first["material"].Value();
        const int count = JSONUtilities::GetIntFromJson(first, "count", 0);
        if (material == "exp") {
            exp = count;
        } else if (!material.empty()) {
            items.emplace_back(material, count);
        }
    }
    return items;
}

void ChestGiftBehaviour::OpenHandler(const engine::JSONNode& answer) {
    const Config& settings = GetConfig();
    // Both flags go up before anything is shown, so the chest already counts as leaving during the
    // flight and the closing waits.
    isOnRemove = true;
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->inRemove = true;
    }
    int exp = 0;
    std::vector<MainManager::Item> items = Contents(m_Info.productItems, answer, exp);
    // Stored before "xp" may be appended below, so drop holds the items without experience and
    // dropExp holds the amount.
    drop = items;
    dropExp = exp;
    int itemsCount = 0;
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (OnOwnFarm() && mapObject != nullptr) {
        engine::Vector3 from = mapObject->parentPosition();
        // The icons start a little off the object's parent position, by default 0.2 in x and 0.8
        // in y.
        from = engine::Vector3{from.x + startDropOffset.x, from.y + startDropOffset.y, from.z + startDropOffset.z};
        MovingObjectBehaviour::DataList flight(from, exp, items);
        flight.endPositionOffset = engine::Vector2{0.f, 0.f};
        flight.isQueue = true;
        flight.isTotalQueue = true;
        flight.isDropCircle = true;
        flight.dropCircleRadius = settings.dropRadius;
        flight.queueOrderDelay = settings.dropQueueOrderDelay;
        flight.noDisappearedIcons = true;
        flight.isDelayXP = false;
        flight.hideText = !settings.dropShowText;
        flight.endDelay = settings.dropQueueEndDelay;
        MapObjectsManager::AddMovingIcons(std::move(flight));
        // The extra one is added whatever exp is. Three items give 4, so at the default 0.15
        // seconds each the chest waits 0.6 seconds for them.
        itemsCount = static_cast<int>(items.size()) + 1;
    } else {
        // This path takes a single list, so experience has to join it as an item. itemsCount stays
        // 0, which makes the first wait of RemoveProcess 0 seconds.
        if (exp > 0) {
            items.emplace_back("xp", exp);
        }
        ProfileManager::AddItemsFromDefferedResponseToUI(items);
    }
    // The flag is set before the routine starts, so the removal runs once and Open refuses further
    // taps.
    if (mapObject != nullptr && !m_RemoveProcess) {
        m_RemoveProcess = true;
        StartRoutine(RemoveProcess(itemsCount, settings.dropQueueOrderDelay));
    }
}

// Shows the open picture at once, waits for the icons, triggers the animation, then removes the
// object. With three items and the default timings the trigger comes after 0.6 + 0.5 = 1.1 seconds
// and the removal after 2.1.
engine::Routine ChestGiftBehaviour::RemoveProcess(int itemsCount, float orderDelay) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play("chest_opened");
    }
    BaseMapObjectBehaviour* base = mapObjectBehaviour ? mapObjectBehaviour->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr && openSprite) {
        if (engine::SpriteRenderer* own = base->spriteRenderer.Get()) {
            own->SetSprite(openSprite);
        }
    }
    co_await engine::WaitForSeconds(static_cast<double>(orderDelay) * itemsCount);
    // Fetched after the first wait, so settings loaded during it count for the delays that follow.
    const Config& settings = GetConfig();
    co_await engine::WaitForSeconds(settings.removeChestStartDelay);
    // Without an animator the trigger is skipped but the delays still run, so the chest leaves at
    // the same time.
    if (engine::Animator* opening = animator.Get()) {
        opening->SetTrigger(engine::Animator::StringToHash(OPEN_TRIGGER));
    }
    co_await engine::WaitForSeconds(settings.removeChestEndDelay);
    // The reference is resolved again after the waits, as the map object may have gone in the
    // meantime.
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        mapObject->Remove();
    }
}

