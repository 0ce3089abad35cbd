#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace services {

// The parts of `text` between each `separator`, empty ones kept: "a__b"
// gives "a", "", "b"; an empty text gives one empty part.
inline std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string_view::size_type from = 0;
    while (true) {
        const std::string_view::size_type at = text.find(separator, from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

}  // namespace services
