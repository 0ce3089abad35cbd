// The animal's feeding cycle: records, predicates, feeding, producing,
// collecting, speed-ups, the statue's exchange and the answers.
#include "src/farm/production/BaseAnimalBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/production/PostmanCollectPoints.h"
#include "src/farm/map/MapObjectKindRecord.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/ProductionHelpers.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/Tween.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using ProductionHelpers::PlaySound;

// The action is taken by value so that the coroutine's own frame holds it; a reference would
// dangle once the caller returned, long before the frame ends.
engine::Routine AtEndOfFrame(std::function<void()> action) {
    co_await engine::EndOfFrame();
    action();
}

// The frame that started it ends first, then one more.
engine::Routine AfterTwoFrameEnds(std::function<void()> action) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    action();
}

}  // namespace

// --- records -------------------------------------------------------------------------

BaseAnimalBehaviour::Data::Data(const engine::JSONNode& item, std::uint64_t map_id)
    : tile(item, map_id),
      feedings(item["sub"].AsInt()),
      ts(item["ts"].AsDouble()),
      plvl(item["plvl"].AsInt()),
      isCollected(!item.HasKey("collected") || item["collected"].AsInt() == 1),
      productIndex(item["rand"].AsInt()) {}

// The stored isCollected is not copied: it is worked out from whether the animal could be fed now
// or is a statue, so a producing or ready animal records false. canFeed() may refresh leftTime,
// which is why this is not const.
BaseAnimalBehaviour::Data BaseAnimalBehaviour::data() {
    Data record;
    if (mapObjectBehaviour) {
        record.tile = mapObjectBehaviour->data();
    }
    record.feedings = feedings;
    record.ts = ts;
    record.plvl = plvl;
    record.productIndex = productIndex;
    record.isCollected = canFeed() || isStone();
    return record;
}

// Shared tail of data() and SetData(). The order matters: the fields first, then the request flags
// and the generation, then CheckState(), which derives the state from the new ts and isCollected.
void BaseAnimalBehaviour::ApplyFields(const Data& record) {
    LookAtClock();
    feedings = record.feedings;
    ts = record.ts;
    plvl = record.plvl;
    isCollected = record.isCollected;
    productIndex = record.productIndex;
    // The record is the server's word: whatever request was awaited is
    // settled by it (a refused or lost one re-synchronises the map).
    isWaitResponse = false;
    m_ResponceRecieved = true;
    // An eat or collect step under way belongs to the state the record
    // replaces: its end no longer acts, and a product the record does not
    // hold goes.
    ++m_CycleGeneration;
    // CheckState() returns at once in Eat and Output, so without this step the old state would
    // outlive the record.
    if (m_State == State::Eat || m_State == State::Output) {
        m_State = State::Idle;
    }
    CheckState();
    if (m_State != State::Ready) {
        if (AnimalProductBehaviour* lying = product.Get()) {
            lying->Remove();
            product.Reset();
        }
    }
    // The player may have gained a level since the record's plvl was noted; the remaining time is
    // then dropped at once.
    TrySpeedUpByLvlUp();
}

// The local record is dropped on return: the animal's state lives in its own fields, and the
// getter builds a record from them when asked.
void BaseAnimalBehaviour::data(const Data& record) {
    Data kept;
    MapObjectKindRecord::Apply(*this, kept, record, std::nullopt);
    ApplyFields(record);
}

void BaseAnimalBehaviour::SetData(const Data& record, bool isInit) {
    Data kept;
    MapObjectKindRecord::Apply(*this, kept, record, isInit);
    ApplyFields(record);
}

// Clearing the food leaves the last icon on the sprite renderer; only a new food replaces it.
void BaseAnimalBehaviour::food(std::optional<Food> value) {
    m_Food = std::move(value);
    if (foodSpriteRenderer && m_Food) {
        foodSpriteRenderer->SetSprite(MainManager::LoadSpriteIcon(m_Food->name_id, true));
    }
}

// Runs the statue stage even when the age is unchanged, so the animator flag and the statue are
// brought in line on each call.
void BaseAnimalBehaviour::age(Age value) {
    LookAtClock();
    m_Age = value;
    CheckStatueStage();
}

// --- class-level name ids --------------------------------------------------------------

std::string BaseAnimalBehaviour::AgeToString(Age age) {
    switch (age) {
        case Age::Adult:
            return "adult";
        case Age::Stone:
            return "stone";
        case Age::None:
            break;
    }
    return "none";
}

// "animal_chicken" with Adult gives "animal_chicken_adult"; with None the name comes back
// unchanged. GetAge() and NameId() undo this.
std::string BaseAnimalBehaviour::FullNameId(std::string_view name_id, Age age) {
    std::string full(name_id);
    if (age != Age::None) {
        full += "_" + AgeToString(age);
    }
    return full;
}

