// The counters: where each item's icon lands, and how the level, experience,
// coins, rubies, tokens and pinecones follow the wallet. Landing icons move
// the counters; an amount spent is taken off at once; amounts of a purchase
// whose window is still queued are held back; the experience bar fills to
// the end of the shown level before the level advances.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/ServerCount.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/hud/MainSceneEnergyBar.h"

namespace {

// Moves the HUD's counters by two routes: most events set a counter's target, so it runs on from
// what it shows, while UpdateValues writes the values outright. GetTarget picks the rectangle an
// icon flies to, and OnValuesChangedFromFlyingIcons and OnValuesChangedFromTakeItems adjust the
// counters by amounts, the former passing names it does not handle to OnValuesChanged. Experience
// runs on its own track: ProfileManager's shown xp may pass the shown level's end, RetargetXp
// stops the bars there, and OnCompleteFillXpAnimation then raises the level and carries off the
// filled part. The number in the level label is the shown level that these steps compare against.
constexpr float kAddedSoundDelay = 0.15f;

// Without settings this answers false, and the counters then follow the wallet's totals rather
// than the icons' amounts.
bool NewCounterMode() {
    return MainManager::settings != nullptr && MainManager::settings->is_new_coins_counter;
}

void PlayAdded(const std::string& name_id) {
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayAdded(name_id, kAddedSoundDelay);
    }
}

// Null when either the counter or its rectangle is missing; GetTarget then falls back to the
// middle of the screen.
engine::RectTransform* TargetOf(const engine::Ref<CountUIBehaviour>& counter) {
    CountUIBehaviour* count = counter.Get();
    return count != nullptr ? count->targetRectTransform.Get() : nullptr;
}

// The amount of one item that queued purchases hold back, 0 when nothing is queued or the item is
// not among them. UpdateValues subtracts it from the wallet's amount.
int Held(std::string_view name_id) {
    const auto& blocked = DelayedPaymentManager::blockedItems;
    if (!blocked) {
        return 0;
    }
    const auto found = blocked->find(name_id);
    return found != blocked->end() ? found->second : 0;
}

// The outer-map building an event item flies to, by the start of its name.
struct EventTarget {
    // GetTarget compares this with the whole item name, so a longer name that merely starts with
    // it does not match.
    std::string_view name_id;
    std::string_view building;
};
constexpr EventTarget kEventTargets[] = {
    {"material_season_event_from_board_orders", "outmap_season_event_type_1"},
    {"material_season_event_from_trees", "outmap_season_event_type_2"},
    {"envelop", "outmap_parcel"},
    {"material_balloon_seller_point", "outmap_balloon_seller"},
    {"material_postman_point", "outmap_postman"},
};

}  // namespace

// Reads the level back from the label, since the label may still show the old level while
// ProfileManager::level() is already higher. Text that does not start with a number, or a number
// too large for an int, gives 0: "12" gives 12, an empty label gives 0. Only a missing label falls
// back to ProfileManager's shown level.
int HudUIBehaviour::ShownLevel() const {
    const engine::Text* text = levelText.Get();
    if (text == nullptr) {
        return ProfileManager::levelShow();
    }
    const std::string& shown = text->text();
    int level = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), level);
    return error == std::errc{} && end != shown.data() ? level : 0;
}

// The xp at which the shown level ends, not the true one. A level absent from the table, such as
// the 0 of an unreadable label, takes the current cap; find is used so that the lookup adds no
// entry.
int HudUIBehaviour::ShownLevelMaxXp() const {
    const auto found = ProfileManager::maxXpByLevels.find(ShownLevel());
    return found != ProfileManager::maxXpByLevels.end() ? found->second : ProfileManager::cap;
}

