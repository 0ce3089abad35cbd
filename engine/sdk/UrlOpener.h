#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device's way of showing a web page outside the game (the system
// browser). One is installed for the process: the offline one (a device
// without a browser: nothing opens) until a front end that has a desktop
// installs its own. Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Hands the address to the device; false when nothing opened.
    virtual bool Launch(const std::string& url) = 0;

    // Opens the address with the installed opener. Only http and https
    // addresses are handed on: an address from server data must never name
    // a local file or another program's scheme. Every address asked for is
    // remembered (the newest kRemembered), opened or not, as the device's
    // own record of what the game asked it to show.
    static bool Open(const std::string& url);
    static const std::vector<std::string>& requested();
    static bool IsWebAddress(std::string_view url);

    static UrlOpener& Current();
    static void Install(std::shared_ptr<UrlOpener> opener);
    // Back to the offline opener, with an empty record.
    static void ResetStaticParams();

    static constexpr std::size_t kRemembered = 32;
};

// A device without a browser.
class OfflineUrlOpener : public UrlOpener {
public:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
