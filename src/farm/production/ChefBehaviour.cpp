/*
 * Brings a chef onto the farm, tracks his orders and walks him off the map when he is finished or
 * his time runs out. A server answer is parsed into Data and bound by InitializeWith; active data
 * is kept in the static state, which outlives the chef object, so InitByStaticParams can bind it
 * again. m_State goes from Idle to DisappearStart, alternates between Search and DisappearToRoad
 * tile by tile up to the exit column, then ends with DisappearRoad and Leaved. Callbacks and
 * routines hold a Ref to the chef, since he can be destroyed while they wait.
 */
#include "src/farm/production/ChefBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapObjectShadow.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefUIBehaviour.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/MovingUIBehaviour.h"

ChefBehaviour::Statics ChefBehaviour::state;

namespace {

using Vector2Int = engine::Vector2Int;
using Vector3 = engine::Vector3;

constexpr const char* kNameId = "outmap_chef";

Vector2Int Plus(Vector2Int a, Vector2Int b) { return Vector2Int{a.x + b.x, a.y + b.y}; }
constexpr const char* kTemplate = "outmap_chef";

// The integer of a "slot_<N>" key; none for any other key.
std::optional<int> SlotNumber(const std::string& key) {
    constexpr std::string_view prefix = "slot_";
    // The size test also refuses a bare "slot_", which has the prefix but no number.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string_view digits = std::string_view(key).substr(prefix.size());
    // "slot_3_x" splits into more parts; the second part alone is the number.
    const std::string_view number = digits.substr(0, digits.find('_'));
    int value = 0;
    // The parse must use up the whole part: "slot_12" gives 12 and "slot_12_x" also gives 12, but
    // "slot_1a" stops at the letter and is refused. The views point into key, so nothing is
    // copied.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Slots count from 0; a number past int's range fails the parse.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Adapts the three-way result of CompareRewardItems to the "comes before" test a sort expects;
// equal items give false both ways, as a strict ordering requires.
MainManager::Item::SortAction RewardOrder() {
    return [](const MainManager::Item& a, const MainManager::Item& b) {
        return ChefBehaviour::Order::CompareRewardItems(a, b) < 0;
    };
}

using ProductionHelpers::Visiting;

// A missing UI manager, window or component all end in null, so a caller has to be able to carry
// on without the window.
ChefUIBehaviour* Window() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->chefUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<ChefUIBehaviour>() : nullptr;
}

// Builds the chef from his template under the farm's static objects.
ChefBehaviour* MakeChef() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr || !manager->static_objects) {
        return nullptr;
    }
    const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kTemplate);
    if (!objectTemplate) {
        engine::Log::Warning("ChefBehaviour: no template ", kTemplate, "; the chef stays away");
        return nullptr;
    }
    const engine::ObjectTemplateBuilder::Result built =
        engine::ObjectTemplateBuilder::Build(*objectTemplate, manager->static_objects.Get());
    ChefBehaviour* chef = built.root != nullptr ? built.root->GetComponentInChildren<ChefBehaviour>(true) : nullptr;
    MapObjectBehaviour* mapObject =
        built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
    // The chef cannot be placed without both components and the base object. The half-built root
    // is destroyed before returning, so a failed build leaves nothing in the scene.
    if (chef == nullptr || mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
        engine::Log::Warning("ChefBehaviour: the template ", kTemplate, " lacks the chef or his map object");
        if (built.root != nullptr) {
            engine::Object::Destroy(built.root);
        }
        return nullptr;
    }
    BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
    base.name_id(kNameId);
    // Out of the registry: a map reload never removes him.
    base.map_id = MapObjectsManager::MAP_ID_CHEF;
    mapObject->size(Vector2Int{1, 1});
    mapObject->InitSortingOrderParams("outmap");
    // These two links are what the binding, the walk and the tile bookkeeping work through, so
    // they have to be set before InitializeWith runs on the new chef.
    chef->mapObjectBehaviour = mapObject;
    chef->baseMapObjectBehaviour = &base;
    mapObject->bottomIndexes(chef->homeBottomIndexes);
    if (!chef->hasDisappearFinishPosition) {
        // Two tiles past the exit column, off the grid's edge.
        const Vector2Int past{chef->disappearFinishBottomIndexes.x + 2, chef->disappearFinishBottomIndexes.y};
        chef->disappearFinishPosition = TerrainManager::GetPosition(past);
    }
    // From here on Instance() finds this chef, which keeps later calls from building a second one.
    manager->chefBehaviour = chef;
    return chef;
}

}  // namespace

