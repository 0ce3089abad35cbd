/*
 * Runs a fishing spot from the thrown lure to the paid catch, and keeps the class-wide tables of
 * spots, fish groups and lures. Place starts the Fishing routine, which sends the request;
 * StartHandler stores the answer; Update holds it until FISHING_TIME has passed; AnimateDrop then
 * pays it or hands it to the catch window. isStartFishing marks a catch in progress, and
 * AnimateDrop reads it to choose between showing the catch and only crediting it, so the order in
 * which callers clear it matters. The water lily is not driven step by step: CheckWaterLily works
 * out its look from the lock, the bobber and the time left, and is called again after a change to
 * them.
 */
#include "src/outmap/fishing/FishingSpotBehaviour.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <random>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/services/AudioManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {
namespace fishingspot {

// The integer after the key's last "_", when it is one.
std::optional<int> NumberAfterUnderscore(std::string_view key) {
    // The whole tail has to be a number: "a_b_12" gives 12, while "a_", "a_3x" and "ab" give none.
    // A number too large for int also gives none.
    const std::size_t cut = key.rfind('_');
    if (cut == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(cut + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return value;
}

// A missing node, or a number written as text, counts as the fallback, so callers need no check of
// their own.
int IntOr(const engine::JSONNode& node, int fallback) { return node.IsNumber() ? node.AsInt() : fallback; }

// Every group of the asset's list that it defines takes its chance from `chances`.
void FillChances(FishingSpotBehaviour::Info& spot, const engine::JSONNode& chances) {
    // A group the spot's table leaves out is stored with chance 0 rather than skipped, so after
    // this call the spot has an entry for each defined group.
    for (const std::string& group : FishingSpotBehaviour::Info::fishTypeSnameList) {
        if (group.empty() || !FishingSpotBehaviour::Info::fishTypeDict.contains(group)) {
            continue;
        }
        spot.fishingProbabilityDict[group] = IntOr(chances[group], 0);
    }
}

// The one generator the lilies' staggered starts draw from.
std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(Random()); }

// The catch answer's fish stack ("Drop"[0]), none when it names no material.
std::optional<MainManager::Item> FishOf(const engine::JSONNode& drop) {
    // A missing count still gives a stack, with amount 0, which is why the callers test the amount
    // before they credit it.
    const engine::JSONNode first = drop[0];
    if (!first.IsObject() || !first["material"].IsString()) {
        return std::nullopt;
    }
    return MainManager::Item(first["material"].Value(), IntOr(first["count"], 0));
}

// Credits what the window would have credited: the fish stack of a drop.
void CreditFish(const engine::JSONNode& drop) {
    if (const auto fish = FishOf(drop); fish && fish->amount() > 0) {
        ProfileManager::AddItems({*fish});
    }
}

// The catch's experience still to credit: none when the answer's profile
// carried the player's experience, which the common handler takes as it is.
int XpToCredit(const engine::JSONNode& answer) {
    // With 15 in "Drop"[1]["count"] and no "exp" in the profile this gives 15; with "exp" present
    // it gives 0, since adding the 15 would count it twice. A negative count also ends as 0.
    if (answer["profile"]["exp"].IsNumber()) {
        return 0;
    }
    return std::max(0, IntOr(answer["Drop"][1]["count"], 0));
}

// A catch no window shows pays at once: its fish and the experience the
// answer's profile did not carry.
void CreditAnswer(const engine::JSONNode& answer) {
    // Fish and experience go out in one AddItems call, and an answer with neither makes no call at
    // all.
    ProfileManager::Items items;
    if (const auto fish = FishOf(answer["Drop"]); fish && fish->amount() > 0) {
        items.push_back(*fish);
    }
    if (const int xp = XpToCredit(answer); xp > 0) {
        items.emplace_back("xp", xp);
    }
    if (!items.empty()) {
        ProfileManager::AddItems(items);
    }
}

void Play(std::string_view sound) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(std::string(sound));
    }
}

}  // namespace fishingspot
}  // namespace

