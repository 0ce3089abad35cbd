/*
 * Runs a building that produces on its own and may have a limited life. The catalogue record sets
 * products, times and the bubble's icon; the map record gives two absolute times, produceTs and
 * removeTs, which Update counts down every frame. Once produceTs has passed, canCollect lets the
 * bubble show and Collect send a single request, guarded by m_Collecting. OnCollect then flies the
 * yield and takes the next produceTs from the answer. When removeTs has passed, a notice appears
 * and hiding it removes the building. The catalogue record has to be applied before the map
 * record, whose end of life is computed from its lifetime.
 */
#include "src/farm/production/AutoBuildingBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/AnimalAge.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/MessageDialogByDataUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using engine::Vector3;

constexpr const char* kSubCategories[] = {"AutoBuildingRandom", "AutoBuilding", "AutoBuildingMultiple"};

// The server names experience "exp"; the client's item lists call it "xp".
std::string ClientItemId(const std::string& id) { return id == "exp" ? "xp" : id; }

using ProductionHelpers::Now;
using ProductionHelpers::Visiting;

}  // namespace

// --- the catalogue's record -----------------------------------------------------

bool AutoBuildingBehaviour::Info::IsAutoBuildingRow(const engine::JSONNode& row) {
    // Type and sub-category must both match exactly; a buildings row of another sub-category is
    // refused.
    if (row["type"].Value() != "buildings") {
        return false;
    }
    const std::string sub = row["sub_category"].Value();
    return std::any_of(std::begin(kSubCategories), std::end(kSubCategories), [&sub](const char* s) { return sub == s; });
}

AutoBuildingBehaviour::Info::Info(const engine::JSONNode& row)
    : name_id(WWWManager::GetNameId_Client(row["sname"].Value())) {
    const engine::JSONNode settings = row["settings"];
    // Negative times become 0. A lifetime of 0 means that the building has no end, because
    // ApplyRecord then sets removeTs to 0.
    lifeTime = std::max(settings["lifetime"].AsDouble(), 0.0);
    productionTime = std::max(settings["produce_time"].AsInt(), 0);
    // An array or an object of {"sname", "count"} entries.
    for (const auto& [unused, entry] : settings["produce_items"].Children()) {
        const std::string id = entry["sname"].Value();
        const int count = entry["count"].AsInt();
        // Entries without a name, named "-" or with a count below 1 are dropped. An entry of "exp"
        // with count 5 is kept as 5 "xp".
        if (!id.empty() && id != "-" && count > 0) {
            productItems.emplace_back(ClientItemId(id), count);
        }
    }
    // A step whose count is written empty ends the list as an empty one does.
    for (const char* key : ProductionBehaviour::Info::COST_KEYS) {
        // Stopping at the first empty count keeps the list without gaps, so index n of costs
        // belongs to key n.
        if (ProductionBehaviour::Costs::IsEmptyCount(row[key])) {
            break;
        }
        costs.emplace_back(row[key]);
    }
    // The single product is read only when the list gave nothing, so at most one of productItems
    // and productItem is filled. A count of 0 becomes 1 here, whereas in the list it drops the
    // entry.
    if (productItems.empty()) {
        const std::string id = settings["produce_item"].Value();
        if (!id.empty() && id != "-") {
            productItem = MainManager::Item(ClientItemId(id), std::max(settings["product_count"].AsInt(), 1));
        }
    }
}

// --- class-level configuration ------------------------------------------------------

void AutoBuildingBehaviour::ResetStaticParams() {
    Info::ResetStaticParams();
    state = State{};
}

