/*
 * String operations on slash-separated asset paths; none of them touches the file system or keeps
 * state. The functions that return a string_view point into their argument, so its storage must
 * outlive the result.
 */
#include "engine/assets/AssetPath.h"

namespace engine {

bool AssetPath::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    // Refuses "c:/x" and also "c:x", which has no slash after the colon.
    if (path.size() >= 2 && path[1] == ':') {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole components are compared, so "a/../b" is refused while "..a" passes. A doubled or
        // trailing slash yields an empty component and is refused as well.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// Paths in bundles and folders are compared in ASCII lower case: the C
// library's tolower is a call into the locale per byte, and a sprite lookup
// lowers its path several times.
std::string AssetPath::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool AssetPath::IsLower(std::string_view text) {
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            return false;
        }
    }
    return true;
}

std::string_view AssetPath::FileName(std::string_view path) {
    // A path ending in a slash gives an empty name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view AssetPath::Parent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// Expects a bare file name: for "a.b/c" the last dot lies in the folder and the result would be
// "a". A leading dot starts no extension, so ".png" is returned whole.
std::string_view AssetPath::Stem(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::string AssetPath::Extension(std::string_view fileName) {
    const std::string_view name = FileName(fileName);
    const std::size_t dot = name.rfind('.');
    // "coin.sprite.json" gives ".json", and ".png" alone gives an empty string.
    return dot == std::string_view::npos || dot == 0 ? std::string{} : ToLower(name.substr(dot));
}

std::string AssetPath::Join(std::string_view left, std::string_view right) {
    if (left.empty()) {
        return std::string(right);
    }
    if (right.empty()) {
        return std::string(left);
    }
    // One slash is added without looking at the ends: "a/" and "b" give "a//b", which
    // IsSafeRelative refuses.
    std::string out(left);
    out += '/';
    out += right;
    return out;
}

}  // namespace engine
