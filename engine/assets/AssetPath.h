#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks and pieces of the slash-separated relative paths that name assets in
// the resources folder and inside bundles. Names from the server end up in
// these paths, so anything that could climb out of its root is refused here.
class AssetPath {
public:
    // A non-empty relative path of plain components: no leading "/", no
    // backslash, no drive letter, no NUL, no empty, "." or ".." component.
    static bool IsSafeRelative(std::string_view path);

    static std::string ToLower(std::string_view text);
    // No ASCII capital in it: it is its own lower case.
    static bool IsLower(std::string_view text);

    // "a/b/icon.png" -> "icon.png"
    static std::string_view FileName(std::string_view path);
    // "a/b/icon.png" -> "a/b" ("" for a bare name)
    static std::string_view Parent(std::string_view path);
    // "icon.png" -> "icon"; "icon" -> "icon"; the last extension only.
    static std::string_view Stem(std::string_view fileName);
    // "icon.PNG" -> ".png" (lower case, with the dot); "" when there is none.
    static std::string Extension(std::string_view fileName);

    // "a/b" + "c" -> "a/b/c"; an empty side is dropped.
    static std::string Join(std::string_view left, std::string_view right);
};

}  // namespace engine