// Adds to the shared offer list and offset table without removing anything. An id already listed
// is skipped, and the first offset stored for a building stays, because try_emplace does not
// overwrite.
void AutoBuildingBehaviour::UpdateMapObjectsFromOfferList(const engine::JSONNode& settings) {
    const engine::JSONNode offers = settings["map_objects_by_offers"];
    if (offers.IsArray()) {
        for (const auto& [unused, entry] : offers.Children()) {
            const std::string id = entry.Value();
            if (!id.empty() && std::find(mapObjectsFromOfferList.begin(), mapObjectsFromOfferList.end(), id) ==
                                   mapObjectsFromOfferList.end()) {
                mapObjectsFromOfferList.push_back(id);
            }
        }
    }
    const engine::JSONNode offsets = settings["shield_offsets"];
    if (offsets.IsObject()) {
        for (const auto& [name_id, value] : offsets.Children()) {
            // A malformed offset counts as none.
            Vector3 offset{};
            if (value.IsArray() && value.Count() >= 2 && value[0].IsNumber() && value[1].IsNumber()) {
                offset = Vector3{static_cast<float>(value[0].AsDouble()), static_cast<float>(value[1].AsDouble()), 0.f};
            }
            shieldOffsetPositionDict.try_emplace(name_id, offset);
        }
    }
}

// --- binding --------------------------------------------------------------------------

void AutoBuildingBehaviour::Awake() {
    // A reference that is already set is kept; otherwise this object is searched before its
    // parents.
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
        if (!mapObjectBehaviour) {
            mapObjectBehaviour = gameObject().GetComponentInParent<MapObjectBehaviour>();
        }
    }
    // The bubble has to exist before UpdateShield at the end of Awake, which has nothing to switch
    // on or off without it.
    MakeShield();
    const engine::Ref<AutoBuildingBehaviour> self(this);
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // A turned building mirrors its bubble with it.
        m_Rotation = mapObject->OnRotationAction.Subscribe([self](bool isRotated) {
            if (AutoBuildingBehaviour* building = self.Get()) {
                for (engine::SpriteRenderer* sprite : building->ShieldSprites()) {
                    sprite->SetFlipX(isRotated);
                }
            }
        });
        // Whatever layer the building moves to, its bubble floats over the farm.
        m_SortingLayer = mapObject->OnUpdateSortingLayer.Subscribe([self] {
            if (AutoBuildingBehaviour* building = self.Get()) {
                building->LayShieldOverTheFarm();
            }
        });
    }
    UpdateShield();
}

// Looks for the bubble under this object, then under its parent, and makes one only when both
// searches fail. Once shield is set, further calls do nothing.
void AutoBuildingBehaviour::MakeShield() {
    if (shield) {
        return;
    }
    // The template keeps the bubble beside the building's picture, under the map object's root.
    engine::GameObject* bubble = gameObject().FindChild(SHIELD_NAME);
    if (bubble == nullptr && gameObject().parent() != nullptr) {
        bubble = gameObject().parent()->FindChild(SHIELD_NAME);
    }
    if (bubble == nullptr) {
        // Templates without a bubble of their own get a plain one.
        bubble = gameObject().CreateChild(SHIELD_NAME);
        bubble->AddComponent<engine::SpriteRenderer>();
        // The name matters: info finds the child by "Icon" when it puts the product's picture in.
        engine::GameObject* icon = bubble->CreateChild("Icon");
        icon->AddComponent<engine::SpriteRenderer>();
    }
    // Only a renderer without a sprite gets the default picture, so a template's own art stays.
    if (auto* picture = bubble->GetComponent<engine::SpriteRenderer>(); picture != nullptr && !picture->sprite()) {
        picture->SetSprite(MainManagerSprites::LoadSpriteBase(SHIELD_PICTURE, "Map", true));
    }
    shield = bubble;
    LayShieldOverTheFarm();
}

void AutoBuildingBehaviour::LayShieldOverTheFarm() {
    engine::GameObject* bubble = shield.Get();
    if (bubble == nullptr) {
        return;
    }
    // The bubble's own picture first, the product's icon over it.
    auto* own = bubble->GetComponent<engine::SpriteRenderer>();
    for (engine::SpriteRenderer* sprite : ShieldSprites()) {
        sprite->SetSortingLayerName("Sky");
        // When the bubble has no renderer of its own, own is null and each sprite below it gets
        // order 1.
        sprite->SetSortingOrder(sprite == own ? 0 : 1);
    }
}

std::vector<engine::SpriteRenderer*> AutoBuildingBehaviour::ShieldSprites() const {
    engine::GameObject* bubble = shield.Get();
    if (bubble == nullptr) {
        return {};
    }
    return bubble->GetComponentsInChildren<engine::SpriteRenderer>(true);
}