// --- identities and records -----------------------------------------------------------------

const FishingSpotBehaviour::Identity* FishingSpotBehaviour::IdentityOf(std::string_view nameOrServerId) {
    // Either of a spot's two names finds it. The result points into kSpots, and an unknown name
    // gives null, which callers have to check.
    for (const Identity& spot : kSpots) {
        if (nameOrServerId == spot.name_id || nameOrServerId == spot.serverId) {
            return &spot;
        }
    }
    return nullptr;
}

// Returns one record for each entry of kSpots, in that order, whatever the server sent. A spot
// without a numeric timestamp keeps the default ts of Data.
std::vector<FishingSpotBehaviour::Data> FishingSpotBehaviour::Data::ParserArray(const engine::JSONNode& fishingSpots) {
    std::vector<Data> spots;
    spots.reserve(9);
    for (const Identity& identity : kSpots) {
        Data spot;
        spot.name_id = identity.name_id;
        const engine::JSONNode ts = fishingSpots[identity.serverId];
        if (fishingSpots.IsObject() && ts.IsNumber()) {
            spot.ts = ts.AsDouble();
        }
        spots.push_back(std::move(spot));
    }
    return spots;
}

// Groups are read before lures because each lure's table is built by walking the group list just
// filled. Running the lure part first would leave the lures without ranges.
void FishingSpotBehaviour::Info::PreParseFishData(const engine::JSONNode& root) {
    // The asset read again replaces the groups and lures whole.
    fishTypeSnameList.clear();
    fishTypeDict.clear();
    if (const engine::JSONNode types = root["fish_types"]; types.IsObject()) {
        for (const auto& [id, fish] : types.Children()) {
            if (id.empty()) {
                continue;
            }
            FishType type;
            type.name_id = id;
            if (fish.IsArray()) {
                for (const auto& [index, name] : fish.Children()) {
                    (void)index;
                    type.fishList.push_back(name.Value());
                }
            }
            fishTypeDict[id] = std::move(type);
            fishTypeSnameList.push_back(id);
        }
    }
    lureSnameList.clear();
    lureDict.clear();
    if (const engine::JSONNode lures = root["improve_group_prob_by_lure"]; lures.IsObject()) {
        for (const auto& [name_id, value] : lures.Children()) {
            if (name_id.empty()) {
                continue;
            }
            Lure lure;
            lure.name_id = name_id;
            for (const std::string& group : fishTypeSnameList) {
                if (group.empty() || !fishTypeDict.contains(group)) {
                    continue;
                }
                // A group the lure does not affect is stored with an empty range, so a reader has
                // to check the size before it takes the bounds. An entry with "from" 5 and "to" 10
                // gives {5, 10}; a bound missing from an entry becomes 0.
                std::vector<std::int32_t> range;
                if (const engine::JSONNode entry = value[group]; entry.IsObject()) {
                    range = {fishingspot::IntOr(entry["from"], 0), fishingspot::IntOr(entry["to"], 0)};
                }
                lure.fishingProbabilityDict[group] = std::move(range);
            }
            lureDict[name_id] = std::move(lure);
            lureSnameList.push_back(name_id);
        }
    }
    // Whichever of the asset and the configuration comes second fills the
    // spots' chances, so both orders give the same tables.
    const engine::JSONNode chances = root["group_chances_by_spots"];
    // If ParseArray has already run, the chances go straight into its records. Otherwise a copy is
    // held in the state for ParseArray to pick up.
    if (state.spotsParsed) {
        if (chances.IsObject()) {
            for (auto& [serverId, spot] : spotDict) {
                if (const engine::JSONNode own = chances[serverId]; !serverId.empty() && own.IsObject()) {
                    fishingspot::FillChances(spot, own);
                }
            }
        }
    } else {
        state.group_chances_by_spots = chances.IsObject() ? chances.Clone() : engine::JSONNode();
    }
    state.fishParsed = true;
}