// --- records -------------------------------------------------------------------

int ChefBehaviour::Order::CompareRewardItems(const MainManager::Item& item1, const MainManager::Item& item2) {
    if (item1.name_id == item2.name_id) {
        return 0;
    }
    // The loop order is the ranking: coins come before xp, and xp before the rest. For xp against
    // coins the first pass finds coins in item2 and returns 1, so coins lead. Two different items
    // outside the list compare as equal.
    for (const char* first : {"coins", "xp"}) {
        if (item1.name_id == first) {
            return -1;
        }
        if (item2.name_id == first) {
            return 1;
        }
    }
    return 0;
}

ChefBehaviour::Order::Order(int id, const engine::JSONNode& node) : order_id(id) {
    const engine::JSONNode sname = node["sname"];
    // An empty name or "-" means the order asks for nothing. Its items stay empty, and CheckReady
    // and OrderFirstItem both test for that before reading the front item.
    if (sname.Exists() && !sname.Value().empty() && sname.Value() != "-") {
        items.emplace_back(MainManager::Item::ToClientNameId(sname.Value()), node["amount"].AsInt());
    }
    rewards = MainManager::Item::ParserFieldValue(node["sub_cost"], RewardOrder());
    isCompleted = node["complete"].AsInt() == 1;
}

ChefBehaviour::Data::Data(const engine::JSONNode& root) {
    const engine::JSONNode chef = root["chef"];
    if (!root.Exists() || !chef.IsObject()) {
        return;
    }
    const double now = root["current_ts"].AsDouble();
    leaves_ts = chef["chef_order_timer"].AsDouble();
    const engine::JSONNode unlock = chef["unlock"]["level"];
    // Without an unlock level in the answer the bar is set at 1000, so the chef stays inactive for
    // players below that level.
    const int level = unlock.Exists() ? unlock.AsInt() : 1000;
    // The start is inclusive and the end exclusive: with chef_timer 100 and chef_order_timer 500
    // he is active at 100 and at 499, but no longer at 500. The server's own current_ts is
    // compared, not the device clock.
    active = now >= chef["chef_timer"].AsDouble() && ProfileManager::level() >= level && now < leaves_ts;
    // The first reward is a coins item from the start, which the total worked out below is written
    // into through front().
    rewards = {MainManager::Item("coins", 0)};
    const engine::JSONNode order = chef["chef_order"];
    if (order.IsObject()) {
        for (const auto& [key, value] : order.Children()) {
            // Keys in this node that are not slots, such as "bonus", give no number and are passed
            // over. The slot number becomes the order_id, while the place in the vector follows
            // the order of the children.
            const std::optional<int> number = SlotNumber(key);
            if (number && value.IsObject()) {
                orders.emplace_back(*number, value);
            }
        }
        Items bonus = MainManager::Item::ParserFieldValue(order["bonus"], {});
        std::optional<std::size_t> coinsAt;
        int coins = 0;
        // Splits the coins in two. With coins 100 and extra 30, the sum is 100 - 30 = 70 for the
        // main reward, and the extra entry stays in the bonus list renamed as 30 coins. The two
        // parts still add up to 100.
        for (std::size_t i = 0; i < bonus.size(); ++i) {
            MainManager::Item& item = bonus[i];
            if (item.name_id == "coins") {
                coins += item.amount();
                coinsAt = i;
            } else if (item.name_id == "extra") {
                item.name_id = "coins";
                coins -= item.amount();
            }
        }
        // Erased only after the loop, because removing an entry inside it would shift the indexes
        // still to be visited. The amount has already moved into the main reward, so leaving the
        // entry here would grant those coins twice.
        if (coinsAt) {
            bonus.erase(bonus.begin() + static_cast<std::ptrdiff_t>(*coinsAt));
        }
        rewards.front().SetAmount(coins);
        bonuses = std::move(bonus);
    }
    const engine::JSONNode bonusDay = root["profile"]["chef_order_bonus_day"];
    // Turns a day counted from 1 into an index from 0: day 3 gives 2. A stored 0 is raised to 1
    // first and gives 0, the same as a missing value, so the index is never negative.
    day = bonusDay.Exists() ? std::max(bonusDay.AsInt(), 1) - 1 : 0;
}

