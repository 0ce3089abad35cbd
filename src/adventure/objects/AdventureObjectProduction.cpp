/*
 * Repairs a building stage by stage and, once it stands in its last state, runs a queue of
 * products on it. A tap either collects a finished product, opens the production window, or opens
 * the use-resource window whose confirmation starts the paid repair routine. A placed product is
 * first recorded by AdventureProductionManager, then shown here with the saved finish time; Update
 * later marks it finished and Collect removes both the picture and the saved run. The queue lives
 * in productBehaviours, where Sort puts running products ahead of finished ones, and canSpeedUp,
 * SpeedUp and Update rely on that by looking at the front alone. The row on the map follows a
 * different order, by finish time, kept in positionIndex.
 */
#include "src/adventure/objects/AdventureObjectProduction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureBlockerManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/adventure/map/AdventurePlayer.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIProduction.h"
#include "src/adventure/windows/AdventureUIUseResource.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/NotInClient.h"
#include "engine/core/Time.h"
#include "src/core/TimeManager.h"
#include "src/services/AudioManager.h"
#include "src/settings/GameAnalytics.h"

namespace Adventures {

namespace {
// Finish times, jump times and the time left are all compared against this one clock, so they must
// stay in its unit.
double Now() {
    return TimeManager::currentTime();
}
}  // namespace

// slotCount is more than a limit on the queue: ProductSetPosition also uses it to work out the
// draw order and depth of the row.
void AdventureObjectProduction::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    slotCount = objectTemplate.selfNode["craft_slots_amount"].AsInt();
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateProduction>, TemplateId);
    StartAtFirstState(objectTemplate);
}

// --- the queue as the window reads it --------------------------------------------------------------------

std::vector<AdventureMapObjectProduct*> AdventureObjectProduction::Products() const {
    // Gives the products still alive in list order and skips references whose object is gone. The
    // list itself keeps those empty references until DropGoneProducts runs, so an index into this
    // result need not match one into productBehaviours.
    std::vector<AdventureMapObjectProduct*> out;
    for (const auto& ref : productBehaviours) {
        if (AdventureMapObjectProduct* product = ref.Get())
            out.push_back(product);
    }
    return out;
}

void AdventureObjectProduction::DropGoneProducts() {
    productBehaviours.erase(std::remove_if(productBehaviours.begin(), productBehaviours.end(),
                                           [](const auto& ref) { return ref.Get() == nullptr; }),
                            productBehaviours.end());
}

// Looks at the front alone: after Sort a finished front means that no product is still running.
bool AdventureObjectProduction::canSpeedUp() const {
    const auto products = Products();
    return !products.empty() && !products.front()->isProduced();
}

// A finished product keeps its slot until it is collected, so a queue full of finished goods takes
// no new order.
bool AdventureObjectProduction::hasFreeSlots() const {
    return static_cast<int>(Products().size()) < slotCount;
}

bool AdventureObjectProduction::canCollect() const {
    return !drops().empty();
}

// The recipes of the finished products in list order; a recipe appears once for each finished
// product made from it, so duplicates are possible.
std::vector<AdventureProductionRecipe::Ptr> AdventureObjectProduction::drops() const {
    std::vector<AdventureProductionRecipe::Ptr> out;
    for (const AdventureMapObjectProduct* product : Products()) {
        if (product->isProduced())
            out.push_back(product->productionRecipe());
    }
    return out;
}

// The zero-based index after the last product: with two products it gives 2. This is a count,
// unlike slotNumber, which looks for gaps.
int AdventureObjectProduction::freeSlot() const {
    return static_cast<int>(Products().size());
}

// Finds the lowest number from 1 up that no product holds: with slots 1 and 3 taken it gives 2.
// The search ends because the products are finite, but it does not check slotCount, so callers
// must limit the queue. Zero is never returned, which lets BaseProductAdd use 0 for "pick one".
int AdventureObjectProduction::slotNumber() const {
    const auto products = Products();
    for (int slot = 1;; ++slot) {
        if (std::none_of(products.begin(), products.end(), [&](const auto* p) { return p->slot == slot; }))
            return slot;
    }
}