std::vector<FishingSpotBehaviour::Info> FishingSpotBehaviour::Info::ParseArray(const engine::JSONNode& config) {
    std::vector<Info> records;
    if (!config.IsObject()) {
        return records;
    }
    const engine::JSONNode held = state.group_chances_by_spots;
    if (const engine::JSONNode spots = config["fishings_spots_unlock"]; spots.IsObject()) {
        for (const auto& [key, value] : spots.Children()) {
            // The spot's number is read from behind the underscore, so a key without one cannot
            // name a spot.
            if (key.empty() || key.find('_') == std::string::npos) {
                continue;
            }
            Info spot;
            spot.serverNameId = key;
            // A level of zero, or none, leaves the unlock record's own default level in place.
            const int level = fishingspot::IntOr(value["level"], 0);
            if (level > 0) {
                spot.unlock.lvl = level;
            }
            spot.unlock.items.emplace_back("recipe_rake", fishingspot::IntOr(value["material_rake"], 0));
            spot.unlock.unlocks = {MapObjectsManager::MAP_ID_FISHING};
            // The period comes in hours and is kept in seconds: 4 becomes 14400.
            spot.time = fishingspot::IntOr(value["period"], 0) * 3600;
            spot.speedupCost = fishingspot::IntOr(value["speed_up"], 0);
            spot.dropXp = fishingspot::IntOr(value["xp"], 0);
            if (const std::optional<int> n = fishingspot::NumberAfterUnderscore(key)) {
                spot.spotIndex = *n;
                // Three spots in a row share a title: numbers 1 to 3 give title 1, 4 to 6 give 2,
                // and 7 to 9 give 3, by integer division.
                spot.spotLocaleTitle = "MAP_OBJECT_HINT_FISHING_SPOT_TITLE_" + std::to_string((*n + 2) / 3);
                // Map ids of the spots follow on from 14, so spot 1 has id 15 and spot 9 has id
                // 23. An id without a name leaves name_id empty, and both Find and
                // FishingBehaviour::InitializeFromServer pass over such a record.
                spot.name_id = MapObjectsManager::GetOutmapNameId(14 + static_cast<std::uint64_t>(*n)).value_or("");
            }
            if (state.fishParsed && held[key].IsObject()) {
                fishingspot::FillChances(spot, held[key]);
            }
            // The table takes its copy first, because the next line moves the record away. A key
            // that is already present is replaced, not added a second time.
            spotDict.insert_or_assign(key, spot);
            records.push_back(std::move(spot));
        }
    }
    if (state.fishParsed) {
        state.group_chances_by_spots = engine::JSONNode();
    }
    state.spotsParsed = true;
    return records;
}

// The table is keyed by server id, so a search by name walks through it. An empty name is refused
// at the start, as it would match a record whose map id gave no name. The result points into
// spotDict and should not be kept across a reload or reset of the table; SpeedupCost and
// UnlockRequirement hand out copies instead.
const FishingSpotBehaviour::Info* FishingSpotBehaviour::Info::Find(std::string_view nameId) {
    if (nameId.empty()) {
        return nullptr;
    }
    for (const auto& [key, spot] : spotDict) {
        if (spot.name_id == nameId) {
            return &spot;
        }
    }
    return nullptr;
}

// No value means the spot is unknown, which is different from a known spot whose cost is 0.
std::optional<int> FishingSpotBehaviour::SpeedupCost(std::string_view nameId) {
    const Info* spot = Info::Find(nameId);
    return spot != nullptr ? std::optional<int>(spot->speedupCost) : std::nullopt;
}

std::optional<UnlockUIBehaviour::Info> FishingSpotBehaviour::UnlockRequirement(std::string_view nameId) {
    const Info* spot = Info::Find(nameId);
    return spot != nullptr ? std::optional<UnlockUIBehaviour::Info>(spot->unlock) : std::nullopt;
}

void FishingSpotBehaviour::ResetStaticParams() {
    Info::ResetStaticParams();
    spotState = SpotState{};
}

// --- the component ----------------------------------------------------------------------------

