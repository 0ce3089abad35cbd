/*
 * Turns one JSON entry of the avatar list into an option with an unlock condition, and answers
 * whether that condition is met, whether the player can be guided towards it and how it reads. The
 * constructor maps the unlock text to a LockType, which decides which parameter field is filled;
 * the query methods later switch on the same type and read that field back. A new kind therefore
 * needs a row in the text table and a case in the constructor and in those switches. Player state
 * is read from the managers at call time, so two calls can differ. Sprite loading runs apart from
 * this, as a coroutine that may outlast the option.
 */
#include "src/features/social/LockedAvatarData.h"

#include <array>
#include <utility>

#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/ChefBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"

namespace {

// The array size is written out, so a new row also means raising the 8. Unknown has no row because
// it is the result of a search that finds nothing.
constexpr std::array<std::pair<std::string_view, LockedAvatarData::LockType>, 8> kLockTypes{{
    {"start", LockedAvatarData::LockType::Start},
    {"reach_level", LockedAvatarData::LockType::Level},
    {"complete_chef", LockedAvatarData::LockType::CompleteChef},
    {"win_event", LockedAvatarData::LockType::WinEvent},
    {"complete_adventure", LockedAvatarData::LockType::CompleteAdventure},
    {"unlock_treasure_island", LockedAvatarData::LockType::UnlockTreasureIsland},
    {"collect_animal_card", LockedAvatarData::LockType::CollectAnimalCard},
    {"buy_captains_club_decoration", LockedAvatarData::LockType::BuyCaptainsClubDecoration},
}};

// The sanctuary ship's map id.
constexpr int kSanctuaryMapId = 36;

bool IsPostman(const std::string& key) { return key == "archi"; }
// Two keys stand for one character: "marius" and "marius_compete" both lead to the
// is_win_event_marius flag and the same competition.
bool IsBalloonSeller(const std::string& key) { return key == "marius" || key == "marius_compete"; }

// Takes a pointer to member so that one null check serves every flag. Without user info each flag
// reads false, which CanUse treats as not earned and CanShow, negating it, as still to be earned.
bool Flag(bool MainManager::UserInfo::*field) {
    const auto& info = MainManager::myUserInfo;
    return info && (*info).*field;
}

// With no camera this is false for every location, so callers keep the target meant for the
// ordinary farm view.
bool CameraAt(CameraManager::CameraLocation location) {
    const CameraManager* camera = CameraManager::Singleton();
    return camera != nullptr && camera->cameraLocation == location;
}

// Guidance only on the own farm scene.
bool GuidancePossible() {
    if (!MainManager::IsOnMainScene()) {
        return false;
    }
    // A missing MainManager counts as not visiting; only a visit that is known to be under way
    // rules guidance out here.
    const MainManager* root = MainManager::Singleton();
    return root == nullptr || root->visiting == MainManager::Visiting::None;
}

}  // namespace

LockedAvatarData::LockType LockedAvatarData::LockTypeFromText(std::string_view text) {
    for (const auto& [name, type] : kLockTypes) {
        if (name == text) {
            return type;
        }
    }
    return LockType::Unknown;
}

LockedAvatarData::LockedAvatarData(const engine::JSONNode& entry) {
    id = JSONUtilities::GetStringFromJson(entry, "id", "");
    spriteName = JSONUtilities::GetStringFromJson(entry, "sprite", "");
    descriptionText = JSONUtilities::GetStringFromJson(entry, "unlock_text", "");
    sortOrder = JSONUtilities::GetIntFromJson(entry, "sort_order", 0);
    // A missing or non-string unlock_type becomes Unknown without conversion: the number 1 does
    // not select Start, although that is its enum value.
    lockType = entry["unlock_type"].IsString() ? LockTypeFromText(entry["unlock_type"].Value()) : LockType::Unknown;
    // Only the parameter that belongs to the kind is filled; the other keeps its default of 0 or
    // an empty string.
    switch (lockType) {
        case LockType::Level:
            lockTypeParamInt = JSONUtilities::GetIntFromJson(entry, "unlock_param", 0);
            // An unlock_param of 15 gives lockTypeParamInt 15 for the comparison in CanUse and the
            // text "15" as the description's parameter.
            descriptionTextParams = std::vector<std::string>{std::to_string(lockTypeParamInt)};
            break;
        case LockType::CompleteChef:
            lockTypeParamInt = JSONUtilities::GetIntFromJson(entry, "unlock_param", 0);
            break;
        case LockType::Start:
            isAvailableFromStart = true;
            break;
        case LockType::WinEvent:
        case LockType::CompleteAdventure:
        case LockType::UnlockTreasureIsland:
        case LockType::CollectAnimalCard:
        case LockType::BuyCaptainsClubDecoration:
            lockTypeParamString = JSONUtilities::GetStringFromJson(entry, "unlock_param", "");
            break;
        case LockType::Unknown:
            break;
    }
}

