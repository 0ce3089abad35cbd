/*
 * Saves a frame as a PNG by wrapping its pixels in an SDL surface, writing a temporary file and
 * renaming that to the wanted name. Failures are logged and return false.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    // SDL reads the buffer by these sizes alone, so it must match exactly: 2 by 2 needs 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error("screenshot ", file.string(), " not written: no frame");
        return false;
    }
    // The surface borrows the pixels, and freeing it leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error("screenshot ", file.string(), " not written: ", SDL_GetError());
        return false;
    }
    std::filesystem::path temporary = file;
    // "shot.png" becomes "shot.png.tmp" in the same directory, so the rename stays on one file
    // system.
    temporary += ".tmp";
    const bool saved = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code error;
    if (saved) {
        std::filesystem::rename(temporary, file, error);
    }
    if (!saved || error) {
        std::filesystem::remove(temporary, error);
        Log::Error("screenshot ", file.string(), " not written");
        return false;
    }
    return true;
}

}  // namespace engine
