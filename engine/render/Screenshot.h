#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes a frame's RGBA pixels (rows top to bottom, as Renderer::CaptureFrame
// gives them) as a PNG file, through a temporary file renamed into place so
// a failed write leaves no half picture.
class Screenshot {
public:
    static bool WritePng(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
