#pragma once

#include <functional>
#include <map>
#include <string>

// The game's side of the social network: every call goes to the device's
// service (engine::SocialNetwork), and every answer reaches the game on the
// main thread, whichever thread the service answered on.
class FBWrapper {
public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string& text)>;

    // After the game settings arrived: starts the service unless it runs.
    static void TryInitialize();
    static bool isInitialized();
    static void Initialize(Callback callback);
    static void ActivateApp();
    static bool isLoggedIn();
    static void LoginWithReadPermissions(TextCallback callback);
    // A graph read; the callback gets the raw answer text ("" when none came).
    static void API(const std::string& edge, const std::map<std::string, std::string>& parameters,
                    TextCallback callback);
    // The share dialog; the callback (may be empty) hears whether it was shared.
    static void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                          std::function<void(bool shared)> callback = {});
};