double FishingSpotBehaviour::leftTime() const {
    // m_ts is the moment the rest ends. With m_ts at 1000, a clock of 940 gives 60 and a clock of
    // 1010 gives 0, never a negative time.
    const double left = m_ts - TimeManager::currentTime();
    return left > 0 ? left : 0;
}

// This and canSpeedUp split on leftTime, so at most one of them holds, and neither does while a
// catch is in progress or the spot is locked.
bool FishingSpotBehaviour::canFishing() const {
    return !isStartFishing && leftTime() <= 0 && MapObjectsManager::IsUnlocked(map_id);
}

bool FishingSpotBehaviour::canSpeedUp() const {
    return !isStartFishing && leftTime() > 0 && MapObjectsManager::IsUnlocked(map_id);
}

engine::Transform& FishingSpotBehaviour::m_Transform() { return *engine::Transform::Of(gameObject()); }

// Builds a template under this spot's object, or returns null when the template was never set. The
// lock, the bobber and the lily are all made here.
engine::GameObject* FishingSpotBehaviour::Make(const engine::JSONNode& prefab) {
    if (!prefab.IsObject()) {
        return nullptr;
    }
    engine::GameObject* made = engine::ObjectTemplateBuilder::BuildParsed(prefab, &gameObject()).root;
    // Drawn over the spot's own picture, in its layer.
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::SpriteRenderer* own = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    if (made != nullptr && own != nullptr) {
        // The new renderers are stacked one above the other over the spot's picture: with the spot
        // at order 5 they get 6, 7, 8 and so on, in the order they are found, inactive ones
        // included.
        int order = own->sortingOrder();
        for (engine::SpriteRenderer* renderer : made->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            renderer->SetSortingLayerName(own->sortingLayerName());
            renderer->SetSortingOrder(++order);
        }
    }
    return made;
}

// Can be called repeatedly with the same value: a marker that exists is not made again. lockObject
// has to be settled before CheckWaterLily, which takes a set lockObject to mean the spot is locked
// and removes the lily.
void FishingSpotBehaviour::SetUnlocked(bool unlocked, bool /*isFromLoadMap*/) {
    isUnlocked = unlocked;
    if (unlocked) {
        if (engine::GameObject* marker = lockObject.Get()) {
            engine::Object::Destroy(marker);
        }
        lockObject = nullptr;
    } else if (!lockObject) {
        lockObject = Make(lockPrefab);
    }
    CheckWaterLily(true);
}

void FishingSpotBehaviour::data(const Data& record) {
    m_ts = record.ts;
    const double now = TimeManager::currentTime();
    if (m_ts > now) {
        // Lilies that start resting together float apart: each start waits
        // a little longer than the last, wrapping past three seconds.
        double delay = fishingspot::Between(0.3, 2.0) + spotState.lastDelay;
        // A last delay of 2.5 and a draw of 1.2 make 3.7, which wraps to 0.7. The upper bound
        // keeps the loop short for a value far out of range, which the next check replaces with
        // 0.1.
        while (delay > 3 && delay < 100) {
            delay -= 3;
        }
        if (delay < 0 || delay >= 100) {
            delay = 0.1;
        }
        spotState.lastDelay = static_cast<float>(delay);
        delayWaterLilyFloatingOnStart = now + delay;
    }
    CheckWaterLily(false);
}

// Does not ask canFishing itself, so the caller has to. The flag is set before the routine starts
// because Fishing clears it when the spot has no server id, and setting it afterwards could undo
// that.
void FishingSpotBehaviour::Place(const std::string& lure) {
    if (fishingTransition) {
        StopRoutine(*fishingTransition);
    }
    isStartFishing = true;
    fishingTransition = StartRoutine(Fishing(lure));
}