// The catalogue's name wins, and the map record's name serves while the catalogue's is empty. The
// result refers into a member, so it must not be held across a change of m_Info or m_Data.
const std::string& AutoBuildingBehaviour::NameId() const {
    if (!m_Info.name_id.empty()) {
        return m_Info.name_id;
    }
    return m_Data.tile.name_id;
}

// Without a map object only the record is stored; the name, position, icon and animations are left
// alone.
void AutoBuildingBehaviour::info(const Info& value) {
    m_Info = value;
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    if (BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get()) {
        base->name_id(value.name_id);
    }
    const engine::Vector2 centre = mapObject->localCenter();
    engine::Transform::Of(gameObject())->SetLocalPosition(Vector3{centre.x, centre.y, 0.f});
    // The product's picture goes into the bubble.
    if (engine::GameObject* bubble = shield.Get()) {
        if (engine::GameObject* icon = bubble->FindChild("Icon")) {
            if (auto* sprite = icon->GetComponent<engine::SpriteRenderer>()) {
                sprite->SetSprite(MainManagerSprites::LoadSpriteIcon(ShieldIconId(value), true));
                FitShieldIcon(*sprite);
            }
        }
    }
    const engine::Ref<AutoBuildingBehaviour> self(this);
    // The bubble is placed from the callback because InitShieldPosition needs the building's
    // picture and refuses while an active one has no sprite.
    mapObject->LoadAnimations(
        false, AnimalAge::Adult,
        [self] {
            if (AutoBuildingBehaviour* building = self.Get()) {
                building->InitShieldPosition();
            }
        },
        {"hover", "idle", "production"});
}

// Products of xp and egg give egg. With xp alone the loop finds nothing and the later check
// returns "xp".
std::string AutoBuildingBehaviour::ShieldIconId(const Info& info) {
    // The first product that is not experience; experience alone shows as
    // itself, and a random building, whose product the server rolls, shows
    // the building's own icon.
    for (const MainManager::Item& item : info.productItems) {
        if (item.name_id != "xp") {
            return item.name_id;
        }
    }
    if (info.productItem && info.productItem->name_id != "xp") {
        return info.productItem->name_id;
    }
    if (!info.productItems.empty() || info.productItem) {
        return "xp";
    }
    return info.name_id;
}

// Scales and moves the icon so that it sits centred in the round part of the bubble. It needs both
// sprites, so it has to run after MakeShield and after the icon's sprite is set.
void AutoBuildingBehaviour::FitShieldIcon(engine::SpriteRenderer& icon) const {
    const engine::GameObject* bubble = shield.Get();
    const auto* own = bubble != nullptr ? bubble->GetComponent<engine::SpriteRenderer>() : nullptr;
    const engine::Sprite* disc = own != nullptr ? own->sprite().get() : nullptr;
    const engine::Sprite* picture = icon.sprite().get();
    // The sizes below are divisors, so a missing sprite or a size of zero leaves the icon's
    // transform as it is.
    if (disc == nullptr || picture == nullptr || disc->pixelsPerUnit <= 0.f || picture->pixelsPerUnit <= 0.f ||
        picture->rect.width <= 0.f || picture->rect.height <= 0.f) {
        return;
    }
    // The bubble is round at the top of its picture, as wide as the picture;
    // the icon fills most of that round part whatever its own size and pivot.
    const float width = disc->rect.width / disc->pixelsPerUnit;
    const float height = disc->rect.height / disc->pixelsPerUnit;
    // The centre of the round part, measured from the bubble's pivot. A picture 1 wide and 1.4
    // high with its pivot in the middle gives x 0 and y 1.4 - 0.5 - 0.7 = 0.2.
    const engine::Vector2 middle{(0.5f - disc->pivot.x) * width, height - width * 0.5f - disc->pivot.y * height};
    const float iconWidth = picture->rect.width / picture->pixelsPerUnit;
    const float iconHeight = picture->rect.height / picture->pixelsPerUnit;
    // The longer side decides, so the icon keeps its proportions. An icon 2 wide and 1 high in a
    // bubble 1 wide is scaled by kShieldIconShare / 2, which makes its width exactly that share of
    // the bubble.
    const float scale = kShieldIconShare * width / std::max(iconWidth, iconHeight);
    engine::Transform* at = engine::Transform::Of(icon.gameObject());
    at->SetLocalScale({scale, scale, 1.f});
    // A hair nearer the camera than the bubble: the map's depth sorting then
    // draws the icon over its bubble.
    at->SetLocalPosition({middle.x - (0.5f - picture->pivot.x) * iconWidth * scale,
                          middle.y - (0.5f - picture->pivot.y) * iconHeight * scale, -kShieldIconDepth});
}

