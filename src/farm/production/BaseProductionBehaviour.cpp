/*
 * Runs a building's queue of timed products, from ordering through finishing and speeding up to
 * collecting. Each product carries its own finish time in ts, and m_ts_FinishAll holds the end of
 * the whole queue, so a new product starts where the last one ends. Sort keeps unfinished products
 * at the front by ts, and Step, SpeedUp and CurrentLeftTime rely on that by looking at the front
 * alone; SortByStartTime only lays products out on screen. Update finishes what is due and then
 * sleeps until the next moment of interest, which is why methods that add, remove or speed up
 * products call LookAtClock. Player actions change the local queue first and then report through
 * WWWManager, while SetData rebuilds the queue from a profile record.
 */
#include "src/farm/production/BaseProductionBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/core/AnimationCurve.h"
#include "engine/scene/Animator.h"
#include "src/core/Settings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/production/BaseProductionBehaviourData.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/farm/production/ProductBehaviourData.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

// Parameter names are hashed once at start-up, so later animator calls pass a plain integer.
const int animatorProduceB_ID = engine::Animator::StringToHash("produceB");
const int animatorStageI_ID = engine::Animator::StringToHash("stageI");

// The product object when the world ships no template of its own: the icon
// carries the component, its first child is the ready shine.
constexpr const char* kDefaultProductTemplate = R"({"name": "product", "children": [
  {"name": "Icon", "components": ["SpriteRenderer", "ProductBehaviour"],
   "children": [{"name": "Shine", "active": false, "components": ["SpriteRenderer"]}]}]})";

using ProductionHelpers::Now;
using ProductionHelpers::PlaySound;

// Gives null for an unknown recipe name. The pointer leads into the shared products table, so use
// it at once and don't keep it across a reload of that table.
const ProductBehaviour::Info* Recipe(const std::string& name_id) {
    const auto found = MainManager::products_info.find(name_id);
    return found == MainManager::products_info.end() ? nullptr : &found->second;
}

using ProductionHelpers::IdsOf;

}  // namespace

// --- class-level ---------------------------------------------------------------------------

void BaseProductionBehaviour::InitStaticValues(const engine::JSONNode& settings) {
    // Without this section, or when it is not an object, the upgrade table stays as it was.
    const engine::JSONNode improves = settings["production_upgrades_improves"];
    if (!improves.IsObject()) {
        return;
    }
    // Ties a settings key to its upgrade type and to the fixed flag, image and text ids shown for
    // it. Only the percentage comes from the settings.
    struct Row {
        const char* key;
        UpgradeInfoType type;
        const char* flag;
        const char* image;
        const char* description;
    };
    static constexpr Row kRows[] = {
        {"coins", UpgradeInfoType::Coins, "flag_yellow", "coins", "PRODUCTION_UPGRADE_WINDOW_NODE_YELLOW_FLAG_TEXT"},
        {"xp", UpgradeInfoType::Experience, "flag_violet", "xp", "PRODUCTION_UPGRADE_WINDOW_NODE_VIOLET_FLAG_TEXT"},
        {"time", UpgradeInfoType::Time, "flag_blue", "", "PRODUCTION_UPGRADE_WINDOW_NODE_BLUE_FLAG_TEXT"},
    };
    for (const auto& [key, value] : improves.Children()) {
        const Row* row = nullptr;
        // The scan does not stop at a match, but the keys in kRows differ, so at most one row is
        // found. An unknown key leaves row null and is skipped.
        for (const Row& candidate : kRows) {
            row = key == candidate.key ? &candidate : row;
        }
        if (row == nullptr) {
            continue;
        }
        // "10%" and 10 both mean ten percent; anything else is no upgrade.
        std::string text = value.Value();
        text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
        int percent = 0;
        // stoi throws on text without a leading number and on a value too large for int. Either
        // case is logged and stored as 0 percent, so one bad entry doesn't stop the rest from
        // loading.
        try {
            std::size_t used = 0;
            percent = std::stoi(text, &used);
        } catch (...) {
            engine::Log::Warning("production_upgrades_improves: \"", key, "\" is no whole number: ", value.Value());
            percent = 0;
        }
        upgradeTypeStaticValuesDict[row->type] =
            UpgradeStaticInfo{row->key, row->flag, row->image, row->description, static_cast<double>(percent)};
    }
}

// Three-way order for sorting buildings: smaller x first, then larger y first, with null pointers
// last. Positions (1, 5), (1, 3), (2, 9) are already in order. Coordinates are compared exactly,
// so 0 means the same x and y, or two nulls.
int BaseProductionBehaviour::Compare(const BaseProductionBehaviour* a, const BaseProductionBehaviour* b) {
    if (a == nullptr) {
        return b == nullptr ? 0 : 1;
    }
    if (b == nullptr) {
        return -1;
    }
    const engine::Vector3 pa = engine::Transform::Of(a->gameObject())->position();
    const engine::Vector3 pb = engine::Transform::Of(b->gameObject())->position();
    if (pa.x != pb.x) {
        return pa.x < pb.x ? -1 : 1;
    }
    if (pa.y != pb.y) {
        return pa.y > pb.y ? -1 : 1;
    }
    return 0;
}