engine::Task<BaseAvatarData::SpritePtr> LockedAvatarData::GetAvatar() {
    // The option has to be owned by a shared_ptr for the weak reference to lead anywhere. Without
    // such an owner the lock gives null, the sprite is still loaded and only uv stays unset.
    return GetAvatarRoutine(std::static_pointer_cast<LockedAvatarData>(weak_from_this().lock()), spriteName);
}

// Static, with its own copy of the name, because the coroutine can be suspended while the option
// is destroyed; nothing in it may touch members except through the locked weak pointer.
engine::Task<BaseAvatarData::SpritePtr> LockedAvatarData::GetAvatarRoutine(std::weak_ptr<LockedAvatarData> weak,
                                                                           std::string name) {
    if (name.empty()) {
        co_return nullptr;
    }
    auto lookup = LoadAtlasSpriteAsync(name);
    SpritePtr sprite = co_await lookup;
    // Locked only after the await, so a pending load does not keep the option alive. If the option
    // is gone, the sprite is still returned and just the uv update is skipped.
    if (auto self = weak.lock(); self && sprite) {
        self->uv = SpriteUV(*sprite);
    }
    co_return sprite;
}

// Nothing awaits the routine, so this returns without a result; image and callback are handed over
// to it.
void LockedAvatarData::LoadAvatarToUI(engine::RawImage* image, Callback callback) {
    auto routine = LoadSpriteToUI(weak_from_this(), spriteName, engine::Ref<engine::RawImage>(image), std::move(callback));
    static_cast<void>(routine);
}


bool LockedAvatarData::CanUse() const {
    switch (lockType) {
        case LockType::Unknown: return false;
        case LockType::Start: return true;
        // The bound is inclusive: with a parameter of 15, level 14 is refused and level 15 passes.
        case LockType::Level: return ProfileManager::level() >= lockTypeParamInt;
        case LockType::CompleteChef: return Flag(&MainManager::UserInfo::is_complete_chef_order);
        case LockType::WinEvent:
            if (IsPostman(lockTypeParamString)) {
                return Flag(&MainManager::UserInfo::is_win_event_archi);
            }
            if (IsBalloonSeller(lockTypeParamString)) {
                return Flag(&MainManager::UserInfo::is_win_event_marius);
            }
            // A win_event entry with any other key can never be used, and CanShow and
            // GuidanceNameId offer nothing for it either.
            return false;
        case LockType::CompleteAdventure:
            return Adventures::AdventureMainManager::IsAdventureCompleted(lockTypeParamString);
        case LockType::UnlockTreasureIsland:
            return TreasureIslandBehaviour::IsIslandUnlocked(lockTypeParamString);
        case LockType::CollectAnimalCard:
            // A card counts as earned as soon as it can be collected, not only once it has been.
            // HasCard comes first, so the other two are asked only about a card it confirms.
            return SanctuaryManager::HasCard(lockTypeParamString) &&
                   (SanctuaryManager::IsCardCollected(lockTypeParamString) ||
                    SanctuaryManager::CanCollectCard(lockTypeParamString));
        case LockType::BuyCaptainsClubDecoration:
            return CaptainsClubManager::IsItemCollected(lockTypeParamString);
    }
    return false;
}

// Not the opposite of CanUse: it asks whether the unlock is still open and can be worked on right
// now. A Level option below its level gets false from both.
bool LockedAvatarData::CanShow() const {
    if (!GuidancePossible()) {
        return false;
    }
    switch (lockType) {
        case LockType::Unknown:
        case LockType::Start:
        case LockType::Level: return false;
        case LockType::CompleteChef:
            // The chef must also be idle, so an unfinished flag alone does not bring up guidance.
            return !Flag(&MainManager::UserInfo::is_complete_chef_order) && ChefBehaviour::isIdle();
        case LockType::WinEvent:
            if (IsPostman(lockTypeParamString)) {
                return !Flag(&MainManager::UserInfo::is_win_event_archi) &&
                       PostmanBehaviour::IsActiveCompetition();
            }
            if (IsBalloonSeller(lockTypeParamString)) {
                return !Flag(&MainManager::UserInfo::is_win_event_marius) &&
                       BalloonSellerBehaviour::IsActiveCompetition();
            }
            return false;
        case LockType::CompleteAdventure:
            return Adventures::AdventureMainManager::IsAdventureToPlay(lockTypeParamString);
        case LockType::UnlockTreasureIsland:
            return TreasureIslandBehaviour::IsIslandLocked(lockTypeParamString);
        case LockType::CollectAnimalCard: {
            if (!SanctuaryManager::HasCard(lockTypeParamString)) {
                // Without the card, guidance makes sense only while the sanctuary map is still
                // locked; once map 36 is unlocked there is nothing to point to.
                return !MapObjectsManager::IsUnlocked(kSanctuaryMapId);
            }
            // For a card that HasCard confirms, this is the exact negation of the test in CanUse,
            // so such an option is either usable or guided towards, never both.
            return !SanctuaryManager::IsCardCollected(lockTypeParamString) &&
                   !SanctuaryManager::CanCollectCard(lockTypeParamString);
        }
        case LockType::BuyCaptainsClubDecoration:
            return CaptainsClubManager::HasItem(lockTypeParamString) &&
                   !CaptainsClubManager::IsItemCollected(lockTypeParamString);
    }
    return false;
}

