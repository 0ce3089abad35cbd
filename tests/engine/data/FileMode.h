#pragma once

#include <sys/stat.h>

#include <filesystem>

// The permission bits of a file or folder, 0 when it cannot be looked at. Kept
// here once for the folder's tests, which compile in batches where two files'
// helpers of one name clash.
inline unsigned FileMode(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777u) : 0u;
}
