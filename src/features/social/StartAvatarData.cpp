/*
 * Turns a start picture's number into its names, so 3 gives the id "level_start_3" and the sprite
 * "avatar_3", and starts loading that sprite into the given image.
 */
#include "src/features/social/StartAvatarData.h"

#include <string>

StartAvatarData::StartAvatarData() { descriptionText = "AVATAR_ON_START"; }

void StartAvatarData::UpdateParams(int index) {
    avatarIndex = index;
    id = "level_start_" + std::to_string(index);
    isInited = true;
}

void StartAvatarData::LoadAvatarToUI(engine::RawImage* image, Callback callback) {
    const std::string sprite = avatarIndex >= 0 ? "avatar_" + std::to_string(avatarIndex) : std::string();
    // The load gets a weak reference to this object, so it does not keep the object alive.
    auto routine = LoadSpriteToUI(weak_from_this(), sprite, engine::Ref<engine::RawImage>(image), std::move(callback));
    static_cast<void>(routine);
}