std::string LockedAvatarData::GuidanceNameId() const {
    switch (lockType) {
        case LockType::CompleteChef: return "outmap_chef";
        case LockType::WinEvent:
            if (IsPostman(lockTypeParamString)) {
                return "outmap_postman";
            }
            if (IsBalloonSeller(lockTypeParamString)) {
                return "outmap_balloon_seller";
            }
            return {};
        case LockType::CompleteAdventure:
        // For these two kinds the unlock parameter is itself the name id to point at.
        case LockType::UnlockTreasureIsland: return lockTypeParamString;
        case LockType::CollectAnimalCard:
            // The card can be pointed at directly only when the camera is already at the
            // sanctuary; from anywhere else the ship is the target.
            if (MainManager::IsOnMainScene() && CameraAt(CameraManager::CameraLocation::Sanctuary)) {
                return lockTypeParamString;
            }
            return "outmap_sanctuary_ship";
        case LockType::BuyCaptainsClubDecoration: return "outmap_captains_club";
        case LockType::Unknown:
        case LockType::Start:
        case LockType::Level: return {};
    }
    return {};
}

bool LockedAvatarData::StartShow() {
    std::string nameId = GuidanceNameId();
    // Has to come before the camera adjustments below, which would otherwise give a target to
    // kinds that have none, such as Level.
    if (nameId.empty()) {
        return false;
    }
    if (MainManager::IsOnMainScene()) {
        if (CameraAt(CameraManager::CameraLocation::Island)) {
            // From the island every target gives way to this one: a chef option's "outmap_chef" is
            // replaced too.
            nameId = "outmap_island_adventures_island";
        } else if (CameraAt(CameraManager::CameraLocation::Sanctuary) && lockType != LockType::CollectAnimalCard) {
            // Card options are exempt because GuidanceNameId has already named the card itself for
            // this camera position.
            nameId = "outmap_sanctuary_ship_at_island";
        }
    }
    TutorialManager::ShowHelp(nameId);
    return true;
}

namespace {

// The running competition's own finish title names the event better than the
// character's window title; a competition that gives an empty one wants none.
template <typename Competition>
std::string CompetitionTitleKey(std::string builtIn) {
    const auto& data = Competition::m_CompetitionData;
    // An initialised config wins even when its title is empty. The empty key then travels through
    // WinEventTitleKey to GetDescription, which falls back to the base text.
    if (data && data->windowSuccessConfig.isInited) {
        return data->windowSuccessConfig.titleLocale;
    }
    return builtIn;
}

}  // namespace

std::string LockedAvatarData::WinEventTitleKey() const {
    if (IsPostman(lockTypeParamString)) {
        return CompetitionTitleKey<PostmanBehaviour>("POSTMAN_WINDOW_TITLE");
    }
    if (IsBalloonSeller(lockTypeParamString)) {
        return CompetitionTitleKey<BalloonSellerBehaviour>("BALLOON_SELLER_WINDOW_TITLE");
    }
    return {};
}

// Cases that break out of the switch end at the base description; the others format
// descriptionText with a parameter that suits the kind.
std::string LockedAvatarData::GetDescription() const {
    switch (lockType) {
        case LockType::Start:
        case LockType::CompleteChef: return LocalizationManager::GetText(descriptionText);
        case LockType::Level: return LocalizationManager::GetText(descriptionText, lockTypeParamInt);
        case LockType::WinEvent: {
            const std::string key = WinEventTitleKey();
            if (key.empty()) {
                return BaseAvatarData::GetDescription();
            }
            // Localized in two steps: the title key becomes text first, and that text fills the
            // place in the description.
            return LocalizationManager::GetText(descriptionText, LocalizationManager::GetText(key));
        }
        case LockType::CollectAnimalCard:
            return LocalizationManager::GetText(descriptionText,
                                                LocalizationManager::GetTextByNameId("wildanimal_" + lockTypeParamString));
        case LockType::BuyCaptainsClubDecoration:
            return LocalizationManager::GetText(descriptionText,
                                                LocalizationManager::GetTextByNameId("outmap_" + lockTypeParamString));
        case LockType::UnlockTreasureIsland: {
            const auto* islands = TreasureIslandBehaviour::islandDict();
            if (islands == nullptr) {
                break;
            }
            const auto found = islands->find(lockTypeParamString);
            // A null entry is treated like a missing one, since the title is read through the
            // pointer just below.
            if (found == islands->end() || found->second == nullptr) {
                break;
            }
            return LocalizationManager::GetText(descriptionText, found->second->islandLocalizedTitle());
        }
        case LockType::CompleteAdventure:
        case LockType::Unknown: break;
    }
    // The adventure's own title comes with its feature; until then it reads
    // as the base description, as does an island the table does not hold.
    return BaseAvatarData::GetDescription();
}