// The flag follows the queue in whatever stage the building is, but the look switches only between
// the repaired and the production state. A building still under repair therefore keeps its stage.
void AdventureObjectProduction::SetProducing(bool producing) {
    m_IsProducing = producing;
    if (currentStateID == STATE_REPAIRED || currentStateID == PRODUCTION_STATE) {
        const std::string next = producing ? PRODUCTION_STATE : STATE_REPAIRED;
        // A template without a "production" state keeps showing "repaired".
        if (next != currentStateID && GetState(next) != nullptr) {
            // Reached only when the state really differs, so calling this again with the same
            // value does not refresh the look.
            currentStateID = next;
            OnUpdateState();
        }
    }
}

// --- placing ---------------------------------------------------------------------------------------------

AdventureMapObjectProduct* AdventureObjectProduction::BaseProductAdd(
    const AdventureProductionRecipe::Ptr& recipe, double ts, int slot) {
    // A null recipe adds nothing and gives null, which both callers check before they touch the
    // product.
    if (!recipe)
        return nullptr;
    if (productsLayer.Get() == nullptr) {
        // The row starts at the building's front left corner and climbs
        // along its front towards the right.
        productsLayer = gameObject().CreateChild("Products");
        engine::Transform::Of(*productsLayer.Get())->SetLocalPosition(kProductsLayerAt);
    }
    engine::GameObject* holder = productsLayer.Get()->CreateChild(recipe->id);
    // A building mirrored on the map mirrors its own node, and the row with
    // it; the holder turns its product back so that the picture reads right.
    // The product's own node stays free for the jump.
    const bool mirrored = engine::Transform::Of(gameObject())->localScale().x <= 0.f;
    engine::Transform::Of(*holder)->SetLocalScale({mirrored ? -1.f : 1.f, 1.f, 1.f});
    engine::GameObject* node = holder->CreateChild("Product");
    // The height 0.25 is the product's resting place; ProductJumpTransition adds the same value to
    // its curve and FinishProductJumpTransition returns to it, so the three must change together.
    engine::Transform::Of(*node)->SetLocalPosition({0.f, 0.25f, 0.f});
    auto* product = node->AddComponent<AdventureMapObjectProduct>();
    product->spriteRenderer = node->AddComponent<engine::SpriteRenderer>();
    // The sparkle over the finished product, rising gently from it.
    engine::GameObject* shine = node->CreateChild("Shine");
    auto* sparkle = shine->AddComponent<engine::ParticleSystem>();
    sparkle->SetLoop(true);
    sparkle->SetEmissionRate(6.f);
    sparkle->SetStartLifetime(1.2f);
    sparkle->SetStartVelocity({0.f, 0.12f, 0.f});
    sparkle->SetStartSize(0.05f);
    sparkle->SetStartColor({1.f, 0.95f, 0.55f, 0.9f});
    sparkle->shape().scale = {0.25f, 0.2f, 0.f};
    product->SetProduced(false);
    product->SetRecipe(recipe);
    // A time of 0 means "queue it after everything else": with the last finish at 1000 and a
    // recipe time of 60, both the product and m_ts_FinishAll become 1060. A nonzero time is taken
    // as it is, and the caller then has to raise m_ts_FinishAll.
    if (ts == 0) {
        ts = m_ts_FinishAll + recipe->time;
        m_ts_FinishAll = ts;
    }
    product->ts = ts;
    // The slot and the position are both worked out before the product joins the list. Its own
    // slot is thus not counted as taken, and the first product gets index 0.
    product->slot = slot == 0 ? slotNumber() : slot;
    ProductSetPosition(*product, static_cast<int>(Products().size()));
    productBehaviours.emplace_back(product);
    // The holder above undoes the mirroring of the building's own node; a parent that is mirrored
    // is handled here by flipping the sprite instead.
    const engine::GameObject* parent = gameObject().parent();
    const engine::Transform* parentAt = parent ? engine::Transform::Find(*parent) : nullptr;
    if (parentAt != nullptr && parentAt->localScale().x <= 0.f)
        product->spriteRenderer.Get()->SetFlipX(true);
    return product;
}