// The underscore is part of the compared suffix, so "animal_chicken_stone" gives Stone while a
// bare "stone" gives None. A name without a known suffix is None too.
BaseAnimalBehaviour::Age BaseAnimalBehaviour::GetAge(std::string_view full_name_id) {
    for (const Age age : {Age::Adult, Age::Stone}) {
        const std::string suffix = "_" + AgeToString(age);
        if (full_name_id.size() >= suffix.size() && full_name_id.substr(full_name_id.size() - suffix.size()) == suffix) {
            return age;
        }
    }
    return Age::None;
}

// The age is tested first because cutting at the last underscore would turn a plain
// "animal_chicken" into "animal". With a suffix present, the last underscore is the one
// FullNameId() added.
std::string BaseAnimalBehaviour::NameId(std::string_view full_name_id) {
    if (GetAge(full_name_id) == Age::None) {
        return std::string(full_name_id);
    }
    return std::string(full_name_id.substr(0, full_name_id.rfind('_')));
}

// Looks up with find, so asking for an unknown product adds no entry to the dictionary; the answer
// is then an empty list.
std::vector<std::string> BaseAnimalBehaviour::GetAnimalsByProduct(std::string_view productId) {
    std::vector<std::string> names;
    if (auto found = AnimalBehaviour::Info::animalProductsDictionary.find(std::string(productId));
        found != AnimalBehaviour::Info::animalProductsDictionary.end()) {
        for (const AnimalBehaviour::Info& info : found->second) {
            names.push_back(info.name_id);
        }
    }
    return names;
}

std::vector<std::string> BaseAnimalBehaviour::GetRareAnimalsByProduct(std::string_view productId) {
    std::vector<std::string> names;
    if (auto found = RareAnimalBehaviour::Info::animalProductsDictionary.find(std::string(productId));
        found != RareAnimalBehaviour::Info::animalProductsDictionary.end()) {
        for (const RareAnimalBehaviour::Info& info : found->second) {
            names.push_back(info.name_id);
        }
    }
    return names;
}

// --- helpers ------------------------------------------------------------------------------

void BaseAnimalBehaviour::Awake() {
    // A reference set beforehand is kept. Otherwise the animal's own object is searched before its
    // parents.
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
        if (!mapObjectBehaviour) {
            mapObjectBehaviour = gameObject().GetComponentInParent<MapObjectBehaviour>();
        }
    }
    SubscribeMapObject();
}

BaseMapObjectBehaviour* BaseAnimalBehaviour::Base() const {
    return mapObjectBehaviour ? mapObjectBehaviour->baseMapObjectBehaviour.Get() : nullptr;
}

// The visual's object when the map object has one, else the plain parent. It can be null, and the
// callers here test for that.
engine::GameObject* BaseAnimalBehaviour::Root() const {
    if (const BaseMapObjectBehaviour* base = Base()) {
        return &base->gameObject();
    }
    return gameObject().parent();
}

std::uint64_t BaseAnimalBehaviour::MapId() const {
    const BaseMapObjectBehaviour* base = Base();
    return base != nullptr ? base->map_id : 0;
}

std::string BaseAnimalBehaviour::NameIdOfAnimal() const {
    const BaseMapObjectBehaviour* base = Base();
    return base != nullptr ? base->name_id() : std::string();
}

engine::Vector3 BaseAnimalBehaviour::WorldPosition() const {
    engine::GameObject* root = Root();
    return root != nullptr ? engine::Transform::Of(*root)->position() : engine::Vector3{};
}

// True on a Coop farm as well, where ownOrFriend() is also true. Such an animal can be fed, yet
// feeding and collecting take the visiting branches.
bool BaseAnimalBehaviour::Visiting() const {
    const MainManager* core = MainManager::Singleton();
    return core != nullptr && core->visiting != MainManager::Visiting::None;
}

void BaseAnimalBehaviour::SetBool(int id, bool value) {
    if (BaseMapObjectBehaviour* base = Base()) {
        base->SetAnimatorParameterBool(id, value);
    }
}

void BaseAnimalBehaviour::SetTrigger(int id) {
    if (BaseMapObjectBehaviour* base = Base()) {
        base->SetAnimatorParameterTrigger(id);
    }
}

std::string BaseAnimalBehaviour::GetMapObjectNameId() {
    const BaseMapObjectBehaviour* base = Base();
    return base != nullptr ? base->name_id() : std::string("animal");
}

// --- predicates ------------------------------------------------------------------------------

bool BaseAnimalBehaviour::ownOrFriend() const {
    const MainManager* core = MainManager::Singleton();
    return core == nullptr || core->visiting == MainManager::Visiting::None ||
           core->visiting == MainManager::Visiting::Coop;
}

