#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The device's social-network service: initialising it, the player's login,
// reads of its graph and the share dialog. One is installed for the process:
// the offline one (a device without the service) until something else is.
// A service may answer on any thread; the game's wrapper hands every answer
// to the main thread itself.
class SocialNetwork {
public:
    using Done = std::function<void()>;
    using TextDone = std::function<void(const std::string& text)>;
    using ShareDone = std::function<void(bool shared)>;

    virtual ~SocialNetwork() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the service; `done` runs once the attempt ended, started or not.
    virtual void Initialize(Done done) = 0;
    // Tells the service the game came to the front.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    // A login asking for read permissions; `done` gets the service's result text.
    virtual void LogInWithReadPermissions(TextDone done) = 0;
    // A read of the graph at `edge` with the parameters; `done` gets the raw
    // answer text (empty when nothing came).
    virtual void API(const std::string& edge, const std::map<std::string, std::string>& parameters,
                     TextDone done) = 0;
    // The share dialog for a link; `done` hears whether it was shared.
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           ShareDone done) = 0;

    static SocialNetwork& Current();
    static std::shared_ptr<SocialNetwork> CurrentShared();
    static void Install(std::shared_ptr<SocialNetwork> service);
    // Back to the offline service.
    static void ResetStaticParams();
};

// A device without the service: it never starts, nobody is logged in, a
// login fails, every read answers nothing and nothing is shared.
class OfflineSocialNetwork : public SocialNetwork {
public:
    bool IsInitialized() const override { return false; }
    void Initialize(Done done) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    void LogInWithReadPermissions(TextDone done) override;
    void API(const std::string& edge, const std::map<std::string, std::string>& parameters, TextDone done) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   ShareDone done) override;

    static constexpr const char* kLoginFailed = R"({"error":"no social network on this device"})";
};

}  // namespace engine