// Places a product in the row so that a lower index is drawn in front. On the "Default" layer the
// order builds on the building's first sprite: with that at 10 and three slots, indexes 0 to 2 get
// 13, 12 and 11, all above the building. On another layer they get -1, -2 and -3.
void AdventureObjectProduction::ProductSetPosition(AdventureMapObjectProduct& product, int index) {
    const engine::SpriteRenderer* first = spriteRenderers.empty() ? nullptr : spriteRenderers.front().Get();
    const engine::SpriteRenderer* own = product.spriteRenderer.Get();
    if (own != nullptr && own->sortingLayerName() == "Default") {
        product.SetSortingOrder((first ? first->sortingOrder() : 0) + slotCount - index);
    } else {
        product.SetSortingOrder(-(index + 1));
    }
    product.positionIndex = index;
    const float step = static_cast<float>(index);
    // The depth shrinks towards zero as the index grows, so it steps in the same direction as the
    // sorting order.
    product.SetPosition({m_ProductsOffset.x * step, m_ProductsOffset.y * step,
                         -PRODUCTS_OFFSET_Z * static_cast<float>(slotCount - index)});
}

bool AdventureObjectProduction::PlaceProduct(const std::string& name_id, bool /*bought*/) {
    const AdventureProductionRecipe::Ptr recipe = AdventureProductionRecipe::GetRecipe(name_id);
    // The manager pays and records the run first: a product it refused would
    // stand unpaid and unsaved, and still be collected.
    if (!recipe || !AdventureProductionManager::StartProduction(Id, slotCount, recipe, 0)) {
        engine::Log::Warning("production start refused: ", Id, " ", name_id);
        return false;
    }
    // After an idle spell m_ts_FinishAll may lie far in the past, so the queue's end restarts from
    // the present before the new product is added.
    if (!m_IsProducing) {
        m_ts_FinishAll = Now();
        SetProducing(true);
    }
    // The product shows the finish time the manager saved.
    const double ts = AdventureProductionManager::GetProcesses(Id).back().timestamp;
    // Slot 0 asks for the lowest free number. The saved time is passed on rather than computed
    // again, so the picture and the saved run agree.
    AdventureMapObjectProduct* product = BaseProductAdd(recipe, ts, 0);
    m_ts_FinishAll = std::max(m_ts_FinishAll, ts);
    if (product == nullptr)
        return false;
    // Sorting comes before the event so that its listeners read the queue in its final order.
    Sort();
    OnChanged.Emit(false);
    if (AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton()) {
        manager->OnObjectProducedRecipe.Emit(*recipe);
    }
    if (const AdventureMainManager* main = AdventureMainManager::Singleton();
        main != nullptr && main->currentAdventureInfo != nullptr && AdventureMainManager::isInitialized) {
        if (recipe->isGiveEnergy)
            GameAnalytics::AdventureProduceEnergy(main->currentAdventureId, name_id);
        else
            GameAnalytics::AdventureProduceMaterial(main->currentAdventureId, name_id);
    }
    return true;
}

// Rebuilds one saved product without recording or paying for it again. It adds to the end of the
// list and does not sort by itself.
void AdventureObjectProduction::LoadProduct(const AdventureProductionRecipe::Ptr& recipe, std::int32_t ts) {
    AdventureMapObjectProduct* product = BaseProductAdd(recipe, ts, 0);
    if (product == nullptr)
        return;
    // Reads the time back from the product, because BaseProductAdd replaces a time of 0 with a
    // computed one.
    m_ts_FinishAll = std::max(m_ts_FinishAll, product->ts);
    const double now = Now();
    // A product whose time ran out before loading appears finished at once and raises no event
    // here.
    if (product->ts <= now) {
        product->SetProduced(true);
        product->SetShine(true);
    }
    // The latest finish time decides for the whole queue: with finishes at 900 and 1100 and the
    // clock at 1000, the first product is done but the building still produces.
    SetProducing(m_ts_FinishAll >= now);
}

// --- orders ----------------------------------------------------------------------------------------------

