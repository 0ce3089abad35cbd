/*
 * Hands a URL to the desktop through SDL_OpenURL, logging a warning and returning false when SDL
 * reports a failure.
 */
#include "engine/render/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool SdlUrlOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("UrlOpener: the desktop did not open the page: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
