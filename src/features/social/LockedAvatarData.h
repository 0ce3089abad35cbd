#pragma once

#include <cstdint>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/features/social/BaseAvatarData.h"

// A picture of the avatar list, unlocked by a condition. Options hold no
// per-player state: every condition is the own player's, at the moment of
// the call. Conditions owned by features that are not in the client ask
// their owners (SanctuaryManager::IsCardCollected), which answer false until
// they are built.
class LockedAvatarData : public BaseAvatarData {
public:
    enum class LockType {
        Unknown = 0,
        Start = 1,
        Level = 2,
        CompleteChef = 3,
        WinEvent = 4,
        CompleteAdventure = 5,
        UnlockTreasureIsland = 6,
        CollectAnimalCard = 7,
        BuyCaptainsClubDecoration = 8,
    };

    // One entry of the avatar list ("id", "sprite", "unlock_text",
    // "sort_order", "unlock_type", "unlock_param").
    explicit LockedAvatarData(const engine::JSONNode& entry);

    std::string spriteName;
    LockType lockType = LockType::Unknown;
    std::string lockTypeParamString;
    std::int32_t lockTypeParamInt = 0;
    std::int32_t sortOrder = 0;

    // The kind an "unlock_type" text selects (exact, case-sensitive).
    static LockType LockTypeFromText(std::string_view text);

    // The option's sprite, or null; sets uv to the sprite's rectangle when one came.
    engine::Task<SpritePtr> GetAvatar();

    // The name id the guidance points to (before the camera's adjustments);
    // empty when the kind offers none.
    std::string GuidanceNameId() const;

    AvatarType GetAvatarType() const override { return AvatarType::Locked; }
    void LoadAvatarToUI(engine::RawImage* image, Callback callback) override;
    bool CanUse() const override;
    bool CanShow() const override;
    // Asks the tutorial to show where the option is earned; false when the
    // kind offers no guidance or nobody can show it.
    bool StartShow() override;
    std::string GetDescription() const override;

private:
    static engine::Task<SpritePtr> GetAvatarRoutine(std::weak_ptr<LockedAvatarData> self, std::string spriteName);
    std::string WinEventTitleKey() const;
};
