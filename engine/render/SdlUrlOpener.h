#pragma once

#include <string>

#include "engine/sdk/UrlOpener.h"

namespace engine {

// The desktop's browser, through SDL: what a front end with a window
// installs, so a link in a window opens the page beside the game.
class SdlUrlOpener : public UrlOpener {
public:
    bool Launch(const std::string& url) override;
};

}  // namespace engine