// Places the bubble once. While the picture or the bubble is absent it returns false with the flag
// still clear, so a later call can try again.
bool AutoBuildingBehaviour::InitShieldPosition() {
    if (m_IsShieldPositionInited) {
        return true;
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    engine::SpriteRenderer* picture = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    engine::GameObject* bubble = shield.Get();
    if (picture == nullptr || bubble == nullptr ||
        (picture->gameObject().activeInHierarchy() && picture->sprite() == nullptr)) {
        return false;
    }
    Vector3 offset{};
    if (const auto found = shieldOffsetPositionDict.find(NameId()); found != shieldOffsetPositionDict.end()) {
        offset = found->second;
    }
    engine::Transform* at = engine::Transform::Of(*bubble);
    Vector3 local = at->localPosition();
    float top = 0.5f;
    if (auto* collider = base->gameObject().GetComponent<engine::PolygonCollider2D>()) {
        const engine::Bounds bounds = collider->bounds();
        engine::Transform* colliderAt = engine::Transform::Of(collider->gameObject());
        const engine::Transform* parent = colliderAt->parent();
        const float parentY = parent != nullptr ? parent->localPosition().y : 0.f;
        // The collider's upper edge, freed of the parent's and its own local height, plus half a
        // unit of air. Centre 12, height 4, parent at 10 and collider at 1 give 12 + 2 - 10 - 1 +
        // 0.5 = 3.5. Without a collider top stays 0.5.
        top = bounds.center.y + bounds.size.y * 0.5f - parentY - colliderAt->localPosition().y + 0.5f;
    }
    // The offset is added to the present x and z, but y is replaced by the computed top. A second
    // run would shift x and z again, which the flag prevents.
    at->SetLocalPosition(Vector3{offset.x + local.x, offset.y + top, offset.z + local.z});
    m_IsShieldPositionInited = true;
    mapObject->UpdateShadowScale();
    return true;
}

// --- the map record -------------------------------------------------------------------

AutoBuildingBehaviour::Data AutoBuildingBehaviour::data() const {
    Data record = m_Data;
    // OnBought and OnCollect change the live times without touching m_Data, so the copy has to
    // take them from the members.
    record.ts = produceTs;
    record.build_ts = build_ts;
    return record;
}

void AutoBuildingBehaviour::ApplyRecord(const Data& record) {
    build_ts = record.build_ts;
    produceTs = record.ts;
    // An absolute time: built at 1000 with a lifetime of 600 the building ends at 1600. 0 stands
    // for no end, and Update tests for it.
    removeTs = m_Info.lifeTime > 0 ? record.build_ts + m_Info.lifeTime : 0;
}

void AutoBuildingBehaviour::OnBought(const engine::JSONNode& product) {
    build_ts = product["build_ts"].AsDouble();
    produceTs = product["ts"].AsDouble();
    if (m_Info.lifeTime > 0) {
        // Here life counts from the present moment; a map record applied later computes it anew
        // from build_ts. Without a lifetime removeTs is not touched.
        removeTs = Now() + m_Info.lifeTime;
    }
}

void AutoBuildingBehaviour::data(const Data& record) {
    MapObjectKindRecord::Apply(*this, m_Data, record, std::nullopt);
    ApplyRecord(record);
}

void AutoBuildingBehaviour::SetData(const Data& record, bool isInit) {
    MapObjectKindRecord::Apply(*this, m_Data, record, isInit);
    ApplyRecord(record);
    // The server's own record wins over a collection it never answered.
    m_Collecting = false;
}

// --- each frame -----------------------------------------------------------------------

void AutoBuildingBehaviour::Update() {
    const double now = Now();
    removeLeftTime = std::max(removeTs - now, 0.0);
    // A removeTs of 0 also leaves no time, so it is ruled out separately. m_Removing keeps the
    // notice from opening again on each frame, and while pop-ups are not ready the test simply
    // repeats on the next one.
    if (removeLeftTime <= 0 && removeTs != 0 && !m_Removing && FarmPopUpReadiness::IsReady()) {
        ShowEndOfLifeNotice();
    }
    produceLeftTime = std::max(produceTs - now, 0.0);
    // The wait is measured on the time since startup, not on Now(). Without this release a request
    // that is never answered would keep canCollect false until the next SetData.
    if (m_Collecting && engine::Time::realtimeSinceStartup() - m_CollectingSince > kCollectWaitSeconds) {
        engine::Log::Warning("AutoBuildingBehaviour: the collection of ", NameId(), " got no answer; it may start again");
        OnCollectFailed();
    }
    // Runs every frame because readiness depends on the time, on moving and on visiting, and no
    // event here reports those changes.
    UpdateShield();
}

// Switches the bubble only when its state differs from readiness. The animator flag is the
// opposite of readiness, so the building also shows as producing while it is moved, visited or
// waiting for an answer.
void AutoBuildingBehaviour::UpdateShield() {
    const bool ready = canCollect();
    if (engine::GameObject* bubble = shield.Get(); bubble != nullptr && bubble->activeSelf() != ready) {
        bubble->SetActive(ready);
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr) {
        base->SetAnimatorParameterBool(animatorProduceB_ID, !ready);
    }
}

bool AutoBuildingBehaviour::canCollect() const {
    const MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject != nullptr && mapObject->Moving()) {
        return false;
    }
    // A produceTs of 0 means nothing is being produced. With produceTs 500 the building is not
    // ready at 499 and is ready at 500. The time is read afresh, so the result does not depend on
    // Update having run.
    return !m_Collecting && produceTs > 0 && produceTs - Now() <= 0 && !Visiting();
}