// Returns the recipe time less the time upgrade's percentage, rounded down to whole seconds: a
// shortened value of 67.5 becomes 67. Without an upgrade table or a time value in it, the time
// comes back unchanged.
int BaseProductionBehaviour::UpgradedTime(int time, const UpgradeInfo* upgradeInfo) {
    const std::optional<double> percent = upgradeInfo != nullptr ? upgradeInfo->TimeUpgradeValue() : std::nullopt;
    if (!percent) {
        return time;
    }
    const double shortened = (1.0 - *percent * UPGRADE_PERCENT_FACTOR) * static_cast<double>(time);
    // A percent outside 0..100 from the settings never makes a time below 0.
    return shortened <= 0.0 ? 0 : static_cast<int>(std::floor(shortened));
}

// --- life ------------------------------------------------------------------------------------

BaseProductionBehaviour::BaseProductionBehaviour() = default;

BaseProductionBehaviour::~BaseProductionBehaviour() = default;

// A map object reference that is already set is kept; otherwise it is looked up among the parents.
// The bare upgradableBehaviour() call is made for its side effect, which is to find or add that
// component now.
void BaseProductionBehaviour::Awake() {
    if (!baseMapObjectBehaviour) {
        baseMapObjectBehaviour = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    }
    upgradableBehaviour();
}

// The jump coroutine works on this object's members, so it has to stop before the object goes.
void BaseProductionBehaviour::OnDestroy() { StopAllRoutines(); }

// Finds the component on first use, adds one if the object has none, and caches it. That is why
// callers can use the reference without a null check, and why even the const queries may add a
// component.
UpgradableBehaviour& BaseProductionBehaviour::upgradableBehaviour() const {
    if (!m_UpgradableBehaviour) {
        UpgradableBehaviour* holder = gameObject().GetComponent<UpgradableBehaviour>();
        if (holder == nullptr) {
            holder = gameObject().AddComponent<UpgradableBehaviour>();
        }
        m_UpgradableBehaviour = holder;
    }
    return *m_UpgradableBehaviour;
}

// Gives 0 when there is no map object behind this building.
std::uint64_t BaseProductionBehaviour::mapId() const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr ? base->map_id : 0;
}

// --- queries ------------------------------------------------------------------------------------

int BaseProductionBehaviour::slots() const {
    // Each upgrade level adds one slot to the starting count: a start of 2 at level 3 gives 5.
    // Before the info is set, only the level counts.
    return (m_Info ? m_Info->slots_start : 0) + upgradableBehaviour().lvl();
}

// Finds the lowest slot number, counting from 1, that no queued product holds: with slots 1 and 3
// taken the answer is 2, and with an empty queue it is 1. The search ends because the queue is
// finite, but the result is not capped at slots().
int BaseProductionBehaviour::slotNumber() const {
    for (int candidate = 1;; ++candidate) {
        const bool taken = std::any_of(productBehaviours.begin(), productBehaviours.end(), [candidate](const auto& p) {
            return p && p->slot == candidate;
        });
        if (!taken) {
            return candidate;
        }
    }
}

// Looking at the front is enough because Sort puts unfinished products first: a finished front
// means nothing is left to speed up.
bool BaseProductionBehaviour::canSpeedUp() const {
    return !productBehaviours.empty() && productBehaviours.front() && !productBehaviours.front()->isProduced();
}

// One item for each finished product, so two finished products of one recipe give two entries.
// Storage checks use this list to see whether everything fits.
std::vector<MainManager::Item> BaseProductionBehaviour::drops() const {
    std::vector<MainManager::Item> result;
    for (const auto& product : productBehaviours) {
        if (product && product->isProduced()) {
            result.push_back(product->info().item());
        }
    }
    return result;
}

// Sets the flag and passes it on to the animator, even when the value has not changed.
// OnUpdateSkeletonAnimator depends on that to give the current state to the animator again.
void BaseProductionBehaviour::isProducing(bool producing) {
    m_IsProducing = producing;
    LookAtClock();
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterBool(animatorProduceB_ID, producing);
    }
}

// --- set-up and loading -----------------------------------------------------------------------

