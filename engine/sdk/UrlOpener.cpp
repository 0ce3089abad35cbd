/*
 * Records each address the game asks to show, then passes web addresses on to the installed
 * opener. The record is one static list that outlives a change of opener, while the opener itself
 * sits in a process-wide slot. Open's result is whatever Launch reports, or false when the address
 * is refused.
 */
#include "engine/sdk/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/ServiceSlot.h"

namespace engine {

namespace {

using OpenerSlot = ServiceSlot<UrlOpener, OfflineUrlOpener>;

std::vector<std::string>& Requested() {
    static std::vector<std::string> requested;
    return requested;
}

// The size test comes first so that std::equal can't read past a short text. The casts matter
// because std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            // No spaces or control characters: the address goes to another program whole.
            return std::none_of(url.begin(), url.end(),
                                [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
        }
    }
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    std::vector<std::string>& remembered = Requested();
    // Recorded before the check, so refused addresses are in the list too.
    remembered.push_back(url);
    // One address is added per call, so dropping one is enough: the 33rd pushes out the oldest.
    if (remembered.size() > kRemembered) {
        remembered.erase(remembered.begin());
    }
    if (!IsWebAddress(url)) {
        Log::Warning("UrlOpener: not a web address, not opened");
        return false;
    }
    return OpenerSlot::Instance().Get()->Launch(url);
}

// This is the live list, so a later Open or reset changes what the caller sees.
const std::vector<std::string>& UrlOpener::requested() { return Requested(); }

UrlOpener& UrlOpener::Current() { return *OpenerSlot::Instance().Get(); }

void UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    OpenerSlot::Instance().Install(std::move(opener));
}

void UrlOpener::ResetStaticParams() {
    Install(nullptr);
    Requested().clear();
}

bool OfflineUrlOpener::Launch(const std::string& /*url*/) {
    Log::Info("UrlOpener: no browser on this device");
    return false;
}

}  // namespace engine