// The clamp makes the later tests against exactly 0 work: with ts 1000 and the clock at 1010 the
// result is 0, not -10. lastTs notes which ts the figure belongs to, so that CheckLeftTime() can
// spot a changed one.
void BaseAnimalBehaviour::UpdateLeftTime() {
    lastTs = ts;
    leftTime = std::max(ts - TimeManager::currentTime(), 0.0);
}

void BaseAnimalBehaviour::CheckLeftTime() {
    // A waiting animal does not refresh its time each frame: whoever asks does.
    if (ts != lastTs || engine::DueTimeQueue::IsWaiting(this)) {
        UpdateLeftTime();
    }
}

// Time being up is not enough: a finished product puts the animal in Ready, and it must be
// collected back to Idle before the next feeding.
bool BaseAnimalBehaviour::canFeed() {
    CheckLeftTime();
    return leftTime == 0 && m_State == State::Idle && m_Age != Age::Stone && ownOrFriend();
}

// While a feed or collect answer is awaited this is false, so a speed-up does not overtake the
// request it depends on.
bool BaseAnimalBehaviour::canSpeedUp() {
    CheckLeftTime();
    return leftTime != 0 && (m_State == State::Eat || m_State == State::Produce) && m_Age != Age::Stone &&
           !isWaitResponse;
}

// leftTime is not consulted, since Ready is entered only once the time is up or has been cut
// short.
bool BaseAnimalBehaviour::canCollect() const {
    return m_State == State::Ready && m_Age != Age::Stone && !isWaitResponse;
}

// plvl is the player's level noted at the last feed or collect. With plvl 7 and level 8 this is
// true; at level 7 it is false, and a plvl of 0 never qualifies.
bool BaseAnimalBehaviour::speedUpByLvlUp() const { return plvl >= 1 && plvl < ProfileManager::level(); }

// The result depends on the current feedings and productIndex, so Collect() takes it once up front
// and keeps it for the flight.
std::vector<MainManager::Item> BaseAnimalBehaviour::drops() const {
    if (!m_Food) {
        return {};
    }
    return ProfileManager::GetDrops(m_Food->drop_resources, feedings, 0, productIndex);
}

// --- the cycle ------------------------------------------------------------------------------

void BaseAnimalBehaviour::CheckState() {
    // Eat and Output are left alone below because their own delayed steps end them. Otherwise ts
    // and isCollected decide. With the clock at 5000, ts 4990 gives Idle if collected and Ready if
    // not, while ts 5100 gives Produce either way.
    LookAtClock();
    if (m_State == State::Eat || m_State == State::Output) {
        return;
    }
    UpdateLeftTime();
    if (leftTime <= 0 && isCollected) {
        m_State = State::Idle;
    } else if (leftTime <= 0) {
        SetReadyToCollect();
    } else {
        m_State = State::Produce;
        SetBool(animatorProduceB_ID, true);
    }
}

// The callback runs before m_Food is read, so a food it sets is the one whose time counts.
void BaseAnimalBehaviour::ChangeTS() {
    if (CheckFoodBeforeUpdateTSCallback) {
        CheckFoodBeforeUpdateTSCallback();
    }
    // On a visited farm, or without food, there is no production time to run, so ts is set to
    // NEVER instead.
    if (Visiting() || !m_Food) {
        ts = NEVER;
        return;
    }
    // The factor and the time multiply in single precision, as the clock's
    // reader of the catalogue does.
    const float factor = MapObjectsManager::GetTimeMultiplier(NameIdOfAnimal());
    // A negative time counts as 0. With time 300 and factor 0.5 the product is due 150 seconds
    // from now.
    const float seconds = factor * static_cast<float>(std::max(m_Food->time, 0));
    ts = TimeManager::currentTime() + static_cast<double>(seconds);
}

// Does not test canFeed() itself. The order counts: ts is set before the state and the request,
// and the generation is captured so that the delayed end acts only if no record has replaced the
// state during the eat second.
void BaseAnimalBehaviour::Feed(const std::optional<HelpData>& help) {
    LookAtClock();
    ChangeTS();
    m_State = State::Eat;
    SetTrigger(animatorEatT_ID);
    SetBool(animatorProduceB_ID, true);
    MakeNormalFeedServerRequest(help);
    engine::Ref<BaseAnimalBehaviour> self(this);
    const int generation = m_CycleGeneration;
    StartRoutine(MainManager::DelayedInvoke(
        [self, generation] {
            if (BaseAnimalBehaviour* animal = self.Get(); animal != nullptr && animal->m_CycleGeneration == generation) {
                animal->OnAnimationEatEndedDelayed();
            }
        },
        EAT_SECONDS));
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayAnimal(NameIdOfAnimal());
    }
    // On a visited farm the experience flies at feeding time. The request has just reset
    // m_ResponceRecieved, so noAddXp is normally false here.
    if (Visiting() && m_Food) {
        MovingObjectBehaviour::DataList list(WorldPosition(), m_Food->xp);
        list.noAddXp = m_ResponceRecieved;
        MapObjectsManager::AddMovingIcons(std::move(list));
        PlaySound("animal_drop_product");
    }
}