void BaseProductionBehaviour::info(const MainManager::Slots& slotsInfo) {
    m_Info = slotsInfo;
    std::vector<UpgradableBehaviour::Info> prices;
    for (const auto& upgrade : slotsInfo.upgrades) {
        // One price list per upgrade, in the same order as the upgrades of the slots info.
        prices.emplace_back(upgrade.items);
    }
    upgradableBehaviour().info = std::move(prices);
    m_ProductsOffset = engine::Vector3{};
    const int maxSlots = slotsInfo.maxSlots();
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    // Spreads the slots evenly from the sprite's centre to its edge. With a half-width of 2 and 5
    // slots the step is 2 / 4 = 0.5, so index 4 lands on the edge. Fewer than two slots would
    // divide by zero or less, so the offset then stays zero.
    if (maxSlots >= 2 && sprite != nullptr) {
        const engine::Bounds bounds = sprite->bounds();
        const float steps = static_cast<float>(maxSlots - 1);
        m_ProductsOffset = engine::Vector3{(bounds.max().x - bounds.center.x) / steps,
                                           (bounds.center.y - bounds.min().y) / steps, 0.f};
    }
}

// Takes a share in the table and resets its data at once, so old values are not carried over. A
// null table is allowed and means no time upgrade.
void BaseProductionBehaviour::upgradeInfo(std::shared_ptr<UpgradeInfo> table) {
    m_UpgradeInfo = std::move(table);
    if (m_UpgradeInfo) {
        m_UpgradeInfo->ResetData();
    }
}

// Loads a record on top of what is already there: nothing is cleared first, unlike in SetData.
void BaseProductionBehaviour::data(const Data& record) {
    upgradableBehaviour().lvl(record.lvl);
    for (const ProductBehaviour::Data& product : record.queue) {
        LoadProduct(product);
    }
    // LoadProduct has raised m_ts_FinishAll to the latest finish time by now, so this asks whether
    // anything is still being made. With an empty record it stays 0 and the building is idle.
    isProducing(m_ts_FinishAll >= Now());
    Sort();
    OnChanged.Emit(false, true);
    SortByStartTime();
}

// Replaces the whole state with the record: old products are destroyed before the record's are
// loaded.
void BaseProductionBehaviour::SetData(const Data& record, bool /*isInit*/) {
    upgradableBehaviour().lvl(record.lvl);
    // The refreshed profile may say otherwise of the type's upgrades (a
    // refused purchase, another farm).
    if (m_UpgradeInfo) {
        m_UpgradeInfo->ResetData();
    }
    DestroyAllProducts();
    // LoadProduct only ever raises this value, so an end time left from the old queue would keep
    // the building producing after the new queue is done.
    m_ts_FinishAll = 0;
    isProducing(false);
    for (const ProductBehaviour::Data& product : record.queue) {
        LoadProduct(product);
    }
    isProducing(m_ts_FinishAll >= Now());
    Sort();
    OnChanged.Emit(false, true);
    SortByStartTime();
}

// Takes a snapshot of the level and the queue in its current order, passing over references whose
// product is gone.
BaseProductionBehaviour::Data BaseProductionBehaviour::data() const {
    Data result;
    result.lvl = upgradableBehaviour().lvl();
    for (const auto& product : productBehaviours) {
        if (!product) {
            continue;
        }
        // The slot goes with the product, so a queue rebuilt from this
        // snapshot names the same slots the server knows.
        ProductBehaviour::Data entry = product->data();
        entry.slot = product->slot;
        result.queue.push_back(std::move(entry));
    }
    return result;
}

// Restores one saved product with its own finish time and slot. The end of the queue becomes the
// latest finish time seen: loading 500 and then 300 leaves 500. A product whose time has come is
// marked finished right away. If the product can't be made, the entry is dropped and the end time
// stays.
void BaseProductionBehaviour::LoadProduct(const ProductBehaviour::Data& productData) {
    LookAtClock();
    const engine::Ref<ProductBehaviour> made = BaseProductAdd(productData.name_id, productData.ts, productData.slot);
    if (ProductBehaviour* product = made.Get()) {
        m_ts_FinishAll = std::max(m_ts_FinishAll, product->ts);
        if (product->ts <= Now()) {
            product->isProduced(true);
        }
    }
}

// Leaves m_ts_FinishAll and the producing flag alone; SetData resets both itself after calling
// this.
void BaseProductionBehaviour::DestroyAllProducts() {
    LookAtClock();
    for (const auto& product : productBehaviours) {
        if (ProductBehaviour* p = product.Get()) {
            p->DestroyProduct();
        }
    }
    productBehaviours.clear();
    jumpingProduct.Reset();
}

void BaseProductionBehaviour::ResetFinishAllProductsTime() {
    LookAtClock();
    m_ts_FinishAll = 0;
    // The flag is written directly here, so the animator keeps its parameter until isProducing is
    // next called.
    m_IsProducing = false;
    while (!productBehaviours.empty()) {
        const engine::Ref<ProductBehaviour> front = productBehaviours.front();
        // The entry leaves the queue before its product is destroyed, so the queue never holds a
        // product that is being torn down.
        productBehaviours.erase(productBehaviours.begin());
        if (ProductBehaviour* p = front.Get()) {
            p->DestroyProduct();
        }
    }
}

