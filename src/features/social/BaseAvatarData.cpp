/*
 * Holds what the avatar kinds share: empty default picture methods, the description text, and the
 * coroutines that fetch an atlas sprite and put it into a widget. LoadSpriteToUI awaits
 * LoadAtlasSpriteAsync, falls back to the default icon, sets the option's uv and the widget, and
 * then calls the callback.
 */
#include "src/features/social/BaseAvatarData.h"

#include <algorithm>

#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"

void BaseAvatarData::LoadAvatarToUI(engine::RawImage*, Callback) {}

void BaseAvatarData::UnloadAvatarFromUI(engine::RawImage*, const Callback&) {}

void BaseAvatarData::InvalidateAvatarUI(engine::RawImage*, Callback) {}

std::string BaseAvatarData::GetDescription() const {
    std::vector<LocalizationManager::Arg> args;
    if (descriptionTextParams && !descriptionTextParams->empty()) {
        for (const std::string& param : *descriptionTextParams) {
            args.emplace_back(param);
        }
    } else {
        // One empty argument is passed so that the text is still formatted with an argument when
        // no parameters are set.
        args.emplace_back(std::string());
    }
    return LocalizationManager::GetTextOrNull(descriptionText, false, false, args).value_or(std::string());
}

engine::Rect BaseAvatarData::SpriteUV(const engine::Sprite& sprite) { return sprite.UvRect(); }

engine::Task<BaseAvatarData::SpritePtr> BaseAvatarData::LoadAtlasSpriteAsync(std::string spriteName) {
    if (spriteName.empty()) {
        co_return nullptr;
    }
    auto lookup = MainManagerSprites::LoadSpriteBaseFromAtlasAsync(std::string(ATLAS_NAME), spriteName,
                                                                   std::string(ATLAS_TYPE), {},
                                                                   std::string(ATLAS_BUNDLE), true);
    SpritePtr sprite = co_await lookup;
    // A placeholder sprite or one without a texture counts as not found, which lets the caller
    // choose its own fallback.
    if (!MainManagerSprites::IsRealSprite(sprite) || !sprite->texture) {
        co_return nullptr;
    }
    co_return sprite;
}

engine::Task<bool> BaseAvatarData::LoadSpriteToUI(std::weak_ptr<BaseAvatarData> self, std::string spriteName,
                                                  engine::Ref<engine::RawImage> image, Callback callback) {
    auto lookup = LoadAtlasSpriteAsync(spriteName);
    SpritePtr sprite = co_await lookup;
    // The option may have been released during the wait. The lock keeps it alive for the rest of
    // the routine; if it fails, the routine ends with false and the callback is not called.
    auto option = self.lock();
    if (!option) {
        co_return false;
    }
    if (sprite) {
        option->uv = SpriteUV(*sprite);
    } else {
        sprite = MainManagerSprites::LoadSpriteIcon(std::string(DEFAULT_USER_ICON));
        option->uv = defaultUV;
    }
    // The widget can also vanish during the wait. The uv is still stored and the callback still
    // runs; just the drawing is skipped.
    if (sprite && image) {
        image->SetTexture(sprite->texture);
        image->SetUvRect(option->uv);
    }
    if (callback) {
        callback();
    }
    co_return true;
}

void BaseAvatarData::AddWaitingImage(std::vector<engine::Ref<engine::RawImage>>& list, engine::RawImage* image) {
    // The list is searched by Ref, so a widget that asks twice is still filled once.
    if (image != nullptr && std::find(list.begin(), list.end(), engine::Ref<engine::RawImage>(image)) == list.end()) {
        list.emplace_back(image);
    }
}