// The flags are set before the request goes out, so an answer handled inside the call would not be
// overwritten afterwards.
void BaseAnimalBehaviour::MakeNormalFeedServerRequest(const std::optional<HelpData>& help) {
    m_ResponceRecieved = false;
    isWaitResponse = true;
    engine::Ref<BaseAnimalBehaviour> self(this);
    WWWManager::Singleton().Feed_Animal(
        MapId(),
        [self](const engine::JSONNode& answer) {
            if (BaseAnimalBehaviour* animal = self.Get()) {
                animal->OnFeedResponceRecieved(answer);
            }
        },
        help, RefusalHandler());
    // From here on speedUpByLvlUp() is false until the player gains a further level.
    plvl = ProfileManager::level();
}

// Used by both feeding and collecting. Clearing the flags makes collecting and speeding up
// possible again; the synchronisation starts even if the animal is gone by then.
WWWManager::Callback BaseAnimalBehaviour::RefusalHandler() {
    engine::Ref<BaseAnimalBehaviour> self(this);
    return [self](const engine::JSONNode&) {
        if (BaseAnimalBehaviour* animal = self.Get()) {
            animal->isWaitResponse = false;
            animal->m_ResponceRecieved = true;
        }
        // The server kept its own state: the farm takes it again.
        WWWRequestManager::Singleton().StartSynchronize(std::nullopt, std::nullopt);
    };
}

void BaseAnimalBehaviour::OnAnimationEatEndedDelayed() {
    // The feeding happened whatever followed it inside the eat second: the
    // server counts it too.
    LookAtClock();
    // The count rises when the eat second ends, not in Feed(). If a record came meanwhile, the
    // generation test in Feed() keeps this from running, so the record's own count is not raised
    // twice.
    ++feedings;
    if (m_State == State::Eat) {
        SetBool(animatorProduceB_ID, true);
        m_State = State::Produce;
        return;
    }
    // Sped up and collected inside the eat second: the count that rose after
    // the collect may have ended the animal's feedings.
    if (m_State == State::Idle && isCollected && CollectCallback) {
        CollectCallback();
    }
}

// The time is refreshed first because everything after it reads leftTime. The two sleeping steps
// come last, as they depend on the state, the bubble and the product just brought up to date.
void BaseAnimalBehaviour::Update() {
    UpdateLeftTime();
    // A time that runs out during Eat waits: the eat step first moves the animal to Produce, and a
    // later frame makes it Ready.
    if (leftTime == 0 && m_State == State::Produce) {
        SetReadyToCollect();
    }
    UpdateShieldFood();
    UpdateProductJump();
    WaitWhileProducing();
    RestWhileNothingChanges();
}

void BaseAnimalBehaviour::OnEnable() {
    // Back in the hierarchy it looks at once, as a polling animal would.
    SetUpdateWanted(true);
}

// Stops the per-frame update of an idle animal with no time running, no product lying and no jump
// playing. Whatever could change its look must be listened to before the update goes off, or the
// animal would stay frozen in its old look.
void BaseAnimalBehaviour::RestWhileNothingChanges() {
    if (m_State != State::Idle || leftTime > 0 || product || isProductJumping || productJumpRoutine.IsValid()) {
        return;
    }
    // A hungry animal whose bubble could not be built keeps trying.
    if (canFeed() && !foodShieldObject) {
        return;
    }
    if (BaseMapObjectBehaviour* base = Base()) {
        // The bubble shows while the object's first polygon collider takes
        // taps: a collider coming or going changes the object's subtree, one
        // switched flips its enabled switch.
        engine::GameObject& root = base->gameObject();
        root.WakeOnSubtreeChange(*this);
        if (engine::PolygonCollider2D* tap = root.GetComponentInChildren<engine::PolygonCollider2D>(true)) {
            tap->WakeOnEnabledChange(*this);
        }
    }
    ListenForChanges();
    // An animal can also be woken by OnEnable() or a change in its objects, which leaves it in the
    // list. The flag keeps it from being added a second time when it rests again.
    if (!m_Resting) {
        m_Resting = true;
        ClassState& s = classState;
        // References to destroyed animals are swept only when the list reaches its limit, and the
        // limit then becomes twice the survivors but at least 64: 10 left give 64, 100 left give
        // 200. Sweeps thus stay rare as the list grows.
        if (s.resting.size() >= s.restingPruneAt) {
            std::erase_if(s.resting, [](const engine::Ref<BaseAnimalBehaviour>& r) { return !r; });
            s.restingPruneAt = std::max<std::size_t>(64, 2 * s.resting.size());
        }
        s.resting.emplace_back(this);
    }
    SetUpdateWanted(false);
}