// --- products ------------------------------------------------------------------------------------

engine::Ref<ProductBehaviour> BaseProductionBehaviour::BaseProductAdd(const std::string& name_id, double ts, int slot) {
    // Creates a product object, gives it time, slot and place, and appends it to the queue.
    // Returns null, with the queue and m_ts_FinishAll untouched, for an unknown recipe, a missing
    // layer, a hidden recipe that is not visible now, or a template without a product. The new
    // entry goes to the back, so callers must run Sort before anything relies on the front.
    LookAtClock();
    const ProductBehaviour::Info* recipe = Recipe(name_id);
    engine::GameObject* layer = productsLayer.Get();
    if (recipe == nullptr || layer == nullptr) {
        return nullptr;
    }
    if (recipe->isHidden && !SeasonEventManager::IsRecipeVisible(name_id)) {
        return nullptr;
    }
    // Loaded once and kept for later products. If there is still no template, the built-in one is
    // used.
    if (!productTemplate) {
        productTemplate = MainManagerAssetLoaders::LoadPrefab("product");
    }
    const engine::ObjectTemplateBuilder::Result built =
        productTemplate ? engine::ObjectTemplateBuilder::Build(*productTemplate, layer)
                        : engine::ObjectTemplateBuilder::Build(kDefaultProductTemplate, layer);
    ProductBehaviour* product =
        built.root != nullptr ? built.root->GetComponentInChildren<ProductBehaviour>(true) : nullptr;
    if (product == nullptr) {
        engine::Log::Warning("BaseProductionBehaviour: the product template carries no product");
        // The object was already built into the layer, so it must be removed or it would stay
        // there with no owner.
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return nullptr;
    }
    if (engine::GameObject* effects = particlesLayer.Get(); effects != nullptr && productEffectTemplate) {
        product->particleObject = engine::ObjectTemplateBuilder::Build(*productEffectTemplate, effects).root;
    }
    product->isProduced(false);
    product->info(*recipe);
    // A time of 0 marks a new order, which is chained to the end of the queue. With the end at
    // 1000, a recipe of 60 seconds finishes at 1060 and a following one of 30 at 1090. Any other
    // time comes from a saved product and is used as it is.
    if (ts == 0.0) {
        const int time = UpgradedTime(recipe->time, m_UpgradeInfo.get());
        m_ts_FinishAll += time;
        ts = m_ts_FinishAll;
    }
    product->ts = ts;
    // A slot of 0 asks for the lowest free number. This runs before the product joins the queue,
    // so it does not count itself.
    product->slot = slot != 0 ? slot : slotNumber();
    if (const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        if (const engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
            product->sortingOrder(sprite->sortingOrder());
        }
    }
    const int index = freeSlot();
    product->positionIndex = index;
    ProductSetPosition(*product, index);
    productBehaviours.emplace_back(product);
    engine::GameObject* parent = gameObject().parent();
    // A scale of exactly 0 counts as mirrored too, since only a positive x leaves the product
    // unflipped.
    product->SetFlip(parent != nullptr && !(engine::Transform::Of(*parent)->localScale().x > 0.f));
    return product;
}

// Moves the product index steps along the offset computed in info. The depth term shrinks as the
// index grows: with 4 slots, index 0 gets -4 units of PRODUCTS_OFFSET_Z and index 3 gets -1, so
// the icons don't share a depth. The map object then refreshes the moved icon, if both exist.
void BaseProductionBehaviour::ProductSetPosition(ProductBehaviour& product, int index) {
    const int maxSlots = m_Info ? m_Info->maxSlots() : 0;
    const float i = static_cast<float>(index);
    product.SetPosition(engine::Vector3{m_ProductsOffset.x * i, m_ProductsOffset.y * i,
                                        m_ProductsOffset.z * i - PRODUCTS_OFFSET_Z * static_cast<float>(maxSlots - index)});
    MapObjectBehaviour* mapObject = gameObject().GetComponentInParent<MapObjectBehaviour>();
    const engine::SpriteRenderer* icon = product.spriteRenderer.Get();
    if (mapObject == nullptr || icon == nullptr) {
        return;
    }
    mapObject->RefreshSpritePosition(*icon);
}

// Puts unfinished products first, earliest finish time in front, and finished ones after them in
// no set order. Unfinished 30, finished 10, unfinished 20 becomes 20, 30, 10. Run it after adding
// or finishing a product. Dead references are never compared and stay where they are.
void BaseProductionBehaviour::Sort() {
    auto& queue = productBehaviours;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (std::size_t j = i + 1; j < queue.size(); ++j) {
            const ProductBehaviour* a = queue[i].Get();
            const ProductBehaviour* b = queue[j].Get();
            if (a == nullptr || b == nullptr) {
                continue;
            }
            const bool swap = (a->isProduced() && !b->isProduced()) ||
                              (!a->isProduced() && !b->isProduced() && b->ts < a->ts);
            if (swap) {
                std::swap(queue[i], queue[j]);
            }
        }
    }
    if (MapObjectBehaviour* mapObject = gameObject().GetComponentInParent<MapObjectBehaviour>()) {
        // Assigning the order its own value runs the setter again now that the queue has changed.
        mapObject->sortingOrder(mapObject->sortingOrder());
    }
}