// The lure is taken by value because the routine goes on after Place has returned, when a
// reference to the caller's string could be dangling.
engine::Routine FishingSpotBehaviour::Fishing(std::string lure) {
    if (!WWWManager::Singleton().GetServerId(map_id)) {
        // A catch the server never hears of would never be answered: the
        // lure goes back and the spot stays ready.
        engine::Log::Warning("FishingSpotBehaviour: spot ", map_id, " has no server id; the lure is given back");
        ProfileManager::AddItem(lure, 1);
        isStartFishing = false;
        fishingTransition.reset();
        co_return;
    }
    // Taps stay off until FreeSpot turns them on again, so each way a catch can end has to reach
    // FreeSpot.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(false);
    }
    // The bobber has to exist before CheckWaterLily runs, since it is the bobber that makes that
    // call remove the lily.
    if (!bobberObject) {
        bobberObject = Make(bobberPrefab);
    }
    CheckWaterLily(false);
    // Both are set before the request goes out, so an answer that arrives during the call itself
    // is not marked as still awaited afterwards.
    isWaitFishingResponse = true;
    currentTimer = 0;
    const engine::Ref<FishingSpotBehaviour> self(this);
    WWWManager::Singleton().Start_FishingSpot(
        map_id, lure,
        [self](const engine::JSONNode& answer) {
            if (FishingSpotBehaviour* spot = self.Get()) {
                spot->StartHandler(answer);
            } else {
                // The spot is gone (the map was left): the catch still pays.
                fishingspot::CreditAnswer(answer);
            }
        },
        // A refused catch frees the spot as a failed one does.
        [self] {
            if (FishingSpotBehaviour* spot = self.Get()) {
                spot->StartHandler(engine::JSONNode());
            }
        });
    fishingspot::Play(AudioManager::FISHING);
    // fishingTransition stays set during this wait, and ResetMapObjectState takes that as the sign
    // of a cast it has to wind up.
    co_await engine::WaitForSeconds(FISHING_TIME);
    fishingTransition.reset();
}

void FishingSpotBehaviour::StartHandler(const engine::JSONNode& answer) {
    // A failed request answers nothing to show; the spot is free again.
    if (!answer.IsObject() || !answer["Drop"].IsArray()) {
        // An earlier answer that still waits to be shown keeps the spot busy, and Update releases
        // it once that catch has been paid. Only without one does the failure free the spot here.
        isWaitFishingResponse = false;
        if (!jsonNodeLastDrop.IsObject()) {
            isStartFishing = false;
            CheckWaterLily(false);
            FreeSpot();
        }
        return;
    }
    // Storing the answer is all that happens here. Update goes on counting and shows it when
    // FISHING_TIME is reached, so a quick answer does not cut the cast short and a late one is
    // shown on the next update.
    jsonNodeLastDrop = answer.Clone();
    isWaitFishingResponse = false;
}

void FishingSpotBehaviour::OnDestroy() {
    // A catch answered but not shown yet (the map is left under it) pays now.
    if (jsonNodeLastDrop.IsObject()) {
        // Cleared before the call so that AnimateDrop takes its credit-only path. Otherwise it
        // would start a routine and fill the window for an object that is being destroyed.
        isStartFishing = false;
        AnimateDrop();
    }
    // So does one handed to the catch window whose show dies with the spot.
    if (isCatchShowPending) {
        // The flag is up only during the short wait before the window opens. After that the window
        // is on its own and credits the catch when it closes.
        isCatchShowPending = false;
        if (FishInfoUIBehaviour* window = FishInfoUIBehaviour::Current()) {
            window->CreditHeldCatch();
        }
    }
}

void FishingSpotBehaviour::Update() {
    // Runs on each update once the rest is over, which is what carries the lily from floating
    // through its disappearing clip to removal.
    if (leftTime() <= 0) {
        CheckWaterLily(false);
    }
    engine::Animation* lily = waterLilyAnimation.Get();
    if (isWaitFishingResponse && lily != nullptr && lily->IsPlaying(ANIMATION_CLIP_WATER_LILY_FLOATING)) {
        currentTimer = 0;
        isWaitFishingResponse = false;
        isStartFishing = false;
    }
    // The timer runs both while the answer is awaited and while it waits to be shown, so it
    // measures from the cast and not from the answer.
    if (isWaitFishingResponse || jsonNodeLastDrop.IsObject()) {
        currentTimer += static_cast<float>(engine::Time::deltaTime());
        if (currentTimer >= FISHING_TIME && jsonNodeLastDrop.IsObject()) {
            // AnimateDrop has to come before the flag is cleared: with isStartFishing already
            // false it would credit the catch without showing it.
            AnimateDrop();
            isStartFishing = false;
            currentTimer = 0;
        }
    }
}