// One set of subscriptions serves the whole class, however many animals rest. Each is made only
// when not connected, so calling this on every rest adds no duplicates.
void BaseAnimalBehaviour::ListenForChanges() {
    ClassState& s = classState;
    if (!s.menuChanged.IsConnected()) {
        s.menuChanged = RadialUIBehaviour::OnPressChanged.Subscribe(&BaseAnimalBehaviour::WakeResting);
    }
    if (!s.tutorialChanged.IsConnected()) {
        s.tutorialChanged = TutorialManager::OnTutorialStateChanged.Subscribe(&BaseAnimalBehaviour::WakeResting);
    }
    if (!s.clockRebased.IsConnected()) {
        s.clockRebased = TimeManager::ClockRebasedAction.Subscribe(&BaseAnimalBehaviour::WakeResting);
    }
    // The visit is the farm scene's: a new scene's root is listened to anew.
    if (!s.visitingChanged.IsConnected()) {
        if (MainManager* core = MainManager::Singleton()) {
            s.visitingChanged = core->OnVisitingChanged.Subscribe(&BaseAnimalBehaviour::WakeResting);
        }
    }
}

// The list is swapped out before the loop, so an animal that rests again meanwhile goes into a
// fresh list instead of changing the one being walked. Waking clears m_Resting, which lets it be
// listed again.
void BaseAnimalBehaviour::WakeResting() {
    std::vector<engine::Ref<BaseAnimalBehaviour>> woken;
    woken.swap(classState.resting);
    for (const engine::Ref<BaseAnimalBehaviour>& ref : woken) {
        if (BaseAnimalBehaviour* animal = ref.Get()) {
            animal->m_Resting = false;
            animal->SetUpdateWanted(true);
        }
    }
}

void BaseAnimalBehaviour::WaitWhileProducing() {
    // Eating or producing, with no food bubble and no product lying beside
    // it, the animal shows nothing that changes before its time is up.
    const bool busy = m_State == State::Eat || m_State == State::Produce;
    if (busy && leftTime > 0 && !foodShieldObject && !product) {
        // The wake-up is set a margin ahead of ts, so the animal is updating again when its time
        // runs out. A later change of ts must go with LookAtClock(), or the old wake-up would
        // still hold.
        engine::DueTimeQueue::WakeAt(this, ts - engine::DueTimeQueue::kEarly);
    }
}

// Ends a wait in the due-time queue. The methods that change ts or the state call it, because a
// waiting animal would otherwise not notice before its old time.
void BaseAnimalBehaviour::LookAtClock() {
    engine::DueTimeQueue::WakeNow(this);
}

// The state turns Ready even when AddProduct() makes nothing; CollectProduct() can pay out without
// a product object.
void BaseAnimalBehaviour::SetReadyToCollect() {
    m_State = State::Ready;
    SetBool(animatorProduceB_ID, false);
    AddProduct();
}

void BaseAnimalBehaviour::AddProduct() {
    if (AnimalProductBehaviour* existing = product.Get()) {
        if (existing->data.feedings != feedings) {
            return;
        }
        existing->Remove();
        product.Reset();
    }
    // A statue, a visited farm's animal and one without food get no product object.
    if (m_Age == Age::Stone || Visiting() || !m_Food) {
        return;
    }
    engine::GameObject* parent = Root();
    const auto made = MainManagerAssetLoaders::LoadPrefab(PRODUCT_TEMPLATE);
    if (parent == nullptr || !made) {
        // The warning is given once for the whole class, not for each animal that finishes.
        if (!classState.productTemplateMissingLogged) {
            classState.productTemplateMissingLogged = true;
            engine::Log::Warning("animals: no product template \"", PRODUCT_TEMPLATE, "\"; products fly from the animal");
        }
        return;
    }
    engine::GameObject* object = engine::ObjectTemplateBuilder::Build(*made, parent).root;
    AnimalProductBehaviour* created = object != nullptr ? object->GetComponentInChildren<AnimalProductBehaviour>(true)
                                                        : nullptr;
    if (created == nullptr) {
        // The template was built but holds no product behaviour; the object is destroyed so that
        // it does not stay on the map with nothing to remove it.
        if (object != nullptr) {
            engine::Object::Destroy(object);
        }
        return;
    }
    // The product gets the feedings count and index of this moment, so it does not follow later
    // changes in the animal.
    created->Set(AnimalProductBehaviour::Data(*m_Food, feedings, productIndex));
    object->SetTag(parent->tag());
    engine::Transform* at = engine::Transform::Of(*object);
    engine::Vector3 local = at->localPosition();
    if (NameIdOfAnimal() == "animal_chicken") {
        local.x = 0.75f;
    }
    at->SetLocalPosition(local);
    const BaseMapObjectBehaviour* base = Base();
    const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    created->sortingOrder(sprite != nullptr ? sprite->sortingOrder() : 0);
    // A parent with a negative x scale mirrors its children too; flipping the sprite turns the
    // product's picture the right way round again.
    if (created->spriteRenderer) {
        created->spriteRenderer->SetFlipX(engine::Transform::Of(*parent)->localScale().x <= 0);
    }
    product = created;
    if (TutorialManager::m_IsTutorial()) {
        CheckProductColliderLater(created);
    }
}