// Lays products out on screen by ts, without touching the order of the queue. A queue of 20, 30,
// 10 gets the places 1, 2, 0, so finished products come before those still in work. Each product
// goes in before the first later one, so equal times keep their queue order.
void BaseProductionBehaviour::SortByStartTime() {
    std::vector<ProductBehaviour*> ordered;
    for (const auto& ref : productBehaviours) {
        ProductBehaviour* product = ref.Get();
        if (product == nullptr) {
            continue;
        }
        const auto at = std::find_if(ordered.begin(), ordered.end(),
                                     [product](const ProductBehaviour* other) { return other->ts > product->ts; });
        ordered.insert(at, product);
    }
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        ProductSetPosition(*ordered[k], static_cast<int>(k));
    }
}

void BaseProductionBehaviour::SetShineProducts(bool isShine) {
    for (const auto& product : productBehaviours) {
        if (ProductBehaviour* p = product.Get()) {
            p->SetShine(isShine);
        }
    }
}

// --- player actions ------------------------------------------------------------------------------

void BaseProductionBehaviour::PlaceProduct(const std::string& name_id, bool /*bought*/) {
    const bool wasProducing = m_IsProducing;
    const double finishAll = m_ts_FinishAll;
    // An idle building's end time lies in the past or is 0, so the new product has to count from
    // now. While producing, the end time is kept and the product waits its turn.
    if (!wasProducing) {
        m_ts_FinishAll = Now();
    }
    const engine::Ref<ProductBehaviour> made = BaseProductAdd(name_id, 0, 0);
    if (!made) {
        // Nothing was queued: the idle building stays idle.
        m_ts_FinishAll = finishAll;
        return;
    }
    if (!wasProducing) {
        isProducing(true);
    }
    // Ingredients are taken only once the product exists, so an order that fails costs nothing.
    ProfileManager::TakeItems(made->info().consume);
    Sort();
    OnChanged.Emit(false, true);
}

// True tells TryCollect to give up collecting. A negative answer from the places check also closes
// the production window if it is open.
bool BaseProductionBehaviour::CanStartTutorial(const std::vector<MainManager::Item>& potentialDrops) {
    const int r = ProfileManager::HasPlacesType(potentialDrops, false, 0);
    if (r < 0) {
        if (UIManager* ui = UIManager::Singleton()) {
            if (BaseUIBehaviour* window = ui->productionUI.Get(); window != nullptr && window->isActive()) {
                window->Hide();
            }
        }
    }
    return r < 0;
}

// movings is empty when the speed-up collected nothing, and holds the ids of the flying icons when
// Collect ran along with it.
void BaseProductionBehaviour::SendSpeedUp(int slot, int shift, int estimated,
                                          const std::optional<std::vector<std::uint64_t>>& movings) {
    WWWManager::Singleton().SpeedUp_Production(mapId(), slot, shift, estimated, movings);
}

void BaseProductionBehaviour::ShowStorageFullText(const StorageEntity& storage) {
    const StorageBehaviour* building = storage.storageBehaviour().Get();
    const std::string name = building != nullptr ? LocalizationManager::GetTextByNameId(building->name_id) : "";
    MapObjectsManager::InstateFlyingWithOffset(LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_IS_FULL", name),
                                               gameObject(), 60, "");
}

// Checks the tutorial and the storage before handing over to Collect, and returns true only if
// something was collected. A collectSlotIndex below 0 means all finished products, and a
// speedUpSlotId of -1 means no speed-up is involved.
bool BaseProductionBehaviour::TryCollect(int speedUpSlotId, bool isFromMap, int collectSlotIndex,
                                         bool ignoreFlyingText, int shift, int estimated) {
    std::vector<MainManager::Item> potential;
    if (collectSlotIndex >= 0) {
        for (const auto& product : productBehaviours) {
            if (product && product->slot == collectSlotIndex) {
                potential.push_back(product->info().item());
            }
        }
    }
    // No slot was named or nothing lies in it, so the checks use all finished products.
    if (potential.empty()) {
        potential = drops();
    }
    if (CanStartTutorial(potential)) {
        // SpeedUp has already moved the local finish times, so the server must hear of it even
        // though nothing is collected.
        if (speedUpSlotId != -1) {
            SendSpeedUp(speedUpSlotId, shift, estimated, std::nullopt);
        }
        return false;
    }
    const std::shared_ptr<StorageEntity> full = ProfileManager::FullStorage(potential, 0);
    // SpeedUp passes isFromMap as false, so a full storage there goes on to the branch below that
    // still sends the speed-up.
    if (full && isFromMap) {
        ShowStorageFullText(*full);
        return false;
    }
    if (!full) {
        return Collect(speedUpSlotId, collectSlotIndex, shift, estimated);
    }
    if (!ignoreFlyingText) {
        ShowStorageFullText(*full);
    }
    if (speedUpSlotId != -1) {
        SendSpeedUp(speedUpSlotId, shift, estimated, std::nullopt);
    }
    return false;
}