// --- class-level entry points ----------------------------------------------------

ChefBehaviour* ChefBehaviour::Instance() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->chefBehaviour.Get() : nullptr;
}

void ChefBehaviour::Initialize(const engine::JSONNode& answer) {
    const Data bound(answer);
    ChefBehaviour* chef = Instance();
    // A chef is built only for active data. One who is already there is bound even to inactive
    // data, since that is how he gets hidden.
    if (chef == nullptr && bound.active) {
        chef = MakeChef();
    }
    if (chef == nullptr) {
        // No chef on this farm: the data waits for the next farm scene.
        if (bound.active) {
            state.m_Data = bound;
        }
        return;
    }
    chef->InitializeWith(bound);
}

void ChefBehaviour::InitByStaticParams() {
    // A copy, because binding writes state.m_Data while the bound value is still being read.
    const Data kept = state.m_Data;
    ChefBehaviour* chef = Instance();
    if (chef == nullptr && kept.active) {
        chef = MakeChef();
    }
    if (chef != nullptr) {
        chef->InitializeWith(kept);
    }
}

void ChefBehaviour::Reload() {
    WWWManager::Singleton().LoadChef([](const engine::JSONNode& answer) {
        const ChefBehaviour* chef = Instance();
        // Checked when the answer arrives, not when it is asked for. A chef who began leaving in
        // the meantime keeps his state, as a new binding would put him back to Idle in the middle
        // of the walk.
        if (chef == nullptr || chef->m_State == State::Idle || chef->m_State == State::None) {
            Initialize(answer);
        }
    });
}

void ChefBehaviour::CheckIsShow() {
    if (ChefBehaviour* chef = Instance()) {
        chef->CheckChefIsActive();
    }
}

bool ChefBehaviour::HasData() { return Instance() != nullptr && !state.m_Data.orders.empty(); }

// Looks the order up by its slot number, unlike CompleteOrder, which takes a position in the
// vector. With slots 1 and 2 in the answer, order_id 1 is found at position 0. An unknown id and
// an order that asks for nothing both give nullopt.
std::optional<MainManager::Item> ChefBehaviour::OrderFirstItem(int order_id) {
    for (const Order& order : state.m_Data.orders) {
        if (order.order_id == order_id) {
            return order.items.empty() ? std::nullopt : std::optional(order.items.front());
        }
    }
    return std::nullopt;
}

bool ChefBehaviour::isIdle() {
    const ChefBehaviour* chef = Instance();
    return chef != nullptr && chef->idle();
}

MapObjectBehaviour* ChefBehaviour::ActiveMapObject() {
    ChefBehaviour* chef = Instance();
    if (chef == nullptr || !chef->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    switch (chef->m_State) {
        // The states in which he stands or walks on the farm. None and Leaved fall to the default,
        // so a hidden chef is not handed out although his object still exists.
        case State::Idle:
        case State::Search:
        case State::DisappearStart:
        case State::DisappearToRoad:
        case State::DisappearRoad:
            return chef->mapObjectBehaviour.Get();
        default:
            return nullptr;
    }
}

// --- binding ------------------------------------------------------------------------

void ChefBehaviour::data(const Data& value) {
    m_State = value.active ? State::Idle : State::None;
    // Update may be sleeping until the previous leaves_ts; waking it makes it read the new state
    // and set its timer again.
    engine::DueTimeQueue::WakeNow(this);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(value.active);
        base->SetAnimatorParameterBool(animatorDisappearB_ID, !value.active);
    }
    SetShown(value.active);
    // Inactive data ends here after clearing the extras, and state.m_Data is not replaced by it.
    if (!value.active) {
        RemoveCaps();
        RemoveMark();
        RemoveShadow();
        RemoveContent();
        return;
    }
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->InitializeContent();
        if (base->spriteRenderer && !base->spriteRenderer->sprite()) {
            base->spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kNameId));
        }
    }
    CreateCaps();
    CreateShadow();
    // Stored before the caps are shown, because ShowCapsOfCompleted reads the orders from the
    // static state and not from the argument. The caps themselves must exist by then, hence
    // CreateCaps above.
    state.m_Data = value;
    ShowCapsOfCompleted();
    // An old mark says nothing about the new orders. InitializeWith calls CheckReady right after
    // this, which decides on the mark afresh.
    RemoveMark();
}