void FishingSpotBehaviour::AnimateDrop() {
    // Taken first: whatever happens below, this answer is never shown twice.
    const engine::JSONNode answer = jsonNodeLastDrop;
    jsonNodeLastDrop = engine::JSONNode();
    if (!answer.IsObject()) {
        return;
    }
    fishingspot::Play(AudioManager::FISHING_DROP);
    const engine::JSONNode drop = answer["Drop"];
    const int xp = fishingspot::IntOr(drop[1]["count"], 0);
    // On a visit, or when the catch is no longer in progress, the whole answer is paid here, and
    // neither icons nor window follow.
    if (FarmMapHelpers::IsVisiting() || !isStartFishing) {
        fishingspot::CreditAnswer(answer);
        return;
    }
    const Identity* identity = IdentityOf(info.name_id);
    const std::string serverId = identity != nullptr ? identity->serverId : "";
    const engine::JSONNode ts = answer["profile"]["fishing_spot"][serverId];
    // Without a timestamp in the answer the rest counts as over and the spot is ready again at
    // once.
    m_ts = ts.IsNumber() ? ts.AsDouble() : 0.0;
    MovingObjectBehaviour::DataList flight(m_Transform().position(), xp);
    // The icons carry the full experience of the drop, while this flag tells them not to add it
    // when nothing is left to credit. A drop of 15 with "exp" in the profile flies as 15 with the
    // flag set.
    flight.noAddXp = fishingspot::XpToCredit(answer) == 0;
    MapObjectsManager::AddMovingIcons(std::move(flight));
    // The bobber has to go before CheckWaterLily below, which makes no lily while one is out.
    FreeSpot();
    // The lily floats at once over the fresh catch.
    delayWaterLilyFloatingOnStart = 0;
    CheckWaterLily(false);
    // CheckWaterLily may only schedule the start when another spot's lily began within the last
    // 0.3 seconds, so the clip is also played directly.
    if (engine::Animation* lily = waterLilyAnimation.Get()) {
        lily->Play(ANIMATION_CLIP_WATER_LILY_FLOATING);
    }
    UIManager* ui = UIManager::Singleton();
    FishInfoUIBehaviour* window = FishInfoUIBehaviour::Current();
    if (window == nullptr) {
        // No catch window on this farm: the fish is credited at once.
        fishingspot::CreditFish(drop);
        return;
    }
    // A catch still waiting in the window (another spot's, its window not
    // closed yet) is credited before this one takes its place.
    window->CreditHeldCatch();
    window->filletCount = std::to_string(fishingspot::IntOr(drop[0]["count"], 0));
    window->fishNameId = answer["fish"].Value();
    window->jsonNodeDrop = drop.Clone();
    window->spot_transform = &m_Transform();
    const engine::Ref<BaseUIBehaviour> shown = ui->fishInfoUI;
    isCatchShowPending = true;
    const engine::Ref<FishingSpotBehaviour> self(this);
    // The references are passed as parameters and not captured. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone by the
    // time the wait ends.
    StartRoutine(
        [](engine::Ref<BaseUIBehaviour> target, engine::Ref<FishingSpotBehaviour> spot) -> engine::Routine {
            co_await engine::WaitForSeconds(0.3);
            if (FishingSpotBehaviour* owner = spot.Get()) {
                owner->isCatchShowPending = false;
            }
            UIManager* windows = UIManager::Singleton();
            if (BaseUIBehaviour* body = target.Get(); body != nullptr && windows != nullptr) {
                windows->Show(body->gameObject().name());
            }
        }(shown, self));
}