// The checks run from the most specific to the most general, and the first match wins, so their
// order matters. Each dead end gives defaultMoving. A target in the world is returned as the
// shared temp2 rectangle, which the next such call moves again: read its position before asking
// for another target.
engine::RectTransform* HudUIBehaviour::GetTarget(const std::string& name_id) {
    // The screen point of a world position, on the one shared rectangle.
    const auto screenPoint = [this](const engine::GameObject* object) -> engine::RectTransform* {
        engine::RectTransform* point = temp2.Get();
        const engine::Camera* camera = engine::Camera::main();
        if (object == nullptr || point == nullptr || camera == nullptr) {
            return defaultMoving.Get();
        }
        // The const_cast is there because Transform::Of takes a mutable object; only the position
        // is read.
        point->SetPosition(camera->WorldToScreenPoint(engine::Transform::Of(const_cast<engine::GameObject&>(*object))->position()));
        return point;
    };
    const auto building = [](std::string_view prefix) -> const engine::GameObject* {
        const MapObjectsManager* manager = MapObjectsManager::Singleton();
        return manager != nullptr ? manager->FindChild(prefix) : nullptr;
    };
    const std::pair<std::string_view, const engine::Ref<CountUIBehaviour>*> counters[] = {
        {"coins", &coinsCountUI}, {"ruby", &rubiesCountUI},       {"xp", &xpCountUI},
        {"pet_token", &tokenCountUI}, {"pinecone", &pineconeCountUI},
    };
    for (const auto& [counterName, counter] : counters) {
        if (name_id == counterName) {
            engine::RectTransform* target = TargetOf(*counter);
            return target != nullptr ? target : defaultMoving.Get();
        }
    }
    if (name_id == "energy") {
        return energyFlyTargetRT ? energyFlyTargetRT.Get() : defaultMoving.Get();
    }
    if (name_id == "bomb") {
        return bombFlyTargetRT ? bombFlyTargetRT.Get() : defaultMoving.Get();
    }
    // The buildings below may be missing from the map shown: then the
    // icon lands in the middle rather than nowhere.
    if (name_id == "trophy") {
        return screenPoint(building("outmap_achievements"));
    }
    if (name_id == "flag_yellow" || name_id == "flag_violet" || name_id == "flag_blue") {
        // While the dirigible is locked the flags land in the middle, even if its building could
        // be found.
        return DirigibleBehaviour::m_IsUnlocked() ? screenPoint(building("outmap_dirigible_stars")) : defaultMoving.Get();
    }
    for (const EventTarget& event : kEventTargets) {
        if (name_id == event.name_id) {
            return screenPoint(building(event.building));
        }
    }
    // Tested by prefix, so each name that begins with the template's lands on the same collection
    // button. It has to come before the island check below, which would send these items to the
    // ship.
    if (name_id.starts_with(TreasureIslandBehaviour::Collection::templateSname)) {
        engine::RectTransform* button = HudHelpers::RectOf(islandTreasureCollectionButton.Get());
        return button != nullptr ? button : defaultMoving.Get();
    }
    const CameraManager* camera = CameraManager::Singleton();
    // On the island, whatever was not matched above goes to the ship, decorations and stored goods
    // included, so the inventory and storage checks below are not reached there.
    if (camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Island) {
        const IslandContainerBehaviour* island = engine::SceneManager::FindObjectOfType<IslandContainerBehaviour>();
        const engine::GameObject* ship = island != nullptr ? island->ship.Get() : nullptr;
        // The ship's parent is preferred when it has one. With no ship the null reaches
        // screenPoint, which answers with the middle of the screen.
        return screenPoint(ship != nullptr && ship->parent() != nullptr ? ship->parent() : ship);
    }
    if (MainManager::IsNameType(name_id, {"autobuilding"}) || MainManager::IsAnyDecoration(name_id)) {
        engine::RectTransform* button = HudHelpers::RectOf(inventoryButton.Get());
        return button != nullptr ? button : defaultMoving.Get();
    }
    if (const engine::GameObject* storage = StoragesManager::TryGetTarget(name_id)) {
        return screenPoint(storage);
    }
    return defaultMoving.Get();
}