void BaseAnimalBehaviour::CheckProductColliderLater(AnimalProductBehaviour* made) {
    engine::Ref<BaseAnimalBehaviour> self(this);
    engine::Ref<AnimalProductBehaviour> madeRef(made);
    // Both references are checked when the two frames are over, so the repeated looking stops by
    // itself once the animal or the product is gone.
    StartRoutine(AfterTwoFrameEnds([self, madeRef] {
        BaseAnimalBehaviour* animal = self.Get();
        if (AnimalProductBehaviour* lying = madeRef.Get(); animal != nullptr && lying != nullptr) {
            animal->CheckProductCollider(*lying);
        }
    }));
}

void BaseAnimalBehaviour::CheckProductCollider(AnimalProductBehaviour& made) {
    // A tutorial switches the map's colliders off but for the ones it points
    // at: the product answers taps exactly when its animal does.
    engine::GameObject* productParent = made.gameObject().parent();
    engine::GameObject* animalParent = Root();
    auto* box = productParent != nullptr ? productParent->GetComponentInChildren<engine::BoxCollider2D>(true) : nullptr;
    auto* polygon =
        animalParent != nullptr ? animalParent->GetComponentInChildren<engine::PolygonCollider2D>(true) : nullptr;
    if (box == nullptr || polygon == nullptr) {
        // The colliders come with the object's content; look again shortly.
        CheckProductColliderLater(&made);
        return;
    }
    // The animal is registered with the tutorial first, so the switch copied to the product is the
    // one that holds after that call.
    TutorialManager::AddEnabledCollider(*animalParent);
    box->SetEnabled(polygon->enabled());
}

// Pays out in two steps: the request goes now, the flight and the return to Idle follow at the end
// of the frame. A record arriving in between raises the generation and cancels the second step.
void BaseAnimalBehaviour::Collect(const std::optional<HelpData>& help) {
    LookAtClock();
    m_State = State::Output;
    SetTrigger(animatorCollectT_ID);
    // Taken before the request, which reports whether there are any drops, and kept for
    // CollectProduct().
    m_DelayedDrops = drops();
    MakeCollectServerRequest(help);
    engine::Ref<BaseAnimalBehaviour> self(this);
    const int generation = m_CycleGeneration;
    StartRoutine(AtEndOfFrame([self, generation] {
        if (BaseAnimalBehaviour* animal = self.Get(); animal != nullptr && animal->m_CycleGeneration == generation) {
            animal->OnAnimationCollectEndedDelayed();
        }
    }));
}

void BaseAnimalBehaviour::MakeCollectServerRequest(const std::optional<HelpData>& help) {
    m_ResponceRecieved = false;
    isWaitResponse = true;
    engine::Ref<BaseAnimalBehaviour> self(this);
    WWWManager::Singleton().Collect_Animal(
        MapId(),
        [self](const engine::JSONNode& answer) {
            if (BaseAnimalBehaviour* animal = self.Get()) {
                animal->OnResponceRecieved(answer);
            }
        },
        !m_DelayedDrops.empty(), speedUpByLvlUp(), help, RefusalHandler());
    // Only after the request: its speedUpByLvlUp() argument compares the old plvl with the current
    // level, and an earlier update would always make it false.
    plvl = ProfileManager::level();
}

void BaseAnimalBehaviour::OnAnimationCollectEndedDelayed() {
    // ResetAnimationEat() may already have ended the step and counted the experience; going on
    // would pay it a second time.
    if (m_State != State::Output) {
        return;
    }
    LookAtClock();
    CollectProduct(m_ResponceRecieved && !TutorialManager::IsWaitEndSilentMainTutorial());
    isCollected = true;
    m_State = State::Idle;
    if (Visiting()) {
        ChangeTS();
    }
    // Called last, so the callback finds the animal Idle with isCollected set. ApplyAgeRule()
    // reads that flag to decide whether the last product has been taken.
    if (CollectCallback) {
        CollectCallback();
    }
}

