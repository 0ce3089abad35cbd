#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Whether the farm is ready for a pop-up that opens by itself (the expiry
// notice of a limited-life decoration, the end-of-life notice of an
// automatic building). The start-up windows of other features go first:
// such a pop-up waits while any reason below holds, and tries again the next
// frame.
class FarmPopUpReadiness {
public:
    // One reason to wait, named for logs and tests.
    struct Reason {
        std::string_view name;
        bool (*holds)();
    };
    static const std::vector<Reason>& Reasons();

    static bool IsReady() { return !FirstReason().has_value(); }
    // The first reason that holds now, if any.
    static std::optional<std::string_view> FirstReason();

    // The quiet farm that the competitions' results and finish windows wait
    // for: no visit, the farm loaded, no tutorial running or waiting at its gate, the default
    // window queue empty and idle, the start-up windows (daily bonus, offers,
    // holiday gift, update reward) decided. Each caller adds its own flags.
    static const std::vector<Reason>& QuietFarmReasons();
    static std::optional<std::string_view> FirstQuietFarmReason();
    static bool IsFarmQuiet() { return !FirstQuietFarmReason().has_value(); }
};