// Collects all finished products without a word: a full storage ends it here, before TryCollect
// could show a text.
bool BaseProductionBehaviour::TryCollectNoText() {
    if (ProfileManager::FullStorage(drops(), 0)) {
        return false;
    }
    return TryCollect(-1, false, -1, true, 0, 0);
}

bool BaseProductionBehaviour::Collect(int speedUpSlotId, int collectSlotIndex, int shift, int estimated) {
    LookAtClock();
    std::vector<engine::Ref<MovingObjectBehaviour>> icons;
    // Collects all finished products. Storage is checked again for the whole set, so either
    // everything fits or nothing is taken.
    if (collectSlotIndex < 0) {
        if (ProfileManager::FullStorage(drops(), 0)) {
            SortByStartTime();
            if (speedUpSlotId != -1) {
                SendSpeedUp(speedUpSlotId, shift, estimated, std::nullopt);
            }
            return false;
        }
        std::vector<engine::Ref<ProductBehaviour>> kept;
        bool any = false;
        for (const auto& ref : productBehaviours) {
            ProductBehaviour* product = ref.Get();
            if (product != nullptr && product->isProduced()) {
                any = true;
                for (auto& icon : product->Collect()) {
                    icons.push_back(std::move(icon));
                }
            } else if (product != nullptr) {
                // Unfinished products stay in their order, while dead references are dropped from
                // the queue.
                kept.push_back(ref);
            }
        }
        productBehaviours = std::move(kept);
        SortByStartTime();
        if (!any) {
            // Nothing finished: nothing to collect and no collect request.
            if (speedUpSlotId != -1) {
                SendSpeedUp(speedUpSlotId, shift, estimated, std::nullopt);
            }
            return false;
        }
    } else {
        // Takes the product in the named slot. If two share a slot number, the later one in the
        // queue is taken.
        auto last = productBehaviours.end();
        for (auto it = productBehaviours.begin(); it != productBehaviours.end(); ++it) {
            if (*it && (*it)->slot == collectSlotIndex) {
                last = it;
            }
        }
        if (last == productBehaviours.end()) {
            // An empty slot has nothing to give and the server nothing to hear.
            return false;
        }
        // The reference is copied first because erase invalidates the iterator.
        const engine::Ref<ProductBehaviour> taken = *last;
        productBehaviours.erase(last);
        icons = taken->Collect();
        SortByStartTime();
    }
    PlaySound("production_drop_product");
    const std::vector<std::uint64_t> ids = IdsOf(icons);
    // Exactly one request goes out: a plain collect, or a speed-up that carries the collected ids
    // with it.
    if (speedUpSlotId == -1) {
        WWWManager::Singleton().Collect_Production(mapId(), collectSlotIndex, ids);
    } else {
        SendSpeedUp(speedUpSlotId, shift, estimated, ids);
    }
    OnChanged.Emit(speedUpSlotId != -1, false);
    return true;
}

// Finishes the front product now and pulls the rest of the queue forward by the time saved. At
// time 100, finish times 130.5 and 190.5 become 100 and 160. For a 60-second recipe the request
// then carries estimated 30, which is 30.5 rounded down, and shift 60 - 30 = 30.
void BaseProductionBehaviour::SpeedUp() {
    if (!canSpeedUp()) {
        return;
    }
    LookAtClock();
    ProductBehaviour& first = *productBehaviours.front();
    const double now = Now();
    const double remaining = std::max(first.ts - now, 0.0);
    const int estimated = std::max(static_cast<int>(std::floor(remaining)), 0);
    const int shift = first.info().time - estimated;
    for (const auto& ref : productBehaviours) {
        if (ProductBehaviour* product = ref.Get(); product != nullptr && !product->isProduced()) {
            product->ts -= remaining;
        }
    }
    // The end of the queue moves by the same amount, or the next order would start after a gap.
    m_ts_FinishAll -= remaining;
    first.isProduced(true);
    // Sort moves the finished product behind the others, and listeners of OnChanged may destroy
    // it. This reference follows the product and is checked again before collecting.
    const engine::Ref<ProductBehaviour> finished = &first;
    Sort();
    OnChanged.Emit(true, false);
    if (ProductBehaviour* product = finished.Get()) {
        TryCollect(product->slot, false, product->slot, false, shift, estimated);
    }
}

