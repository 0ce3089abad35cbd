#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/ui/RawImage.h"
#include "src/core/NotInClient.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserData.h"
#include "src/core/UserInfo.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "tests/services/ContentTestFixture.h"

namespace avatartest {

// The avatar atlas and the default icon as built-in resources, the own user
// info, a clean avatar table and the stand-in server for the pictures.
class AvatarFixture : public contenttest::ContentFixture {
protected:
    static inline const std::vector<std::string> kAtlasSprites = {"avatar_1", "avatar_2", "avatar_3", "default_fb_icon",
                                                                  "fox", "owl", "bear"};

    void SetUp() override {
        ContentFixture::SetUp();
        WriteResource("Images/null_sprite.png", contenttest::Png(2, 2));
        WriteResource("Images/Icons/default_user_icon.png", contenttest::Png(4, 4));
        const auto side = contenttest::AtlasSide("avatar_icons.png", kAtlasSprites);
        WriteResource("Images/Avatars/" + side.name, side.bytes);
        // The width follows the number of names: 7 sprites give a picture of 56 by 8 pixels. A
        // name added to the list widens it by itself.
        WriteResource("Images/Avatars/avatar_icons.png", contenttest::Png(8 * kAtlasSprites.size(), 8));
        MainManager::settings = std::make_shared<MainManager::Settings>();
        // The settings and the user info are globals, so new ones are made for each test and no
        // flag or address set by an earlier one remains. The empty JSON object lets a test set
        // just the fields it is about.
        MainManager::myUserInfo = std::make_shared<MainManager::UserInfo>(engine::JSONNode::Object());
        MainManager::UserData::avatarHostAllowList = {"pictures.example.invalid"};
    }

    // The widget belongs to its scene object, so tests hold a plain pointer. Each call makes a new
    // object, which lets a test load one option into two separate widgets.
    engine::RawImage* MakeImage() {
        return harness->scene().CreateObject("avatar")->AddComponent<engine::RawImage>();
    }

    // Null for a name the atlas lacks, so a mistyped name shows up as a null sprite.
    static std::shared_ptr<const engine::Sprite> AtlasSprite(const std::string& name) {
        for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>("Images/Avatars/avatar_icons")) {
            if (sprite->name == name) {
                return sprite;
            }
        }
        return nullptr;
    }
    static std::shared_ptr<const engine::Texture> DefaultUserIcon() {
        return MainManagerSprites::LoadSpriteIcon("default_user_icon")->texture;
    }

    // Pictures of another host are fetched from the stand-in: the test swaps
    // the allowed https address for the loopback one, path kept.
    void ServePictures() {
        server.Handle("/pictures/p1.png", [](const testserver::RecordedRequest&, int& status, std::string& body,
                                            std::string& type) {
            status = 200;
            type = "image/png";
            const auto png = contenttest::Png(16, 16);
            body.assign(png.begin(), png.end());
        });
        auto real = MainManager::UserData::pictureRequest;
        const std::string base = server.BaseUrl();
        // The lambda keeps a pointer to this fixture, so it must not be called after the test has
        // ended. The address is noted before the exchange, so requestedPictures holds the https
        // form and not the loopback one.
        MainManager::UserData::pictureRequest = [this, real, base](const std::string& url, auto done) {
            requestedPictures.push_back(url);
            const std::string prefix = "https://pictures.example.invalid";
            real(base + url.substr(prefix.size()), std::move(done));
        };
    }

    // Counts what arrived at the server, where requestedPictures counts what was asked of the
    // hook.
    std::size_t PictureDownloads() const { return server.RequestsTo("/pictures/p1.png").size(); }

    // A list with deliberate irregularities: fox appears twice, one entry has no id, and ghost
    // names a sprite the atlas lacks. fox and owl share level 12, but their sort_order, 2 and 1,
    // runs against their place in the list.
    static engine::JSONNode AvatarList() {
        return engine::JSONNode::Parse(R"({
            "unlock_level": 12,
            "list": [
                {"id":"level_start_2","sprite":"avatar_2","unlock_type":"start","unlock_text":"AVATAR_ON_START"},
                {"id":"fox","sprite":"fox","unlock_type":"reach_level","unlock_param":12,"unlock_text":"AV_LEVEL","sort_order":2},
                {"id":"owl","sprite":"owl","unlock_type":"reach_level","unlock_param":12,"unlock_text":"AV_LEVEL","sort_order":1},
                {"id":"bear","sprite":"bear","unlock_type":"complete_chef","unlock_param":1,"unlock_text":"AV_CHEF"},
                {"id":"fox","sprite":"owl","unlock_type":"start"},
                {"sprite":"bear","unlock_type":"start"},
                {"id":"ghost","sprite":"not_in_atlas","unlock_type":"start"}
            ]})");
    }

    std::vector<std::string> requestedPictures;
};

}  // namespace avatartest