void ChefBehaviour::InitializeWith(const Data& value) {
    data(value);
    SubscribeInventory();
    CheckReady();
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // Takes the tile from where the figure really stands, so the logical position matches the
        // scene before any walk starts from it.
        mapObject->bottomIndexes(TerrainManager::GetIndexes(RootTransform().position()));
    }
}

void ChefBehaviour::SubscribeInventory() {
    // Dropped first, so binding the chef again does not leave two sets of handlers that each run
    // CheckReady.
    m_InventorySubscriptions.clear();
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    // The handlers outlive this call, so they keep a Ref and do nothing once the chef is gone.
    const engine::Ref<ChefBehaviour> self(this);
    const auto handler = [self](const std::string& name_id, int count) {
        if (ChefBehaviour* chef = self.Get()) {
            chef->CheckReady(name_id, count);
        }
    };
    m_InventorySubscriptions.push_back(main->OnInventoryAdded.Subscribe(handler));
    m_InventorySubscriptions.push_back(main->OnInventoryTaken.Subscribe(handler));
}

void ChefBehaviour::RemoveContent() {
    // A chef who is not there draws no figure; the next binding loads it anew.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->RemoveAnimationContent();
    }
}

// Switches only the renderer and leaves the game object active, so a hidden chef can still be
// updated and shown again.
void ChefBehaviour::SetShown(bool shown) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        if (base->spriteRenderer) {
            base->spriteRenderer->SetEnabled(shown);
        }
    }
}

// Caps follow the orders' positions: the position is what completion knows,
// and an answer numbering its slots otherwise cannot reach past the caps.
void ChefBehaviour::ShowCapsOfCompleted() {
    const std::vector<Order>& orders = state.m_Data.orders;
    for (std::size_t i = 0; i < m_CapSpriteRenders.size(); ++i) {
        if (engine::SpriteRenderer* cap = m_CapSpriteRenders[i].Get()) {
            cap->gameObject().SetActive(i < orders.size() && orders[i].isCompleted);
        }
    }
}

// The changed item does not matter here: each call scans the orders again against the storage, so
// one handler serves added and taken items alike. One open order whose full amount is in store is
// enough, for example 5 wanted and 5 held.
void ChefBehaviour::CheckReady(const std::string& /*name_id*/, int /*count*/) {
    const Data& d = state.m_Data;
    if (d.orders.empty() || !gameObject().activeInHierarchy()) {
        return;
    }
    bool ready = false;
    for (const Order& order : d.orders) {
        // A completed order must not raise the mark again, and one without items has no front item
        // to read.
        if (order.isCompleted || order.items.empty()) {
            continue;
        }
        const MainManager::Item& wanted = order.items.front();
        if (StoragesManager::ItemCount(wanted.name_id) >= wanted.amount()) {
            ready = true;
            break;
        }
    }
    CheckMark(ready);
}

void ChefBehaviour::CheckChefIsActive() {
    // Hides him on someone else's farm as well as while he is leaving or gone. m_State is left
    // alone, so a later call at home brings an idle chef back with his content, caps and mark.
    const bool shown = m_State == State::Idle && !Visiting();
    SetShown(shown);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(shown);
        if (shown) {
            base->InitializeContent();
        } else {
            base->RemoveAnimationContent();
        }
    }
    CheckCaps(shown);
    CheckShadow(shown);
    if (!shown) {
        RemoveMark();
        return;
    }
    if (engine::GameObject* caps = m_Caps.Get()) {
        // StartWalk tilts the caps by -2 degrees for the walk; a standing chef gets them upright
        // again.
        engine::Transform::Of(*caps)->SetLocalEulerAngles(Vector3{0.f, 0.f, 0.f});
    }
    ShowCapsOfCompleted();
    CheckReady();
}

// --- caps, mark and shadow -------------------------------------------------------------

