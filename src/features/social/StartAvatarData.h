#pragma once

#include <cstdint>

#include "src/features/social/BaseAvatarData.h"

// The start picture of a player, picked by number ("avatar_N" in the avatar
// atlas). Always usable.
class StartAvatarData : public BaseAvatarData {
public:
    StartAvatarData();

    std::int32_t avatarIndex = 0;

    // Takes the start picture number; the id becomes "level_start_N".
    void UpdateParams(int index);

    AvatarType GetAvatarType() const override { return AvatarType::Start; }
    // A negative number shows the default user icon.
    void LoadAvatarToUI(engine::RawImage* image, Callback callback) override;
    bool CanUse() const override { return true; }
};