// The rest ends locally at once, without waiting for the server. The disappearing clip is started
// here, and CheckWaterLily leaves the lily alone while that clip plays and removes it afterwards.
void FishingSpotBehaviour::SpeedUp() {
    m_ts = TimeManager::currentTime();
    WWWManager::Singleton().SpeedUp_FishingSpot(map_id);
    if (engine::Animation* lily = waterLilyAnimation.Get()) {
        lily->Play(ANIMATION_CLIP_WATER_LILY_DISAPPEAR);
    }
}

// Restores taps and takes the bobber away, but leaves isStartFishing to the caller. Calling it
// with no bobber out is fine.
void FishingSpotBehaviour::FreeSpot() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(true);
    }
    if (engine::GameObject* bobber = bobberObject.Get()) {
        engine::Object::Destroy(bobber);
    }
    bobberObject = nullptr;
}

void FishingSpotBehaviour::ResetMapObjectState() {
    if (fishingTransition) {
        StopRoutine(*fishingTransition);
        fishingTransition.reset();
        // An answer that has already arrived is shown now. If none has, AnimateDrop returns at
        // once and the wait goes on; a later answer then finds isStartFishing false, and Update
        // has it credited without the window.
        if (isStartFishing) {
            AnimateDrop();
            isStartFishing = false;
        }
    }
    FreeSpot();
    CheckWaterLily(false);
}

void FishingSpotBehaviour::RemoveWaterLily() {
    if (engine::GameObject* lily = waterLilyObject.Get()) {
        engine::Object::Destroy(lily);
    }
    // Both references are dropped together, because the animation belongs to the lily's object and
    // CheckWaterLily makes a new lily only when waterLilyObject is empty.
    waterLilyObject = nullptr;
    waterLilyAnimation = nullptr;
}

engine::Routine FishingSpotBehaviour::RecheckAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Forgotten before the check, because CheckWaterLily may schedule another recheck. With the
    // old handle still set it would either skip that or stop the very routine it is running in.
    recheck_.reset();
    CheckWaterLily(false);
}

void FishingSpotBehaviour::CheckWaterLily(bool fromUnlock) {
    const double now = TimeManager::currentTime();
    const auto later = [this](double seconds) {
        if (recheck_) {
            StopRoutine(*recheck_);
        }
        recheck_ = StartRoutine(RecheckAfter(seconds));
    };
    // An open spot that is resting with no bobber out is the one state that has a lily. The rest
    // of this branch only decides when it starts to float.
    if (!lockObject && !bobberObject && leftTime() > 0) {
        if (!waterLilyObject) {
            waterLilyObject = Make(waterLilyPrefab);
            engine::GameObject* lily = waterLilyObject.Get();
            waterLilyAnimation = lily != nullptr ? lily->GetComponentInChildren<engine::Animation>(true) : nullptr;
        }
        engine::Animation* animation = waterLilyAnimation.Get();
        if (delayWaterLilyFloatingOnStart > now) {
            if (animation != nullptr && animation->IsPlaying(ANIMATION_CLIP_WATER_LILY_FLOATING)) {
                animation->Stop();
            }
            // A pending recheck is kept, so repeated calls do not push the start back. With the
            // clock at 100 and the start at 101.5, the check comes again in 1.5 seconds.
            if (!recheck_) {
                later(delayWaterLilyFloatingOnStart - now);
            }
            return;
        }
        if (animation != nullptr && !animation->IsPlaying(ANIMATION_CLIP_WATER_LILY_FLOATING)) {
            // lastStart is shared by the spots: a lily that would start within 0.3 seconds of
            // another draws a new delay of 0.3 to 2 seconds, so that they do not bob in step.
            if (now <= spotState.lastStart + 0.3) {
                const double delay = fishingspot::Between(0.3, 2.0);
                delayWaterLilyFloatingOnStart = now + delay;
                later(delay);
            } else {
                spotState.lastStart = now;
                animation->Play(ANIMATION_CLIP_WATER_LILY_FLOATING);
            }
        }
        return;
    }
    // A lock, a bobber or a change of the unlock state removes the lily at once, without its
    // disappearing clip.
    if (fromUnlock || lockObject || bobberObject) {
        RemoveWaterLily();
        return;
    }
    engine::Animation* animation = waterLilyAnimation.Get();
    // The rest has run out. The first call swaps floating for the disappearing clip, calls during
    // that clip change nothing, and the first call after it removes the lily.
    if (animation != nullptr && animation->IsPlaying(ANIMATION_CLIP_WATER_LILY_FLOATING)) {
        animation->Stop();
        animation->Play(ANIMATION_CLIP_WATER_LILY_DISAPPEAR);
    } else if (animation == nullptr || !animation->IsPlaying(ANIMATION_CLIP_WATER_LILY_DISAPPEAR)) {
        RemoveWaterLily();
    }
}