void ChefBehaviour::CreateCaps() {
    // Makes repeated binding harmless: the caps are built once and kept until RemoveCaps clears
    // the reference.
    if (m_Caps) {
        return;
    }
    engine::GameObject* caps = gameObject().CreateChild("Caps");
    m_Caps = caps;
    m_CapSpriteRenders.clear();
    const int order = baseMapObjectBehaviour && baseMapObjectBehaviour->spriteRenderer
                          ? baseMapObjectBehaviour->spriteRenderer->sortingOrder()
                          : 0;
    const auto sprite = MainManagerSprites::LoadSpriteOutmap(capSpriteName, true);
    // The maximum with 0 makes a negative count build no caps.
    for (int i = 0; i < std::max(capsCount, 0); ++i) {
        engine::GameObject* cap = caps->CreateChild("Cap" + std::to_string(i));
        // Half a unit apart, starting at -0.5: caps 0, 1 and 2 land at x -0.5, 0 and 0.5, so three
        // of them are centred over the chef.
        engine::Transform::Of(*cap)->SetLocalPosition(Vector3{-0.5f + 0.5f * static_cast<float>(i), 2.4f, 0.f});
        auto* renderer = cap->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(order);
        // Hidden until its order is completed; ShowCapsOfCompleted or CompleteOrder turns it on.
        cap->SetActive(false);
        m_CapSpriteRenders.emplace_back(renderer);
    }
}

void ChefBehaviour::RemoveCaps() {
    if (engine::GameObject* caps = m_Caps.Get()) {
        engine::Object::Destroy(caps);
    }
    // Both are emptied along with the object, since CreateCaps builds again only when m_Caps is
    // unset, and it fills the list from index 0.
    m_Caps = nullptr;
    m_CapSpriteRenders.clear();
}

void ChefBehaviour::CreateMark() {
    // At most one mark at a time; RemoveMark has to clear the reference before another can be
    // made.
    if (m_Mark) {
        return;
    }
    engine::GameObject* mark = gameObject().CreateChild("Mark");
    engine::Transform::Of(*mark)->SetLocalPosition(Vector3{0.f, 3.2f, 0.f});
    auto* renderer = mark->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(markSpriteName, true));
    if (baseMapObjectBehaviour && baseMapObjectBehaviour->spriteRenderer) {
        renderer->SetSortingOrder(baseMapObjectBehaviour->spriteRenderer->sortingOrder());
    }
    m_Mark = mark;
}

void ChefBehaviour::RemoveMark() {
    if (engine::GameObject* mark = m_Mark.Get()) {
        engine::Object::Destroy(mark);
    }
    m_Mark = nullptr;
}

void ChefBehaviour::CreateShadow() {
    // Skips the build when the chef has his own shadow already or the map object reports one, so
    // he does not get two.
    if (m_Shadow || (mapObjectBehaviour && mapObjectBehaviour->m_HasShadow())) {
        return;
    }
    auto sprite = MainManagerSprites::LoadSpriteShadow(shadowParam.shadow_name);
    if (!sprite) {
        return;
    }
    m_Shadow = BuildMapObjectShadow(gameObject(), engine::JSONNode(), std::move(sprite), shadowParam, "ChefShadow");
}

void ChefBehaviour::RemoveShadow() {
    if (engine::GameObject* shadow = m_Shadow.Get()) {
        engine::Object::Destroy(shadow);
    }
    m_Shadow = nullptr;
}

// --- orders ------------------------------------------------------------------------------

bool ChefBehaviour::CompleteOrder(int number, bool bought) {
    // The number is a position in the vector, the same index the caps use, while the server is
    // sent the order's own order_id. False means nothing was granted or taken.
    std::vector<Order>& orders = state.m_Data.orders;
    if (number < 0 || static_cast<std::size_t>(number) >= orders.size()) {
        engine::Log::Warning("ChefBehaviour: no order at position ", number, " of ", orders.size());
        return false;
    }
    Order& order = orders[static_cast<std::size_t>(number)];
    // Stops a second call for the same order from paying its rewards again.
    if (order.isCompleted) {
        return false;
    }
    // The rewards are granted and the items taken locally without waiting for the answer; the
    // response handler only corrects the balance afterwards.
    ProfileManager::AddItems(order.rewards);
    const engine::Ref<ChefBehaviour> self(this);
    WWWManager::Singleton().Complete_Chef(order.order_id, bought, [self](const engine::JSONNode& answer) {
        if (ChefBehaviour* chef = self.Get()) {
            chef->OnGetResponseCompleteOrder(answer);
        }
    });
    ProfileManager::TakeItems(order.items);
    // Set before CheckReady below, so that the finished order no longer counts towards the mark.
    order.isCompleted = true;
    if (static_cast<std::size_t>(number) < m_CapSpriteRenders.size()) {
        if (engine::SpriteRenderer* cap = m_CapSpriteRenders[static_cast<std::size_t>(number)].Get()) {
            cap->gameObject().SetActive(true);
        }
    }
    CheckReady();
    return true;
}