namespace {

// Aims both bars at the shown xp, but no further than the end of the shown level. With a level
// ending at 100 and 130 xp shown, the bars stop at 100; the other 30 stay in ProfileManager until
// OnCompleteFillXpAnimation moves the level on.
void RetargetXp(HudUIBehaviour& hud) {
    const int to = std::min(hud.ShownLevelMaxXp(), ProfileManager::xpShow());
    for (CountUIBehaviour* bar : {hud.xpCountUI.Get(), hud.xpOffsetedCountUI.Get()}) {
        if (bar != nullptr) {
            bar->SetTarget(to);
        }
    }
}

void Animate(const engine::Ref<CountUIBehaviour>& counter, int to) {
    if (CountUIBehaviour* count = counter.Get()) {
        count->SetTarget(to);
    }
}

// Adds to the counter's target, not to the number on screen, so changes that come while it is
// still running add up: from a target of 100, two icons of 5 lead to 110. A negative amount lowers
// it.
void Grow(const engine::Ref<CountUIBehaviour>& counter, int by) {
    if (CountUIBehaviour* count = counter.Get()) {
        count->SetTarget(ServerCount::Add(count->target(), by, "of a HUD counter"));
    }
}

void Envelopes() { ParcelOpenUIBehaviour::envelopes(ProfileManager::envelopes); }

}  // namespace

// The counters here take their target from the wallet's total and ignore newCount. Only xp uses
// it, as an amount to add to the shown xp.
void HudUIBehaviour::OnValuesChanged(const std::string& name_id, bool inc, int newCount, int levelParam) {
    if (name_id == "ruby") {
        Animate(rubiesCountUI, ProfileManager::rubies());
    } else if (name_id == "coins") {
        Animate(coinsCountUI, ProfileManager::coins());
        if (inc) {
            PlayAdded(name_id);
        }
    } else if (name_id == "xp") {
        // A levelParam below 1 means no level was given and the xp counts. Otherwise xp of a level
        // below the shown one is skipped, because that level's share has already been carried off:
        // with 5 shown, xp marked 4 adds nothing, while 5 or 6 does.
        if (levelParam < 1 || levelParam >= ShownLevel()) {
            ProfileManager::SetXpShow(ServerCount::Add(ProfileManager::xpShow(), newCount, "xp shown"));
        }
        RetargetXp(*this);
        if (inc) {
            PlayAdded(name_id);
        }
    } else if (name_id == "pet_token") {
        Animate(tokenCountUI, ProfileManager::petTokens);
    } else if (name_id == "pinecone") {
        Animate(pineconeCountUI, SanctuaryManager::pineconeCount);
    } else if (name_id == "envelop") {
        Envelopes();
    } else if (name_id == "material_balloon_seller_point" || name_id == "material_postman_point") {
        // Event points have no counter here.
    } else if (inc) {
        // Items without a counter refresh the storage bar on a gain only; a loss changes nothing
        // here.
        CapacityUIBehaviour::Set(name_id);
    }
}

// In the new mode each landing icon adds just its own amount, so the counter climbs icon by icon.
// In the other mode the first icon already aims the counter at the wallet's total, and later ones
// repeat that target.
void HudUIBehaviour::OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount,
                                                    int levelParam) {
    const bool newMode = NewCounterMode();
    if (name_id == "ruby") {
        newMode ? Grow(rubiesCountUI, deltaCount) : Animate(rubiesCountUI, ProfileManager::rubies());
    } else if (name_id == "coins") {
        newMode ? Grow(coinsCountUI, deltaCount) : Animate(coinsCountUI, ProfileManager::coins());
        if (inc) {
            PlayAdded(name_id);
        }
    } else if (name_id == "energy") {
        if (MainSceneEnergyBar* bar = MainSceneEnergyBar::Singleton()) {
            bar->SyncData();
        }
    } else if (name_id == "xp") {
        if (levelParam < 1 || levelParam >= ShownLevel()) {
            // The same level rule as in OnValuesChanged, but outside the new mode the shown xp
            // jumps to the true total instead of growing by the icon's share.
            ProfileManager::SetXpShow(newMode ? ServerCount::Add(ProfileManager::xpShow(), deltaCount, "xp shown")
                                              : ProfileManager::xp());
        }
        RetargetXp(*this);
        if (inc) {
            PlayAdded(name_id);
        }
    } else {
        // Tokens, pinecones, envelopes and stored items do not depend on the mode and take the
        // shared path.
        OnValuesChanged(name_id, inc, deltaCount, levelParam);
    }
}

// deltaCount is the positive amount spent, negated here to lower the target. Names without a
// branch, xp and energy among them, are ignored.
void HudUIBehaviour::OnValuesChangedFromTakeItems(const std::string& name_id, int deltaCount, int /*levelParam*/) {
    if (name_id == "ruby") {
        Grow(rubiesCountUI, -deltaCount);
    } else if (name_id == "coins") {
        Grow(coinsCountUI, -deltaCount);
    } else if (name_id == "pet_token") {
        Grow(tokenCountUI, -deltaCount);
    } else if (name_id == "pinecone") {
        Grow(pineconeCountUI, -deltaCount);
    } else if (name_id == "envelop") {
        Envelopes();
    }
}