// --- scene data ---------------------------------------------------------------------------------

namespace {
namespace fishingspot {

void ReadSpot(engine::GameObject& object, const engine::JSONNode& block,
              engine::ObjectTemplateBuilder::Problems& problems) {
    auto* spot = object.GetComponent<FishingSpotBehaviour>();
    if (spot == nullptr) {
        problems.Add(FishingSpotBehaviour::kTemplateBlock, "has no fishing spot to set");
        return;
    }
    for (const auto& [key, value] : block.Children()) {
        // Keys other than these three are passed over silently, while a known key whose value is
        // no object is reported and leaves its field as it was.
        engine::JSONNode* field = key == "lockPrefab"        ? &spot->lockPrefab
                                  : key == "bobberPrefab"    ? &spot->bobberPrefab
                                  : key == "waterLilyPrefab" ? &spot->waterLilyPrefab
                                                             : nullptr;
        if (field == nullptr) {
            continue;
        }
        if (!value.IsObject()) {
            problems.Add(key, "is no template");
        } else {
            *field = value.Clone();
        }
    }
}

// {"name": {"length": seconds, "loop": bool, "curves": [...]}} onto the object's
// clip player; a clip with curves moves the lily, one without only keeps time.
void ReadClips(engine::GameObject& object, const engine::JSONNode& block,
               engine::ObjectTemplateBuilder::Problems& problems) {
    auto* animation = object.GetComponent<engine::Animation>();
    if (animation == nullptr) {
        problems.Add(FishingSpotBehaviour::kClipsBlock, "has no clip player to set");
        return;
    }
    for (const auto& [name, clip] : block.Children()) {
        if (!clip.IsObject() || !clip["length"].IsNumber()) {
            problems.Add(name, "is no clip");
            continue;
        }
        const auto wrap = clip["loop"].AsBool() ? engine::Animation::WrapMode::Loop : engine::Animation::WrapMode::Once;
        if (!clip["curves"].IsArray()) {
            animation->AddClip(name, clip["length"].AsFloat(), wrap);
            continue;
        }
        // The clip is filled in completely before it is handed over, since the player receives it
        // as a shared pointer to const.
        auto asset = std::make_shared<engine::AnimationClip>(name);
        asset->length = clip["length"].AsFloat();
        asset->isLooping = wrap == engine::Animation::WrapMode::Loop;
        asset->SetJson(clip.ToString());
        animation->AddClip(name, std::shared_ptr<const engine::AnimationClip>(std::move(asset)), wrap);
    }
}

}  // namespace fishingspot
}  // namespace

// Ties the two block names to their readers. Both readers expect their component to be on the
// object already and report a problem when it is not.
void FishingSpotBehaviour::RegisterTemplateBlocks() {
    engine::ObjectTemplateBuilder::RegisterProperties(kTemplateBlock, &fishingspot::ReadSpot);
    engine::ObjectTemplateBuilder::RegisterProperties(kClipsBlock, &fishingspot::ReadClips);
}