void AdventureObjectProduction::Sort() {
    // The comparisons below dereference the references unchecked, so the empty ones must go first.
    DropGoneProducts();
    // Running products come before finished ones, and within each group the earlier finish comes
    // first. With A finished at 900, B due at 1100 and C due at 1050, the order is C, B, A.
    auto before = [](const AdventureMapObjectProduct& j, const AdventureMapObjectProduct& i) {
        if (!j.isProduced() && i.isProduced())
            return true;
        if (j.isProduced() != i.isProduced())
            return false;
        return j.ts < i.ts;
    };
    for (std::size_t i = 0; i < productBehaviours.size(); ++i) {
        for (std::size_t j = i + 1; j < productBehaviours.size(); ++j) {
            if (before(*productBehaviours[j].Get(), *productBehaviours[i].Get())) {
                std::swap(productBehaviours[i], productBehaviours[j]);
            }
        }
    }
    // The list keeps the order made above; this call sets positions only.
    SortByStartTime();
}

// Lays out the row by ts, which holds the finish time, without touching the order of
// productBehaviours. Equal times keep their list order, because a product is inserted only before
// a strictly later one. For finishes at 900, 1050 and 1100 the positions are 0, 1 and 2, so a
// finished product stands in front on the map even though it is last in the list.
void AdventureObjectProduction::SortByStartTime() {
    DropGoneProducts();
    std::vector<AdventureMapObjectProduct*> order;
    for (AdventureMapObjectProduct* product : Products()) {
        const auto at =
            std::find_if(order.begin(), order.end(), [&](const auto* o) { return o->ts > product->ts; });
        order.insert(at, product);
    }
    for (std::size_t index = 0; index < order.size(); ++index)
        ProductSetPosition(*order[index], static_cast<int>(index));
}

// --- each frame ------------------------------------------------------------------------------------------

void AdventureObjectProduction::ScheduleJump(double now) {
    // Without settings the interval is 0, which turns the jumps off and also keeps the division
    // below away from zero.
    const double interval = MainManager::settings ? MainManager::settings->product_jump_animation_interval : 0.0;
    if (interval <= 0 || productBehaviours.empty() || productJumpLastTime + interval > now) return;
    // The jumper is the product at the front of the row, found by positionIndex, since the list's
    // own front is usually one still running.
    AdventureMapObjectProduct* front = nullptr;
    for (const auto& ref : productBehaviours) {
        AdventureMapObjectProduct* product = ref.Get();
        if (product != nullptr && product->positionIndex == 0) {
            front = product;
            break;
        }
    }
    if (front == nullptr || !front->isProduced()) return;
    // The first jump counts from the product's finish, later ones from one interval after the last
    // jump. With an interval of 5 and a finish at 100, the time 110.05 gives 10.05, a remainder of
    // 0.05, and a jump; at 112 the remainder is 2 and the product waits.
    const double d = productJumpLastTime == 0 ? now - front->ts : now - productJumpLastTime - interval;
    // A jump starts on a multiple of the interval, within a tenth of a second.
    if (d - interval * std::trunc(d / interval) <= 0.1) {
        // Must be set before the call, since StartJumpAnimation and the routine take their product
        // from this member.
        jumpingProduct = front;
        StartJumpAnimation();
    }
}

engine::AnimationCurve AdventureObjectProduction::DefaultJumpScaleX() {
    // Wide at the crouch and the landing, narrow while it flies.
    return engine::AnimationCurve{{0.f, 1.f, 0.f, 0.f},
                                  {0.15f, 1.2f, 0.f, 0.f},
                                  {0.5f, 0.88f, 0.f, 0.f},
                                  {0.82f, 1.15f, 0.f, 0.f},
                                  {1.f, 1.f, 0.f, 0.f}};
}

engine::AnimationCurve AdventureObjectProduction::DefaultJumpScaleY() {
    // The width's opposite: the product keeps its bulk as it deforms.
    return engine::AnimationCurve{{0.f, 1.f, 0.f, 0.f},
                                  {0.15f, 0.8f, 0.f, 0.f},
                                  {0.5f, 1.15f, 0.f, 0.f},
                                  {0.82f, 0.85f, 0.f, 0.f},
                                  {1.f, 1.f, 0.f, 0.f}};
}

