#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A whole file's bytes in one read, or nothing when it is no regular file
// or cannot be read through. Bundles run to megabytes; reading them a
// character at a time cost more than unpacking them.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

}  // namespace engine