// --- end of life ------------------------------------------------------------------------

void AutoBuildingBehaviour::ShowEndOfLifeNotice() {
    UIManager* ui = UIManager::Singleton();
    MessageDialogByDataUIBehaviour* dialog = ui != nullptr ? ui->messageDialogByDataUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    // Set only once a dialog is at hand; on the early return above Update tries again on the next
    // frame.
    m_Removing = true;
    const std::string& name_id = NameId();
    const std::string name = LocalizationManager::GetTextByNameId(name_id);
    // The offer list is searched for both the client's and the server's form of the id, and either
    // match selects the offer text.
    const std::string serverId = WWWManager::GetNameId_Server(name_id);
    const bool fromOffer =
        std::find(mapObjectsFromOfferList.begin(), mapObjectsFromOfferList.end(), name_id) !=
            mapObjectsFromOfferList.end() ||
        std::find(mapObjectsFromOfferList.begin(), mapObjectsFromOfferList.end(), serverId) !=
            mapObjectsFromOfferList.end();
    MessageDialogByDataUIBehaviour::Data notice;
    notice.header = name;
    notice.description = LocalizationManager::GetText(
        fromOffer ? "DISAPPEAR_BUILDING_BY_OFFER_WINDOW_DESC" : "DISAPPEAR_BUILDING_WINDOW_DESC", name);
    notice.okText = LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK");
    notice.backButton2 = true;
    notice.sprite = MainManagerSprites::LoadSpriteIcon(name_id, true);
    notice.descFontSize = kDialogFontSize;
    const engine::Ref<AutoBuildingBehaviour> self(this);
    // Removal hangs on the hiding of the notice, not on its OK text. The Ref covers a building
    // that is gone by then.
    notice.HideCallback = [self] {
        if (AutoBuildingBehaviour* building = self.Get()) {
            building->OnRemove();
        }
    };
    dialog->SetData(std::move(notice));
}

void AutoBuildingBehaviour::OnRemove() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    // An object already being removed is left alone, so it is not sold a second time.
    if (mapObject == nullptr || mapObject->inRemove) {
        return;
    }
    // The sale comes first because it still needs the map object that Remove takes away.
    StoreManager::Sell(mapObject, std::nullopt, false, false);
    mapObject->Remove();
}