void ChefBehaviour::OnGetResponseCompleteOrder(const engine::JSONNode& answer) {
    // Sent to the resend queue: nothing to change until it is answered.
    if (!answer.Exists()) {
        return;
    }
    // Any state other than None and Idle means he has begun to leave or is gone. Only then can the
    // correction below apply, and only while the bonus has not been marked as received.
    const bool leaving = m_State != State::None && m_State != State::Idle;
    const Data& d = state.m_Data;
    if (leaving && !d.isGotBonus && MainManager::settings && !MainManager::settings->is_new_coins_counter) {
        // The answer's profile holds the bonus already; the grant adds it again with its flights.
        ProfileManager::TakeItems(d.rewards);
        ProfileManager::TakeItems(d.bonuses);
    }
}

// --- leaving -------------------------------------------------------------------------------

void ChefBehaviour::Disappear(bool completed) {
    // Lets the departure start once. A later call, for instance from the timer during the
    // farewell, finds another state and returns.
    if (m_State != State::Idle && m_State != State::None) {
        return;
    }
    m_State = State::DisappearStart;
    engine::DueTimeQueue::WakeNow(this);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(false);
    }
    // The static data outlives this chef. With the flag off, InitByStaticParams does not build a
    // new chef from orders that are over.
    state.m_Data.active = false;
    // He is leaving, so changes in the inventory must not bring the mark back.
    m_InventorySubscriptions.clear();
    // When his time has simply run out he walks off at once. After completed orders the routine
    // below first plays the bonus, and the walk starts from its tutorial callback.
    if (!completed) {
        StartWalk();
        return;
    }
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(DisappearCompleted());
}

// Waits two flights of equal length: with a move time of 0.8 the bonus is granted at 0.8 seconds
// and the window closes at about 1.6. The back button is locked throughout, so the player cannot
// close the window in between. Chef and window are held by Ref and looked up again after each
// wait, because either may be gone by then.
engine::Routine ChefBehaviour::DisappearCompleted() {
    const engine::Ref<ChefBehaviour> self(this);
    ChefUIBehaviour* window = Window();
    const engine::Ref<ChefUIBehaviour> windowRef(window);
    if (window != nullptr) {
        window->SetBackInteractable(false);
    }
    // Sent only the first time, as the flag is already set on later visits.
    if (MainManager::myUserInfo && !MainManager::myUserInfo->is_complete_chef_order) {
        MainManager::myUserInfo->is_complete_chef_order = true;
        WWWManager::Singleton().SendUser();
    }
    // A negative move time is treated as 0.
    const double flight = std::max(0.f, MovingUIBehaviour::TemplateTimeMove());
    co_await engine::WaitForSeconds(flight);
    if (!self) {
        co_return;
    }
    if (ChefUIBehaviour* w = windowRef.Get()) {
        w->GetBonus();
    } else {
        // Without the window the bonus is still the player's.
        ChefUIBehaviour::GrantBonus(nullptr);
    }
    co_await engine::WaitForSeconds(flight);
    if (!self) {
        co_return;
    }
    TutorialManager::ShowTutorialUI("CHEF_FINISH_WINDOW_DESC", "chef", 0,
                                    [self] {
                                        if (ChefBehaviour* chef = self.Get()) {
                                            chef->StartWalk();
                                        }
                                    },
                                    false);
    if (ChefUIBehaviour* w = windowRef.Get()) {
        w->SetBackInteractable(true);
        w->PressBack();
    }
}

void ChefBehaviour::StartWalk() {
    // Only a chef who has just begun to leave may start walking, so a repeated callback cannot
    // restart the walk.
    if (m_State != State::DisappearStart) {
        return;
    }
    if (engine::GameObject* caps = m_Caps.Get()) {
        engine::Transform::Of(*caps)->SetLocalEulerAngles(Vector3{0.f, 0.f, -2.f});
    }
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        // Search begins from this tile, so it is read again from the position he actually has.
        mapObject->bottomIndexes(TerrainManager::GetIndexes(RootTransform().position()));
    }
    if (gameObject().activeInHierarchy()) {
        StopRoutine(m_Routine);
        // Reset here and not in SearchTile, so the limit covers the failed tries of the whole walk
        // and not those of a single tile.
        m_SearchTries = 0;
        m_Routine = StartRoutine(SearchTile());
    }
}