// Brings the HUD in line with the profile at once, without running the numbers. The labels take
// the true level, so ShownLevel() equals it afterwards.
void HudUIBehaviour::UpdateValues(bool newLevel) {
    const std::string level = std::to_string(ProfileManager::level());
    for (engine::Text* text : {levelText.Get(), levelOffsetedText.Get()}) {
        if (text != nullptr) {
            text->SetText(level);
        }
    }
    for (CountUIBehaviour* bar : {xpCountUI.Get(), xpOffsetedCountUI.Get()}) {
        if (bar != nullptr) {
            bar->SetMax(ProfileManager::cap);
            bar->SetValue(ProfileManager::xpShow());
        }
    }
    // On a new level in the new mode, the amounts are left to the icons still to land: writing the
    // totals here would count those rewards a second time when the icons arrive. The envelopes are
    // skipped as well.
    if (newLevel && NewCounterMode()) {
        return;
    }
    struct Shown {
        const engine::Ref<CountUIBehaviour>* counter;
        const char* name_id;
        // 64 bits wide, so that taking the held amount off cannot overflow. With 50 coins and 80
        // held this is -30, shown as 0 and logged as "coins -30".
        std::int64_t value;
    };
    const Shown counters[] = {
        {&coinsCountUI, "coins", std::int64_t{ProfileManager::coins()} - Held("coins")},
        {&rubiesCountUI, "ruby", std::int64_t{ProfileManager::rubies()} - Held("ruby")},
        {&tokenCountUI, "pet_token", std::int64_t{ProfileManager::petTokens} - Held("pet_token")},
        {&pineconeCountUI, "pinecone", std::int64_t{SanctuaryManager::pineconeCount} - Held("pinecone")},
    };
    // A holding below 0 (or below what a queued purchase holds back) is no
    // amount to show: the counter shows 0 until the next answer, with one
    // line naming what was below.
    std::string below;
    for (const Shown& shown : counters) {
        if (shown.value < 0) {
            below += below.empty() ? "" : ", ";
            below += shown.name_id;
            below += " " + std::to_string(shown.value);
        }
        if (CountUIBehaviour* count = shown.counter->Get()) {
            // Clamped while still 64-bit, and only then narrowed to the int that the counter
            // takes.
            count->SetValue(static_cast<int>(std::clamp<std::int64_t>(shown.value, 0, ServerCount::kMax)));
        }
    }
    if (!below.empty()) {
        engine::Log::Warning("HUD: holdings below 0 shown as 0: ", below);
    }
    Envelopes();
}

void HudUIBehaviour::OnCompleteFillXpAnimation() {
    const int shown = ShownLevel();
    const int level = ProfileManager::level();
    // A bar that filled without a change of level has nothing to advance.
    if (shown == level) {
        return;
    }
    // The level advances to the true one in one step and one level's worth
    // of experience (the shown level's) is carried off, however many levels
    // the answer jumped.
    const int max = ShownLevelMaxXp();
    ProfileManager::SetLevelShow(level);
    // The second test keeps the shown xp from going below 0. With a level ending at 100 and 130
    // shown, 30 is left for the new level.
    if (max > 0 && ProfileManager::xpShow() >= max) {
        ProfileManager::SetXpShow(ProfileManager::xpShow() - max);
    }
    const std::string text = std::to_string(ProfileManager::levelShow());
    for (engine::Text* label : {levelText.Get(), levelOffsetedText.Get()}) {
        if (label != nullptr) {
            label->SetText(text);
        }
    }
    for (CountUIBehaviour* bar : {xpCountUI.Get(), xpOffsetedCountUI.Get()}) {
        if (bar != nullptr) {
            bar->SetMax(ProfileManager::cap);
            // Emptied first, so that the bar fills from the start of the new level up to the xp
            // carried over instead of running back from full.
            bar->SetValue(0);
            bar->SetTarget(ProfileManager::xpShow());
        }
    }
}
