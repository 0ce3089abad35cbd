#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The device's ad-consent service: whether the player must be asked before
// personalised ads, and the form that asks. Its answers may come on any
// thread; whoever listens hands them to the main thread itself.
class AdConsent {
public:
    enum class Status { Unknown, NotRequired, Required, Obtained };
    // Empty when the step succeeded, else the service's message.
    using Done = std::function<void(const std::string& error)>;

    virtual ~AdConsent() = default;

    // Refreshes what the service knows of the player's consent.
    virtual void RequestInfoUpdate(bool underAgeOfConsent, Done done) = 0;
    virtual Status status() const = 0;
    // Loads the form, then shows the loaded one; `dismissed` hears when the
    // player closed it.
    virtual void LoadForm(Done loaded) = 0;
    virtual void ShowForm(Done dismissed) = 0;

    // The installed service, shared: a service installed meanwhile does not
    // pull the one in use from under its caller.
    static std::shared_ptr<AdConsent> Current();
    static void Install(std::shared_ptr<AdConsent> service);
    // Back to the offline service.
    static void ResetStaticParams();
};

// A device without a consent service: nothing is ever required, and no form
// loads.
class OfflineAdConsent : public AdConsent {
public:
    void RequestInfoUpdate(bool underAgeOfConsent, Done done) override;
    Status status() const override { return Status::NotRequired; }
    void LoadForm(Done loaded) override;
    void ShowForm(Done dismissed) override;
};

}  // namespace engine