// Chooses one step and reserves its tile, then ends. Update moves him there and starts this
// routine again, until the exit column is reached. Each step raises x by 1, so he never turns
// back, and y changes only on a diagonal. From (5, 3) with a finish row of 5 it tries (6, 4) first
// and (6, 3) if that is taken.
engine::Routine ChefBehaviour::SearchTile() {
    const engine::Ref<ChefBehaviour> self(this);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterBool(animatorDisappearB_ID, false);
    }
    m_State = State::Search;
    engine::DueTimeQueue::WakeNow(this);
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        co_return;
    }
    const std::uint64_t mapId = MapObjectsManager::MAP_ID_CHEF;
    const int finishY = disappearFinishBottomIndexes.y;
    while (true) {
        // Fetched anew on each round, since the map object may have been destroyed during the
        // wait.
        mapObject = mapObjectBehaviour.Get();
        if (mapObject == nullptr) {
            co_return;
        }
        const Vector2Int bottom = mapObject->bottomIndexes();
        const Vector2Int size = mapObject->size();
        std::optional<Vector2Int> step;
        // In the finish row there is nothing left to correct, so only the straight step is tried.
        if (bottom.y != finishY) {
            const Vector2Int diagonal{1, bottom.y < finishY ? 1 : -1};
            if (TerrainManager::IsEmptyOrOwn_ForBorder(Plus(bottom, diagonal), size, mapId, false)) {
                step = diagonal;
            }
        }
        if (!step && TerrainManager::IsEmptyOrOwn_ForBorder(Plus(bottom, Vector2Int{1, 0}), size, mapId, false)) {
            step = Vector2Int{1, 0};
        }
        if (step) {
            m_TargetTile = Plus(bottom, *step);
            mapObject->isRotated(MapObjectBehaviour::Rotation(*step));
            // Marks the tile under the chef's id before he moves, so it counts as taken while he
            // is on his way. The emptiness check accepts his own id, so his marks do not block
            // him.
            TerrainManager::MarkMapId(m_TargetTile, size, mapId);
            if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
                base->SetAnimatorParameterBool(animatorDisappearB_ID, true);
            }
            // The target has to be in place before the state changes, because Update starts moving
            // towards it as soon as it sees DisappearToRoad.
            m_WorldTarget = TerrainManager::GetTile(m_TargetTile).position;
            m_State = State::DisappearToRoad;
            co_return;
        }
        // Ends the search when the way stays blocked; otherwise he would wait on the map without
        // limit.
        if (++m_SearchTries >= maxSearchTries) {
            engine::Log::Warning("ChefBehaviour: no free tile on the way out after ", m_SearchTries,
                                 " tries; the chef is hidden");
            Hide();
            co_return;
        }
        const float delay = MainManager::settings ? MainManager::settings->visitors.pathfinding_delay : 0.f;
        // A zero delay still waits a frame between tries.
        if (delay > 0.f) {
            co_await engine::WaitForSeconds(delay);
        } else {
            co_await engine::NextFrame();
        }
        // Tested before the loop touches a member again, because the chef may have been destroyed
        // during the wait.
        if (!self) {
            co_return;
        }
    }
}

void ChefBehaviour::Hide() {
    if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
        TerrainManager::RemoveMapId(mapObject->bottomIndexes(), mapObject->size(), MapObjectsManager::MAP_ID_CHEF);
        // Between two tiles he holds both the one he left and the one he is heading for, so both
        // are freed. This reads m_State and therefore has to come before it is set to Leaved.
        if (m_State == State::DisappearToRoad) {
            TerrainManager::RemoveMapId(m_TargetTile, mapObject->size(), MapObjectsManager::MAP_ID_CHEF);
        }
        mapObject->ignoreSorting = true;
    }
    m_State = State::Leaved;
    engine::DueTimeQueue::WakeNow(this);
    RemoveCaps();
    RemoveMark();
    RemoveShadow();
    RemoveContent();
    SetShown(false);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(false);
    }
}