void BaseProductionBehaviour::MakeUpgrade() {
    // slots() includes the current level, so the count is read before the local upgrade: a start
    // of 2 at level 1 gives 3 and asks for slot 4.
    WWWManager::Singleton().UnlockSlots_Production(mapId(), slots() + 1);
    upgradableBehaviour().MakeUpgrade(nullptr);
    OnChanged.Emit(false, true);
}

// --- per frame ----------------------------------------------------------------------------------

void BaseProductionBehaviour::Update() {
    // One reading of the clock serves both calls, so whatever Step finds not yet due is still
    // ahead when the wait is chosen.
    const double now = Now();
    const double interval = JumpInterval();
    Step(now, interval);
    WaitForNextMoment(now, interval);
}

// Without settings the interval is 0, which Step and WaitForNextMoment treat as no jumping at all.
double BaseProductionBehaviour::JumpInterval() {
    return MainManager::settings ? static_cast<double>(MainManager::settings->product_jump_animation_interval) : 0.0;
}

// Handles what is due at the given moment: perhaps a jump, then at most one finished product. If
// several are overdue, each call finishes one, and the wait stays off while the next front is due.
// A queue that is empty or has a finished front ends the production.
void BaseProductionBehaviour::Step(double now, double interval) {
    if (interval > 0 && !productBehaviours.empty() && productJumpLastTime + interval <= now) {
        const auto first = std::find_if(productBehaviours.begin(), productBehaviours.end(),
                                        [](const auto& p) { return p && p->positionIndex == 0; });
        if (first != productBehaviours.end() && (*first)->isProduced() &&
            NextJump((*first)->ts, now, interval) <= now) {
            jumpingProduct = first->Get();
            StartJumpAnimation();
        }
    }
    if (!m_IsProducing) {
        return;
    }
    if (!productBehaviours.empty() && productBehaviours.front() && !productBehaviours.front()->isProduced()) {
        ProductBehaviour& front = *productBehaviours.front();
        if (front.ts - now > 0) {
            return;
        }
        front.isProduced(true);
        Sort();
        OnChanged.Emit(false, true);
        return;
    }
    isProducing(false);
}

// Picks the earlier of the front's finish time and the next jump. Infinity stands for no such
// moment.
void BaseProductionBehaviour::WaitForNextMoment(double now, double interval) {
    double next = std::numeric_limits<double>::infinity();
    if (m_IsProducing) {
        if (productBehaviours.empty() || !productBehaviours.front() || productBehaviours.front()->isProduced()) {
            // Nothing left to make: the next frame's look ends the production.
            return;
        }
        // The queue's front finishes at its time.
        next = productBehaviours.front()->ts;
    }
    // The finished first product jumps at whole intervals counted from its
    // ready time (from the last jump plus one interval once it jumped), each
    // within a tenth of a second.
    if (interval > 0 && !productBehaviours.empty()) {
        const auto first = std::find_if(productBehaviours.begin(), productBehaviours.end(),
                                        [](const auto& p) { return p && p->positionIndex == 0; });
        if (first != productBehaviours.end() && (*first)->isProduced()) {
            next = std::min(next, NextJump((*first)->ts, now, interval));
        }
    }
    // Already due, so no wait is set and the next frame's Step acts on it.
    if (next <= now) {
        return;
    }
    if (std::isinf(next)) {
        // Idle: nothing happens by the clock until the queue changes.
        SetUpdateWanted(false);
        return;
    }
    engine::DueTimeQueue::WakeAt(this, next - engine::DueTimeQueue::kEarly);
}

// Needs an interval above 0, which both callers check. With a base of 100 and an interval of 5, a
// time of 110.05 is within the window and returns itself, meaning jump now; 111 has missed it and
// returns 115. Before the base, the base is the answer.
double BaseProductionBehaviour::NextJump(double readyTs, double now, double interval) const {
    // Whole intervals counted from the ready time, or from one interval
    // after the last jump once it jumped; each jump may start within a
    // tenth of a second of its moment.
    const double base = productJumpLastTime == 0 ? readyTs : productJumpLastTime + interval;
    if (now < base) {
        return base;
    }
    const double k = std::floor((now - base) / interval);
    return now - (base + k * interval) <= kJumpWindowSeconds ? now : base + (k + 1) * interval;
}

// Seconds left for the front product only, not for the whole queue, and 0 when nothing is being
// made.
double BaseProductionBehaviour::CurrentLeftTime() const {
    if (m_IsProducing && !productBehaviours.empty() && productBehaviours.front() &&
        !productBehaviours.front()->isProduced()) {
        return std::max(productBehaviours.front()->ts - Now(), 0.0);
    }
    return 0;
}