// The inner key times 0.15, 0.5 and 0.82 are shared with both scale curves, so that crouch, peak
// and landing coincide; shift them in all three. The curves end at scale 1 and height 0, the
// resting pose, so the finish causes no visible snap.
engine::AnimationCurve AdventureObjectProduction::DefaultJumpPositionY() {
    // Still through the crouch, off the ground quickly, slow at the top,
    // falling fast onto its place and still through the landing.
    return engine::AnimationCurve{{0.f, 0.f, 0.f, 0.f},
                                  {0.15f, 0.f, 0.f, 1.8f},
                                  {0.5f, 0.3f, 0.f, 0.f},
                                  {0.82f, 0.f, -1.8f, 0.f},
                                  {1.f, 0.f, 0.f, 0.f}};
}

void AdventureObjectProduction::StartJumpAnimation() {
    // Two routines would write the same transform in turn, so a running jump is stopped before
    // another starts.
    if (isProductJumping) {
        StopRoutine(m_ProductJumping_Coroutine);
        isProductJumping = false;
    }
    AdventureMapObjectProduct* product = jumpingProduct.Get();
    if (product == nullptr || !product->gameObject().activeInHierarchy()) return;
    m_ProductJumping_Coroutine = StartRoutine(ProductJumpTransition(
        productJumpingTime, productJumpingEasingScaleX, productJumpingEasingScaleY, productJumpingEasingPositionY));
    // The time is noted only when a jump has started; a product hidden in the hierarchy returns
    // earlier and leaves the schedule as it was.
    productJumpLastTime = Now();
}

// The curves come by value, so the coroutine holds its own copies and a change to the members
// during a jump does not affect it.
engine::Routine AdventureObjectProduction::ProductJumpTransition(float time,
                                                                 std::optional<engine::AnimationCurve> easingScaleX,
                                                                 std::optional<engine::AnimationCurve> easingScaleY,
                                                                 std::optional<engine::AnimationCurve> easingPosY) {
    isProductJumping = true;
    float t = 0;
    AdventureMapObjectProduct* start = jumpingProduct.Get();
    const float x0 = start ? engine::Transform::Of(start->gameObject())->localPosition().x : 0.f;
    // The product is looked up again after each wait, because it may be collected or destroyed in
    // mid-jump; the loop then ends and the finish clears the state.
    while (AdventureMapObjectProduct* product = jumpingProduct.Get()) {
        // The progress runs from 0 to 1: at 0.02 seconds a frame and a duration of 0.5, it grows
        // by 0.04 a frame. A duration of zero or less finishes in the first pass instead of
        // dividing by zero.
        t = time > 0 ? std::min(t + static_cast<float>(engine::Time::deltaTime()) / time, 1.f) : 1.f;
        // Without a curve of its own each part of the jump runs evenly.
        const auto ease = [t](const std::optional<engine::AnimationCurve>& curve) {
            return curve ? curve->Evaluate(t) : t;
        };
        engine::Transform* at = engine::Transform::Of(product->gameObject());
        at->SetLocalScale({ease(easingScaleX), ease(easingScaleY), 0.f});
        at->SetLocalPosition({x0, ease(easingPosY) + 0.25f, 0.f});
        if (engine::SpriteRenderer* renderer = product->spriteRenderer.Get()) renderer->SetFlipX(false);
        if (t >= 1.f) break;
        co_await engine::NextFrame();
    }
    FinishProductJumpTransition();
}

// Puts the product back into its resting pose whatever the curves ended on, which matters for a
// part without a curve: a height that follows the progress would end at 1. It also works when the
// product is already gone.
void AdventureObjectProduction::FinishProductJumpTransition() {
    m_ProductJumping_Coroutine = {};
    if (AdventureMapObjectProduct* product = jumpingProduct.Get()) {
        engine::Transform* at = engine::Transform::Of(product->gameObject());
        at->SetLocalScale({1.f, 1.f, 1.f});
        at->SetLocalPosition({0.f, 0.25f, 0.f});
    }
    jumpingProduct = {};
    isProductJumping = false;
}