// The base object is what moves, with the chef's own object as the fallback. Positions are read
// and written through this one transform, so tile and figure stay together.
engine::Transform& ChefBehaviour::RootTransform() const {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr ? *engine::Transform::Of(base->gameObject()) : *engine::Transform::Of(gameObject());
}

float ChefBehaviour::Speed() { return MainManager::settings ? MainManager::settings->visitors.speed : 0.f; }

// Moves one frame's share of the way and returns true on arrival. With a distance of 2, a speed of
// 1 and a frame of 0.5 seconds the step is 0.5, so t is 0.25 and a quarter of the way is covered.
bool ChefBehaviour::MoveTowards(Vector3 target) {
    engine::Transform& moved = RootTransform();
    const Vector3 from = moved.position();
    const Vector3 delta{target.x - from.x, target.y - from.y, target.z - from.z};
    const double distance = std::sqrt(double(delta.x) * delta.x + double(delta.y) * delta.y + double(delta.z) * delta.z);
    const double stepLength = double(Speed()) * engine::Time::deltaTime();
    // No speed configured: a walk that never moves would hold him for ever.
    if (Speed() <= 0.f || stepLength >= distance || distance <= 0.0) {
        moved.SetPosition(target);
        return true;
    }
    const float t = static_cast<float>(stepLength / distance);
    moved.SetPosition(Vector3{from.x + delta.x * t, from.y + delta.y * t, from.z + delta.z * t});
    return false;
}

double ChefBehaviour::leftTime() const {
    // The countdown runs only while he is idle; after that the last value stored by Update is
    // returned.
    if (m_State != State::Idle) {
        return m_LeftTime;
    }
    const TimeManager* clock = TimeManager::Singleton();
    // Without a clock object the time is worked out directly and held at 0 once leaves_ts has
    // passed.
    return clock != nullptr ? clock->GetLeftTime(state.m_Data.leaves_ts)
                            : std::max(0.0, state.m_Data.leaves_ts - TimeManager::currentTime());
}

void ChefBehaviour::Update() {
    switch (m_State) {
        case State::Idle: {
            m_LeftTime = leftTime();
            if (m_LeftTime <= 0) {
                m_LeftTime = 0;
                Disappear(false);
            } else {
                // Waiting for its order's end, it does nothing until then.
                engine::DueTimeQueue::WakeAt(this, state.m_Data.leaves_ts - engine::DueTimeQueue::kEarly);
            }
            break;
        }
        case State::DisappearToRoad: {
            // Nothing else happens until he stands on the tile, so the next search starts from a
            // settled position.
            if (!MoveTowards(m_WorldTarget)) {
                break;
            }
            MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
            if (mapObject == nullptr) {
                break;
            }
            // The setter moves the object onto the tile and frees the one behind.
            mapObject->bottomIndexes(m_TargetTile);
            // In the exit column the tile search ends. His tile is freed, since he leaves the grid
            // here, and the last stretch goes straight to disappearFinishPosition with no more
            // checks for free tiles.
            if (mapObject->bottomIndexes().x == disappearFinishBottomIndexes.x) {
                m_State = State::DisappearRoad;
                m_WorldTarget = disappearFinishPosition;
                TerrainManager::RemoveMapId(mapObject->bottomIndexes(), mapObject->size(),
                                            MapObjectsManager::MAP_ID_CHEF);
            } else {
                StopRoutine(m_Routine);
                // Not there yet, so the next tile is searched from the one just reached;
                // m_SearchTries carries on from its current count.
                m_Routine = StartRoutine(SearchTile());
            }
            break;
        }
        case State::DisappearRoad:
            // The same clean-up as in Hide but without freeing tiles, because the last one was
            // released on entering this state.
            if (MoveTowards(m_WorldTarget)) {
                if (MapObjectBehaviour* mapObject = mapObjectBehaviour.Get()) {
                    mapObject->ignoreSorting = true;
                }
                m_State = State::Leaved;
                RemoveCaps();
                RemoveMark();
                RemoveShadow();
                RemoveContent();
                SetShown(false);
            }
            break;
        default:
            break;
    }
}

// Ends the inventory handlers together with the chef, so no event is delivered for an object that
// is gone.
void ChefBehaviour::OnDestroy() { m_InventorySubscriptions.clear(); }