// Wakes the per-frame update. An idle building switches its update off, so without this call a
// changed queue would go unnoticed.
void BaseProductionBehaviour::LookAtClock() {
    engine::DueTimeQueue::WakeNow(this);
}

// --- jump ---------------------------------------------------------------------------------------

void BaseProductionBehaviour::StartJumpAnimation() {
    LookAtClock();
    // Only one jump runs at a time, since a second one would fight over the same transform.
    if (m_JumpRoutine.IsValid()) {
        StopRoutine(m_JumpRoutine);
        m_JumpRoutine = {};
    }
    ProductBehaviour* product = jumpingProduct.Get();
    if (product == nullptr || !product->gameObject().activeInHierarchy()) {
        return;
    }
    // Step requires a full interval since this moment. Without the stamp, the jump would start
    // again on each frame inside the window.
    productJumpLastTime = Now();
    m_JumpRoutine = StartRoutine(ProductJumpTransition());
}

engine::Routine BaseProductionBehaviour::ProductJumpTransition() {
    isProductJumping = true;
    float t = 0.f;
    // A copy of its own, tested after each frame, because the product may be collected or
    // destroyed while the coroutine is suspended.
    const engine::Ref<ProductBehaviour> product = jumpingProduct;
    const float x = product ? engine::Transform::Of(product->gameObject())->localPosition().x : 0.f;
    const MapObjectBehaviour* mapObject = gameObject().GetComponentInParent<MapObjectBehaviour>();
    const bool mirrored = mapObject != nullptr && mapObject->isRotated();
    while (product && t < 1.f) {
        // Progress runs from 0 to 1 by the frame's share of the jump time: a 0.1-second frame in a
        // 0.5-second jump adds 0.2. A jump time of 0 finishes in one step instead of dividing by
        // zero.
        const float step = productJumpingTime > 0.f ? static_cast<float>(engine::Time::deltaTime()) / productJumpingTime : 1.f;
        t = std::min(t + step, 1.f);
        // A missing curve falls back to the plain progress value.
        const float sx = productJumpingEasingScaleX ? productJumpingEasingScaleX->Evaluate(t) : t;
        const float sy = productJumpingEasingScaleY ? productJumpingEasingScaleY->Evaluate(t) : t;
        const float py = productJumpingEasingPositionY ? productJumpingEasingPositionY->Evaluate(t) : t;
        engine::Transform* transform = engine::Transform::Of(product->gameObject());
        transform->SetLocalScale(engine::Vector3{sx, sy, 0.f});
        transform->SetLocalPosition(engine::Vector3{x, py + 0.25f, 0.f});
        product->SetFlip(mirrored);
        if (t >= 1.f) {
            break;
        }
        co_await engine::NextFrame();
    }
    // Reached also when the product vanished midway, so the jumping flag is cleared either way.
    FinishProductJumpTransition();
}

// Puts the product back to full scale and its resting height of 0.25, the same height the jump is
// measured from, then clears the jump state.
void BaseProductionBehaviour::FinishProductJumpTransition() {
    m_JumpRoutine = {};
    if (ProductBehaviour* product = jumpingProduct.Get()) {
        engine::Transform* transform = engine::Transform::Of(product->gameObject());
        transform->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
        transform->SetLocalPosition(engine::Vector3{0.f, 0.25f, 0.f});
        if (const MapObjectBehaviour* mapObject = gameObject().GetComponentInParent<MapObjectBehaviour>()) {
            product->SetFlip(mapObject->isRotated());
        }
    }
    jumpingProduct.Reset();
    isProductJumping = false;
}

// --- hooks of the visual component ---------------------------------------------------------------

void BaseProductionBehaviour::OnUpdateSkeletonAnimator() { isProducing(m_IsProducing); }

// Passes the stage on only for buildings with a locked stage and a skeleton animation; others have
// nothing to update here.
void BaseProductionBehaviour::OnUpdateAnimations() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (base == nullptr || !hasLockedStage || !base->skeletonAnimation) {
        return;
    }
    base->SetAnimatorParameterInteger(animatorStageI_ID, base->stage());
}

// Does its work once. Until the sprite is ready it returns without setting the flag, so a later
// call tries again. An active renderer with no sprite counts as not ready, while an inactive one
// is accepted as it is.
void BaseProductionBehaviour::InitShieldPosition() {
    if (m_IsShieldPositionInited) {
        return;
    }
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    if (sprite == nullptr || (sprite->gameObject().activeInHierarchy() && !sprite->sprite())) {
        return;
    }
    // Set before the map object is called, so a call coming back here from UpdateShadowScale does
    // nothing.
    m_IsShieldPositionInited = true;
    if (MapObjectBehaviour* mapObject = gameObject().GetComponentInParent<MapObjectBehaviour>()) {
        mapObject->UpdateShadowScale();
    }
}