void AdventureObjectProduction::Update() {
    const double now = Now();
    // Runs before the producing check, since finished products go on jumping while the building is
    // idle.
    ScheduleJump(now);
    if (!m_IsProducing)
        return;
    // Each frame reads only the front of the queue; a product gone from the
    // map leaves its place to the next.
    if (!productBehaviours.empty() && productBehaviours.front().Get() == nullptr)
        DropGoneProducts();
    AdventureMapObjectProduct* first = productBehaviours.empty() ? nullptr : productBehaviours.front().Get();
    // With the running products sorted first, an empty list or a finished front means that the
    // work is over.
    if (first == nullptr || first->isProduced()) {
        SetProducing(false);
        return;
    }
    leftTime = std::max(first->ts - now, 0.0);
    // At most one product finishes per frame. Sort then brings the next running one to the front,
    // so several overdue products finish over successive frames, and the building goes idle the
    // frame after the last one.
    if (leftTime <= 0) {
        first->SetProduced(true);
        first->SetShine(true);
        Sort();
        OnChanged.Emit(false);
    }
}

// --- collecting and speeding up --------------------------------------------------------------------------

bool AdventureObjectProduction::Collect(int speedUpSlotId) {
    const auto products = Products();
    const auto found =
        std::find_if(products.begin(), products.end(), [](const auto* p) { return p->isProduced(); });
    if (found == products.end()) {
        SortByStartTime();
        return false;
    }
    AdventureMapObjectProduct* product = *found;
    // The id is copied before the product is told to collect itself; afterwards the pointer serves
    // only for comparison and is not dereferenced.
    const std::string recipeId =
        product->productionRecipe() ? product->productionRecipe()->id : std::string();
    product->Collect();
    productBehaviours.erase(std::remove_if(productBehaviours.begin(), productBehaviours.end(),
                                           [&](const auto& ref) { return ref.Get() == product; }),
                            productBehaviours.end());
    SortByStartTime();
    if (AudioManager* audio = AudioManager::Singleton())
        audio->Play("production_drop_product");
    // The run of the product collected goes, not merely the oldest one: a
    // speed-up may collect an older finished product or the sped-up one.
    AdventureProductionManager::TakeResultProduction(Id, recipeId);
    OnChanged.Emit(speedUpSlotId != -1);
    return true;
}

// Finishes the running product at once and moves the rest of the queue forward by the same amount.
// At time 1000, with finishes at 1030, 1090 and 1150, 30 seconds go and the times become 1000,
// 1060 and 1120.
void AdventureObjectProduction::SpeedUp() {
    const auto products = Products();
    if (products.empty() || products.front()->isProduced())
        return;
    AdventureMapObjectProduct* item = products.front();
    const double left = std::max(item->ts - Now(), 0.0);
    // Finished products keep their times, so their order in the row stays the same.
    for (AdventureMapObjectProduct* product : products) {
        if (!product->isProduced())
            product->ts -= left;
    }
    m_ts_FinishAll -= left;
    // The saved finish times move with it, so a reload keeps what was paid for.
    AdventureProductionManager::SpeedUpProduction(Id, static_cast<std::int32_t>(std::ceil(left)));
    item->SetProduced(true);
    item->SetShine(true);
    Sort();
    OnChanged.Emit(true);
    // Passing the slot rather than -1 marks the collection as part of a speed-up for the listeners
    // of OnChanged.
    Collect(item->slot);
}

// --- the tap and the repair ------------------------------------------------------------------------------

void AdventureObjectProduction::OnClick() {
    if (!TapReaches())
        return;
    // Collecting comes first, so a tap opens the window only when nothing is finished. A building
    // with neither recipes nor saved runs does nothing.
    if (IsLastState()) {
        if (Collect(-1))
            return;
        if (!AdventureProductionRecipe::GetRecipeListForProduction(TemplateId).empty() ||
            !AdventureProductionManager::GetProcesses(Id).empty()) {
            if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
                ui->ProductionUI()->Set(this);
            }
        }
        return;
    }
    const auto state = std::dynamic_pointer_cast<AdventureObjectStateProduction>(GetCurrentState());
    if (state == nullptr)
        return;
    // A stage without needs changes straight away, with no window and no payment.
    if (state->needs.empty()) {
        ChangeToNextState();
        return;
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    UIComponents::AdventureUIUseResource* window = ui != nullptr ? ui->UseResourceWindow() : nullptr;
    if (window == nullptr)
        return;
    // The window may still be open when the building is destroyed, so the callback holds a
    // reference it can test instead of a bare this.
    const engine::Ref<AdventureObjectProduction> self(this);
    // The window confirms with every need held; the repair then takes them.
    window->Set(
        state->needs,
        [self](bool bought) {
            if (self)
                self->Build(bought);
        },
        nullptr, AdventureLocalizationManager::GetLocalization(state->textTitle, true),
        AdventureLocalizationManager::GetLocalization(state->textButton, true), this);
}