// --- collection ---------------------------------------------------------------------------

void AutoBuildingBehaviour::Collect() {
    if (!canCollect()) {
        return;
    }
    // Room can be checked beforehand only for a fixed product list; a single or rolled product
    // goes ahead without this test.
    if (!m_Info.productItems.empty() && !ProfileManager::HasPlaces(m_Info.productItems, true)) {
        return;
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr) {
        return;
    }
    // Locked before the request goes out. If the lock came afterwards, an answer delivered within
    // the call would clear it too early and the building would stay locked. It opens again on an
    // answer, a failure, the timeout in Update or a new record from SetData.
    m_Collecting = true;
    m_CollectingSince = engine::Time::realtimeSinceStartup();
    const engine::Ref<AutoBuildingBehaviour> self(this);
    WWWManager::Singleton().Collect_AutoBuilding(
        base->map_id,
        [self](const engine::JSONNode& answer) {
            if (AutoBuildingBehaviour* building = self.Get()) {
                building->OnCollect(answer);
            }
        },
        [self] {
            if (AutoBuildingBehaviour* building = self.Get()) {
                building->OnCollectFailed();
            }
        });
}

void AutoBuildingBehaviour::OnCollectFailed() { m_Collecting = false; }

// Works out what to show from the first source that applies: the catalogue's list, the answer's
// drop, then the single catalogue product. Experience is kept apart from the items because the
// flight takes it as a separate number.
AutoBuildingBehaviour::Yield AutoBuildingBehaviour::YieldOf(const engine::JSONNode& answer) const {
    Yield yield;
    if (!m_Info.productItems.empty()) {
        for (const MainManager::Item& item : m_Info.productItems) {
            if (item.name_id == "xp") {
                // Experience entries add up: xp 5, wool 1 and xp 3 give exp 8 and one item.
                yield.exp += item.amount();
            } else {
                yield.items.push_back(item);
            }
        }
        return yield;
    }
    // Whatever the server rolled; a building that names one product and
    // gets an answer without a drop still shows that product.
    const engine::JSONNode drops = answer["Drop"];
    // The drop may come as an array or as a bare object; of an array only the first entry is read.
    engine::JSONNode drop = drops.IsArray() ? drops[0] : drops;
    const std::string material = drop["material"].Value();
    const int count = drop["count"].AsInt();
    if (!material.empty() && count > 0) {
        if (material == "exp" || material == "xp") {
            yield.exp = count;
        } else {
            yield.items.emplace_back(material, count);
        }
    } else if (m_Info.productItem) {
        if (m_Info.productItem->name_id == "xp") {
            yield.exp = m_Info.productItem->amount();
        } else {
            yield.items.push_back(*m_Info.productItem);
        }
    }
    return yield;
}

void AutoBuildingBehaviour::OnCollect(const engine::JSONNode& answer) {
    m_Collecting = false;
    if (!answer.IsObject()) {
        // A resent copy the server had already carried out: its record comes with the next load.
        return;
    }
    const Yield yield = YieldOf(answer);
    // The answer may arrive after the player has left the own farm. Then no icons fly and
    // produceTs stays as it is; the yield goes to ProfileManager below instead.
    if (MainManager::IsOnMainScene() && !Visiting()) {
        produceTs = answer["Element"]["ts"].AsDouble();
        produceLeftTime = std::max(produceTs - Now(), 0.0);
        MovingObjectBehaviour::DataList flight(engine::Transform::Of(gameObject())->position(), yield.exp, yield.items);
        flight.endPositionOffset = engine::Vector2{0.f, 0.f};
        flight.isQueue = false;
        flight.isDropCircle = true;
        flight.hide1Text = true;
        MapObjectsManager::AddMovingIcons(std::move(flight));
        // Bubble and animation follow the new produceTs at once, without waiting for the next
        // Update.
        UpdateShield();
        return;
    }
    std::vector<MainManager::Item> items = yield.items;
    // This path takes a single list, so the experience joins it as an "xp" item.
    if (yield.exp > 0) {
        items.emplace_back("xp", yield.exp);
    }
    ProfileManager::AddItemsFromDefferedResponseToUI(items);
}