// The gain leaves by one of three ways: flying icons on a visited farm, the lying product, or
// icons from the animal itself. Only the last two touch the postman's points.
void BaseAnimalBehaviour::CollectProduct(bool noAddXp) {
    const PostmanCollectPoints postman;
    const int xp = m_Food ? m_Food->xp : 0;
    if (Visiting()) {
        // Another farm's animal pays its owner nothing of the contest.
        MovingObjectBehaviour::DataList list(WorldPosition(), xp, m_DelayedDrops);
        list.noAddXp = noAddXp;
        MapObjectsManager::AddMovingIcons(std::move(list));
        PlaySound("animal_drop_product");
        return;
    }
    const int archiPoints = postman.DayPoints(NameIdOfAnimal());
    if (AnimalProductBehaviour* lying = product.Get()) {
        lying->Collect(noAddXp, archiPoints);
        product.Reset();
    } else {
        // Without the product object (no template) the gain still flies: the
        // server credits it whatever the picture did.
        std::vector<MainManager::Item> items = m_DelayedDrops;
        // The extra drop goes into a copy, so m_DelayedDrops keeps just what the animal itself
        // gave.
        postman.AddDrop(items, NameIdOfAnimal());
        MovingObjectBehaviour::DataList list(WorldPosition(), xp, std::move(items));
        list.noAddXp = noAddXp;
        MapObjectsManager::AddMovingIcons(std::move(list));
        PlaySound("animal_drop_product");
    }
    postman.Finish();
}

// Goes to Ready without waiting for an answer and leaves isWaitResponse alone, so the product can
// be collected at once. Sped up during Eat, the feeding is still counted when the eat second ends.
void BaseAnimalBehaviour::SpeedUp(const std::optional<HelpData>& help) {
    LookAtClock();
    ts = TimeManager::currentTime();
    WWWManager::Singleton().Speedup_AgroTreeAnimal(MapId(), "animal", help);
    SetReadyToCollect();
}

void BaseAnimalBehaviour::SpeedupByVideo() {
    LookAtClock();
    ts = TimeManager::currentTime();
    WWWManager::Singleton().Speedup_MapObjectByVideo(MapId());
    SetReadyToCollect();
    MapObjectSpeedupByAdData::UpdateShowTime();
    if (BaseMapObjectBehaviour* base = Base()) {
        base->SpeedupEffectPlay(2.5f);
    }
}

// Only moves ts to now; Update() then makes the animal Ready. No request goes out here and plvl
// stays as it was, so the later collect request can still report the level-up.
bool BaseAnimalBehaviour::TrySpeedUpByLvlUp() {
    if (!canSpeedUp() || !speedUpByLvlUp()) {
        return false;
    }
    ts = TimeManager::currentTime();
    LookAtClock();
    return true;
}

bool BaseAnimalBehaviour::Exchange() {
    // The flag makes the exchange a one-time step: a second tap while the statue fades returns
    // false and pays nothing.
    if (m_Age != Age::Stone || isOnRemoveStatue) {
        return false;
    }
    isOnRemoveStatue = true;
    OnRemoveStatue.Emit();
    engine::Ref<BaseAnimalBehaviour> self(this);
    WWWManager::Singleton().Exchange_Animal(MapId(), [self](const engine::JSONNode& answer) {
        if (BaseAnimalBehaviour* animal = self.Get()) {
            animal->OnResponceRecieved(answer);
        }
    });
    PlaySound("animal_statue_bonus");
    MovingObjectBehaviour::DataList list(WorldPosition(), statue.xp);
    list.SetItemsFromResources(statue.drop_resources, 0, 0);
    list.isQueue = false;
    MapObjectsManager::AddMovingIcons(std::move(list));
    BaseMapObjectBehaviour* base = Base();
    engine::Ref<MapObjectBehaviour> mapObject = mapObjectBehaviour;
    const auto remove = [mapObject] {
        if (MapObjectBehaviour* object = mapObject.Get()) {
            object->Remove();
        }
    };
    // The map object is removed when the fade ends, or at once if there is no sprite to fade. The
    // callback holds only a reference to the map object, so it does not depend on the animal.
    if (base != nullptr && base->spriteRenderer) {
        // The fade runs on the map object: the animal's own routines end with it.
        mapObjectBehaviour->StartRoutine(
            Tween::AlphaSprite(0.5f, base->spriteRenderer, exchangeEasyingAlpha, remove));
    } else {
        remove();
    }
    // Only the sprite fades; the skeleton, the baked animation and the stone are hidden straight
    // away.
    if (base != nullptr) {
        if (engine::SkeletonAnimation* skeleton = base->skeletonAnimation.Get()) {
            skeleton->gameObject().SetActive(false);
        }
        if (engine::GameObject* baked = base->bakedSpineAnimation.Get()) {
            baked->SetActive(false);
        }
    }
    if (engine::GameObject* stone = stoneObject.Get()) {
        stone->SetActive(false);
    }
    return true;
}

void BaseAnimalBehaviour::OnFeedResponceRecieved(const engine::JSONNode& answer) {
    m_ResponceRecieved = true;
    isWaitResponse = false;
    // An answer without "rand" leaves productIndex as it was. A new value changes what drops()
    // returns for the coming collection.
    if (answer.IsObject() && answer["animal"].IsObject() && answer["animal"].HasKey("rand")) {
        productIndex = answer["animal"]["rand"].AsInt();
    }
}