void AdventureObjectProduction::ChangeToNextState() {
    ChangeToNextStateFlow();
}

// An external change animation counts as a rebuild even where the base rule would say no;
// BuildRoutine passes the answer on to the scenario's block time.
bool AdventureObjectProduction::IsChangeOnRebuild(const AdventureObjectState& state) const {
    const auto* production = dynamic_cast<const AdventureObjectStateProduction*>(&state);
    return (production != nullptr && production->hasExternalChangeStateAnimation) ||
           AdventureObject::IsChangeOnRebuild(state);
}

void AdventureObjectProduction::OnChangeStarted(const AdventureObjectState& left) {
    const auto* production = dynamic_cast<const AdventureObjectStateProduction*>(&left);
    // The rebuild effect stands in for a change animation that is missing.
    if (production == nullptr || !PlayExternalChange(*production))
        OnRebuild.Emit(*this);
}

void AdventureObjectProduction::OnChangeMovedOn(const AdventureObjectState& /*left*/) {
    if (IsLastState())
        OnLastState.Emit(*this);
}

void AdventureObjectProduction::OnChangeFinished(const AdventureObjectState& left) {
    if (!IsLastState())
        CheckUpdateDependSectorAndBlocker(left.fireEvents);
}

namespace {
// The backpack's display stays locked over a paid repair; released when the
// routine ends or is stopped with its building.
struct InventoryDisplayLock {
    InventoryDisplayLock() { AdventureInventory::SetInventoryLock(true); }
    ~InventoryDisplayLock() { Release(); }
    // TakePayment releases the lock early and the destructor calls this again; the held flag makes
    // the second call do nothing, so the lock is given back once.
    void Release() {
        if (held) AdventureInventory::SetInventoryLock(false);
        held = false;
    }
    bool held = true;
};
}  // namespace

// Returns true only when an animation object was really made, and callers fall back on the rebuild
// event otherwise. The sound plays before the prefab is looked up, so it is heard even if the
// prefab is missing. The object is a child of the building and is destroyed after the state's own
// time.
bool AdventureObjectProduction::PlayExternalChange(const AdventureObjectStateProduction& state) {
    if (!state.hasExternalChangeStateAnimation) return false;
    state.PlaySoundChangeState();
    const auto prefab = AdventureBundleManager::GetPrefab(state.externalChangeStateAnimationPrefabName);
    if (!prefab) return false;
    engine::GameObject* made = engine::ObjectTemplateBuilder::Build(*prefab, &gameObject()).root;
    if (made == nullptr) return false;
    engine::Transform::Of(*made)->SetLocalPosition({0.f, 0.f, 0.f});
    engine::Object::Destroy(made, state.externalChangeStateAnimationTime);
    return true;
}

void AdventureObjectProduction::Build(bool bought) {
    if (engine::GameObject* indicator = rebuildUI.Get()) engine::Object::Destroy(indicator);
    StartRoutine(BuildRoutine(bought));
}

