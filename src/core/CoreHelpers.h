#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

// Small pieces that several of the core's sources share. The folder's
// sources are compiled together in batches, so each is kept once here rather
// than in every source's anonymous namespace.
namespace CoreHelpers {

// The text in lower case, as hosts, schemes and ids are compared.
inline std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace CoreHelpers