// Serves both the collect and the exchange requests; it only ends the wait, as the gain has its
// own path.
void BaseAnimalBehaviour::OnResponceRecieved(const engine::JSONNode& /*answer*/) {
    m_ResponceRecieved = true;
    isWaitResponse = false;
}

void BaseAnimalBehaviour::ResetAnimationEat() {
    LookAtClock();
    // A collect cut short here no longer flies its icons, since its delayed step finds the state
    // changed. The experience is therefore handed to the HUD directly.
    if (m_State == State::Output && m_Food) {
        if (UIManager* ui = UIManager::Singleton()) {
            if (HudUIBehaviour* hud = ui->hudUI.Get()) {
                hud->OnValuesChangedFromFlyingIcons("xp", false, m_Food->xp, 0);
            }
        }
    }
    m_State = State::Idle;
}

void BaseAnimalBehaviour::CheckStatueStage() {
    // Written for every age, not just for Stone, so that an animal turning back to adult loses the
    // stone pose.
    SetBool(animatorStoneB_ID, m_Age == Age::Stone);
    if (m_Age == Age::Stone) {
        CreateStatue();
    }
}

// Missing user info counts as not seen. The on-show flag keeps a second statue from starting the
// tutorial again while the first is running.
void BaseAnimalBehaviour::CheckStartAnimalStatueTutorial(bool isAfterCollect) {
    const bool seen = MainManager::myUserInfo && MainManager::myUserInfo->animal_statue_tutorial;
    if (!isAfterCollect || seen || Visiting() || isAnimalStatueTutorialOnShow) {
        return;
    }
    isAnimalStatueTutorialOnShow = true;
    TutorialManager::StartTutorial(TutorialManager::AnimalStatueTutorial(*this),
                                   TutorialManager::TutorialType::NoType);
}

// --- what the kinds share -------------------------------------------------------------

void BaseAnimalBehaviour::NameAndCentre(const std::string& name_id) {
    if (!mapObjectBehaviour) {
        return;
    }
    if (BaseMapObjectBehaviour* visual = mapObjectBehaviour->baseMapObjectBehaviour.Get()) {
        visual->name_id(name_id);
    }
    // The animal's object sits at the centre of its map object, so the offset is taken from there
    // and the depth reset to 0.
    const engine::Vector2 centre = mapObjectBehaviour->localCenter();
    engine::Transform::Of(gameObject())->SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
}

void BaseAnimalBehaviour::ShowIdleWhileVisiting() {
    const MainManager* core = MainManager::Singleton();
    if (core == nullptr || core->visiting == MainManager::Visiting::None) {
        return;
    }
    // A ts of 1 lies far in the past on the server clock. Together with isCollected it makes
    // CheckState() choose Idle, unless an eat or collect step is under way.
    ts = 1.0;
    isCollected = true;
    CheckState();
}

// Starts the animal as an adult with its food; whether it is already a statue is left to
// ApplyAgeRule(), which needs the feedings count.
void BaseAnimalBehaviour::BindRecord(const Food& recordFood, const Statue& recordStatue) {
    age(Age::Adult);
    food(recordFood);
    statue = recordStatue;
}

void BaseAnimalBehaviour::ApplyAgeRule(const Food& recordFood, bool isAfterCollect) {
    if (m_Age == Age::Stone) {
        return;
    }
    const int F = recordFood.feeds;
    const int n = feedings;
    // With feeds 5, four feedings stay Adult. Five are Adult while the last product is uncollected
    // and Stone once it is taken; six are Stone in either case.
    const Age next = (n == F && isCollected) || n > F ? Age::Stone : Age::Adult;
    if (next == m_Age) {
        return;
    }
    LookAtClock();
    age(next);
    if (next == Age::Stone) {
        // Keeps a later CheckState() from finding an uncollected product and turning the statue
        // Ready.
        isCollected = true;
        // A statue waits for nothing: no product shows as ready.
        if (m_State == State::Ready || m_State == State::Produce) {
            m_State = State::Idle;
            SetBool(animatorProduceB_ID, false);
        }
        if (AnimalProductBehaviour* lying = product.Get()) {
            lying->Remove();
            product.Reset();
        }
        ResetNormalSpeedOfAnimation();
        // Without food, drops() is empty and AddProduct() makes nothing, so the statue cannot
        // yield again.
        food(std::nullopt);
        // The sound and the tutorial belong to a statue the player has just earned, not to one
        // that a record brings in.
        if (isAfterCollect) {
            PlaySound("growed_up_fair");
            CheckStartAnimalStatueTutorial(true);
        }
    } else {
        food(recordFood);
    }
    // Emitted last, so listeners see the new age, food and state already in place.
    if (MainManager* core = MainManager::Singleton()) {
        core->OnAnimalGrowed.Emit(NameIdOfAnimal(), next);
    }
}