engine::Routine AdventureObjectProduction::BuildRoutine(bool bought) {
    // Holds the stage being left for the whole routine. After currentStateID moves on, the needs,
    // events and id are still read from this one.
    const auto state = std::dynamic_pointer_cast<AdventureObjectStateProduction>(GetCurrentState());
    if (state == nullptr) co_return;
    OnStateChangeStart.Emit(*this);
    const bool onRebuild = IsChangeOnRebuild(*state);
    AdventureScenarioManager::TryPrecheckTriggerBlock(*this, state->fireEvents,
                                                      GetScenarioBlockTime(onRebuild, state->GetRewards()));
    InventoryDisplayLock lock;
    const AdventureMapObjectsManager* manager = AdventureMapObjectsManager::Singleton();
    const float rebuildWait = manager != nullptr ? manager->actionDelayAfterRebuildAnimation : 0.f;
    // The repair's items go only once its animation has played, unless it was
    // bought; either way the inventory shows again and the state's events fire.
    const auto TakePayment = [&]() -> bool {
        // When bought is true the check stops there and the backpack is not touched. On failure
        // the callers leave the routine at once, so neither the state's events nor the removal
        // follow.
        if (!bought && !AdventureInventory::RemoveItems(state->needs, false)) {
            lock.Release();
            RepairNotPaid(*state);
            return false;
        }
        lock.Release();
        StartFireCurrentStateEvents(state->fireEvents, 0.f);
        return true;
    };
    // Removal waits for the rebuild delay and pays before OnClear and the destruction, so an
    // unpaid building is still there to be tapped again.
    if (state->nextStateRemove) {
        PlayExternalChange(*state);
        state->PlaySoundChangeState();
        OnRebuild.Emit(*this);
        co_await engine::WaitForSeconds(rebuildWait);
        if (!TakePayment()) co_return;
        OnClear.Emit(*this);
        engine::Object::Destroy(&gameObject());
        co_return;
    }
    // The new look shows before the payment is taken; RepairNotPaid turns it back if the items are
    // gone. An empty nextID leaves the state unchanged.
    if (!state->nextID.empty()) currentStateID = state->nextID;
    const bool external = PlayExternalChange(*state);
    OnUpdateState();
    // The event and its delay are used only without a spawned animation and with someone
    // listening; otherwise the payment follows with no wait.
    if (!external && OnRebuild.HandlerCount() > 0) {
        OnRebuild.Emit(*this);
        co_await engine::WaitForSeconds(rebuildWait);
    }
    if (!TakePayment()) co_return;
    OnStateChanged.Emit(*this);
    if (IsLastState()) {
        OnLastState.Emit(*this);
    } else {
        CheckUpdateDependSectorAndBlocker(state->fireEvents);
    }
}

void AdventureObjectProduction::RepairNotPaid(const AdventureObjectStateProduction& state) {
    // The needs left the backpack while the change played: the stage stays
    // as it was, unpaid, and may be tapped again.
    engine::Log::Warning("repair not paid, the needs are gone: ", Id, " ", state.id);
    // A removal never moved the state on, so there is nothing to turn back and the look is not
    // refreshed.
    if (currentStateID != state.id) {
        currentStateID = state.id;
        OnUpdateState();
    }
    AdventureSaveManager::SaveLockRemove(*this);
    ValidateVisibility();
}

void AdventureObjectProduction::OnPlayerApproached() {
    if (!isWaitingForPlayer)
        return;
    if (AdventurePlayer* player = AdventurePlayer::Singleton())
        player->PlayAnim("idle");
    ChangeToNextState();
}

void AdventureObjectProduction::CompleteTrigger(const AdventureObjectEvent& /*e*/) {}

}  // namespace Adventures

namespace Adventures {

// Uses the state's margin as an offset from the building's position. A margin of all zeros, or no
// state, counts as unset and gives a point near the top: with the bounds centred at height 2 and 3
// high, that is 2 + 1.5 - 0.2 = 3.3.
engine::Vector3 AdventureObjectProduction::GetShieldPosition() const {
    const engine::Vector3 p = GetPosition();
    const auto state = std::dynamic_pointer_cast<AdventureObjectStateProduction>(GetCurrentState());
    const engine::Vector3 m = state ? state->shieldMargin : engine::Vector3{};
    if (m.x == 0.f && m.y == 0.f && m.z == 0.f) {
        // Over the top of the building, a little inside it.
        const engine::Bounds bounds = GetObjectBounds();
        // The depth comes from the building's position rather than from its bounds.
        return {bounds.center.x, bounds.center.y + bounds.size.y * 0.5f - 0.2f, p.z};
    }
    return {p.x + m.x, p.y + m.y, p.z + m.z};
}

}  // namespace Adventures
