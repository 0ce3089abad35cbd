#pragma once

#include <functional>
#include <vector>

#include "engine/data/JSONNode.h"

// The settings window (settings). Its window is not in the client yet; what
// other features ask of it is: the game-account sign-in (neutral) and the
// social-network picture of the player.
class SettingsUIBehaviour {
public:
    using PictureCallback = std::function<void()>;
    // Judges the server's answer to linking the social-network account;
    // true lets the picture go on.
    using LinkAction = std::function<bool(const engine::JSONNode& answer)>;

    static void GSLogin();
    static void OnGSGetLinkData(const engine::JSONNode& answer);

    // The player's social-network picture: read from the social network,
    // stored in the own user info and sent; the picture callbacks (this one
    // added) run once it is stored. With `checkLink` and a link action the
    // account is linked through the server first and only an accepted link
    // goes on (and brings the social friends). While the game settings keep
    // the social picture off nothing is fetched and the callback is dropped:
    // it would wait for a picture that never comes.
    static void LoadFBPicture(LinkAction linkAction, bool checkLink, PictureCallback pictureCallback);
    // After a new picture address: the own avatar, the HUD's icon and an open
    // avatar window follow.
    static void UpdateFBAvatar();
    // The social-network login was linked: the friends come next.
    static void OnFBGetLinkData(const engine::JSONNode& answer);
    // The settings window's judgement of a link answer: true when the
    // outside account is this player's.
    static bool OnLink(const engine::JSONNode& answer);
    static void ResetStaticParams();

    static constexpr const char* kPictureFields = "picture.width(150).height(150)";

private:
    struct State {
        std::vector<PictureCallback> pictureCallbacks;
    };
    static State state;

    static void StorePicture(const std::string& url);
};
